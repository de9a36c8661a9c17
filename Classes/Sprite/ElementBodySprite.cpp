/*
 * Moves a small gore ball by its own arithmetic instead of a physics body. resetState draws scale,
 * speed, angle and friction; a move then updates the speeds in fall, looks up contacts with the
 * bounding box taken at the start of the step, and either ends in settleAgainst or, after restOn
 * if there is only ground, shifts and turns the piece. The landed flag joins these steps: it
 * switches fall from flight to rolling, and both restOn and settleAgainst set it.
 */
#include "Sprite/ElementBodySprite.h"

#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/MapService.h"
#include "Service/Game/RegisterSevice.h"
#include "Sprite/ElementBloodSprite.h"
#include "Trigger/BattleLink.h"
#include "Trigger/CollisionShape.h"
#include "Trigger/DropElementVO.h"
#include "Util/UtilMath.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"

#include <cmath>

namespace {

constexpr float kDiameter = 18.4f;
constexpr int kZOrder = 250;
// Per-frame speed changes at g = 1.
constexpr float kFallDrag = 0.6f;
constexpr float kLandedFall = 9.8f;
constexpr float kLaunchBoost = 1.5f;
// How far a wall may overlap the piece before it is pushed off, and the edge roll.
constexpr float kWallOverlap = 4.0f;
constexpr float kEdgeReach = 3.0f;
constexpr float kEdgeRoll = 0.15f;

const RegisterSevice::CreatorSetter kCreator(RegisterSevice::CreatorKind::ElementBodySprite,
                                             &ElementBodySprite::create);

} // namespace

ElementBodySprite::ElementBodySprite() : ElementPhysicsSprite(0) {}

engine::Ref* ElementBodySprite::create(const std::string& key)
{
    auto* piece = static_cast<ElementBodySprite*>(setUp(new ElementBodySprite(), key, CLAZZ, kZOrder));
    if (!piece) return nullptr;
    piece->armature->getDisplay()->setPosition(kRadius, kRadius);
    piece->setContentSize(engine::Size(kDiameter, kDiameter));
    return piece;
}

void ElementBodySprite::loadTex(const std::string& name)
{
    ElementBloodSprite::loadTex(name);
}

void ElementBodySprite::resetState(const DropElementVO& vo)
{
    setPosition(vo.x, vo.y);
    isGold = isUI = isBalloon = false;
    if (armature) {
        DragonBoneManager::getInstance()->addClock(armature, DragonBoneManager::CLOCK_ENEMY);
        armature->getAnimation()->reset();
        playAnimation(vo.animationName, "normal", -1.0f, false, -1.0f);
        skeleton::ArmatureDisplay* display = armature->getDisplay();
        display->setOpacity(255);
        display->stopAllActions();
    }
    elementType = vo.elementType;
    speedY = 0.0f;
    setVisible(true);
    setRotation(0.0f);
    stopped = false;

    pieceScale = static_cast<float>(UtilMath::getRandInRange(5, 8)) / 10.0f;
    setScale(pieceScale);
    const float side = kDiameter * pieceScale;
    setContentSize(engine::Size(side, side));
    if (armature) armature->getDisplay()->setPosition(side * 0.5f, side * 0.5f);

    // Power 0 gives 9.2 to 14.1 and power 5 gives 13.2 to 18.1.
    moveSpeed = static_cast<float>(UtilMath::getRandInRange(8 * vo.power + 92, 8 * vo.power + 141)) / 10.0f;
    // The right-hand code means a throw to the left: the angles of 95 to 159 below have a negative
    // cosine.
    leftward = vo.elementType == DropElementVO::ELEMENT_TYPE_RIGHT;
    if (leftward) {
        moveAngle = static_cast<float>(UtilMath::getRandInRange(95, 159));
        direction = -1;
    } else {
        moveAngle = static_cast<float>(UtilMath::getRandInRange(20, 84));
        direction = 1;
    }
    // The boost is added to both parts whatever the side: at speed 10 and 120 degrees speedY is
    // 8.66 + 1.5 = 10.16 and speedX is -5 + 1.5 = -3.5.
    speedY = std::sin(moveAngle * kDegrees) * moveSpeed + kLaunchBoost;
    speedX = std::cos(moveAngle * kDegrees) * moveSpeed + kLaunchBoost;

    group = currentTurn() + 1;
    landed = false;
    friction = static_cast<float>(UtilMath::getRandNumber(10, 0)) / 1000.0f + 0.001f;
    isBodySprite = true;
}

