/*
 * Throws a gun as a physics piece. resetState places it, gives it a body and notes the turn,
 * addFouce then pushes that body, and move leaves the flight to the physics engine, checking only
 * for the freeze and the saw.
 */
#include "Sprite/ElementThrowSprite.h"

#include "Service/Game/RegisterSevice.h"
#include "Trigger/DropElementVO.h"
#include "engine/physics/PhysicsBody.h"

namespace {

constexpr int kZOrder = 85;
constexpr int kFreezeMargin = 1;
constexpr float kMass = 10.0f;
constexpr float kAngularDamping = 0.6f;
constexpr float kSpin = 10.0f;

const RegisterSevice::CreatorSetter kCreator(RegisterSevice::CreatorKind::ElementThrowSprite,
                                             &ElementThrowSprite::create);

} // namespace

ElementThrowSprite::ElementThrowSprite() : ElementPhysicsSprite(kFreezeMargin) {}

engine::Ref* ElementThrowSprite::create(const std::string& key)
{
    return setUp(new ElementThrowSprite(), key, CLAZZ, kZOrder);
}

void ElementThrowSprite::resetState(const DropElementVO& vo)
{
    ElementPhysicsSprite::resetState(vo);
    setRotation(0.0f);
    fitToBodySlot();
    setPosition(vo.x, vo.y);
    attachShape(resName, kMass, 0.0f, kAngularDamping);
    // Thrown in turn 5, the piece gets group 6; with the freeze margin of 1 that makes the two
    // turns it stays loose.
    group = currentTurn() + 1;
    sawCheck = resName == kSawGun;
}

void ElementThrowSprite::move(float)
{
    freezeWhenResting();
    if (sawCheck) cutBySaw();
}

void ElementThrowSprite::addFouce(const engine::Vec2& impulse)
{
    engine::PhysicsBody* body = getPhysicsBody();
    if (!body) return;
    body->applyImpulse(impulse);
    // The spin is set, not added, so a second push replaces it while the impulses add up. A push
    // with x = 0 counts as one to the left.
    body->setAngularVelocity(impulse.x > 0.0f ? -kSpin : kSpin);
}
