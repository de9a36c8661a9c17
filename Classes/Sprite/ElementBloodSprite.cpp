/*
 * Launches a physics chunk for each life and then leaves its flight to the physics body.
 * resetState draws the speed, settles the angle, turns both into an impulse and applies it to the
 * body that attachShape makes from the resource name; afterwards move only looks after freezing
 * and the saw. The creator is registered during static initialisation through kCreator.
 */
#include "Sprite/ElementBloodSprite.h"

#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/RegisterSevice.h"
#include "Trigger/DropElementVO.h"
#include "Util/UtilMath.h"
#include "engine/physics/PhysicsBody.h"

#include <cmath>

namespace {

constexpr int kZOrder = 85;
constexpr int kFreezeMargin = 2;
constexpr float kMass = 100.0f;
constexpr float kAngularDamping = 1.6f;
constexpr float kSpin = 13.0f;
constexpr float kDefaultImpulseScale = 3.0f;

const RegisterSevice::CreatorSetter kCreator(RegisterSevice::CreatorKind::ElementBloodSprite,
                                             &ElementBloodSprite::create);

} // namespace

ElementBloodSprite::ElementBloodSprite() : ElementPhysicsSprite(kFreezeMargin) {}

engine::Ref* ElementBloodSprite::create(const std::string& key)
{
    return setUp(new ElementBloodSprite(), key, CLAZZ, kZOrder);
}

void ElementBloodSprite::loadTex(const std::string& name)
{
    const std::string path = "debris/" + name + "/" + name;
    DragonBoneManager::getInstance()->loadDragonBoneRes(path.c_str(), name.c_str());
}

void ElementBloodSprite::resetState(const DropElementVO& vo)
{
    ElementPhysicsSprite::resetState(vo);
    isUI = isBalloon = false;
    group = currentTurn();
    // The one draw written half-open: 13000 up to 18000 exclusive.
    moveSpeed = static_cast<float>(UtilMath::getRandNumber(18000, 13000));
    float angle = vo.angle;
    // An angle of exactly 0 counts as not given, so a random one is drawn for the side.
    if (angle == 0.0f) {
        angle = vo.elementType == DropElementVO::ELEMENT_TYPE_RIGHT
                    ? static_cast<float>(UtilMath::getRandInRange(45, 69))
                    : static_cast<float>(UtilMath::getRandInRange(110, 134));
    }
    moveAngle = angle;
    speedX = std::cos(angle * kDegrees) * moveSpeed;
    speedY = std::sin(angle * kDegrees) * moveSpeed;
    setRotation(0.0f);
    const float factor = vo.impulseScale != 0.0f ? vo.impulseScale : kDefaultImpulseScale;
    // With speed 15000, angle 60 and no scale given, speedX is 7500 and the impulse's x part is
    // 7500 * 3 = 22500.
    launchImpulse = engine::Vec2(speedX * factor, speedY * factor);
    engine::PhysicsBody* body = attachShape(resName, kMass, 0.0f, kAngularDamping);
    // Without a body the piece gets no launch, though launchImpulse already holds the computed
    // value.
    if (!body) return;
    body->setRotation(0.0f);
    body->applyImpulse(launchImpulse);
    body->setAngularVelocity(moveAngle > 90.0f ? kSpin : -kSpin);
    body->setTag(kBodyTag);
}

void ElementBloodSprite::move(float)
{
    freezeWhenResting();
    cutBySaw();
}
