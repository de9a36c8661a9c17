#pragma once

#include "Sprite/SpriteBase.h"
#include "engine/base/Rect.h"

#include <string>
#include <vector>

namespace engine {
class EventCustom;
class MotionStreak;
class ParticleSystem;
} // namespace engine
namespace skeleton {
class Bone;
}
class BulletAction;
class BulletInfo;
class BulletVO;
class EnemyBaseSprite;
class RoleBaseSprite;

// Every projectile of the hero and of the enemies. A volley fires it through att with a bullet
// description; it takes its look and flight numbers from its BulletInfo row, flies by the
// per-frame formula (or along a curve), and hands each contact the battle reports to its
// behaviours (one per BulletHaveActionInfo row of its kind), which decide whether it hurts and
// whether the flight ends.
//
// Ownership: the pool hands att the bullet's owning reference, which the bullet keeps while it
// flies; its destroy drops it. Meanwhile the map (its parent) and the battle's lists hold their
// own references. destroy also takes the motion streak off the map and releases it, and removes
// every child (the skeleton display and the particle effect), so a destroyed bullet that has left
// the battle's lists leaves nothing alive behind. Bullets are not returned to the pool.
class BulletBaseSprite : public SpriteBase {
public:
    // The pool-key prefix: a bullet's key is "Bullet_" followed by its bullet id.
    static constexpr const char* CLAZZ = "Bullet_";
    // The bullet kind whose enemy contacts pass their value on only for attacks of nature 16.
    static constexpr int kNatureBulletId = 37010;
    static constexpr int kNatureTypeKeepsPart = 16;
    // Screen bounds past which a flight ends (a bullet above the top flies on).
    static constexpr float kLeaveLeft = -200.0f;
    static constexpr float kLeaveRight = 900.0f;
    static constexpr float kLeaveBottom = -200.0f;
    // Seconds between the end of a flight and the destruction.
    static constexpr float kDestroyDelay = 0.5f;

    // The class-registry creator for "Bullet_<id>" keys: a new bullet (one reference, the
    // caller's) after init(id); a bullet whose init failed is still returned.
    static engine::Ref* create(const std::string& key);
    // Preloads the skeleton of the kind and lets its behaviours preload theirs.
    static void loadById(int id);
    // Fires `vo` (borrowed; the bullet retains it): fills its BulletInfo row from the volley when
    // it has none, takes a bullet of that kind from the pool, resets it and, for a curved kind,
    // starts its path. The bullet (borrowed), or null for a kind without a row or a registered key.
    static BulletBaseSprite* att(BulletVO* vo);
    // A bullet of the kind from the pool with the owning reference for the caller, or null.
    static BulletBaseSprite* getBulletForPool(int id);
    // Files the bullet (its owning reference) in the pool; nothing in the game calls it.
    static void putBulletToPool(BulletBaseSprite* bullet);
    static int loadByGunId(int id) { return id; }
    static int checkAttOb(int) { return 0; }

    ~BulletBaseSprite() override;

    using SpriteBase::init;
    // One-time set-up of a new bullet object of kind `id`; false for 0.
    bool init(int id);
    void loadTex() {}

    std::string getClassName() const override { return className; }
    virtual void setClassName(const std::string& name) { className = name; }
    // One step of flight while visible and not reached: the behaviours, the formula (not for a
    // curved kind), then the leave-the-screen test.
    virtual void move(float dt);
    // Ends the flight: hidden, on the removal and destroy lists, destroyed 0.5 s later.
    virtual void onReach();
    virtual void explosion(skeleton::Bone* bone) {}
    // Prepares the bullet for one flight of `vo` (retained).
    virtual void resetState(BulletVO* vo);
    virtual void checkRemove();
    virtual int getType() const { return type; }
    virtual bool getCollision() const { return collision; }
    virtual float getAy() const { return ay; }
    virtual void setAy(float value) { ay = value; }
    virtual float getMoveSpeed() const { return moveSpeed; }
    virtual void setMoveSpeed(float value) { moveSpeed = value; }
    // Borrowed; null before the first flight.
    virtual BulletVO* getBulletVO() const { return bulletVO; }
    virtual int getGroup() const { return group; }
    virtual void setGroup(int value) { group = value; }
    virtual int getDisappear() const { return disappear; }
    virtual void setDisappear(int value) { disappear = value; }
    virtual void animationEventHandler(engine::EventCustom* event);
    virtual void frameEventHandler(engine::EventCustom* event);
    virtual bool getIsAttacked() const { return isAttacked; }
    virtual void setIsAttacked(bool value) { isAttacked = value; }

    // Takes the bullet out of play (see the class comment); a second call does nothing more.
    // Unless `reason` is exactly 7 the bullet goes on the removal list.
    void destroy(float reason) override;

    // A contact with the hero, while visible and not reached: every behaviour's onCollision.
    void onCollision(RoleBaseSprite* hero, engine::Rect box, int part, bool flag);
    // The first contact with an enemy in this flight, while visible and not reached: every
    // behaviour's onCollisionEnemy (for kind 37010 `part` becomes 0 unless the hit's nature is 16).
    void onCollisionEnemy(EnemyBaseSprite* enemy, engine::Rect box, int part, bool flag);
    // Stamps the hit point (the bullet's position) on the hit and hands it to the target's
    // underAttack, whose result it returns; 0 without a target or a hit.
    int attRole(RoleBaseSprite* hero, bool flag);
    int attRole(EnemyBaseSprite* enemy, bool flag);

    int getId() const { return id; }
    bool getReached() const { return reached; }
    // The behaviours, in row order (held by the bullet).
    const std::vector<BulletAction*>& getActions() const { return actions; }
    // Borrowed; null when the kind has none.
    engine::MotionStreak* getStreak() const { return streak; }
    engine::ParticleSystem* getParticle() const { return particle; }
    // The row of the bullet's kind (held by the bullet), or null.
    BulletInfo* getBulletInfo() const { return info; }

protected:
    BulletBaseSprite() = default;

private:
    // The BulletInfo row a flight reads: the description's, else the kind's own.
    BulletInfo* flightRow() const;
    void buildDisplay(const std::string& res);
    void fitToBoundingSlot();
    void createActions();
    void resetLook(const BulletInfo* row);
    void resetStreak(const std::string& image);
    void resetParticle(const std::string& name);
    void startCurve();
    void stepFormula(float dt, const BulletInfo* row);
    int hurt(SpriteBase* target);

    std::string className;
    int type = 0;
    bool collision = false;
    float ay = 0.0f;
    float moveSpeed = 1.0f;
    BulletVO* bulletVO = nullptr;
    int group = 0;
    int disappear = 0;
    int id = 0;
    float spareNumber = 0.0f;
    bool reached = false;
    bool spareFlag = false;
    std::vector<BulletAction*> actions;
    bool isAttacked = false;
    engine::MotionStreak* streak = nullptr;
    engine::ParticleSystem* particle = nullptr;
    BulletInfo* info = nullptr;
    // The owning reference the pool handed to att, kept while the bullet flies.
    bool ownsSelf = false;
    bool destroyed = false;
};
