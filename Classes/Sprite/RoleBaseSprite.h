#pragma once

#include "Sprite/SpriteBase.h"
#include "engine/base/Value.h"

#include <functional>
#include <string>

namespace engine {
class EventCustom;
class ProgressTimer;
} // namespace engine
namespace skeleton {
class ArmatureDisplay;
} // namespace skeleton
class ActionFiredBulletsInfo;
class CollisionShape;
class DropElementVO;
class ElementMoveSprite;
class EnemyBaseSprite;
class RoleInfo;

// The player's hero inside a run. It owns a copy of its RoleInfo row, an armature built from that
// row (child at z 100), the aim indicator (a radial progress timer, child tag 5 at z 99) and the
// per-run state the walk, the aim, the jumps and the shots act on.
//
// Made through the class registry under "role_<id>" (create(name), set as the registry's creator
// when the library loads), pooled under that key and reused through resetState. The battle
// controller holds the hero it plays (BattleService::setUserRole); destroy releases it without
// returning it to the pool.
//
// The hero states (roleState): 1 walking in at the start of a level, 2 running to the platform
// edge and jumping, 3 aiming, 4 a shot under way or at rest after one, 6 held while a boss enters.
class RoleBaseSprite : public SpriteBase {
public:
    // The pool-key prefix: a hero's key is "role_" followed by its hero id.
    static constexpr const char* CLAZZ = "role_";
    static constexpr int kZOrder = 200;
    static constexpr int kDisplayZOrder = 100;
    static constexpr int kAimLineTag = 5;
    static constexpr int kAimLineZOrder = 99;
    static constexpr int kShieldTag = 120;
    static constexpr int kShieldZOrder = 1000;
    // The hero offered for a try-out when the stage-mode hero keeps dying.
    static constexpr int kTryoutHeroId = 10803;
    // The lucky wheel's tag wherever it opens.
    static constexpr int kTurntableTag = 1002;
    // The tutorial hand on the map.
    static constexpr int kGuideTag = 90;
    static constexpr int kGuideZOrder = 7000;
    // Where a freshly built hero waits until resetState places it.
    static constexpr float kParkX = -10000.0f;
    static constexpr float kParkY = -1000.0f;
    // One frame of a step, in seconds.
    static constexpr float kFrameTime = 0.016666668f;
    static constexpr float kRadiansToDegrees = 57.29578f;
    static constexpr float kDegreesToRadians = 0.017453292f;

    // The class-registry creator for "role_<id>" keys: a new hero (one reference, the caller's)
    // after init(name); null, after the half-made hero is deleted, when init fails.
    static engine::Ref* create(const std::string& name);
    // A hero of that id from the pool (made through the class registry when none is idle), with
    // the owning reference for the caller; null when the key cannot be made.
    static RoleBaseSprite* getForPool(int heroId);
    // getForPool, then resetState(properties) (borrowed); null as getForPool.
    static RoleBaseSprite* create(int heroId, const engine::ValueMap& properties);
    // Gives the hero (its owning reference) back to the pool; null is ignored.
    static void putRoleToPool(RoleBaseSprite* hero);
    // "role_" followed by `heroId`.
    static std::string getClassNameById(int heroId);
    // Preloads one hero's skeletons, its shared atlases and its volley chain; 0 or an id without
    // a row does nothing.
    static void loadTex(int heroId);
    // Loads "armature/role/<name>_ske.json" under `name` and "armature/role/<name>_tex.json".
    static void loadTex(const std::string& name);
    void loadTex(const engine::ValueMap&) {}

    ~RoleBaseSprite() override;

    // Overridden from SpriteBase.
    // As SpriteBase's, but outside group "normal" only the same group fades out, and
    // "waitAtt_1_1" there moves only the bones "gun", "kedu" and "bone01".
    skeleton::AnimationState* playAnimation(const std::string& name, const std::string& group, float playTimes,
                                            bool force, float fadeInTime) override;
    std::string getClassName() const override;
    // The armature leaves its clock, the hero leaves the destroy list and its parent, and the
    // owning reference is dropped (the argument is not used).
    void destroy(float reason) override;
    // A hit on the hero (borrowed; null for the saw and for an enemy's fallback kill): ignored
    // while dead, absorbed by the shield, else the hero dies and the death flow picks the next
    // screen. 1 when the hero died and the flow ran; 0 when it was ignored or absorbed, or when
    // the stage-mode try-out offer was scheduled instead.
    int underAttack(AttackNature* attack) override;

