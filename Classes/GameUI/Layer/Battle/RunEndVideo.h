#pragma once

#include <functional>
#include <memory>
#include <string>

// A screen's rewarded-video requests. The host keeps one callback pair, so while a request made
// through this object waits for its result a new one is refused. Success runs `ok` and reports
// analytics 20002 ("PlayVideo", the reported place); failure shows the toast "videoFail", reports
// 20001 and runs `failed`. The callbacks may outlive the screen: they capture only what they need.
class RunEndVideo {
public:
    using Step = std::function<void()>;

    // `showPlace` goes to the host, `reportPlace` (empty: the same) to the analytics texts. With
    // `reportFirst` the 20002 report comes before `ok`. False (nothing asked) while pending.
    bool request(const std::string& showPlace, Step ok, Step failed = {}, const std::string& reportPlace = "",
                 bool reportFirst = false);
    bool pending() const { return *_pending; }

private:
    std::shared_ptr<bool> _pending = std::make_shared<bool>(false);
};
