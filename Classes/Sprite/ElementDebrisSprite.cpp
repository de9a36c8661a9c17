/*
 * Throws a heavy physics piece once per life and then only watches for the moment to freeze.
 * resetState fits the piece, picks one of the resource's numbered shapes, and turns a random speed
 * and angle into an impulse; without a body it returns before the launch.
 */
#include "Sprite/ElementDebrisSprite.h"

#include "Service/Game/RegisterSevice.h"
#include "Sprite/ElementBloodSprite.h"
#include "Trigger/DropElementVO.h"
#include "Util/UtilMath.h"
#include "engine/physics/PhysicsBody.h"

#include <cmath>

namespace {

constexpr int kZOrder = 79;
constexpr int kFreezeMargin = 0;
constexpr float kMass = 1000.0f;
constexpr float kAngularDamping = 0.6f;
constexpr float kSpin = 10.0f;

const RegisterSevice::CreatorSetter kCreator(RegisterSevice::CreatorKind::ElementDebrisSprite,
                                             &ElementDebrisSprite::create);

} // namespace

ElementDebrisSprite::ElementDebrisSprite() : ElementPhysicsSprite(kFreezeMargin) {}

engine::Ref* ElementDebrisSprite::create(const std::string& key)
{
    return setUp(new ElementDebrisSprite(), key, CLAZZ, kZOrder);
}

void ElementDebrisSprite::loadTex(const std::string& name)
{
    ElementBloodSprite::loadTex(name);
}

void ElementDebrisSprite::resetState(const DropElementVO& vo)
{
    ElementPhysicsSprite::resetState(vo);
    fitToBodySlot();
    setPosition(vo.x, vo.y);
    setRotation(0.0f);
    // The index counts from 0 and the shape names from 1: index 2 picks the shape ending in "_3".
    shapeName = resName + "_" + std::to_string(vo.animationIndex + 1);
    // Power 0 gives 6200 to 19100 and power 5 gives 10200 to 23100.
    moveSpeed = static_cast<float>(UtilMath::getRandInRange(8 * vo.power + 62, 8 * vo.power + 191) * 100);
    moveAngle = static_cast<float>(UtilMath::getRandInRange(45, 134));
    speedX = std::cos(moveAngle * kDegrees) * moveSpeed * 10.0f;
    speedY = std::sin(moveAngle * kDegrees) * moveSpeed * 10.0f;
    group = currentTurn() + 1;
    engine::PhysicsBody* body = attachShape(shapeName, kMass, 0.0f, kAngularDamping);
    if (!body) return;
    // With the factor 10 above, the impulse is 30 times moveSpeed along the angle.
    body->applyImpulse(engine::Vec2(speedX * 3.0f, speedY * 3.0f));
    body->setAngularVelocity(moveAngle > 90.0f ? kSpin : -kSpin);
}

void ElementDebrisSprite::move(float)
{
    freezeWhenResting();
}