    virtual int getNatureType() const { return natureType; }
    // The hero's own copy of its row (owned by the hero), or null before init.
    virtual RoleInfo* getRoleInfo() const { return roleInfo; }
    virtual int getLocalScaleX() const { return localScaleX; }
    virtual void setLocalScaleX(int scale) { localScaleX = scale; }
    virtual bool getNeedMove() const { return needMove; }
    virtual void setNeedMove(bool move) { needMove = move; }
    // Prepares a pooled hero for a new run from the property map (see the .cpp).
    virtual void resetState(const engine::ValueMap& properties);
    // One step of the state machine; `dt` is the frame time times the hero clock's time scale.
    virtual void move(float dt);
    virtual void enemyAI(float) {}
    using SpriteBase::init;
    // One-time set-up from the class name "role_<id>"; false (logged) without its row or armature.
    virtual bool init(const std::string& name);
    virtual void repulsed(float) {}
    // The death hook: reset, onto the removal list, event 111, dead, one more death in the run.
    virtual void onDead(AttackNature* attack);
    // Ends a shot when the attack animation of the current step completes.
    virtual void animationEventHandler(engine::EventCustom* event);
    // Frame and sound events of the hero's armature: the volley, event 130, the sounds.
    virtual void frameEventHandler(engine::EventCustom* event);
    virtual bool getInitOver() const { return initOver; }
    virtual void setInitOver(bool over) { initOver = over; }
    virtual float getMoveSpeed() const { return moveSpeed; }
    virtual void setMoveSpeed(float speed) { moveSpeed = speed; }
    virtual bool getJumping() const { return jumping; }
    virtual void setJumping(bool value) { jumping = value; }
    // The enemy of the current exchange (borrowed), or null.
    virtual EnemyBaseSprite* getAttackTarget() const { return attackTarget; }
    virtual void setAttackTarget(EnemyBaseSprite* enemy) { attackTarget = enemy; }
    virtual bool getIsBoss() const { return isBoss; }
    virtual void setIsBoss(bool boss) { isBoss = boss; }
    virtual float getAtt() const { return att; }
    virtual void setAtt(float value) { att = value; }
    virtual bool getAttackHead() const { return attackHead; }
    virtual void setAttackHead(bool head) { attackHead = head; }
    virtual int getNowTurn() const { return nowTurn; }
    virtual void setNowTurn(int turn) { nowTurn = turn; }
    virtual bool getSameTarget() const { return sameTarget; }
    virtual void setSameTarget(bool same) { sameTarget = same; }
    virtual bool getShield() const { return shield; }
    virtual void setShield(bool value) { shield = value; }

    // The engine node's pause and resume do nothing for the hero.
    void pause() override {}
    void resume() override {}

    // Visible, flags cleared, state 4, "waitAtt_1_1" in "normal", gun bone at rest, turn 0;
    // `full` also clears the boss flag, hides the aim indicator and removes the shield.
    virtual void resetRoleState(bool full);
    // The landing box: (x - width / 2, y, width, height).
    virtual engine::Rect getShapeBoundingBox() const;
    // Starts the jump a landing shape (borrowed) asks for: use type 1 the big jump, 2 the small one.
    virtual void jump(CollisionShape* shape);
    // The shot: refused while a shot runs or the hero is dead.
    virtual void attack();
    // After a miss: the revive offer while unused, else the target shoots; the saw stops.
    virtual void missAttack();
    // Back to aiming after a revive; kind 1 marks the run's revive offer used.
    virtual void relive(int kind);
    // The attack of one shot and the aim line's length from the used hero's level.
    virtual void setRoleAttAndLine();
    // The shield flag and its display (child tag 120); a display still breaking does not count.
    virtual void addShield();
    // The flag cleared and every shield display (child tag 120) removed.
    virtual void removeShield();
    // Nine body pieces thrown from the hero's centre (the arguments are not used).
    void showDebris(int kind, const engine::Vec2& point);
    // The end of a balloon run: the hero walks off to the left and the gold pop-up opens.
    virtual void playEndBalloon();
    // Kind 1 dresses the armature in the row's armatureRes, 2 in its levelUpArmatureRes.
    virtual void changeRoleSkin(int kind);
    // The death fall of one step.
    virtual void deadMove(float dt);
    // Whether the battle layer takes taps; nothing without a battle layer.
    static void setBattleCanTouch(bool canTouch);
    // In head-shot mode: shows the aim indicator.
    void showArm();
    // Builds the aim indicator and adds it as child tag 5 at z 99.
    void drawMove();
    void impact(float) {}
    void showElementMove() {}

    // Registers the reflective ints "id", "hp", "maxHp" and "index".
    void setPropertys();
    // The property map of the last reset; a missing key is inserted empty and reads as 0.
    int getDictValue(const std::string& key);
    float getDictValueFloat(const std::string& key);
    void setDictValue(const std::string& key, int value);

    const engine::Vec2& getDeadPoint() const { return deadPoint; }
    void setDeadPoint(const engine::Vec2& point) { deadPoint = point; }
    bool getFireLock() const { return fireLock; }
    bool getGunReturning() const { return gunReturning; }
    bool getReviveOfferUsed() const { return reviveOfferUsed; }
    bool getApproachPending() const { return approachPending; }
    float getAimTime() const { return aimTime; }
    float getDeadFallSpeed() const { return deadFallSpeed; }
    int getShotCount() const { return shotCount; }
    // The fired-bullets row the next shot fires (the step after the current one), or null.
    const ActionFiredBulletsInfo* nextVolley() const;
    int getAttackTypeCount() const { return attackTypeCount; }
    float getAimLineScale() const { return aimLineScale; }
    // The aim indicator (a child of the hero), or null when it could not be made.
    engine::ProgressTimer* getAimLine() const;

