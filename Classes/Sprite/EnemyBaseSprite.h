#pragma once

#include "Sprite/SpriteBase.h"
#include "Util/RefVector.h"
#include "engine/base/Value.h"

#include <functional>
#include <map>
#include <string>

class BulletBaseSprite;
class BulletInfo;
class DropElementVO;
class CollisionShape;
class ElementMoveSprite;
class EnemyInfo;
class RoleBaseSprite;

namespace engine {
class Action;
class FiniteTimeAction;
class ParticleSystem;
class ProgressTimer;
} // namespace engine

namespace skeleton {
class Bone;
class EventObject;
} // namespace skeleton

// Every enemy and boss of a battle: a pooled battle sprite under the key "enemy_<id>" that carries
// a private copy of its EnemyInfo row, one armature on the enemy clock and the property map of the
// map object it was placed from. Role states: 1 placed, 2 moving on to the next stand point,
// 3 aiming, 4 waiting.
//
// Timed steps (entrances, idle moves, jumps, advances) are action sequences on the enemy: stopping
// its actions cancels every pending step. Engine thread only.
class EnemyBaseSprite : public SpriteBase {
public:
    // The pool-key prefix: an enemy's key is "enemy_" followed by its enemy id.
    static constexpr const char* CLAZZ = "enemy_";
    // The bonus enemies: 400111 of the stage mode (it flees after three exchanges), 90021.
    static constexpr int kBonusEnemyId = 400111;
    static constexpr int kRunnerEnemyId = 90021;
    static constexpr int kLowBarEnemyId = 80013;
    // Child tags: the boss bar node, the stuck projectile, the magic shield, the balloon.
    static constexpr int kBarTag = 200;
    static constexpr int kStuckTag = 555;
    static constexpr int kShieldTag = 234;
    static constexpr int kBalloonTag = 150;
    static constexpr int kResetRemovedTag = 11;
    // Where a fresh or vanished enemy is parked.
    static constexpr float kParkX = -10000.0f;
    static constexpr float kParkY = -1000.0f;
    static constexpr float kVanishX = -1000.0f;
    static constexpr float kVanishY = -1000.0f;
    // The screen edges an enemy of movement kind 4 walks to.
    static constexpr float kRightEdge = 820.0f;
    static constexpr float kLeftEdge = -100.0f;

    // "enemy_" followed by `id`.
    static std::string getClassNameById(int id) { return classKey(CLAZZ, id); }
    // The class registry's creator: a new enemy (one reference, the caller's) set up by init(name),
    // or null, the half-made enemy deleted, when init fails.
    static engine::Ref* create(const std::string& name);
    // An enemy of that id from the pool (made through the class registry when none is idle), with
    // the owning reference for the caller; logs "enemy pool id: <key>". Null when it cannot be made.
    static EnemyBaseSprite* getForPool(int id);
    // getForPool, then resetState(properties) (borrowed); null as getForPool.
    static EnemyBaseSprite* create(int id, const engine::ValueMap& properties);
    // Gives the enemy (its owning reference) back to the pool; null is ignored.
    static void putRoleToPool(EnemyBaseSprite* enemy);
    // Replaces the pool's wanted counts by `counts` and fills or trims the pool to them.
    static void initPool(const std::map<std::string, int>& counts);
    // Queues every skeleton resource of the enemy id (its own, body, gun, volley chain, debris,
    // shield). Nothing for 0 or an id without a row.
    static void loadTex(int id);

    ~EnemyBaseSprite() override;

    std::string getClassName() const override;
    // Plays "<name>_<form>" (see SpriteBase::playAnimation); fade-out of the same layer and group
    // for the group "normal", of the same group otherwise.
    skeleton::AnimationState* playAnimation(const std::string& name, const std::string& group, float playTimes,
                                            bool force, float fadeInTime) override;
    // Takes the enemy out of play and files it in the pool (see SpriteBase::leaveBattle).
    void destroy(float reason) override;
    // The enemy keeps its actions and schedules when its scene pauses.
    void pause() override {}
    void resume() override {}

