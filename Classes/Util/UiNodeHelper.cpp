/*
 * Changes the look, motion and sound of nodes that the caller passes in. Buttons are restyled by
 * giving each control state its own nine-slice background, while greying switches a state or
 * shader on the existing picture. The motion helpers build a repeating action and hand it to the
 * node, which then runs it without further calls. Two helpers take a node out of its parent for a
 * moment and hold a reference to it meanwhile. Tags mark the floating action and the light's
 * clipping node so that they can be found again.
 */
#include "Util/UiNodeHelper.h"

#include "Service/Game/SoundService.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Place.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/BlendFunc.h"
#include "engine/widgets/ClippingNode.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/GLProgramName.h"
#include "engine/widgets/ParticleSystemQuad.h"
#include "engine/widgets/Scale9Sprite.h"

namespace {

using State = engine::Control::State;

// The light adds its colour to what lies below: source and destination factors both GL_ONE.
constexpr engine::BlendFunc kLightBlend{1, 1};

// The SELECTED background is not touched. States without a background are skipped.
void grayButton(engine::ControlButton* button, bool normal)
{
    const engine::Scale9Sprite::State look =
        normal ? engine::Scale9Sprite::State::NORMAL : engine::Scale9Sprite::State::GRAY;
    for (State state : {State::DISABLED, State::NORMAL, State::HIGH_LIGHTED}) {
        if (engine::Scale9Sprite* background = button->getBackgroundSpriteForState(state)) background->setState(look);
    }
}

engine::Scale9Sprite* nineSlice(const std::string& image, bool frames)
{
    return frames ? engine::Scale9Sprite::createWithSpriteFrameName(image) : engine::Scale9Sprite::create(image);
}

// A picture that could not be made arrives here as null, and the button then keeps the background
// it had for that state.
void setBackground(engine::ControlButton* button, engine::Scale9Sprite* sprite, State state)
{
    if (sprite) button->setBackgroundSpriteForState(sprite, state);
}

// One quarter of the floating cycle: half a second, moving relative to where the node is when the
// step starts.
engine::ActionInterval* floatStep(float dy, engine::EaseType ease)
{
    return engine::ActionEase::create(ease, engine::MoveBy::create(0.5f, engine::Vec2(0.0f, dy)));
}

} // namespace

// The first matching type decides, and children are not visited. Restoring a plain sprite sets the
// standard shader by name, so a custom shader it had before greying does not come back.
void UiNodeHelper::setNodeToGray(engine::Node* node, bool normal)
{
    if (!node) return;
    if (auto* button = dynamic_cast<engine::ControlButton*>(node)) {
        grayButton(button, normal);
    } else if (auto* slice = dynamic_cast<engine::Scale9Sprite*>(node)) {
        slice->setState(normal ? engine::Scale9Sprite::State::NORMAL : engine::Scale9Sprite::State::GRAY);
    } else if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
        sprite->setGLProgramName(normal ? engine::GLProgramName::POSITION_TEXTURE_COLOR_NO_MVP
                                        : engine::GLProgramName::GRAYSCALE);
    } else {
        ENGINE_TRACE("setNodeToGray: node \"%s\" draws no picture; nothing to grey", node->getName().c_str());
    }
}

engine::ProgressTimer* UiNodeHelper::createProgressTimerWithCCBSprite(engine::Sprite* sprite,
                                                                      engine::ProgressTimer::Type type,
                                                                      const engine::Vec2& midpoint,
                                                                      const engine::Vec2& barChangeRate,
                                                                      float percentage)
{
    if (!sprite) {
        ENGINE_TRACE("createProgressTimerWithCCBSprite: no sprite");
        return nullptr;
    }
    const engine::Vec2 anchor = sprite->getAnchorPoint();
    const engine::Vec2 position = sprite->getPosition();
    const float scaleX = sprite->getScaleX();
    const float scaleY = sprite->getScaleY();
    const int zOrder = sprite->getLocalZOrder();
    // The parent and the layout values are read before the removal below, which detaches the
    // sprite from its parent.
    engine::Node* parent = sprite->getParent();

    // The parent may hold the last reference to the sprite; keep it until the timer holds it.
    sprite->retain();
    sprite->removeFromParent();
    engine::ProgressTimer* timer = engine::ProgressTimer::create(sprite);
    sprite->release();
    if (!timer) return nullptr;
    timer->setType(type);
    timer->setMidpoint(midpoint);
    timer->setBarChangeRate(barChangeRate);
    timer->setPercentage(percentage);
    timer->setAnchorPoint(anchor);
    timer->setPosition(position);
    timer->setScale(scaleX, scaleY);
    timer->setLocalZOrder(zOrder);
    // Without a parent the timer is returned unattached, and the caller has to retain it to keep
    // it beyond the autorelease.
    if (parent) parent->addChild(timer, zOrder);
    return timer;
}

