#pragma once

#include <string>

class UserAchievement;

// The screens the battle layer opens, shown by name through the scene manager: the in-run hero
// selection "Game_RoleDialog", the achievement banner "ReachDialog" and the rules "ExplainDialog"
// (on the page of the timeline asked for).
class BattleScreens {
public:
    BattleScreens() = delete;

    // Game_RoleDialog; nothing (its loader logged why) when it cannot be made.
    static void openHeroChoice();
    // The banner of the record's tier (borrowed for the call); nothing for no record.
    static void showAchievement(UserAchievement* record);
    static void openExplain(const char* timeline);
    // The toast "PromptDialog" with the info text of `key`.
    static void showToast(const char* key);
};
