/*
 * Carries a pick-up from its throw to its reward. resetState draws the throw, then each move
 * bounces or flies, lands, and tests contact with the hero, in that order. The timer set against
 * tuning.flyDelay picks the phase, and bounces against tuning.bounceLimit ends the bouncing.
 * collect does not end the life itself but schedules the destroy, so further steps can run before
 * it fires, and the collected flag keeps them from paying again unless the kind allows it.
 */
#include "Sprite/ElementPickupSprite.h"

#include "Service/Game/BattleService.h"
#include "Service/Game/MapService.h"
#include "Service/Game/SoundService.h"
#include "Sprite/RoleBaseSprite.h"
#include "Trigger/CollisionShape.h"
#include "Trigger/DropElementVO.h"
#include "Util/UtilMath.h"
#include "engine/base/EventTap.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kLeftAngle = 120.0f;
constexpr float kRightAngle = 60.0f;
constexpr float kHeadShotFactor = 1.5f;
constexpr int kMinSpeedY = 100;
constexpr int kMaxSpeedY = 109;
constexpr float kFallLimit = -10.0f;
constexpr float kPieceZOrder = 110.0f;

} // namespace

bool ElementPickupSprite::initFixed(const char* skeletonName, const engine::Vec2& displayAt, const engine::Size& size,
                                    int zOrder)
{
    if (!ElementMoveSprite::init(skeletonName)) return false;
    // The base's init has set its own display point, size and z-order, so these values must come
    // after it.
    armature->getDisplay()->setPosition(displayAt);
    setContentSize(size);
    setLocalZOrder(zOrder);
    return true;
}

bool ElementPickupSprite::initPiece(const std::string& key, const char* prefix)
{
    const std::string lead(prefix);
    if (!engine::Layer::init() || key.compare(0, lead.size(), lead) != 0) return false;
    if (!buildSkeleton(key.substr(lead.size()), engine::Vec2::ZERO)) return false;
    // buildSkeleton returns true only with a display in place, so no null check is needed here.
    skeleton::ArmatureDisplay* display = armature->getDisplay();
    const engine::Size box = display->getSlotBoundingBox("slot_body").size;
    setContentSize(box);
    display->setPosition(box.width * 0.5f, box.height * 0.5f);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setIgnoreAnchorPointForPosition(false);
    setLocalZOrder(static_cast<int>(kPieceZOrder));
    return true;
}

void ElementPickupSprite::resetState(const DropElementVO& vo)
{
    ElementMoveSprite::resetState(vo);
    // land looks up shapes by this group: a pick-up dropped in turn 4 lands on those of section 5.
    group = BattleService::getInstance()->getGameTurn() + 1;
    // With limits of 60 and 99 the speed lies between 6.0 and 9.9 units per frame; a head shot
    // turns 6.0 into 9.0.
    moveSpeed = static_cast<float>(UtilMath::getRandInRange(tuning.minSpeed, tuning.maxSpeed)) / 10.0f;
    if (vo.isHeadShot) moveSpeed *= kHeadShotFactor;
    speedY = static_cast<float>(UtilMath::getRandInRange(kMinSpeedY, kMaxSpeedY)) / 10.0f;
    moveAngle = vo.elementType == DropElementVO::ELEMENT_TYPE_LEFT ? kLeftAngle : kRightAngle;
    bouncing = true;
    timer = 0.0f;
    bounces = 0;
    collected = false;
    flyAngle = 0.0f;
}

void ElementPickupSprite::move(float dt)
{
    if (!armature) return;
    // Taken before the step, so both the landing and the hero test use the box from where this
    // step began.
    const engine::Rect before = getBoundingBox();
    // The step in frames of 1/60 s: a dt of 1/30 s gives about 2, which keeps the per-frame speeds
    // right at other frame rates.
    const float f = dt / kFrame;
    timer += dt;
    if (timer > tuning.flyDelay) {
        bouncing = false;
        flyToHero(f);
    }
    if (bouncing) bounceStep(f);
    // Skipped in flight, where a landing would set the pick-up back on top of each platform it
    // crosses.
    if (timer <= tuning.flyDelay) land(before);
    const RoleBaseSprite* hero = BattleService::getInstance()->getUserRole();
    if (hero && before.intersectsRect(hero->getBoundingBox())) collect();
}

void ElementPickupSprite::flyToHero(float f)
{
    const RoleBaseSprite* hero = BattleService::getInstance()->getUserRole();
    if (!hero) return;
    const engine::Vec2 at = getPosition();
    // The aim is half the hero's height above its position; a hero 30 to the right with that point
    // 30 higher gives 45 degrees.
    const float dy = hero->getPositionY() + hero->getContentSize().height * 0.5f - at.y;
    flyAngle = std::atan2(dy, hero->getPositionX() - at.x) * 180.0f / kPi;
    const float radians = flyAngle * kPi / 180.0f;
    setPosition(at.x + std::cos(radians) * tuning.flySpeed * f, at.y + std::sin(radians) * tuning.flySpeed * f);
}

void ElementPickupSprite::bounceStep(float f)
{
    // The clamp comes before the gravity term: the fall reaches -10.3 per frame at f = 1.
    speedY = std::max(speedY - 0.3f * f, kFallLimit) + gravity * f;
    // A landing sets moveSpeed to 0. Where the flag is false, the next bounce step lifts it to 1
    // and the pick-up drifts on sideways; where it is true, it bounces on the spot from then on,
    // unless speedX is set.
    const bool raise = !tuning.minSpeedBeforeFirstBounceOnly || bounces == 0;
    if (raise && moveSpeed < 1.0f) moveSpeed = 1.0f;
    const float radians = moveAngle * kPi / 180.0f;
    setPosition(getPositionX() + std::cos(radians) * moveSpeed * f + speedX * f, getPositionY() + speedY * f);
}

void ElementPickupSprite::land(const engine::Rect& before)
{
    const CollisionShape* shape = MapService::getInstance()->collisionRectAndBaseShap_fix(before, group);
    if (!shape) return;
    const float top = shape->getBoundingBox().getMaxY();
    const float half = getContentSize().height * 0.5f;
    moveSpeed = 0.0f;
    ++bounces;
    // Turns the fall into a rise at half the speed: -8 becomes 4.
    speedY = -speedY * 0.5f;
    // The anchor is the centre, hence the half height; the extra 1 lifts the box clear of the
    // shape.
    setPositionY(top + half + 1.0f);
    // With a limit of 3 the fourth landing ends the bouncing and leaves the box 1 inside the
    // shape.
    if (bounces > tuning.bounceLimit) {
        bouncing = false;
        setPositionY(top + half - 1.0f);
    }
}

void ElementPickupSprite::collect()
{
    // The key allows one pending destroy, so later contacts neither add another nor postpone it.
    if (!isScheduled(kCollectKey)) scheduleOnce([this](float) { destroy(0.0f); }, kCollectDelay, kCollectKey);
    if (collected && !tuning.rewardOnEveryContact) return;
    collected = true;
    SoundService::getInstance()->playEffect(tuning.sound, false);
    const int value = applyReward();
    engine::EventTap::getInstance()->emit("pickup", {{"key", engine::Value(getClassName())},
                                                     {"point", engine::EventTap::pointValue(getPosition())},
                                                     {"value", engine::Value(value)}});
}
