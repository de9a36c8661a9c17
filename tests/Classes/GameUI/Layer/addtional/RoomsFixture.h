#pragma once

#include "support/game/ScreenKit.h"

#include <string>
#include <vector>

class AdditionalDialog;
class AdditionalLayer;

namespace testsupport {

// One production room as the player table holds it before anything opens it.
struct RoomRow {
    int id;
    int isUnlock;
    std::string startTime = "0";
    std::vector<int> heroes = {}; // slots 1 to 5, 0 for empty
    int isComplete = 0;
    int videoNum = 0;
};

// The screen kit with the production-room skeletons loaded, sound effects on, a known network
// time and a seeded generator; the rooms and tables are written before the screen opens.
class RoomsFixture : public ScreenKit {
public:
    static constexpr long long kNow = 1546300800; // 2019-01-01

protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the rooms 1 to 5 (rows not given: locked, no heroes) and marks their heroes as working.
    void writeRooms(const std::vector<RoomRow>& rows);
    void changeInfo(const std::string& sql);
    void changePlayer(const std::string& sql);
    // The rooms screen shown as the hub shows it, with one frame run.
    AdditionalDialog* openRooms();
    // The table's row of the room at `index` (from 0), or null.
    AdditionalLayer* row(int index) const;
    // Runs whole seconds of frames.
    void runSeconds(int seconds) { runFrames(60 * seconds); }

    AdditionalDialog* rooms = nullptr;
};

} // namespace testsupport
