#pragma once

#include "support/game/DataBaseFixture.h"
#include "support/game/TestEnemyDouble.h"
#include "support/game/TestRoleDouble.h"

#include "engine/base/Vec2.h"

#include <string>
#include <vector>

class AttackNature;
class BulletBaseSprite;
class GameEvent;
namespace engine {
class Node;
}

namespace testsupport {

// "CREATE TABLE" text for the table of a record class, one column per registered property (a
// nested record as "<property>_id"), so test tables always match the record classes.
std::string tableSqlFor(const std::string& className);

// An enemy whose hits are recorded; it offers the int property "id" (its enemy id) and "hp".
class ProbeEnemy : public TestEnemyDouble {
public:
    // Autoreleased, camp -1, at `position`, content 40 x 40 with anchor (0.5, 0).
    static ProbeEnemy* create(int enemyId, float x = 0.0f, float y = 0.0f);
    explicit ProbeEnemy(int enemyId);

    int underAttack(AttackNature* attack) override;
    // Damage of every hit, in order.
    std::vector<float> hits;
    int idProperty;
    int hp = 100;
};

// A hero whose hits are recorded; underAttack answers `answer`. Properties "id", "hp", "maxHp".
class ProbeHero : public TestRoleDouble {
public:
    static ProbeHero* create(int heroId);
    explicit ProbeHero(int heroId);

    int underAttack(AttackNature* attack) override;
    int hitCount = 0;
    int answer = 0;
    int idProperty;
    int hp = 3;
    int maxHp = 5;
};

// The battle as bullets see it, standing in for the battle controller and the map world: a map
// layer (at `mapPosition`) in a running scene, the bullet add-list, the live bullets, the destroy
// list and the merge of the removal list. install() puts it behind BattleLink.
class FakeBattle {
public:
    FakeBattle();
    ~FakeBattle();
    void install();
    // Appends the add-list to the live bullets and drops every sprite of the removal list from them.
    void merge();
    // merge, then one move of `dt` for every live bullet.
    void step(float dt);
    // Destroys (reason 7) every live and waiting bullet and empties the lists, as a tear-down does.
    void tearDown();

    engine::Node* map = nullptr;
    engine::Vec2 mapPosition;
    RoleBaseSprite* hero = nullptr;
    bool visibleEverything = true;
    std::vector<BulletBaseSprite*> addList;
    std::vector<BulletBaseSprite*> bullets;
    std::vector<BulletBaseSprite*> destroyList;
    int added = 0;
};

// A fresh engine, class registry, sprite pool, battle controller, trigger registry, event free list
// and battle link per test, over static tables built from `infoRows()` (INSERT statements) on
// tables made from the record classes of the trigger and bullet tables. The live-object count
// must be back where it started when the test ends.
class TriggerTestFixture : public DataBaseFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The INSERT statements of the test's rows; the tables exist without rows otherwise.
    virtual std::string infoRows() const { return ""; }
    // Builds the databases (called by SetUp).
    virtual void installTables();

    static void runFrames(int count, float dt = 1.0f / 60.0f);

private:
    long _liveAtStart = 0;
};

} // namespace testsupport
