/*
 * Throws a cartridge case and moves it by direct position steps. resetState draws the random
 * speeds and picks the angle, then move advances the case through flyStep and turns it. throwCase
 * and flyStep hold the motion that the screen version of the case reuses with its own drag, fall
 * limit and lift.
 */
#include "Sprite/ElementShellSprite.h"

#include "Trigger/DropElementVO.h"
#include "Util/UtilMath.h"
#include "engine/actions/FadeOut.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kDrag = 0.25f;
constexpr float kFallLimit = -10.0f;
constexpr float kTurn = 10.0f;
constexpr float kFadeSeconds = 0.5f;
constexpr const char* kEndKey = "ElementShellSprite::end";

} // namespace

DYNAMIC_CLASS_REGISTER(ElementShellSprite, ElementShellSprite::CLAZZ,
                       [](const std::string& key) -> engine::Ref* { return ElementShellSprite::createInstance(key); });

ElementShellSprite* ElementShellSprite::createInstance(const std::string&)
{
    auto* shell = new ElementShellSprite();
    if (shell->init("danke")) return shell;
    delete shell;
    return nullptr;
}

void ElementShellSprite::throwCase(const DropElementVO& vo)
{
    // The cast comes before the division, so tenths survive: a draw of 87 gives 8.7, not 8.
    moveSpeed = static_cast<float>(UtilMath::getRandInRange(80, 99)) / 10.0f;
    moveAngle = vo.elementType == DropElementVO::ELEMENT_TYPE_LEFT ? 120.0f : 60.0f;
}

void ElementShellSprite::resetState(const DropElementVO& vo)
{
    ElementMoveSprite::resetState(vo);
    throwCase(vo);
    speedY = static_cast<float>(UtilMath::getRandInRange(70, 89)) / 10.0f;
}

void ElementShellSprite::flyStep(float f, float drag, float limit)
{
    // The limit is applied before gravity is added, so a capped fall ends at limit + gravity * f,
    // not at the limit itself.
    speedY = std::max(speedY - drag * f, limit) + gravity * f;
    moveSpeed = std::max(moveSpeed, 1.0f);
    const float radians = moveAngle * kDegrees;
    // The angle steers only sideways: at 120 degrees and speed 8 the case drifts 8 * cos(120) = -4
    // per frame step, while its height follows speedY alone.
    setPosition(getPositionX() + std::cos(radians) * moveSpeed * f + speedX * f, getPositionY() + speedY * f);
}

void ElementShellSprite::move(float dt)
{
    const float f = dt / kFrame;
    const engine::Vec2 before = getPosition();
    flyStep(f, kDrag, kFallLimit);
    if (speedY >= kFadeSpeed) {
        setRotation(getRotation() + kTurn);
        return;
    }
    setPosition(before);
    if (isScheduled(kEndKey)) return;
    if (armature && armature->getDisplay()) armature->getDisplay()->runAction(engine::FadeOut::create(kFadeSeconds));
    scheduleOnce([this](float) { destroy(0.0f); }, kFadeSeconds, kEndKey);
}