    // Hero state changes are reported to the host's event stream ("hero_state").
    void setRoleState(RoleState state) override;

protected:
    RoleBaseSprite() = default;

private:
    // Steps of init.
    bool loadRow(const std::string& name);
    bool buildDisplay();
    // The aim indicator's look.
    void showAimLine(bool show);
    // The state steps of move.
    void returnGun(float frames);
    void approachEdge();
    void aim(float dt);
    void checkGuide(float r);
    void showGuide(int step);
    // Jumps and landings.
    void bigJump(CollisionShape* shape);
    void smallJump();
    void bigLanding(int height);
    void smallLanding();
    void wonLanding();
    void showDust();
    void endLevel();
    void endStageLevel();
    // Damage and death.
    void absorbHit();
    void breakShield();
    void showShieldBurst();
    int dieWithoutHit();
    int dieByHit(AttackNature* hit);
    void showHitEffects(AttackNature* hit);
    void endStreaks();
    // The death-flow table: false when the try-out offer was scheduled instead.
    bool runStageDeathFlow();
    void runChallengeDeathFlow();
    bool tryoutOfferDue() const;
    void offerTryout();
    // Runs `step` one second from now, as an action on the hero.
    void afterDeathPause(const std::function<void()>& step);
    void emitHit(AttackNature* hit, const char* outcome) const;
    void emitDeath(bool withHit, bool offerUsed) const;
    void emitShield(bool on, const char* cause) const;
    // The shield display still up (child tag 120 that is not breaking), or null.
    skeleton::ArmatureDisplay* liveShieldDisplay() const;
    // Holds the swing state a revive slowed until its two seconds are over (retained).
    void holdSlowedSwing(skeleton::AnimationState* state);
    // Shots.
    void swingOn();
    void gunBackToRest();
    void endShot();
    bool isSpecialShot() const;
    void fireVolley();
    // Event 121 of one volley row (borrowed) from `muzzle`, the hero's attack on it.
    void dispatchVolley(ActionFiredBulletsInfo* volley, const engine::Vec2& muzzle);
    void fireSpecialVolley();
    // Beams: the hero finds and applies their hits itself.
    struct Beam;
    bool aimBeam(Beam& beam);
    void fireLaser();
    void fireSuperman();
    void fireLightning();
    // The walls of the next section the beam's ray crosses (the last one takes the hit), then,
    // with none, the first live enemy its box overlaps, the enemies sorted by x first.
    void hitWallOrFirstEnemy(Beam& beam);
    void hitEnemy(EnemyBaseSprite* enemy, float height, Beam& beam);
    void emitBeam(const char* kind, const Beam& beam) const;
    void throwShell(const engine::Vec2& muzzle);
    // A moving element from the pool on the battle's element list and the map, shown; null (the
    // miss logged once under `logKey`) when the pool cannot make one.
    static ElementMoveSprite* throwElement(const DropElementVO& vo, const std::string& logKey);
    void raiseFrameEvent(const std::string& name);
    // The angle a shot leaves at, from the held gun angle and the facing.
    float shotAngle() const;
    // The fired-bullets row id of the current step, or 0 without a row.
    int volleyId() const;
    // The fired-bullets row id of attack step `step` (from 1), or 0 without a row.
    int volleyIdOfStep(int step) const;
    // The fired-bullets row of that id (the table's cache), or null.
    static ActionFiredBulletsInfo* findVolley(int id);
    void emitJump(int useType, const engine::Vec2& by, float height, float seconds) const;

    int natureType = 1;
    RoleInfo* roleInfo = nullptr;
    int localScaleX = 0;
    bool needMove = true;
    engine::ValueMap dictValues;
    bool initOver = false;
    bool fireLock = false;
    float moveSpeed = 0.0f;
    bool jumping = false;
    EnemyBaseSprite* attackTarget = nullptr;
    bool isBoss = false;
    float att = 0.0f;
    float deadFallSpeed = 0.0f;
    bool gunReturning = false;
    bool attackHead = false;
    engine::Vec2 deadPoint;
    bool reviveOfferUsed = false;
    float aimTime = 0.0f;
    int nowTurn = 0;
    bool sameTarget = true;
    int shotCount = 0;
    int attackTypeCount = 0;
    bool shield = false;
    bool approachPending = true;
    float aimLineScale = 1.0f;
    // The landing height of the running big jump.
    int landingHeight = 0;
    // The row's id, the reflective "id".
    int heroId = 0;
    // The swing a revive slowed (retained until its time scale is restored), or null.
    skeleton::AnimationState* slowedSwing = nullptr;
};
