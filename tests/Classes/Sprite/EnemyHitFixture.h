#pragma once

#include "EnemyFixture.h"

#include <cstddef>
#include <string>
#include <vector>

class BattleService;
class EnemyBaseSprite;
class TestRoleDouble;

namespace testsupport {

// The height (map) of the probe's head bone for an enemy placed at the default y.
constexpr float kProbeHeadY = 300.0f + 90.0f;

// The enemy fixture for hits and deaths: the pick-up skeletons and the pumpkin piece's creator, the
// hero double at (600, 2000) as the shooter, achievements and event tasks recorded, every
// "update_gamelayer_attack_end" recorded, the saw mode at level 3.
//
// Bullets: 39016 never picks a special death, 39005 always does (1 on the body, 5 on the head),
// 390NN (NN 1-4, 6-15, 17-27) always picks death NN. Enemies on the probe skeleton ("touBone" at
// 90, hit points 100): races 4 to 9, 9210 with a gun and body parts, and the bonus enemy 400111
// moved onto the probe skeleton with 100 hit points.
class EnemyHitFixture : public EnemyFixture {
protected:
    std::string extraTestRows() const override;
    void SetUp() override;
    void TearDown() override;

    void setMode(int mode, int level = 3);
    static BattleService* battle();
    // A hit of `damage` by the hero at height `y` (map), bullet `bullet`; the hit entry's answer.
    int hit(EnemyBaseSprite* enemy, float damage, float y, int bullet = 39016);
    // The "<event>" lines whose "key" is `key`.
    int count(const std::string& event, const std::string& key) const;
    // The values of the battle layer's pop-ups of that kind ("popup" lines), in order.
    std::vector<int> popups(const std::string& kind) const;
    // Sound effects `sound` played since the set-up.
    int plays(const std::string& sound) const;

    TestRoleDouble* shooter = nullptr;
    std::size_t audioCallsAtStart = 0;
    std::vector<int> achievements;
    std::vector<int> tasks;
    // The user data of each "update_gamelayer_attack_end": 1 for a boss, 0 for none.
    std::vector<int> attackEnds;
};

} // namespace testsupport
