#pragma once

#include "Reflect/ReflectBase.h"
#include "Sprite/ObjecPool.h"
#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"

#include <functional>
#include <map>
#include <set>
#include <string>

class AttackNature;

namespace skeleton {
class AnimationState;
class Armature;
class Slot;
} // namespace skeleton

// The base of every battle sprite (hero, enemies, bullets, obstacles, elements): an engine layer
// with a property map, hit points, a side, an action state, enable flags and a skeleton armature.
// Sprites are created by key through the class registry, pooled by that key (getClassName) and
// reused through their class's resetState.
//
// Leaving the battle (every subclass's destroy(reason)): the armature leaves its clock; unless the
// reason is exactly 7 (the level's tear-down, which empties the lists itself) the sprite goes on
// BattleService's removal list and waits there: it is filed in the pool only when the frame's merge
// takes it off the lists (or the tear-down empties the removal list), so that nothing can take it
// from the pool while a list still holds it. Reason 7 files it at once. leaveBattle() is that step
// (the sprite also leaves its parent); detachFromBattle() and fileOrAwait() its halves, for sprites
// that stay on their parent. A sprite out of play (waiting or idle in the pool) ignores a second
// destroy.
class SpriteBase : public engine::Layer, public ReflectBase {
public:
    // The side of a sprite: 1 the hero's, -1 the enemies'; other values come from enemy rows.
    enum CampType : int {
        CAMP_NONE = 0,
        CAMP_ROLE = 1,
        CAMP_ENEMY = -1,
    };
    // The action state of a battle sprite (the hero's meanings; enemies give them their own).
    enum RoleState : int {
        ROLE_STATE_NONE = 0,
        ROLE_STATE_WALK_IN = 1,
        ROLE_STATE_MOVE = 2,
        ROLE_STATE_AIM = 3,
        ROLE_STATE_ATTACK = 4,
        ROLE_STATE_HOLD = 6,
    };

    // The reason the level's tear-down passes to destroy: the sprite stays off the removal list.
    static constexpr float kTearDownReason = 7.0f;
    // The counter's value when the library loads.
    static constexpr int kFirstIndex = 10000;

    // The one shared sprite pool, created when the library loads and never destroyed.
    static ObjecPool<SpriteBase>* _objecPool;
    // Name -> sprite (not retained), in name order. An entry is dropped when its sprite is freed.
    static std::map<std::string, SpriteBase*>& objectMap;
    // The running index of sprites placed without an id; never reset by the game.
    static int nowIndex;

    ~SpriteBase() override;

    virtual int getIndex() const { return index; }
    virtual void setIndex(int value) { index = value; }
    virtual const engine::Vec2& getOrigin() const { return origin; }
    virtual void setOrigin(const engine::Vec2& point) { origin = point; }
    virtual int getprotectPlay() const { return protectPlay; }
    virtual void setprotectPlay(int value) { protectPlay = value; }
    virtual CampType getCampType() const { return campType; }
    virtual void setCampType(CampType camp) { campType = camp; }
    virtual int getAnimationPcs() const { return animationPcs; }
    virtual void setAnimationPcs(int value) { animationPcs = value; }
    virtual bool getIsUnderAttackEnable() const { return isUnderAttackEnable; }
    virtual void setIsUnderAttackEnable(bool enable) { isUnderAttackEnable = enable; }
    virtual bool getIsMoveEnable() const { return isMoveEnable; }
    virtual void setIsMoveEnable(bool enable) { isMoveEnable = enable; }
    virtual bool getIsPlayActionEnable() const { return isPlayActionEnable; }
    virtual void setIsPlayActionEnable(bool enable) { isPlayActionEnable = enable; }
    virtual bool getInvincible() const { return invincible; }
    virtual void setInvincible(bool value) { invincible = value; }
    virtual int getHP() const { return HP; }
    virtual void setHP(int value) { HP = value; }
    virtual int getMaxHp() const { return maxHp; }
    virtual void setMaxHp(int value) { maxHp = value; }
    virtual bool getAttBullet() const { return attBullet; }
    virtual void setAttBullet(bool value) { attBullet = value; }
    virtual RoleState getRoleState() const { return roleState; }
    virtual void setRoleState(RoleState state) { roleState = state; }
    virtual bool getDeadth() const { return deadth; }
    virtual void setDeadth(bool value) { deadth = value; }

    // Fades `name` in on layer 0 in `group` (fading out the others of that layer and group) with
    // `playTimes` (truncated; -1 the data's) and `fadeInTime` (-1 the data's). Null without an
    // armature, or, unless `force`, while an unfinished state of that name exists. The state is
    // owned by the armature's animation and pooled once it is removed (see skeleton::Animation):
    // retain it to keep it past the next reset or play.
    virtual skeleton::AnimationState* playAnimation(const std::string& name, const std::string& group, float playTimes,
                                                    bool force, float fadeInTime);
    // The pool key; "" here, every pooled class overrides it.
    virtual std::string getClassName() const { return ""; }
    // Takes the sprite out of play (see the class comment); nothing here.
    virtual void destroy(float reason) {}
    // Applies a hit (borrowed); 0 and nothing here.
    virtual int underAttack(AttackNature* attack) { return 0; }