    using engine::Layer::init;
    // One-time set-up of a fresh enemy from its pool key; false (logged) without the EnemyInfo
    // row or its armature.
    virtual bool init(const std::string& name);
    // Prepares a pooled enemy for one placement from the map object's properties (copied).
    virtual void resetState(const engine::ValueMap& properties);
    // Clears the per-life flags and effects; the argument has no effect.
    virtual void resetRoleState(bool full);
    // The enemy's own copy of its EnemyInfo row (owned by the enemy), or null.
    virtual EnemyInfo* getEnemyInfo() const { return enemyInfo; }
    // The per-frame behaviour (the battle passes the step times the enemy clock's time scale).
    virtual void move(float dt);
    // One step of the death motion of the dead type (see EnemyBaseSpriteDeadMove.cpp).
    virtual void deadMove(float dt);
    virtual void enemyAI(float dt) {}
    // The shot: plays "attack_1", takes state 4 and schedules the controller's noticeKillRole.
    virtual void attack();
    // Orders the enemy to aim and shoot.
    virtual void noticeAttack();
    // Starts the entrance.
    virtual void startMove();
    // The death notice (`attack` unused): the animation is reset, the enemy goes on the removal
    // list and raises event 111.
    virtual void onDead(AttackNature* attack);
    // Starts a jump for a landing shape the enemy has met (borrowed).
    virtual void jump(CollisionShape* shape);
    // The order of a new turn: advance (state 2) or aim again (state 3).
    virtual void noticeMove();
    // Tests the battle's bullets against the parts of the magic shield.
    virtual void checkMagicShield(float dt);
    // The enemy runs away.
    virtual void escape();
    // Hangs the enemy on a balloon element from the pool (balloon mode).
    virtual void addBalloon();
    // Leaves a phantom element from the pool (movement kind 8).
    virtual void addPhantom();
    // A knock-back step; nothing calls it.
    virtual void impact(float dt);
    // Plays the effect armature `name` ("wait_1") at the enemy's position on the map for 1.5 s.
    virtual void addArmToMap(const std::string& name);
    // The blood burst of a landing boss: twelve blood pieces on both sides.
    virtual void bossMoveEndElement();
    virtual void showDebris(int, const engine::Vec2&) {}
    // The chasing saw has met the enemy: it dies at once (not the lying or burning dead types, and
    // only once).
    virtual void sawDead();
    // The death variant; 5 raises the box the saw tests by 70.
    virtual int getDeathType() const { return deadType; }

    // The hit entry (`attack` borrowed): 1 when the hit is taken, 0 when it is ignored (the enemy
    // is dead or its magic shield was hit in this turn). Applies head shots, score, armour and
    // damage, then the hit reaction or the death, then the common tail, which posts
    // "update_gamelayer_attack_end" (user data: null, or a pointer to 1 for a boss).
    int underAttack(AttackNature* attack) override;
    // `count` coins (3 gold each), or, for an enemy of race 4, one pumpkin piece instead.
    virtual void dropGold(int count);
    // The debris piece set `kind` (1-8); nothing while invisible.
    virtual void showElementMove(int kind);
    // Ten blood pieces above the enemy; nothing calls it.
    virtual void biaoxue();
    bool getSawKilled() const { return sawKilled; }
    float getFlySpeedX() const { return flySpeedX; }
    float getFlySpeedY() const { return flySpeedY; }
    void setFlySpeed(float x, float y) { flySpeedX = x; flySpeedY = y; }
    float getHitAngle() const { return hitAngle; }
    void setHitAngle(float degrees) { hitAngle = degrees; }
    float getFlyAngle() const { return flyAngle; }
    void setFlyAngle(float degrees) { flyAngle = degrees; }
    float getFallSpeed() const { return fallSpeed; }
    const engine::Vec2& getHitPoint() const { return hitPoint; }
    engine::Node* getStuckDisplay() const { return stuckDisplay; }

    // The armature's listeners.
    virtual void animationEventHandler(const skeleton::EventObject& event);
    virtual void frameEventHandler(const skeleton::EventObject& event);

    // Registers the int properties "id" (the EnemyInfo copy's id) and "index" for the triggers.
    void setPropertys();
    // "enemy_placed" on the event tap: the enemy as the map world placed it.
    void reportPlaced() const;

    // The int stored under `key` in the placement's property map; a key that is not there is
    // added with an empty value and reads 0.
    int getDictValue(const std::string& key);
    float getDictValueFloat(const std::string& key);
    void setDictValue(const std::string& key, int value);
    const engine::ValueMap& getDictValues() const { return dictValues; }