void UiNodeHelper::setBackImageButton(engine::ControlButton* button, const std::string& image, bool frames,
                                      const std::string& image2)
{
    if (!button) return;
    // nineSlice is called anew for each state, so no two states share one sprite. The SELECTED
    // background stays as it was.
    setBackground(button, nineSlice(image, frames), State::NORMAL);
    setBackground(button, nineSlice(image2.empty() ? image : image2, frames), State::HIGH_LIGHTED);
    setBackground(button, nineSlice(image, frames), State::DISABLED);
}

void UiNodeHelper::setControlButtonBG(engine::ControlButton* button, const std::string& file)
{
    if (!button) return;
    for (State state : {State::NORMAL, State::HIGH_LIGHTED, State::SELECTED, State::DISABLED})
        setBackground(button, engine::Scale9Sprite::create(file), state);
}

void UiNodeHelper::setLabelOutLine(engine::ControlButton* button)
{
    if (!button) return;
    // Looks at direct children, so a label nested deeper gets no outline.
    for (engine::Node* child : button->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child))
            label->enableOutline(engine::Color4B(0, 0, 0, 255), kOutlineWidth);
    }
}

void UiNodeHelper::runFloatAction(engine::Node* node)
{
    // The tag is the guard against a second float, whose offsets would add to the first.
    if (!node || node->getActionByTag(kFloatActionTag)) return;
    // The offsets 10, -10, -10 and 10 add up to zero, so the node is back at its start every 2
    // seconds and does not drift. The easing slows it at the top and bottom and lets it pass the
    // middle at full speed. Stopping the action midway leaves the node up to 10 units away from
    // its start.
    engine::Sequence* round = engine::Sequence::create(
        floatStep(10.0f, engine::EaseType::SineOut), floatStep(-10.0f, engine::EaseType::SineIn),
        floatStep(-10.0f, engine::EaseType::SineOut), floatStep(10.0f, engine::EaseType::SineIn));
    engine::RepeatForever* forever = engine::RepeatForever::create(round);
    forever->setTag(kFloatActionTag);
    node->runAction(forever);
}

void UiNodeHelper::showLight(engine::Node* node, const std::string& light, const std::string& mask)
{
    if (!node) return;
    engine::Sprite* stencil = engine::Sprite::create(mask);
    engine::Sprite* shine = engine::Sprite::create(light);
    // Both pictures are checked before anything is attached, so a failure leaves the node
    // unchanged.
    if (!stencil || !shine) {
        ENGINE_TRACE("showLight: cannot make the pictures \"%s\" and \"%s\"", light.c_str(), mask.c_str());
        return;
    }
    const engine::Size maskSize = stencil->getContentSize();
    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    clip->setAlphaThreshold(0.0f);
    clip->setContentSize(maskSize);
    clip->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    // The anchor at half width cancels maskSize.width / 2, which puts the clip's lower left corner
    // at half the node's width. With a node 200 wide and a mask of 100 by 40 the position is (150,
    // 20) and the corner (100, 20).
    clip->setPosition(engine::Vec2(maskSize.width / 2 + node->getContentSize().width / 2, maskSize.height / 2));
    clip->setTag(kLightClipTag);
    // Each call that gets this far adds another clip with the same tag; an earlier one is not
    // looked for.
    node->addChild(clip, kLightClipZOrder);

    const float clipWidth = clip->getContentSize().width;
    shine->setBlendFunc(kLightBlend);
    shine->setPosition(engine::Vec2(-clipWidth, 0.0f));
    clip->addChild(shine, kLightSpriteZOrder);
    // A mask 150 wide gives a sweep of 150 / 300 = 0.5 seconds. The first sweep runs from -150 to
    // 150; Place then sets the light back to -300, where it waits out the pause, so later sweeps
    // cover 450 units in the same time. Place comes before the delay so that the light does not
    // rest at the right end.
    engine::Sequence* sweep = engine::Sequence::create(
        engine::MoveTo::create(maskSize.width / kLightSpeed, engine::Vec2(clipWidth, 0.0f)),
        engine::Place::create(engine::Vec2(-2.0f * clipWidth, 0.0f)), engine::DelayTime::create(kLightPauseSeconds));
    shine->runAction(engine::RepeatForever::create(sweep));
}

void UiNodeHelper::resetParticles(engine::ParticleSystemQuad* system)
{
    if (!system) return;
    engine::Node* parent = system->getParent();
    const int zOrder = system->getLocalZOrder();
    // The parent may hold the last reference, so this one keeps the system alive until addChild
    // has taken it back; the release has to stay last.
    system->retain();
    // Without cleanup: the system keeps its per-frame update when it comes back.
    system->removeFromParentAndCleanup(false);
    system->setTotalParticles(system->getTotalParticles());
    system->resetSystem();
    system->setLocalZOrder(zOrder);
    if (parent) parent->addChild(system, zOrder);
    system->release();
}

void UiNodeHelper::playUIControlSound(const std::string&, bool)
{
    SoundService::getInstance()->playEffect(kClickSound, false);
}