    // Position minus the anchor point in points (the position itself when the anchor is ignored),
    // with the content size; scale and rotation are not applied.
    engine::Rect getBoundingBox() const override;
    // Whether `rect` turned by `angle` about `anchor` overlaps the body box (the display's box of
    // "slot_body", mirrored when the x scale is negative, at the sprite's position). False without
    // an armature, while hits are disabled, or when the box is empty (logged once per armature).
    bool collisionCheck(const engine::Rect& rect, float angle, const engine::Vec2& anchor) const;
    // Whether `point` lies in the body box, both in the armature's own coordinates.
    bool collisionCheck(const engine::Vec2& point) const;
    // The body box in the armature display's coordinates; empty without an armature or slot.
    engine::Rect getBodyBox() const;
    // The body box as the hit tests place it in the sprite's parent space (mirrored when the x
    // scale is negative, at the sprite's position); empty as getBodyBox.
    engine::Rect getBodyBoxInParent() const;
    // "<prefix>_<animationPcs>_<n>".
    std::string getPlayName(const std::string& prefix, int n) const;
    // The bone's global position, with `world` moved to the sprite's parent space: position +
    // bone position times the sprite's scale. (0, 0) without the armature or the bone (a missing
    // bone is logged once per armature and bone).
    engine::Vec2 getAttPoint(const std::string& boneName, bool world) const;
    void gotoAndPlayByTime(const std::string& name, float time, float playTimes);
    void stopAnimation(const std::string& name);
    const engine::Vec2& getTargetPoint() const { return targetPoint; }
    void setTargetPoint(const engine::Vec2& point) { targetPoint = point; }

    // The armature (the sprite holds a reference; its display node is a child of the sprite), or null.
    skeleton::Armature* getArmature() const { return armature; }
    // Holds `value` instead of the current armature, which is released but not disposed.
    void setArmature(skeleton::Armature* value);
    float getGunAngle() const { return gunAngle; }
    void setGunAngle(float degrees) { gunAngle = degrees; }
    float getGunRadian() const { return gunRadian; }
    void setGunRadian(float radians) { gunRadian = radians; }
    int getGunStep() const { return gunStep; }
    void setGunStep(int step) { gunStep = step; }

    // The named-sprite registry. `sprite` is borrowed; entering a name again replaces its sprite,
    // entering null removes the name.
    static void addObject(const std::string& name, SpriteBase* sprite);
    static void delObject(const std::string& name);
    // Borrowed; null for a name never entered.
    static SpriteBase* getObjByName(const std::string& name);
    static void deleteAllObjs();

    // Sets `index` to `id` when it is at least 1, else to the running index, which then grows by 1.
    void assignIndex(int id);

    // A pool key of the "%s%d" form: `prefix` followed by `id` in decimal.
    static std::string classKey(const char* prefix, int id);

    // Files the sprite (its owning reference) in the pool under its getClassName(); null is ignored.
    static void putToPool(SpriteBase* sprite);
    // Drops every pooled sprite and forgets every pool key.
    static void releasePool();
    // The sprites lying idle in the pool.
    static std::size_t getPooledCount();
    // Calls `visit` for every sprite lying idle in the pool (borrowed), in key order.
    static void forEachPooled(const std::function<void(const SpriteBase*)>& visit);
    // A sprite of `key` from the pool as a T, with the owning reference for the caller; null when
    // none can be made or the key makes something that is not a T (which goes back, logged once).
    template <typename T>
    static T* takeFromPool(const std::string& key);

    // A sprite that left the battle is filed in the pool once the removal list lets it go: files
    // `sprite` when it waits for that (see the class comment); null is ignored.
    static void fileIfAwaiting(SpriteBase* sprite);
    // Waiting on the removal list or idle in the pool: out of play until it is taken again.
    bool isOutOfPlay() const;
    bool getAwaitingPool() const { return awaitingPool; }

    // Logs `message` the first time `key` is seen: for misses that can repeat every frame.
    static void logOnce(const std::string& key, const std::string& message);

    // Empties the pool (and its wanted counts) and the registry, puts the running index back to
    // 10000 and forgets which misses were logged. Tests only.
    static void resetForTest();

protected:
    SpriteBase();

    // The armature leaves its clock; unless `reason` is exactly 7 the sprite goes on the battle's
    // removal list (once).
    void detachFromBattle(float reason);
    // Reason 7: filed in the pool at once; any other: waits for the merge (see the class comment).
    void fileOrAwait(float reason);
    // detachFromBattle, then the sprite leaves its parent and fileOrAwait.
    void leaveBattle(float reason);
    int index = 0;
    engine::Vec2 origin;
    int protectPlay = 0;
    CampType campType = CAMP_NONE;
    int animationPcs = 1;
    bool isUnderAttackEnable = true;
    bool isMoveEnable = true;
    bool isPlayActionEnable = true;
    bool invincible = false;
    int HP = 0;
    int maxHp = 0;
    bool attBullet = false;
    RoleState roleState = ROLE_STATE_NONE;
    bool deadth = false;
    skeleton::Armature* armature = nullptr;
    float gunAngle = 0.0f;
    float gunRadian = 0.0f;
    int gunStep = 0;
    engine::Vec2 targetPoint;
    bool awaitingPool = false;

private:
    // The armature's "slot_body", looked up once per armature held (the frame's contact tests ask
    // for it for every bullet and sprite).
    const skeleton::Slot* bodySlot() const;
    // `box` (the armature's coordinates) placed in the parent space.
    engine::Rect placedBody(const engine::Rect& box) const;
    mutable const skeleton::Armature* bodySlotOwner = nullptr;
    mutable const skeleton::Slot* bodySlotCache = nullptr;

    static std::set<std::string>& loggedMisses();
};

template <typename T>
T* SpriteBase::takeFromPool(const std::string& key)
{
    SpriteBase* sprite = _objecPool->getObjecForPool(key);
    T* typed = dynamic_cast<T*>(sprite);
    if (sprite && !typed) {
        logOnce("kind:" + key, "the pool key " + key + " makes a sprite of another kind");
        _objecPool->putObjecToPool(sprite);
    }
    return typed;
}

