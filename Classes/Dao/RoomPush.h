#pragma once

#include <string>

// The push reminder that tells the player a production room is full, planned from the room's
// time stamp (seconds since the epoch) against the network time: a stamp more than 1800 s ahead
// whose local hour lies in 9 to 22 is sent, at most twice a day under two once-a-day stamps, the
// second at least 3 hours after the first; a stamp closer than that cancels the reminder and
// clears one stamp. Both room models plan with it, each under its own pair of stamp keys.
class RoomPush {
public:
    static constexpr int kLeadSeconds = 1800;
    static constexpr int kSecondGapSeconds = 10800;
    static constexpr int kFirstHour = 9;
    static constexpr int kLastHour = 22;

    RoomPush() = delete;

    // Plans or cancels the reminder for a room whose production ends (or started) at `stamp`.
    static void plan(long long stamp, const std::string& firstKey, const std::string& secondKey);
    // Sends the reminder when a daily stamp allows; `time` is handed to the host as the delay.
    static void send(long time, const std::string& firstKey, const std::string& secondKey);
};
