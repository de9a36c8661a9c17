// The enemy's per-frame AI: its entrance, idle moves, the move on to the next stand point, the
// aiming step, jumps onto the map's shapes and the order of a new turn.
#include "Sprite/EnemyBaseSprite.h"
#include "Sprite/ElementMoveSprite.h"

#include "Dao/DictionaryDao.h"
#include "GameUI/Layer/Battle/GameLayer.h"
#include "Model/EnemyInfo.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/MapService.h"
#include "Service/Game/SoundService.h"
#include "Sprite/RoleBaseSprite.h"
#include "Trigger/CollisionShape.h"
#include "Util/UtilMath.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/EventTap.h"
#include "engine/widgets/ParticleSystemQuad.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/armature/Bone.h"
#include "skeleton/display/ArmatureDisplay.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr float kDegreesToRadians = 0.0174533f;
constexpr float kFrameSeconds = 0.016666668f;
// In radians per frame, about 1.72 degrees. That is less than the 4 degrees covered by
// kAimTolerance on both sides, so a larger step could jump over the target.
constexpr double kAimStep = 0.03;
constexpr float kAimTolerance = 2.0f;
constexpr float kGunStep = 2.0f;
// Slightly more than one kGunStep, so the gun snaps to rest before a step could carry it below
// zero.
constexpr float kGunRest = 2.1f;
constexpr float kHeroAimDrop = 5.0f;
constexpr float kIdleWalk = 108.0f;
constexpr float kGridStep = 144.0f;
constexpr float kGridLift = 18.0f;
constexpr float kGridRightLimit = 600.0f;
constexpr float kGridPullBack = 36.0f;
constexpr float kEntranceLift = 50.0f;
constexpr float kTurnPointLift = 50.0f;
constexpr float kSmallJump = 36.0f;
constexpr float kJumpHeight = 54.0f;
constexpr float kEntranceJumpHeight = 144.0f;
constexpr float kHopHeight = 72.0f;
constexpr float kDustSeconds = 2.0f;
constexpr float kSelfAimInterval = 2.0f;
const char* const kDustEffect = "armature/effect/hui_1.plist";

