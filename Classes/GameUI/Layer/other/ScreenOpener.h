#pragma once

#include <string>

// Opens the screens of ScreenLinks: through the screen's entry when it is filled, the built screen
// for RoleDialog, FreeDialog, SettingsDialog, ShareDialog, AdditionalDialog, ChristmasDialog, Time_RewardDialog,
// DailyDialog, ZongziDialog and Zongzi_RewardDialog when their entry is empty (a RoleDialog that
// cannot be made falls back to the placeholder), else as a
// PlaceholderDialog under the screen's name that records the call and whose ways out make the
// calls the home hub relies on (a tap takes the first):
//   RoleDialog          "onStart": the hero in use starts a stage-mode run ("close_home" on a start)
//   Explain_HeroDialog  "onClose": "change_click" 0, "home_goto_special_mode" 1;
//                       "onOk": "change_click" 0, "home_goto_special_mode" with the kind above 0
//   any other           "close"
class ScreenOpener {
public:
    ScreenOpener() = delete;

    static void roleDialog(bool superHeroPage);
    static void explainHeroDialog(const std::string& text, int kind, bool runExplain);
    static void goldGift();
    static void zongziRewardDialog(int kind);
    static void freeDialog();
    static void settingsDialog();
    static void shareDialog();
    static void rewardDialog();
    static void levelDialog();
    static void marvelDialog();
    static void christmasDialog();
    static void additionalDialog();
    static void timeRewardDialog();
    static void dailyDialog();
    static void zongziDialog();
};
