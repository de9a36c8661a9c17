#pragma once

#include <functional>
#include <string>

// The screens the home hub and its entry flow open whose classes are built elsewhere: one entry
// per screen, making the calls the openers make on it (shown through SceneManager under the
// screen's name). A screen fills its entry when it is built; ScreenOpener shows a placeholder for
// an empty one. Every entry runs on the engine thread.
struct ScreenLinks {
    // RoleDialog; with `superHeroPage` its gotoSuperHeroPage() follows.
    std::function<void(bool superHeroPage)> showRoleDialog;
    // Explain_HeroDialog with initData(text, kind), then its "tlExplain" when `runExplain`.
    std::function<void(const std::string& text, int kind, bool runExplain)> showExplainHeroDialog;
    // GoldDialog with initGiftBag().
    std::function<void()> showGoldGift;
    // FreeDialog (free gold for a video), shown as it is.
    std::function<void()> showFreeDialog;
    // Zongzi_RewardDialog with initData(kind).
    std::function<void(int kind)> showZongziRewardDialog;
    // Shown as they are, no call follows.
    std::function<void()> showSettingsDialog;
    std::function<void()> showShareDialog;
    std::function<void()> showRewardDialog;
    std::function<void()> showLevelDialog;
    std::function<void()> showMarvelDialog;
    std::function<void()> showChristmasDialog;
    std::function<void()> showAdditionalDialog;
    std::function<void()> showTimeRewardDialog;
    std::function<void()> showDailyDialog;
    std::function<void()> showZongziDialog;
};
