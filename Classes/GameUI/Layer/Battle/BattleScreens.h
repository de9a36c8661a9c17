#pragma once

#include <string>

class UserAchievement;

// The screens the battle layer opens, shown by name through the scene manager. Those whose own
// classes are not built yet are placeholders (PlaceholderDialog) doing what the battle needs of
// them: the hero selection "Game_RoleDialog" closes on a tap and gives the battle layer its taps
// back. The achievement banner "ReachDialog" and the rules "ExplainDialog" (on the page of the
// timeline asked for) are the real screens.
class BattleScreens {
public:
    BattleScreens() = delete;

    // The battle layer of the moment gets its taps back when the placeholder closes.
    static void openHeroChoice();
    // The banner of the record's tier (borrowed for the call); nothing for no record.
    static void showAchievement(UserAchievement* record);
    static void openExplain(const char* timeline);
    // The toast "PromptDialog" with the info text of `key`.
    static void showToast(const char* key);
};