// An exact comparison, as the callers use a point at the origin to mean that the map has no place
// to offer.
bool isZero(const engine::Vec2& point)
{
    return point.x == 0.0f && point.y == 0.0f;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Helpers of the sequences

engine::FiniteTimeAction* EnemyBaseSprite::call(std::function<void()> step)
{
    return engine::CallFunc::create(std::move(step));
}

engine::FiniteTimeAction* EnemyBaseSprite::stopRuleStep()
{
    return call([this]() { applyStopRule(); });
}

// Idle moves call this at points where they may end. It acts once an attack has started or the
// enemy has to move on. Clearing idleMoving is what lets move go on to advance or aimStep; the
// return value tells the caller that its own sequence is gone.
bool EnemyBaseSprite::applyStopRule()
{
    if (!startAttack && roleState != ROLE_STATE_MOVE) return false;
    stopAllActions();
    idleMoving = false;
    return true;
}

void EnemyBaseSprite::runSequence(engine::Action* action)
{
    runAction(action);
}

float EnemyBaseSprite::infoSeconds(const char* key) const
{
    return DictionaryDao::getInstance()->findInfoFloatValue(key);
}

// Guards the divisions by moveSpeed in idleCross. The speed can be 0 even with a valid row,
// because a small jump sets it to 0 until noticeMove restores it.
bool EnemyBaseSprite::hasWalkSpeed() const
{
    if (moveSpeed > 0.0f && enemyInfo && enemyInfo->getSpeed() > 0) return true;
    logOnce("speed:" + getClassName(), getClassName() + " has no walking speed: its walk waits");
    return false;
}

// The two bones and gunAngle describe the same angle and have to be reset together, or the next
// return of the gun starts from a stale value.
void EnemyBaseSprite::resetGun()
{
    if (armature) {
        for (const char* name : {"attBone", "gun"}) {
            if (skeleton::Bone* bone = armature->getBone(name)) bone->setOffsetRotation(0.0f);
        }
        if (skeleton::Bone* gun = armature->getBone("gun")) gun->setOffsetX(0.0f);
    }
    gunAngle = 0.0f;
}

// The effect removes itself after two seconds. If the map does not take it, no action is started
// on it.
void EnemyBaseSprite::putDustEffect()
{
    engine::ParticleSystemQuad* dust = engine::ParticleSystemQuad::create(kDustEffect);
    if (!dust) return;
    dust->setPosition(getPosition());
    if (!MapService::getInstance()->addChildToMap(dust)) return;
    dust->runAction(engine::Sequence::create(engine::DelayTime::create(kDustSeconds), engine::RemoveSelf::create()));
}

// ---------------------------------------------------------------------------------------------
// The frame step

void EnemyBaseSprite::move(float dt)
{
    if (pinned) return;
    engine::Node* bar = getChildByTag(kBarTag);
    // The bar is a child and would be mirrored with the boss. Giving it the same scale cancels
    // that (-1 * -1 = 1), and the shift by the width puts it back over the body.
    if (isBoss && bar && bar->getScaleX() != getScaleX()) {
        bar->setScaleX(getScaleX());
        bar->setPositionX(getScaleX() == -1.0f ? getContentSize().width : 0.0f);
    }
    // Tested before deadth, so deadMove is reached only with this flag clear.
    if (underAttacking) return;
    if (deadth) {
        deadMove(dt);
        return;
    }
    if (balloonMove) riseOnBalloon(dt);
    if (!resetPosePlayed) {
        playAnimation("waitReset_1", "normal", -1.0f, false, -1.0f);
        resetPosePlayed = true;
    }
    // Held: the shield test and the steps below may hand the enemy back to the pool.
    retain();
    checkMagicShield(dt);
    if (gunReturning) returnGun();
    // idleStart is used up only when a move could be chosen. If startIdleMove returns false, the
    // next frame tries again.
    if (roleState == ROLE_STATE_ATTACK && idleStart && !startAttack) {
        if (startIdleMove()) idleStart = false;
    }
    // Waits for idleMoving to clear, so the enemy leaves from a point where its idle move allowed
    // a stop.
    if (roleState == ROLE_STATE_MOVE && canAdvance && !idleMoving) advance();
    if (roleState == ROLE_STATE_AIM && startMoveEnd && !idleMoving) aimStep();
    release();
}

// The configured speed counts per frame at 60 frames a second: a dt of 0.0333 lifts by about twice
// the value, so the rise does not depend on the frame rate.
void EnemyBaseSprite::riseOnBalloon(float dt)
{
    // A balloon enemy comes up from below the screen hanging on its balloon, which it carries
    // along (the balloon does not move by itself).
    const float rise = DictionaryDao::getInstance()->findInfoFloatValue("balloonFlySpeed") * dt / kFrameSeconds;
    setPositionY(getPositionY() + rise);
    if (elementBalloon) elementBalloon->setPositionY(elementBalloon->getPositionY() + rise);
}

// Runs once per frame while gunReturning is set. From 5 degrees the angle goes to 3, then to 1,
// which is under the rest limit and becomes 0 in the same call.
void EnemyBaseSprite::returnGun()
{
    if (gunAngle > 0.0f) gunAngle -= kGunStep;
    if (std::fabs(gunAngle) < kGunRest) {
        gunAngle = 0.0f;
        gunReturning = false;
    }
    if (armature) {
        for (const char* name : {"attBone", "gun"}) {
            if (skeleton::Bone* bone = armature->getBone(name)) bone->setOffsetRotation(gunAngle * kDegreesToRadians);
        }
    }
    playAnimation("waitReset_1", "normal", -1.0f, false, -1.0f);
}

// Turns the gun a little further each frame and attacks once its line meets the hero. It needs
// startMoveEnd, so an enemy whose entrance was never closed would not aim at all.
void EnemyBaseSprite::aimStep()
{
    RoleBaseSprite* target = hero();
    if (!target || !armature) return;
    playAnimation("wait_1", "normal", -1.0f, false, -1.0f);
    // This boss does not sweep while its shield holds: it takes the angle already set on its
    // second bone and attacks at once.
    if (isBoss && moveType == 3 && shieldHp > 0) {
        const skeleton::Bone* second = armature->getBone("attBone2");
        gunAngle = second ? static_cast<float>(second->getOffsetRotation() * 180.0 / kPi) : 0.0f;
        attack();
        return;
    }
    skeleton::Bone* attBone = armature->getBone("attBone");
    const double radians = (attBone ? attBone->getOffsetRotation() : 0.0f) + kAimStep;
    if (attBone) attBone->setOffsetRotation(static_cast<float>(radians));
    if (skeleton::Bone* gun = armature->getBone("gun")) gun->setOffsetRotation(static_cast<float>(radians));
    gunAngle = static_cast<float>(radians * 180.0 / kPi);
    const engine::Vec2 muzzle = getAttPoint("attPointBone", true);
    const engine::Rect box = target->getBoundingBox();
    const engine::Vec2 aim(box.getMidX(), box.getMidY() - kHeroAimDrop);
    // Wraps the degrees but keeps the fraction: 365.5 becomes 5 + 0.5 = 5.5. The bones keep their
    // unwrapped radians, from which the next frame computes the angle again.
    if (gunAngle > 360.0f) {
        const float whole = std::floor(gunAngle);
        gunAngle = std::fmod(whole, 360.0f) + (gunAngle - whole);
    }
    const float a = static_cast<float>(std::atan2(aim.y - muzzle.y, aim.x - muzzle.x) * 180.0 / kPi);
    // Both sides compare the gun with the slope down to the hero. A hero 30 degrees below the
    // horizontal gives a = -30 on the right and a = -150 on the left; either way the difference is
    // 0 at a gunAngle of 30.
    const float off = getScaleX() == -1.0f ? gunAngle - (a + 180.0f) : a + gunAngle;
    if (std::fabs(off) < kAimTolerance) attack();
}

// ---------------------------------------------------------------------------------------------
// Idle moves

bool EnemyBaseSprite::startIdleMove()
{
    switch (moveType) {
    case 1: idleHop(); return true;
    case 2: idleTurnWalk(); return true;
    case 3: idleWalk(); return true;
    case 4: idleCross(); return true;
    case 5: idleGlide(); return true;
    case 6: return idleBlink(3);
    case 7: return idleBlink(4);
    case 8: return idleBlink(3);
    default: return true;
    }
}

// The stop rule is tested after the landing and again after the pause, both on the ground, so a
// hop is not cut off in the air.
void EnemyBaseSprite::idleHop()
{
    runSequence(engine::RepeatForever::create(engine::Sequence::create(
        call([this]() { idleMoving = true; }), engine::JumpBy::create(0.5f, engine::Vec2::ZERO, kHopHeight, 1),
        stopRuleStep(), engine::DelayTime::create(infoSeconds("idleMoveDelayTime1")), stopRuleStep(),
        engine::DelayTime::create(0.1f))));
}

// The scale is read once, because the facing changes twice per round. Starting at scale 1, the
// enemy turns, walks 108 to the left, turns back and returns. The stop rule comes after the
// return, when both place and facing are restored.
void EnemyBaseSprite::idleTurnWalk()
{
    const float s = getScaleX();
    auto turn = [this]() { setScaleX(-getScaleX()); };
    runSequence(engine::RepeatForever::create(engine::Sequence::create(
        call([this, turn]() {
            idleMoving = true;
            turn();
        }),
        engine::MoveBy::create(0.5f, engine::Vec2(s * -kIdleWalk, 0.0f)), call(turn),
        engine::MoveBy::create(0.5f, engine::Vec2(s * kIdleWalk, 0.0f)), stopRuleStep(),
        engine::DelayTime::create(infoSeconds("idleMoveDelayTime2")), stopRuleStep(), engine::DelayTime::create(0.1f))));
}

// Walks away and back without turning, with one animation for each direction. As in the turning
// walk, it can stop only when back at its start.
void EnemyBaseSprite::idleWalk()
{
    const float s = getScaleX();
    runSequence(engine::RepeatForever::create(engine::Sequence::create(
        call([this]() {
            idleMoving = true;
            playAnimation("move_2_2", "normal", -1.0f, false, -1.0f);
        }),
        engine::MoveBy::create(1.0f, engine::Vec2(s * -kIdleWalk, 0.0f)),
        call([this]() { playAnimation("move_2_1", "normal", -1.0f, false, -1.0f); }),
        engine::MoveBy::create(1.0f, engine::Vec2(s * kIdleWalk, 0.0f)), stopRuleStep(),
        engine::DelayTime::create(infoSeconds("idleMoveDelayTime2")), stopRuleStep(), engine::DelayTime::create(0.1f))));
}

void EnemyBaseSprite::idleCross()
{
    if (!hasWalkSpeed()) return;
    playAnimation("move_1", "normal", -1.0f, false, -1.0f);
    const float edge = getScaleX() == 1.0f ? kRightEdge : kLeftEdge;
    // The enemy crosses at half its walking pace of 60 * moveSpeed per second: 360 away at speed 4
    // takes 720 / 240 = 3 seconds.
    const float time = 2.0f * std::fabs(getPositionX() - edge) / (60.0f * moveSpeed);
    runSequence(engine::Sequence::create(call([this]() { idleMoving = true; }),
                                         engine::MoveTo::create(time, engine::Vec2(edge, getPositionY())),
                                         call([this]() { idleCrossLoop(); })));
}

// Drops the finished approach and repeats the crossing from the opposite edge. An enemy facing
// right restarts at the left edge, comes in to 100, may stop there, then runs on to the right
// edge. At speed 4 the two legs take about 1.7 and 6 seconds.
void EnemyBaseSprite::idleCrossLoop()
{
    if (applyStopRule()) return;
    stopAllActions();
    const bool right = getScaleX() == 1.0f;
    const float y = getPositionY();
    const float start = right ? kLeftEdge : kRightEdge;
    setPositionX(start);
    const float inTime = 2.0f * 200.0f / (60.0f * moveSpeed);
    const float crossTime = 2.0f * 720.0f / (60.0f * moveSpeed);
    runSequence(engine::RepeatForever::create(engine::Sequence::create(
        call([this]() { idleMoving = true; }), engine::MoveTo::create(inTime, engine::Vec2(right ? 100.0f : 620.0f, y)),
        stopRuleStep(), engine::MoveTo::create(crossTime, engine::Vec2(right ? kRightEdge : kLeftEdge, y)),
        call([this, start]() {
            // The jump back is skipped if the stop rule applied, so the next advance starts from
            // the edge the enemy has just reached.
            if (!applyStopRule()) setPositionX(start);
        }),
        engine::DelayTime::create(infoSeconds("idleMoveDelayTime2")))));
}

void EnemyBaseSprite::idleGlide()
{
    playAnimation("move_1", "normal", -1.0f, false, -1.0f);
    engine::Vec2 offset;
    // Drawn again until it differs from the last cell, so each glide goes somewhere new.
    do {
        offset = engine::Vec2(static_cast<float>(UtilMath::getRandNumber(2, 0)),
                              static_cast<float>(UtilMath::getRandNumber(2, 0)));
    } while (offset == lastIdleOffset);
    lastIdleOffset = offset;
    const float s = getScaleX();
    // From a stand point at (500, 300), facing right with offset (1, 1), the target is (356, 462).
    // Facing left, x becomes 644, passes the limit of 600 and is pulled back to 608.
    engine::Vec2 target(standPoint.x - offset.x * kGridStep * s, standPoint.y + offset.y * kGridStep + kGridLift);
    if (target.x > kGridRightLimit) target.x -= kGridPullBack;
    const float x = getPositionX();
    // Compares the target with the facing direction to choose the backward or forward animation.
    // With an equal x neither applies and move_1 goes on.
    const bool behind = (s == -1.0f && target.x > x) || (s == 1.0f && target.x < x);
    const bool ahead = (s == -1.0f && target.x < x) || (s == 1.0f && target.x > x);
    if (behind) playAnimation("move_3", "normal", -1.0f, false, -1.0f);
    if (ahead) playAnimation("move_2", "normal", -1.0f, false, -1.0f);
    runSequence(engine::Sequence::create(
        call([this]() { idleMoving = true; }),
        engine::ActionEase::create(engine::EaseType::SineInOut, engine::MoveTo::create(1.0f, target)),
        call([this]() {
            playAnimation("waitAtt_1", "normal", -1.0f, false, -1.0f);
            applyStopRule();
        }),
        engine::DelayTime::create(1.0f), call([this]() {
            idleStart = true;
            idleMoving = false;
        })));
}

// Vanishes, reappears half a second later at a random map point other than the last one, rests,
// then asks for the next blink through idleStart.
bool EnemyBaseSprite::idleBlink(int spots)
{
    const bool phantomKind = moveType == 8;
    // Keeps jump from reacting to shapes that the enemy touches while it blinks about.
    jumping = true;
    int n = 0;
    do {
        n = UtilMath::getRandNumber(spots + 1, 1);
    } while (n == lastSpotIndex);
    lastSpotIndex = n;
    const engine::Vec2 spot = MapService::getInstance()->getRandomPosition(n);
    // Leaves before any sequence has started, so idleStart survives and the next frame tries
    // another spot. Kind 8 accepts the origin as a place.
    if (!phantomKind && isZero(spot)) return false;
    const char* pose = moveType == 7 && lastSpotIndex == 4 ? "move_2" : "waitAtt_1";
    // The rest grows with the spot number: 0.5, 1 and 1.5 seconds for spots 1 to 3. Spot 4 of kind
    // 7 would give 2 seconds but is held to 1.
    const float rest = moveType == 7 && n == 4 ? 1.0f : static_cast<float>(n) * 0.5f;
    runSequence(engine::Sequence::create(call([this, phantomKind]() { vanish(phantomKind); }),
                                         engine::DelayTime::create(0.5f), call([this, spot, pose, phantomKind]() {
                                             appear(spot, phantomKind);
                                             playAnimation(pose, "normal", -1.0f, false, -1.0f);
                                             applyStopRule();
                                         }),
                                         engine::DelayTime::create(rest), call([this]() {
                                             idleStart = true;
                                             idleMoving = false;
                                         })));
    return true;
}

void EnemyBaseSprite::vanish(bool leavePhantom)
{
    // The counter rises only on calls that may leave a phantom. Starting from 0, the fourth such
    // call adds one and starts the count again.
    if (leavePhantom && ++phantomCounter > 3) {
        addPhantom();
        phantomCounter = 0;
    }
    // Called while the enemy still stands at the old place; appear does the reverse and sets the
    // position first.
    addArmToMap("shanxian_1");
    setPosition(kVanishX, kVanishY);
    idleMoving = true;
}

void EnemyBaseSprite::appear(const engine::Vec2& point, bool faceHero)
{
    setPosition(point);
    addArmToMap("shanxian_2");
    const RoleBaseSprite* target = hero();
    if (faceHero && target) setScaleX(-target->getScaleX());
}

// ---------------------------------------------------------------------------------------------
// The move on to the next stand point

void EnemyBaseSprite::advance()
{
    stopAllActions();
    headHit = false;
    playAnimation("move_1", "normal", -1.0f, false, -1.0f);
    BattleService* battle = BattleService::getInstance();
    MapService* map = MapService::getInstance();
    if (moveType == 4 || moveType == 5) {
        battle->setCanAttack(true);
        standPoint = map->getNextTurnEndPoint();
        engine::Vec2 to(standPoint.x, standPoint.y + kGridLift);
        // Kind 4 flies to the turn point instead, 50 ahead and 50 above it: with the turn at x 300
        // and facing right it goes to 350. The stand point is still taken from the turn's end
        // point.
        if (moveType == 4) {
            const engine::Vec2 turn = map->getNextTurnPoint();
            to = engine::Vec2(turn.x + getScaleX() * kTurnPointLift, turn.y + kTurnPointLift);
        } else {
            idleStart = false;
        }
        runSequence(engine::Sequence::create(engine::MoveTo::create(0.3f, to), call([this]() { arrive(true); })));
        canAdvance = false;
        jumping = true;
        return;
    }
    if (moveType >= 6 && moveType <= 8) {
        battle->setCanAttack(true);
        idleStart = false;
        const engine::Vec2 end = map->getNextTurnEndPoint();
        // Leaves canAdvance set, so the search is repeated on the next frame.
        if (isZero(end)) return;
        standPoint = end;
        runSequence(engine::Sequence::create(call([this]() { vanish(false); }), engine::DelayTime::create(0.5f),
                                             call([this, end]() {
                                                 // The turn happens while the enemy is out of sight,
                                                 // which is why arrive is told not to turn it again.
                                                 setScaleX(-getScaleX());
                                                 appear(end, false);
                                                 idleStart = true;
                                             }),
                                             engine::DelayTime::create(0.5f), call([this]() { arrive(false); })));
        canAdvance = false;
        jumping = true;
        return;
    }
    const CollisionShape* walkEnd = map->getMoveEndCS(battle->getGameTurn() + 1);
    if (!walkEnd) {
        logOnce("walk-end:" + getClassName() + std::to_string(battle->getGameTurn()),
                getClassName() + " finds no walk end shape for the next turn: it stays");
        return;
    }
    // The walk ends at the far edge of the shape as the enemy faces it: for x 400 and width 100
    // that is 500 going right and 400 going left. No arrival step follows; the role state stays at
    // moving until jump meets a big jump shape and landBigJump ends the move.
    const float x = getScaleX() == 1.0f ? walkEnd->getX() + walkEnd->getWidth() : walkEnd->getX();
    runSequence(engine::MoveTo::create(0.2f, engine::Vec2(x, getPositionY())));
    canAdvance = false;
}

// Closes the glide and the blink: back to the attack state, gun at rest and canAdvance set for the
// next turn. Only the glide passes true, since it has neither turned the enemy nor set idleStart
// yet.
void EnemyBaseSprite::arrive(bool turnAbout)
{
    if (turnAbout) {
        idleStart = true;
        setScaleX(-getScaleX());
    }
    roleState = ROLE_STATE_ATTACK;
    resetGun();
    // Takes the height really reached, including any lift that advance added to the target.
    standPoint.y = getPositionY();
    playAnimation("waitAtt_1", "normal", -1.0f, false, -1.0f);
    canAdvance = true;
}

// ---------------------------------------------------------------------------------------------
// The entrance

void EnemyBaseSprite::startMove()
{
    roleState = ROLE_STATE_ATTACK;
    if (enemyId == kBonusEnemyId) {
        if (GameLayer* layer = BattleService::getInstance()->getBattleLayer()) layer->runTimeline("tlBonus");
        SoundService::getInstance()->playEffect("ui_bonus_1", false);
    }
    if (!isBoss) playAnimation("enter_1", "enter", -1.0f, false, -1.0f);
    auto enter = [this]() { playAnimation("enter_1", "normal", -1.0f, false, -1.0f); };
    switch (startType) {
    case 1:
        if (isBoss) {
            runSequence(engine::Sequence::create(
                engine::DelayTime::create(0.5f), call(enter),
                engine::JumpBy::create(infoSeconds("startMoveTimeBoss"), moveBy, kEntranceJumpHeight, 1),
                call([this]() { bossEntranceEnd(); })));
        } else {
            runSequence(engine::Sequence::create(
                engine::JumpBy::create(infoSeconds("startMoveTimeEnemy1"), moveBy, kEntranceJumpHeight, 1),
                call([this]() { entranceEnd(1.5f); })));
        }
        return;
    case 2:
    case 3: {
        // The two slides differ in their configured time and in the wait before the first self aim
        // check, 1.5 seconds for type 2 and 1 second for type 3.
        const bool slide2 = startType == 2;
        runSequence(engine::Sequence::create(
            engine::MoveBy::create(infoSeconds(slide2 ? "startMoveTimeEnemy2" : "startMoveTimeEnemy3"), moveBy),
            call([this, slide2]() { entranceEnd(slide2 ? 1.5f : 1.0f); })));
        return;
    }
    default: break;
    }
    if (startType != 4 || moveType < 4 || moveType > 8) {
        logOnce("no-entrance:" + getClassName(), getClassName() + " has start type " + std::to_string(startType) +
                                                     " with movement kind " + std::to_string(moveType) +
                                                     ": it makes no entrance and never aims");
        return;
    }
    if (moveType == 4 || moveType == 5) {
        setPositionY(getPositionY() + kEntranceLift);
        // Kind 4 shifts by just 1 in half a second, so it enters almost on the spot; kind 5 covers
        // moveBy.x in one second and overshoots slightly through the BackOut ease.
        engine::ActionInterval* slide = engine::MoveBy::create(moveType == 4 ? 0.5f : 1.0f,
                                                               engine::Vec2(moveType == 4 ? 1.0f : moveBy.x, 0.0f));
        if (moveType == 5) slide = engine::ActionEase::create(engine::EaseType::BackOut, slide);
        runSequence(engine::Sequence::create(engine::DelayTime::create(0.5f), call(enter), slide,
                                             call([this]() { shortEntranceEnd(); })));
        return;
    }
    // Set beforehand so that move does not play the reset pose over the entrance animation.
    resetPosePlayed = true;
    setPositionX(getPositionX() + moveBy.x);
    enter();
    if (moveType == 8) {
        // Hidden for the length of the entrance; inPlaceEnd shows it again.
        if (engine::Node* bar = getChildByTag(kBarTag)) bar->setVisible(false);
    }
    runSequence(engine::Sequence::create(engine::DelayTime::create(1.0f), call([this]() { inPlaceEnd(); })));
}

void EnemyBaseSprite::emitEntered() const
{
    engine::EventTap::getInstance()->emit("enemy_entered", {{"target", engine::Value(getClassName())},
                                                           {"index", engine::Value(index)},
                                                           {"point", engine::EventTap::pointValue(getPosition())}});
}

void EnemyBaseSprite::entranceEnd(float selfAimDelay)
{
    startMoveEnd = true;
    runSequence(engine::Sequence::create(engine::DelayTime::create(0.5f), call([this]() { idleStart = true; })));
    // An attack that began during the entrance keeps its role state. This test is the same in all
    // four end methods.
    if (!startAttack) roleState = ROLE_STATE_ATTACK;
    playAnimation("waitAtt_1", "normal", -1.0f, false, -1.0f);
    if (selfAimApplies()) checkSelfAimUntilAiming(selfAimDelay);
    emitEntered();
}

void EnemyBaseSprite::shortEntranceEnd()
{
    startMoveEnd = true;
    runSequence(engine::Sequence::create(engine::DelayTime::create(0.5f), call([this]() { idleStart = true; })));
    if (!startAttack) roleState = ROLE_STATE_ATTACK;
    playAnimation("waitAtt_1", "normal", -1.0f, false, -1.0f);
    // The first glide may not repeat this offset, so it cannot pick the cell of the stand point
    // itself. inPlaceEnd resets it too.
    if (moveType == 5) lastIdleOffset = engine::Vec2::ZERO;
    emitEntered();
}

void EnemyBaseSprite::bossEntranceEnd()
{
    startMoveEnd = true;
    runSequence(engine::Sequence::create(engine::DelayTime::create(0.5f), call([this]() { idleStart = true; })));
    if (!startAttack) roleState = ROLE_STATE_ATTACK;
    bossMoveEndElement();
    playAnimation("waitAtt_1", "normal", -1.0f, false, -1.0f);
    MapService::getInstance()->runShakeAction(2);
    if (selfAimApplies()) {
        // Unlike the check of the other enemies, this one repeats every two seconds without
        // testing whether it is still needed; it lasts until the boss's actions are stopped.
        runSequence(engine::RepeatForever::create(engine::Sequence::create(
            engine::DelayTime::create(kSelfAimInterval), call([this]() { selfAimCheck(); }))));
    }
    emitEntered();
}

void EnemyBaseSprite::inPlaceEnd()
{
    startMoveEnd = true;
    if (!startAttack) roleState = ROLE_STATE_ATTACK;
    playAnimation("waitAtt_1", "normal", -1.0f, false, -1.0f);
    // Idling may start on the next frame, without the half second pause that the other end methods
    // put before it.
    idleStart = true;
    lastIdleOffset = engine::Vec2::ZERO;
    if (engine::Node* bar = getChildByTag(kBarTag)) bar->setVisible(true);
    emitEntered();
}

// True only in head shot mode with no bullets left, when the hero cannot open the exchange
// himself.
bool EnemyBaseSprite::selfAimApplies() const
{
    const BattleService* battle = BattleService::getInstance();
    return battle->getBulletNum() <= 0 && battle->getGameMode() == GAME_MODE_HEADSHOT;
}

void EnemyBaseSprite::checkSelfAimUntilAiming(float delay)
{
    // A check that finds the hero still on its way comes again: the hero climbs for seconds after
    // the enemy has arrived. Stopping the enemy's actions (its next move, its death) ends it.
    runSequence(engine::Sequence::create(engine::DelayTime::create(delay), call([this]() {
        // With a first delay of 1.5 seconds the checks fall at 1.5, 3.5, 5.5 and so on. They end
        // when the enemy aims or dies, or when bullets are back.
        selfAimCheck();
        if (roleState != ROLE_STATE_AIM && !deadth && selfAimApplies()) checkSelfAimUntilAiming(kSelfAimInterval);
    })));
}

// The bullet count is read again because it may have changed during the delay. The enemy takes aim
// only at a living hero who is aiming himself.
void EnemyBaseSprite::selfAimCheck()
{
    if (BattleService::getInstance()->getBulletNum() > 0) return;
    const RoleBaseSprite* target = hero();
    if (target && target->getRoleState() == ROLE_STATE_AIM && !target->getDeadth()) roleState = ROLE_STATE_AIM;
}

// ---------------------------------------------------------------------------------------------
// Jumps and turns

void EnemyBaseSprite::jump(CollisionShape* shape)
{
    // An idle move keeps the enemy until its own stop rule ends it: a shape met in passing (the next
    // section's first step beside the stand point) would cut it short, leave the flag set that holds
    // the advance and the hero's run, and leave a turning walk facing the wrong way.
    if (!shape || underAttacking || pinned || deadth || idleMoving) return;
    if (shape->getUseType() == CollisionShape::USE_TYPE_BIG_JUMP) {
        // A big jump belongs to the move between turns. The jumping flag makes a shape that is
        // touched over several frames count once.
        if (jumping || roleState != ROLE_STATE_MOVE) return;
        jumping = true;
        BattleService::getInstance()->setCanAttack(true);
        const int top = static_cast<int>(shape->getBoundingBox().getMaxY());
        // Goes forward by half the body plus 30, so a width of 100 gives 80. The vertical part is
        // 0, because landBigJump sets the final height from the top of the shape taken at
        // take-off.
        const engine::Vec2 by((getContentSize().width * 0.5f + 30.0f) * getScaleX(), 0.0f);
        runSequence(engine::Sequence::create(
            engine::JumpBy::create(infoSeconds("enemy_big_jump_time"), by, kJumpHeight, 1),
            call([this, top]() { landBigJump(top); })));
        return;
    }
    if (shape->getUseType() == CollisionShape::USE_TYPE_SMALL_JUMP) {
        if (jumping) return;
        stopAllActions();
        jumping = true;
        // Stays 0 after the landing; noticeMove reads the speed from the row again when the enemy
        // next moves on.
        moveSpeed = 0.0f;
        runSequence(engine::Sequence::create(
            engine::JumpBy::create(infoSeconds("enemy_jump_time"), engine::Vec2(getScaleX() * kSmallJump, kSmallJump),
                                   kJumpHeight, 1),
            call([this]() { landSmallJump(); })));
    }
}

// Ends the walk to the next stand point: the enemy snaps to the top of the shape, returns to the
// attack state and turns to face back the way it came. The new height becomes that of its stand
// point.
void EnemyBaseSprite::landBigJump(int top)
{
    runSequence(engine::Sequence::create(engine::DelayTime::create(0.5f), call([this]() { idleStart = true; })));
    if (getPositionY() != static_cast<float>(top)) setPositionY(static_cast<float>(top));
    if (enemyInfo && !enemyInfo->getFloorSound().empty()) {
        SoundService::getInstance()->playEffect(enemyInfo->getFloorSound(), false);
    }
    roleState = ROLE_STATE_ATTACK;
    // shieldHit must be cleared here as well, because underAttack refuses every hit while it is
    // set.
    jumping = shieldHit = false;
    setScaleX(-getScaleX());
    if (skeleton::ArmatureDisplay* shield = shieldArmature ? shieldArmature->getDisplay() : nullptr) {
        shield->setScaleX(-shield->getScaleX());
    }
    putDustEffect();
    resetGun();
    standPoint.y = getPositionY();
    playAnimation("waitAtt_1", "normal", -1.0f, false, -1.0f);
    // Any enemy that walked on after the magazine's last shot takes aim by itself once the hero
    // aims again: without it the hero, out of bullets, would face it for ever.
    if (selfAimApplies()) checkSelfAimUntilAiming(1.0f);
    endCutEntrance();
}

// The role state is left as it is, since a small jump is just a step on the way, or part of an
// entrance.
void EnemyBaseSprite::landSmallJump()
{
    if (enemyInfo && !enemyInfo->getFloorSound().empty()) {
        SoundService::getInstance()->playEffect(enemyInfo->getFloorSound(), false);
    }
    jumping = false;
    putDustEffect();
    endCutEntrance();
}

void EnemyBaseSprite::endCutEntrance()
{
    // Its end callback went with the stopped entrance: without this the enemy would never aim, and
    // a run whose revival was declined would wait for ever on its shot.
    if (startMoveEnd) return;
    startMoveEnd = true;
    emitEntered();
}

// Decides what the enemy does in the new turn. One that was hit and survived moves on to its next
// stand point, as do the bonus and runner enemies in any case; the others take aim at the hero.
void EnemyBaseSprite::noticeMove()
{
    const bool bonus = enemyId == kBonusEnemyId || enemyId == kRunnerEnemyId;
    if (underAttacking || bonus) {
        underAttacking = false;
        canAdvance = true;
        roleState = ROLE_STATE_MOVE;
        moveSpeed = enemyInfo ? static_cast<float>(enemyInfo->getSpeed()) : 0.0f;
    } else if (moveType != 8) {
        roleState = ROLE_STATE_AIM;
    }
    // Kind 8 moves on every turn, hit or not. Its idle sequence is stopped here at once instead of
    // waiting for the stop rule, so the flag must be cleared with it.
    if (moveType == 8) {
        roleState = ROLE_STATE_MOVE;
        stopAllActions();
        idleMoving = false;
        canAdvance = true;
    }
    // Allows one head shot round again for the turn that begins.
    headHitThisTurn = false;
}
