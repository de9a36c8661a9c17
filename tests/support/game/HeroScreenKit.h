#pragma once

#include "support/game/ScreenKit.h"

#include <string>
#include <vector>

class GameLayer;

namespace testsupport {

// The screen kit for the hero screens: seeded, the network time known, the guide hand's skeleton
// loaded; a battle of the sample can be started under the screens, and the battle hero swaps they
// ask for are read from the event stream.
class HeroScreenKit : public ScreenKit {
protected:
    void SetUp() override;

    void changeInfo(const std::string& sql);
    void changePlayer(const std::string& sql);
    // A battle of `mode` at level 2 under the screens (its home hub gone), its hero the hero in use
    // (10001).
    GameLayer* startBattle(int mode);
    // The hero ids of the battle hero swaps (`BattleService::changeRoleById`) reported, in order.
    std::vector<std::string> heroSwaps() const;
};

} // namespace testsupport
