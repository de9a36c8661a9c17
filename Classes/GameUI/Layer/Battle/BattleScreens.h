#pragma once

#include <string>

class UserAchievement;

// The screens the battle layer opens, shown by name through the scene manager. Those whose own
// classes are not built yet are placeholders (PlaceholderDialog) doing what the battle needs of
// them: the hero selection "Game_RoleDialog" closes on a tap and gives the battle layer its taps
// back; the achievement banner "ReachDialog" keeps its record, lets taps through and goes after
// 1 s; the rules "ExplainDialog" keeps the timeline it was asked to run.
class BattleScreens {
public:
    static constexpr float kBannerSeconds = 1.0f;

    BattleScreens() = delete;

    // The battle layer of the moment gets its taps back when the placeholder closes.
    static void openHeroChoice();
    // The banner holds a reference to `record` while it is shown.
    static void showAchievement(UserAchievement* record);
    static void openExplain(const char* timeline);
    // The toast "PromptDialog" with the info text of `key`.
    static void showToast(const char* key);
};
