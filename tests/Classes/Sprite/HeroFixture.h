#pragma once

#include "Classes/Service/Game/BattleServiceFixture.h"
#include "support/game/TestEnemyDouble.h"

#include <string>
#include <vector>

namespace engine {
class Node;
}

class CollisionShape;
class RoleBaseSprite;
class GameLayer;

namespace testsupport {

// An enemy whose entrance state and shots the hero's tests set and count, and whose idle and
// attack flags are kept as the real enemy keeps them.
class HeroTargetDouble : public TestEnemyDouble {
public:
    // A target at (x, y) of that size, anchored at its feet; the caller owns its one reference
    // (the hero does not retain its target).
    static HeroTargetDouble* make(float x, float y, float width, float height);
    HeroTargetDouble() : TestEnemyDouble(401111) {}
    bool getIdleMoving() const override { return idleMoving; }
    void noticeAttack() override { ++shots; }
    void setIdleStart(bool start) override { EnemyBaseSprite::setIdleStart(start); }
    void setStartAttack(bool start) override { EnemyBaseSprite::setStartAttack(start); }
    // The row the tests give it (borrowed), or null.
    EnemyInfo* getEnemyInfo() const override { return info; }

    bool idleMoving = false;
    int shots = 0;
    EnemyInfo* info = nullptr;
};

// Sound effects switched on for the life of the object.
struct EffectsOn {
    EffectsOn();
    ~EffectsOn();
};

// The battle fixture with the real hero: the sample skeletons are staged, the start-up class names
// are entered (doubles for the enemies and obstacles), the hero's effects ("yindao", "UI_bhz",
// "baohuzhao", "beiji", "siwnag") are loaded, and the hero in use is made on a running battle scene
// by BattleService::init.
class HeroFixture : public BattleServiceFixture {
protected:
    void SetUp() override;

    // Stages the skeletons, enters the class names, starts the battle in `mode` at `level` and
    // loads the hero in use; the battle's hero (borrowed), asserted to be there.
    RoleBaseSprite* startHeroBattle(int mode = 1, int level = 1);
    // The battle's hero, or null.
    static RoleBaseSprite* battleHero();
    // A landing shape (release pool).
    static CollisionShape* shape(float x, float y, float width, float height, int useType, int group = 1);
    // Puts the hero in state 3 facing `scaleX` at (x, y), not moving, with the swing running.
    static void aimAt(RoleBaseSprite* hero, float x, float y, float scaleX);
    // Runs frames until the hero's shot has ended (at most two seconds).
    void finishShot(RoleBaseSprite* hero);
    // The number of screens of that name added to the running scene so far.
    int screensAdded(const std::string& name) const;
    // The number of host calls of that analytics method whose first argument is `id`.
    int analytics(const std::string& method, int id) const;
    // The effect names played so far ("sound" lines of kind "effect"), in order.
    std::vector<std::string> effectsPlayed() const;
    // The armature displays of that armature name on the map, in child order (the map world's
    // own hidden death effect left out).
    static std::vector<engine::Node*> mapEffects(const std::string& name);
    GameLayer* layer = nullptr;
};

} // namespace testsupport
