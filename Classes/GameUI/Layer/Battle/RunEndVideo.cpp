#include "GameUI/Layer/Battle/RunEndVideo.h"

#include "GameUI/Layer/other/PromptDialog.h"
#include "Service/Game/JniService.h"

namespace {

void analytics(int id, const std::string& place)
{
    JniService::getInstance()->onEventOneByOne(id, "PlayVideo", place.c_str(), "", "");
}

} // namespace

bool RunEndVideo::request(const std::string& showPlace, Step ok, Step failed, const std::string& reportPlace,
                          bool reportFirst)
{
    if (*_pending) return false;
    *_pending = true;
    std::shared_ptr<bool> pending = _pending;
    const std::string place = reportPlace.empty() ? showPlace : reportPlace;
    auto success = [pending, place, ok = std::move(ok), reportFirst] {
        *pending = false;
        if (reportFirst) analytics(20002, place);
        if (ok) ok();
        if (!reportFirst) analytics(20002, place);
    };
    auto failure = [pending, place, failed = std::move(failed)] {
        *pending = false;
        PromptDialog::showInfoText("videoFail");
        analytics(20001, place);
        if (failed) failed();
    };
    JniService::getInstance()->showAD(4, showPlace.c_str(), std::move(success), std::move(failure));
    return true;
}
