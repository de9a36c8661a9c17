#pragma once

#include "engine/scene/Layer.h"

// The reward pop-up until its screen is built: a plain layer named "GetDialog" that credits what
// the pop-up credits (gold into "moneyNum", hero pieces one at a time through the hero rules)
// without showing anything, and remembers the last reward it was given. It is shown by name
// through the scene manager, which reports it to the host's event stream.
//
// Made by create() (autoreleased); its parent holds it.
class PlaceholderGetDialog : public engine::Layer {
public:
    static constexpr const char* kScreenName = "GetDialog";

    static PlaceholderGetDialog* create();

    // Adds `gold` to "moneyNum" (written at once) and posts "update_ui".
    void getGold(int gold);
    // Adds `count` pieces of hero `heroId`, one at a time; none for a count of 0 or less.
    void getRoleDebris(int heroId, int count);

    int getRewardId() const { return _rewardId; }
    int getRewardNum() const { return _rewardNum; }

private:
    PlaceholderGetDialog() = default;

    int _rewardId = 0;
    int _rewardNum = 0;
};
