#pragma once

namespace engine {
class Node;
}

// The hidden knock of the settings screen that opens the developer panel (GMDialog), which jumps
// stages and grants heroes and currency for testing.
//
// The knock: every tap on the settings screen's "onGMTest" button counts; once the count has
// passed kTapsToPass and the device's local date (the engine clock's) lies within
// kFirstDay..kLastDay (both included, as year * 10000 + month * 100 + day), that tap and every
// later one open a panel. The device's date is the player's to set, so the knock alone is no
// protection: it only acts while `enabled` is on, and `enabled` starts as the build option
// DEVELOPER_PANEL (off in a default build). Off, a tap only logs.
//
// Engine thread only.
class DeveloperAccess {
public:
    static constexpr int kTapsToPass = 8;
    static constexpr int kFirstDay = 20190101;
    static constexpr int kLastDay = 20190131;

    DeveloperAccess() = delete;

    // The switch; tests turn it on and restore it.
    static bool enabled;

    // Whether the tap that brought the count to `tapCount` opens a panel today.
    static bool opensAt(int tapCount);
    // The local date of the engine clock as year * 10000 + month * 100 + day.
    static int today();
    // The knock's tap on a screen: false (one log line) while the switch is off or the knock does
    // not open; true after showing a fresh GMDialog as "GMDialog".
    static bool knock(int tapCount);
};
