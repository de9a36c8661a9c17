#pragma once

#include "Sprite/SpriteBase.h"
#include "engine/base/Value.h"

class CollisionShape;
class EnemyBaseSprite;
class RoleInfo;

// The hero: what the battle controller, the map world and the screens call on it. Its behaviour
// (walk, aim, jumps, firing, damage, shield, revive) is the hero's own; the class key, the pool
// fronts and the plain accessors are here.
class RoleBaseSprite : public SpriteBase {
public:
    // The pool-key prefix: a hero's key is "role_" followed by its hero id.
    static constexpr const char* CLAZZ = "role_";

    // A hero of that id from the pool (made through the class registry when none is idle), with
    // the owning reference for the caller; null when the key cannot be made.
    static RoleBaseSprite* getForPool(int heroId);
    // getForPool, then resetState(properties) (borrowed); null as getForPool.
    static RoleBaseSprite* create(int heroId, const engine::ValueMap& properties);
    // Gives the hero (its owning reference) back to the pool; null is ignored.
    static void putRoleToPool(RoleBaseSprite* hero);

    // Prepares a pooled hero for a new battle from the property map.
    virtual void resetState(const engine::ValueMap& properties) = 0;
    // Visible, flags cleared, state 4, idle animation; `full` also clears the boss flag, hides
    // child 5 and removes the shield.
    virtual void resetRoleState(bool full) = 0;
    // The hero's RoleInfo row (not retained), or null.
    virtual RoleInfo* getRoleInfo() const = 0;
    // One step of walking, aiming and jumping.
    virtual void move(float dt) = 0;
    // The landing box: (x - width / 2, y, width, height).
    virtual engine::Rect getShapeBoundingBox() const = 0;
    // Starts a jump for a landing shape the hero has met (borrowed).
    virtual void jump(CollisionShape* shape) = 0;
    // The shot.
    virtual void attack() = 0;
    // After a miss: the target shoots back or the revive offer opens.
    virtual void missAttack() = 0;
    virtual void relive(int kind) = 0;
    virtual void setRoleAttAndLine() = 0;
    virtual void addShield() = 0;
    virtual void removeShield() = 0;
    virtual bool getShield() const = 0;
    virtual void playEndBalloon() = 0;
    virtual void changeRoleSkin(int kind) = 0;

    // The current target enemy (borrowed), or null.
    EnemyBaseSprite* getAttackTarget() const { return attackTarget; }
    void setAttackTarget(EnemyBaseSprite* enemy) { attackTarget = enemy; }
    bool getSameTarget() const { return sameTarget; }
    void setSameTarget(bool same) { sameTarget = same; }
    bool getIsBoss() const { return isBoss; }
    void setIsBoss(bool boss) { isBoss = boss; }
    bool getAttackHead() const { return attackHead; }
    void setAttackHead(bool head) { attackHead = head; }
    int getNowTurn() const { return nowTurn; }
    void setNowTurn(int turn) { nowTurn = turn; }
    float getMoveSpeed() const { return moveSpeed; }
    void setMoveSpeed(float speed) { moveSpeed = speed; }
    bool getInitOver() const { return initOver; }
    void setInitOver(bool over) { initOver = over; }
    const engine::Vec2& getDeadPoint() const { return deadPoint; }
    void setDeadPoint(const engine::Vec2& point) { deadPoint = point; }

protected:
    RoleBaseSprite() = default;

    EnemyBaseSprite* attackTarget = nullptr;
    bool sameTarget = false;
    bool isBoss = false;
    bool attackHead = false;
    int nowTurn = 0;
    float moveSpeed = 0.0f;
    bool initOver = false;
    engine::Vec2 deadPoint;
};