    virtual float getMoveSpeed() const { return moveSpeed; }
    virtual void setMoveSpeed(float speed) { moveSpeed = speed; }
    virtual bool getUnderAttacking() const { return underAttacking; }
    virtual void setUnderAttacking(bool value) { underAttacking = value; }
    virtual int getEnemyId() const { return enemyId; }
    virtual void setEnemyId(int id) { enemyId = id; }
    virtual bool getIsBoss() const { return isBoss; }
    virtual void setIsBoss(bool boss) { isBoss = boss; }
    virtual int getTurnCount() const { return turnCount; }
    virtual void setTurnCount(int count) { turnCount = count; }
    virtual bool getJumping() const { return jumping; }
    virtual void setJumping(bool value) { jumping = value; }
    virtual int getDeadType() const { return deadType; }
    virtual void setDeadType(int kind) { deadType = kind; }
    virtual bool getIsHeadShoot() const { return isHeadShoot; }
    virtual void setIsHeadShoot(bool value) { isHeadShoot = value; }
    // The enemy flies in on a balloon (balloon mode).
    virtual bool getBalloonMove() const { return balloonMove; }
    virtual void setBalloonMove(bool move) { balloonMove = move; }
    // The balloon it hangs on (not retained), or null.
    virtual ElementMoveSprite* getElementBalloon() const { return elementBalloon; }
    virtual void setElementBalloon(ElementMoveSprite* balloon) { elementBalloon = balloon; }
    virtual bool getStartMoveEnd() const { return startMoveEnd; }
    virtual void setStartMoveEnd(bool value) { startMoveEnd = value; }
    virtual bool getStartAttack() const { return startAttack; }
    virtual void setStartAttack(bool start) { startAttack = start; }
    virtual bool getIdleStart() const { return idleStart; }
    virtual void setIdleStart(bool start) { idleStart = start; }
    virtual bool getIdleMoving() const { return idleMoving; }
    virtual void setIdleMoving(bool value) { idleMoving = value; }
    virtual bool getbulletOnEnemy() const { return bulletOnEnemy; }
    virtual void setbulletOnEnemy(bool value) { bulletOnEnemy = value; }
    // The game turn at the placement; the map world finds the next stand point from it.
    virtual int getLocalGroup() const { return localGroup; }
    virtual void setLocalGroup(int group) { localGroup = group; }
    // The phantoms left behind (held by the enemy).
    virtual RefVector<ElementMoveSprite>* getPhantoms() { return &phantoms; }

    // Read-outs for the hit handling, the host and tests.
    int getForm() const { return form; }
    void setForm(int value) { form = value; }
    int getMoveType() const { return moveType; }
    int getStartType() const { return startType; }
    bool getIsElite() const { return isElite; }
    int getGuardCount() const { return guardCount; }
    int getShieldHp() const { return shieldHp; }
    int getMagicShieldType() const { return magicShieldType; }
    int getScaleXProp() const { return scaleXProp; }
    bool getGunReturning() const { return gunReturning; }
    bool getCanAdvance() const { return canAdvance; }
    bool getPinned() const { return pinned; }
    void setPinned(bool value) { pinned = value; }
    bool getShieldHit() const { return shieldHit; }
    void setShieldHit(bool value) { shieldHit = value; }
    int getShieldPartIndex() const { return shieldPartIndex; }
    const engine::Vec2& getStandPoint() const { return standPoint; }
    void setStandPoint(const engine::Vec2& point) { standPoint = point; }
    const engine::Vec2& getMoveBy() const { return moveBy; }
    const engine::Vec2& getLastIdleOffset() const { return lastIdleOffset; }
    int getLastSpotIndex() const { return lastSpotIndex; }
    int getPhantomCounter() const { return phantomCounter; }
    float getImpactSpeed() const { return impactSpeed; }
    void setImpactSpeed(float speed) { impactSpeed = speed; }
    bool getHeadHit() const { return headHit; }
    void setHeadHit(bool value) { headHit = value; }
    bool getHeadHitThisTurn() const { return headHitThisTurn; }
    void setHeadHitThisTurn(bool value) { headHitThisTurn = value; }
    skeleton::Armature* getShieldArmature() const { return shieldArmature; }
    engine::ProgressTimer* getHpBar() const { return hpBar; }
    engine::ProgressTimer* getHpBarBack() const { return hpBarBack; }
    engine::ProgressTimer* getArmourBar() const { return armourBar; }

protected:
    EnemyBaseSprite();

