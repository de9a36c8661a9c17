#pragma once

#include "Classes/Service/Game/BattleServiceFixture.h"

#include "engine/base/Value.h"
#include "engine/base/Vec2.h"

#include <functional>
#include <string>
#include <vector>

class EnemyBaseSprite;
class GameEvent;
class SpriteBase;

namespace testsupport {

// Real enemies over the sample game: the sample skeletons and the enemy probe skeleton loaded,
// every EnemyInfo row (the sample's and a few test rows on the probe skeleton) entered in the
// class registry with the enemy's own creator, a running battle scene and the hero
// double. Each event 121 and 130 dispatched is recorded by a trigger.
//
// Test rows: 9101 (probe, start type 1, speed 3, volley 2001), 9102 (an armature that does not
// exist), 9103 (probe, start type 4, speed 0), 9104 (every resource column filled), 9105 (volley
// 2003, whose bullet has nature type 2), 9107 (the bare probe), 90021 and 80013 (probe).
// The frame events (130) recorded by the fixture's trigger: their "frameEventId" texts, in order.
std::vector<std::string>& frameEvents();
// One shot event (121) as the trigger saw it.
struct ShotSeen {
    SpriteBase* target = nullptr;
    float angle = 0.0f;
    engine::Vec2 start;
    engine::Vec2 end;
    int natureType = 0;
    float damage = 0.0f;
    int group = 0;
    int volley = 0;
};
std::vector<ShotSeen>& shots();

class EnemyFixture : public BattleServiceFixture {
protected:
    void SetUp() override;
    // Further rows for the packaged static database (SQL), entered with the fixture's own.
    virtual std::string extraTestRows() const { return ""; }
    void TearDown() override;

    // An enemy of `id` placed from `properties` (defaults "x" 200, "y" 300), a child of the scene
    // and on the battle's enemy list (the tear-down destroys it). Asserted to exist.
    EnemyBaseSprite* place(int id, engine::ValueMap properties = {});
    // The hero double at `at` (content 40 x 80, anchor (0.5, 0)), the battle's hero.
    TestRoleDouble* addHero(const engine::Vec2& at);
    // A property map of ints.
    static engine::ValueMap props(std::initializer_list<std::pair<const char*, int>> values);
    // Runs frames of 1/60 s until `done` or `limit` frames have run; the frames run.
    int runUntil(const std::function<bool()>& done, int limit = 600);

    GameLayer* layer = nullptr;
};

} // namespace testsupport
