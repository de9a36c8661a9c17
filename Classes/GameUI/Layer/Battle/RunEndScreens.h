#pragma once

#include <string>

class Turntable_1Dialog;

// The ways a run goes on from the screens that close it, shared by every opener:
//   openSettlement  the run-end screen "Settlement_3Dialog" with initData(1); with `resetRun` the
//                   run's score and the streak of won levels go back to 0 as well
//   goNextLevel     the level held by the battle stored under "gameLevel", then the next level
//                   built in the same scene (initWithNextCrossMap(false))
//   openWheel       the lucky wheel "Turntable_1Dialog", tagged 1002; `giveGold` is its
//                   setGiveGold(true)
// and what two screens pay alike: the multiplier draw and the daily share reward.
class RunEndScreens {
public:
    static constexpr int kWheelTag = 1002;
    static constexpr int kSettlementKind = 1;
    static constexpr int kShareGold = 35;
    static constexpr int kSharesPaidPerDay = 3;
    static constexpr float kShareRewardDelay = 1.0f;

    RunEndScreens() = delete;

    static void openSettlement(bool resetRun);
    static void goNextLevel();
    // Borrowed; null when it cannot be made.
    static Turntable_1Dialog* openWheel(bool giveGold = false);
    // The victory banner, the slot machine and the balloon-end gold pop-up, each shown under its
    // class name.
    static void openVictory();
    static void openGambling();
    static void openBalloonGold();
    // The first gold gift of the home screen: the gold pop-up with initGiftBag().
    static void openGoldGift();

    // The multiplier 2 to 10 drawn from the weights 1, 20, 35, 20, 15, 4, 3, 2, 1 with
    // r = getRandNumber(102, 1); reported as a "draw" of `screen`.
    static int drawMultiplier(const char* screen);
    // The multiplier of the roll r (1 to 101): the first weight that is at least r, r lowered by
    // each weight passed; 10 when r passes them all.
    static int multiplierOfRoll(int roll);
    // Reports one random draw of a screen to the host's event stream.
    static void reportDraw(const char* screen, const char* what, int roll, int result);

    // A shared run recording: with the network date known, the day's count under
    // "%d/%d/%d_shareVideo" is raised and the toast "shareSuccessTip" shown; while fewer than
    // three shares were paid that day, `gold` is paid one second later by a one-shot that no screen
    // owns (it stands when the screen that asked has closed). Nothing without the date.
    static void shareSucceeded(int gold);
    // The day's share counter key, empty while the network date is unknown.
    static std::string shareKey();
};
