/*
 * Steers a homing bullet by rewriting the angle in its BulletVO; the sprite's position is not
 * touched here. A move first uses up the head start, then picks a target, measures the direction
 * between the two bounding-box centres and turns the angle one fixed step that way. The target is
 * remembered between steps in followTarget.
 */
#include "Sprite/BulletFollowAction.h"

#include "Sprite/BulletBaseSprite.h"
#include "Sprite/EnemyBaseSprite.h"
#include "Sprite/RoleBaseSprite.h"
#include "Trigger/BattleLink.h"
#include "Trigger/BulletVO.h"

#include <cmath>

DYNAMIC_CLASS_REGISTER(BulletFollowAction, BulletFollowAction::CLAZZ, [](const std::string& name) -> engine::Ref* {
    return BulletFollowAction::createInstance(name);
});

namespace {

engine::Vec2 centreOf(const engine::Rect& box)
{
    return engine::Vec2(box.getMidX(), box.getMidY());
}

} // namespace

BulletFollowAction* BulletFollowAction::createInstance(const std::string&)
{
    return new BulletFollowAction();
}

bool BulletFollowAction::init(int id)
{
    BulletAction::init(id);
    followDelay = kHeadStart;
    return true;
}

void BulletFollowAction::resetState()
{
    followTarget = nullptr;
}

float BulletFollowAction::directionOf(float dx, float dy)
{
    float degrees = static_cast<float>(std::atan2(static_cast<double>(dy), static_cast<double>(dx)) * 180.0 /
                                       3.14159265358979323846);
    if (degrees < 0.0f) degrees += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360 as a float, so this second wrap
    // keeps the result below 360.
    if (degrees >= 360.0f) degrees -= 360.0f;
    return degrees;
}

float BulletFollowAction::turnTowards(float current, float wanted)
{
    const float gap = wanted - current;
    // Picks the shorter way round the circle: from 350 to 10 the gap is -340, so the angle goes up
    // to 353.5; from 10 to 350 the gap is 340, so it goes down to 6.5.
    if ((gap >= 0.0f && gap < 180.0f) || gap < -180.0f) {
        const float turned = current + kTurnStep;
        return turned >= 360.0f ? turned - 360.0f : turned;
    }
    const float turned = current - kTurnStep;
    return turned < 0.0f ? turned + 360.0f : turned;
}

SpriteBase* BulletFollowAction::chooseTarget()
{
    RoleBaseSprite* hero = BattleLink::get().userRole();
    if (owner->getCampType() != SpriteBase::CAMP_ROLE) return hero;
    if (followTarget && !followTarget->getDeadth()) return followTarget;
    followTarget = nullptr;
    EnemyBaseSprite* candidate = hero ? hero->getAttackTarget() : nullptr;
    if (!candidate || candidate->getDeadth()) return nullptr;
    const engine::Rect box = candidate->getBoundingBox();
    if (!BattleLink::get().isInVisibleRange(box, false)) return nullptr;
    // A candidate too far away leaves followTarget null, so the next step tries again.
    if (centreOf(owner->getBoundingBox()).distance(centreOf(box)) < kChaseDistance) followTarget = candidate;
    return followTarget;
}

void BulletFollowAction::move(float dt)
{
    if (followDelay > 0.0f) {
        followDelay -= dt;
        return;
    }
    // chooseTarget reads owner unguarded, so this check has to come before it.
    BulletVO* vo = owner ? owner->getBulletVO() : nullptr;
    if (!vo) return;
    SpriteBase* target = chooseTarget();
    if (owner->getCampType() != SpriteBase::CAMP_ROLE) followTarget = target;
    if (!target) return;
    const engine::Vec2 from = centreOf(owner->getBoundingBox());
    const engine::Vec2 to = centreOf(target->getBoundingBox());
    vo->setR(turnTowards(vo->getR(), directionOf(to.x - from.x, to.y - from.y)));
}
