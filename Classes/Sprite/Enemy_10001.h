#pragma once

#include "Sprite/EnemyBaseSprite.h"

#include "engine/base/Value.h"

#include <string>

// An enemy class of its own for the enemy 10001, standing ready beside the shared enemy: every
// enemy row, 10001 included, is made by the shared enemy's creator, so nothing makes this one yet.
// It keeps a local point read from its own (empty) property map, re-enters itself in the
// named-sprite registry at each placement, has no AI of its own and reports every hit as taken.
class Enemy_10001 : public EnemyBaseSprite {
public:
    // A set-up enemy (one reference, the caller's), or null when init fails.
    static engine::Ref* create(const std::string& name);
    // An Enemy_10001 of that id from the pool, with the owning reference for the caller; null when
    // none can be made (or the key makes another kind). No log line.
    static Enemy_10001* getForPool(int id);
    // getForPool, then resetState(properties); null as getForPool.
    static Enemy_10001* create(int id, const engine::ValueMap& properties);
    static void putRoleToPool(Enemy_10001* enemy);

    using EnemyBaseSprite::init;
    // The shared set-up, then the local point from the own property map ((0, 0)).
    bool init(const std::string& name) override;
    // The shared placement; the armature goes on the enemy clock again and the enemy is entered in
    // the named-sprite registry as "enemy_<index>".
    void resetState(const engine::ValueMap& properties) override;
    // Dead: the death motion; being hit: nothing; else the shared step.
    void move(float dt) override;
    // The shared hit handling; always 1 (taken).
    int underAttack(AttackNature* attack) override;
    void enemyAI(float) override {}
    virtual void repulsed(float) {}
    // The box at the position with the content size, its x centred on the position.
    virtual engine::Rect getShapeBoundingBox() const;

    float getLocalX() const { return localX; }
    void setLocalX(float value) { localX = value; }
    float getLocalY() const { return localY; }
    void setLocalY(float value) { localY = value; }

protected:
    Enemy_10001() = default;

private:
    float localX = 0.0f;
    float localY = 0.0f;
    engine::ValueMap ownProperties;
    // Set at each placement; nothing reads them.
    int resetCount = 0;
    float resetSpan = 0.0f;
    int resetStep = 0;
};