void ElementBodySprite::move(float dt)
{
    if (!armature || stopped) return;
    const float g = 0.8f * dt / kFrame;
    const engine::Rect box = getBoundingBox();
    MapService* map = MapService::getInstance();
    const CollisionShape* shape = map->collisionRectAndBaseShap_fix(box, group);
    const CollisionShape* side = map->collisionRectX(box, group);
    // Has to run before the contacts are handled: a landed piece gets a downward speed here, which
    // restOn sets back to 0 while there is ground beneath, so the piece drops once it has rolled
    // off an edge.
    fall(g);
    if (shape && side) {
        settleAgainst(*shape, *side, box);
        return;
    }
    if (shape) restOn(*shape);
    setPosition(getPositionX() + speedX * g, getPositionY() + speedY * g);
    setRotation(getRotation() + speedX / kRadius * 180.0f / kPi * g);
}

void ElementBodySprite::fall(float g)
{
    if (!landed) {
        speedY = speedY - kFallDrag * g + gravity * g;
        return;
    }
    // Stopping at exactly 0 matters, since restOn tests speedX == 0 for the edge roll; it also
    // keeps the loss from swinging a small speed back and forth across 0.
    if (std::fabs(speedX) < friction) {
        speedX = 0.0f;
    } else {
        const float loss = friction * g;
        speedX += speedX > 0.0f ? -loss : loss;
    }
    speedY = -kLandedFall * g;
}

void ElementBodySprite::settleAgainst(const CollisionShape& shape, const CollisionShape& side, const engine::Rect& box)
{
    const float halfWidth = getContentSize().width * 0.5f;
    // A block found by both lookups is treated as a wall, and the piece is pushed out past the
    // edge it overhangs: with a right edge at 200 and a half width of 4.6 it goes to 205.6.
    if (&shape == &side) {
        const float left = shape.getX();
        const float right = left + shape.getWidth();
        if (box.getMaxX() > right) {
            setPositionX(right + halfWidth + 1.0f);
            speedX = 0.0f;
        }
        if (box.getMinX() < left) {
            setPositionX(left - halfWidth - 1.0f);
            speedX = 0.0f;
        }
    } else {
        setPositionY(shape.getY() + shape.getHeight() + getContentSize().height * 0.5f);
        speedY = 0.0f;
    }
    const float sideLeft = side.getX();
    const float sideRight = sideLeft + side.getWidth();
    // Uses the box from the start of the step: with sideRight at 200, a box from 195 to 205
    // overlaps by 5 and is pushed off, while one from 197 to 207 overlaps by 3 and stays.
    if (box.getMaxX() > sideRight && sideRight - box.getMinX() > kWallOverlap) {
        setPositionX(sideRight + halfWidth + 1.0f);
        speedX = 0.0f;
    }
    if (box.getMinX() < sideLeft && box.getMaxX() - sideLeft > kWallOverlap) {
        setPositionX(sideLeft - halfWidth - 1.0f);
        speedX = 0.0f;
    }
    landed = true;
}

void ElementBodySprite::restOn(const CollisionShape& shape)
{
    setPositionY(shape.getY() + shape.getHeight() + getContentSize().height * 0.5f);
    speedY = 0.0f;
    // Only the first landing swaps the flight speed for a roll of a tenth of the width, 0.92 for a
    // piece 9.2 wide. It must come before landed is set, or the roll would not start.
    if (!landed) speedX = static_cast<float>(direction) * getContentSize().width / 10.0f;
    landed = true;
    const float x = getPositionX();
    if (x <= shape.getX() + kEdgeReach && speedX == 0.0f) speedX = -kEdgeRoll;
    if (x >= shape.getX() + shape.getWidth() - kEdgeReach && speedX == 0.0f) speedX = kEdgeRoll;
}

void ElementBodySprite::setArmColor()
{
    setAnyColor(BattleLink::get().obstacleColor(1));
}

void ElementBodySprite::sethexieColor()
{
    setAnyColor(BattleLink::get().obstacleColor(3));
}

void ElementBodySprite::setRedColor()
{
    setAnyColor(engine::Color3B(255, 0, 0));
}

void ElementBodySprite::setAnyColor(const engine::Color3B& color)
{
    if (armature && armature->getDisplay()) armature->getDisplay()->setColor(color);
}

engine::Color3B ElementBodySprite::getDisplayColor() const
{
    return armature && armature->getDisplay() ? armature->getDisplay()->getColor() : engine::Color3B();
}
