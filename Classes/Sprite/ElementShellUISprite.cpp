/*
 * Runs the cartridge case of the hero screens on a timer instead of on its fall. createInstance
 * centres the skeleton and sizes the sprite once, resetState starts the throw together with the
 * fade and the timed end, and move only flies and spins the case through the inherited flyStep.
 */
#include "Sprite/ElementShellUISprite.h"

#include "Trigger/DropElementVO.h"
#include "Util/UtilMath.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Sequence.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"

namespace {

constexpr float kDrag = 0.3f;
constexpr float kFallLimit = -20.0f;
constexpr float kTurn = 10.0f;
constexpr int kZOrder = 250;

} // namespace

DYNAMIC_CLASS_REGISTER(ElementShellUISprite, ElementShellUISprite::CLAZZ, [](const std::string& key) -> engine::Ref* {
    return ElementShellUISprite::createInstance(key);
});

ElementShellUISprite* ElementShellUISprite::createInstance(const std::string&)
{
    auto* shell = new ElementShellUISprite();
    if (!shell->init("danke_ui")) {
        delete shell;
        return nullptr;
    }
    // Half of the 17.5 by 10.5 content size set next, so the display sits in the middle of the
    // sprite.
    shell->armature->getDisplay()->setPosition(8.75f, 5.25f);
    shell->setContentSize(engine::Size(17.5f, 10.5f));
    shell->setLocalZOrder(kZOrder);
    return shell;
}

void ElementShellUISprite::resetState(const DropElementVO& vo)
{
    ElementMoveSprite::resetState(vo);
    isUI = true;
    setPosition(vo.x, vo.y);
    throwCase(vo);
    // Set after the base reset so that it stands: 12.0 to 14.9, against 7.0 to 8.9 for the
    // battle's case.
    speedY = static_cast<float>(UtilMath::getRandInRange(120, 149)) / 10.0f;
    // The display fades (the sprite keeps its opacity for the next life); the case ends after it.
    if (armature && armature->getDisplay()) {
        armature->getDisplay()->runAction(
            engine::Sequence::create(engine::DelayTime::create(kShowSeconds), engine::FadeOut::create(kFadeSeconds)));
    }
    // Starts together with the display's sequence and lasts 0.6 + 0.2 = 0.8 s, so destroy comes
    // when the fade is over.
    runAction(engine::Sequence::create(engine::DelayTime::create(kShowSeconds + kFadeSeconds),
                                       engine::CallFunc::create([this]() { destroy(0.0f); })));
}

void ElementShellUISprite::move(float dt)
{
    flyStep(dt / kFrame, kDrag, kFallLimit);
    setRotation(getRotation() + kTurn);
}