    // The per-frame aiming step and the move on to the next stand point.
    void aimStep();
    void advance();
    // False when the move could not start and is tried again on the next call.
    bool startIdleMove();
    // The idle moves by movement kind (each runs its own sequence).
    void idleHop();
    void idleTurnWalk();
    void idleWalk();
    void idleCross();
    void idleCrossLoop();
    void idleGlide();
    bool idleBlink(int spots);
    // The arrival at a new stand point, with or without turning about.
    void arrive(bool turnAbout);
    // Offset rotation of "attBone" and "gun", offset x of "gun", aim angle: all 0.
    void resetGun();
    void returnGun();
    // Balloon mode: the rise of a living enemy by "balloonFlySpeed" a frame, its balloon with it.
    void riseOnBalloon(float dt);
    // Stops every action and clears idle moving once start attack is set or the state is 2.
    // True when it stopped them.
    bool applyStopRule();
    // A call of the stop rule for a sequence.
    engine::FiniteTimeAction* stopRuleStep();
    engine::FiniteTimeAction* call(std::function<void()> step);
    // Runs `action` as the enemy's own sequence.
    void runSequence(engine::Action* action);
    // The entrance ends; `selfAimDelay` < 0: no self-aim check.
    void entranceEnd(float selfAimDelay);
    void shortEntranceEnd();
    void bossEntranceEnd();
    void inPlaceEnd();
    void landBigJump(int top);
    void landSmallJump();
    // A landing ends an entrance cut short on the way (all actions stop at a step or a hit).
    void endCutEntrance();
    // One self-aim check of the head-shot mode; scheduleSelfAim only when it applies.
    void selfAimCheck();
    // The self-aim check after `delay`, then every 2 s until the enemy aims or the magazine holds a
    // bullet again.
    void checkSelfAimUntilAiming(float delay);
    bool selfAimApplies() const;
    void vanish(bool leavePhantom);
    void appear(const engine::Vec2& point, bool faceHero);
    void emitEntered() const;
    void putDustEffect();
    // The muzzle's shot of a frame event from `bone`.
    void fireFrom(const std::string& bone);
    bool shieldPartHit(int part, BulletBaseSprite* bullet);
    void onShieldHit(int part, BulletBaseSprite* bullet, float dt);
    void breakShield();
    // The boss bar and the magic shield of a reset.
    void buildBossBar();
    void buildMagicShield();
    void clearDeathEffects();
    // The flags, timers and counters of one life, as a placement starts it.
    void clearWorkingFields();
    // The ordinary stand point of the hero, or null.
    RoleBaseSprite* hero() const;
    // An element of `className` dropped at the enemy's feet by facing (see dropDescribed).
    ElementMoveSprite* dropElement(const std::string& className, const std::string& animation, bool flag);
    float infoSeconds(const char* key) const;

