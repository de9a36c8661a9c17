#pragma once

#include "Sprite/SpriteBase.h"
#include "engine/base/Value.h"

#include <map>
#include <string>

class CollisionShape;
class EnemyInfo;

// Every enemy and boss: what the battle controller, the map world, the hero and the bullets call
// on it. Its behaviour (entrance, movement, attack, hit handling, death) is the enemy's own; the
// class key, the pool fronts and the property map of the placing map object are here.
class EnemyBaseSprite : public SpriteBase {
public:
    // The pool-key prefix: an enemy's key is "enemy_" followed by its enemy id.
    static constexpr const char* CLAZZ = "enemy_";

    // "enemy_" followed by `id`.
    static std::string getClassNameById(int id) { return classKey(CLAZZ, id); }
    // An enemy of that id from the pool (made through the class registry when none is idle), with
    // the owning reference for the caller; logs "enemy pool id: <key>". Null when it cannot be made.
    static EnemyBaseSprite* getForPool(int id);
    // getForPool, then resetState(properties) (borrowed); null as getForPool.
    static EnemyBaseSprite* create(int id, const engine::ValueMap& properties);
    // Gives the enemy (its owning reference) back to the pool; null is ignored.
    static void putRoleToPool(EnemyBaseSprite* enemy);
    // Replaces the pool's wanted counts by `counts` and fills or trims the pool to them.
    static void initPool(const std::map<std::string, int>& counts);

    // Prepares a pooled enemy for one placement from the map object's properties.
    virtual void resetState(const engine::ValueMap& properties) = 0;
    virtual void resetRoleState(bool full) = 0;
    // The enemy's own copy of its EnemyInfo row (owned by the enemy), or null.
    virtual EnemyInfo* getEnemyInfo() const = 0;
    // The per-frame behaviour (the battle passes the step times the enemy clock's time scale).
    virtual void move(float dt) = 0;
    virtual void deadMove(float dt) = 0;
    virtual void enemyAI(float dt) = 0;
    virtual void attack() = 0;
    // The enemy shoots at the hero.
    virtual void noticeAttack() = 0;
    virtual void startMove() = 0;
    // The death hook; `attack` borrowed, may be null.
    virtual void onDead(AttackNature* attack) = 0;
    virtual bool getIdleMoving() const = 0;
    virtual void setIdleStart(bool start) = 0;
    virtual void setStartAttack(bool start) = 0;
    // Starts a jump for a landing shape the enemy has met (borrowed).
    virtual void jump(CollisionShape* shape) = 0;
    // Puts the balloon on a balloon-mode enemy.
    virtual void addBalloon() = 0;
    // The chasing saw has met the enemy (its death variants do the rest); nothing here.
    virtual void sawDead() {}
    // The death variant; 5 raises the box the saw tests by 70. 0 here.
    virtual int getDeathType() const { return 0; }

    // The int stored under `key` in the placement's property map (0 when absent).
    int getDictValue(const std::string& key) const;
    float getDictValueFloat(const std::string& key) const;
    void setDictValue(const std::string& key, int value);
    const engine::ValueMap& getDictValues() const { return dictValues; }
    // The game turn at the placement; the map world finds the next stand point from it.
    int getLocalGroup() const { return localGroup; }
    void setLocalGroup(int group) { localGroup = group; }
    // The enemy flies in on a balloon (balloon mode).
    bool getBalloonMove() const { return balloonMove; }
    void setBalloonMove(bool move) { balloonMove = move; }

protected:
    EnemyBaseSprite() = default;

    // A copy of the placing map object's properties.
    engine::ValueMap dictValues;
    int localGroup = 0;
    bool balloonMove = false;
};
