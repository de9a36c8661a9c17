/*
 * Drops a dead enemy's weapon in two steps that must keep their order. resetState clears the last
 * life and draws the throw's angle and speed; addBody then builds the named skeleton and body and
 * turns that speed into an impulse. releaseSkeleton is shared by both steps and by destroy, so one
 * sprite can carry a different weapon in each life.
 */
#include "Sprite/ElementWeaponSprite.h"

#include "Service/Game/DragonBoneManager.h"
#include "Trigger/DropElementVO.h"
#include "Util/UtilMath.h"
#include "engine/physics/PhysicsBody.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"

#include <cmath>

namespace {

constexpr int kZOrder = 95;
constexpr int kFreezeMargin = 1;
constexpr float kMass = 5000.0f;
constexpr float kLinearDamping = 0.6f;
constexpr float kSpin = 10.0f;
constexpr float kImpulseScale = 2500.0f;

bool isMaskedWeapon(const std::string& name)
{
    for (const char* masked : {"gun_20019", "bullet_1037", "gun_1037"}) {
        // A substring match, so a longer name that contains one of these is masked too.
        if (name.find(masked) != std::string::npos) return true;
    }
    return false;
}

} // namespace

DYNAMIC_CLASS_REGISTER(ElementWeaponSprite, ElementWeaponSprite::CLAZZ,
                       [](const std::string& key) -> engine::Ref* { return ElementWeaponSprite::createInstance(key); });

ElementWeaponSprite::ElementWeaponSprite() : ElementPhysicsSprite(kFreezeMargin) {}

ElementWeaponSprite* ElementWeaponSprite::createInstance(const std::string&)
{
    auto* weapon = new ElementWeaponSprite();
    // Calls the Layer set-up by its qualified name because no weapon is known yet; addBody brings
    // the skeleton later.
    if (weapon->engine::Layer::init()) return weapon;
    delete weapon;
    return nullptr;
}

void ElementWeaponSprite::releaseSkeleton()
{
    if (!armature) return;
    skeleton::Armature* old = armature;
    // This reference keeps the skeleton alive while setArmature(nullptr) lets go of it, so the
    // manager still gets a valid object to dispose.
    old->retain();
    if (skeleton::ArmatureDisplay* display = old->getDisplay()) display->removeFromParent();
    setArmature(nullptr);
    DragonBoneManager::getInstance()->releaseDragonBone("", old);
    old->release();
}

void ElementWeaponSprite::resetState(const DropElementVO& vo)
{
    isGold = false;
    releaseSkeleton();
    setLocalZOrder(kZOrder);
    setPosition(vo.x, vo.y);
    elementType = vo.elementType;
    facingLeft = vo.elementType != DropElementVO::ELEMENT_TYPE_RIGHT;
    moveAngle = facingLeft ? static_cast<float>(UtilMath::getRandInRange(110, 134))
                           : static_cast<float>(UtilMath::getRandInRange(45, 69));
    moveSpeed = static_cast<float>(UtilMath::getRandInRange(1800, 1999));
    // At 120 degrees and speed 1800 this gives speedX = -900 and speedY = about 1559; addBody
    // reads both.
    speedX = std::cos(moveAngle * kDegrees) * moveSpeed;
    speedY = std::sin(moveAngle * kDegrees) * moveSpeed;
    group = currentTurn() + 1;
}

void ElementWeaponSprite::addBody(const std::string& name)
{
    weaponName = name;
    // A second addBody in one life would otherwise leave the former skeleton's display on the
    // sprite.
    releaseSkeleton();
    if (buildSkeleton(name, engine::Vec2::ZERO)) {
        setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        setIgnoreAnchorPointForPosition(false);
        fitToBodySlot();
        DragonBoneManager::getInstance()->addClock(armature, DragonBoneManager::CLOCK_ENEMY);
        armature->getAnimation()->reset();
        playAnimation(name.find("gun_") != std::string::npos ? "wait_1_1" : "wait_1_2", "normal", -1.0f, false, -1.0f);
        skeleton::ArmatureDisplay* display = armature->getDisplay();
        display->setOpacity(255);
        display->stopAllActions();
    }
    setVisible(true);
    setRotation(0.0f);
    engine::PhysicsBody* body = attachShape(name, kMass, kLinearDamping, 0.0f);
    if (!body) return;
    // The upward part gets half the scale, which flattens the throw. A speedX of -900 becomes an
    // impulse of -2250000, which the mass of 5000 turns into a sideways speed of -450.
    body->applyImpulse(engine::Vec2(speedX * kImpulseScale, speedY * kImpulseScale * 0.5f));
    body->setAngularVelocity(kSpin);
    if (isMaskedWeapon(name)) {
        body->setCategoryBitmask(kMaskedBits);
        body->setCollisionBitmask(kMaskedBits);
    }
}

void ElementWeaponSprite::move(float)
{
    freezeWhenResting();
}

void ElementWeaponSprite::destroy(float reason)
{
    if (isOutOfPlay()) return;
    // The base destroy may drop the last reference, and releaseSkeleton still needs the sprite's
    // members after it.
    retain();
    ElementPhysicsSprite::destroy(reason);
    releaseSkeleton();
    release();
}