    // ---- hits and deaths (EnemyBaseSpriteHit.cpp, EnemyBaseSpriteDeath.cpp) ----
    // One hit being handled.
    struct Hit {
        AttackNature* nature = nullptr;
        const BulletInfo* bullet = nullptr;
        bool head = false;
        int damage = 0;
        int score = 0;
        bool absorbed = false;
        // The coins of the death's rewards.
        int coins = 0;
        std::string effect = "beiji";
    };
    void startHit(Hit& hit);
    bool isHeadShot(const AttackNature& nature) const;
    void scoreHit(Hit& hit);
    void headShotFeedback(Hit& hit);
    void chooseDeathType(const Hit& hit);
    void takeArmour(Hit& hit);
    void armourOfRace9(Hit& hit);
    void breakArmour();
    void bossFigure(Hit& hit);
    void applyHit(const Hit& hit);
    void hitReaction(Hit& hit);
    void stickBullet(const Hit& hit);
    void updateBars();
    void hitTail(Hit& hit);
    void headShotAmmunition(const Hit& hit, bool bossDied);
    void heroEffects(const Hit& hit);
    void throwHeroGun(const Hit& hit, float spin);
    void reportHit(const Hit& hit) const;
    // The death (the hit left no hit points).
    void die(Hit& hit);
    void deathSounds(const Hit& hit);
    void deathRewards(Hit& hit);
    void bossRewards(Hit& hit);
    void dropHeroPiece();
    void placeDeathBullet(const Hit& hit);
    // The variant's particles: a spray on the enemy at the blood point, a pool on the map that
    // follows the bullet bone (bleedEffect), head blood (woundEffect) and the flying head.
    void spray(const char* file, const Hit& hit);
    void bloodPool(float scale);
    void headBlood(const char* file, const engine::Vec2& at, float seconds);
    // Head blood at 20 right of "touBone" for 2 s; none without the bone.
    void headBloodAtHead(const char* file);
    const skeleton::Bone* headBone() const;
    void splitHead();
    void deathVariant(const Hit& hit);
    // Deaths 5 and 6: the body flies off (5 also loses its head).
    void flyingDeath(const Hit& hit);
    // The deaths whose body stays where it fell: debris sets, electrocution, burning, breaking.
    void lyingDeath();
    // The blood of death 8 at "bulletBone_body01", 0.1 s after the death.
    void bodyBlood();
    static float drawPoolScale();
    void deathAnimation(Hit& hit);
    void deathByBulletArmature(const Hit& hit);
    void throwStuckBullets(const Hit& hit);
    void dropBodyPart(float angle, const std::string& animation, bool flag, float speed);
    void countKill();
    void reportKill(const Hit& hit) const;
    void checkAchievement(int type) const;
    static void checkTask(int type);
    // Drops `vo`'s element from the pool onto the battle's moving list and the map, visible,
    // reporting a pick-up as "drop"; null (logged once per key) when none can be made.
    // `placedNow`, when given, tells whether this drop put the parentless element on the map.
    ElementMoveSprite* dropDescribed(const DropElementVO& vo, bool* placedNow = nullptr);
    // The element type of a drop by facing: 1 when the x scale is negative, else 2.
    int facingType() const;
    // The death motion's steps.
    engine::Vec2 woundPoint() const;
    void flingStep(float frames);
    void flightStep(float frames, const engine::Vec2& wound);
    void splitHeadStep();
    void followBleed(const engine::Vec2& wound);
    void followWound();
    void playSawDeath(const engine::Vec2& at);
    // Kind 4 needs a positive speed; logged once per id when it has none.
    bool hasWalkSpeed() const;

    EnemyInfo* enemyInfo = nullptr;
    float moveSpeed = 0.0f;
    bool underAttacking = false;
    int enemyId = 0;
    bool isBoss = false;
    int turnCount = 0;
    engine::ValueMap dictValues;
    bool resetPosePlayed = false;
    int startType = 0;
    engine::Vec2 moveBy;
    engine::Vec2 hitPoint;
    float flySpeedX = 0.0f;
    float flySpeedY = 0.0f;
    bool jumping = false;
    bool headHit = false;
    bool gunReturning = false;
    int deadType = 0;
    engine::ParticleSystem* woundEffect = nullptr;
    engine::ParticleSystem* bleedEffect = nullptr;
    engine::Node* stuckDisplay = nullptr;
    engine::Vec2 hitOffset;
    engine::Vec2 hitBonePoint;
    float hitBoneAngle = 0.0f;
    float hitBoneDistance = 0.0f;
    float flyAngle = 0.0f;
    skeleton::Armature* splitArmature = nullptr;
    engine::Vec2 standPoint;
    int scaleXProp = 0;
    float fallSpeed = 0.0f;
    float hitAngle = 0.0f;
    bool pinned = false;
    float impactSpeed = 0.0f;
    engine::Vec2 splitOffset;
    bool sawKilled = false;
    int loopSoundId = -1;
    bool isHeadShoot = false;
    bool headHitThisTurn = false;
    bool balloonMove = false;
    ElementMoveSprite* elementBalloon = nullptr;
    bool startMoveEnd = false;
    bool startAttack = false;
    int moveType = 0;
    bool idleStart = false;
    bool idleMoving = false;
    engine::ProgressTimer* hpBar = nullptr;
    engine::ProgressTimer* hpBarBack = nullptr;
    engine::ProgressTimer* armourBar = nullptr;
    int form = 1;
    bool isElite = false;
    bool canAdvance = true;
    bool bulletOnEnemy = false;
    int guardCount = 0;
    int shieldHp = 0;
    int localGroup = 0;
    engine::Vec2 lastIdleOffset;
    int lastSpotIndex = 0;
    RefVector<ElementMoveSprite> phantoms;
    int phantomCounter = 0;
    int magicShieldType = 0;
    skeleton::Armature* shieldArmature = nullptr;
    int shieldPartIndex = 1;
    bool shieldHit = false;
    // The death placed its bullet (hitOffset is the blood point).
    bool bulletPlaced = false;
};
