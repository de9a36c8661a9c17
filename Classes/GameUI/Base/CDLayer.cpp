/*
 * Shows a cool-down with actions that run on two children, the radial timer and the label.
 * setRestTime starts both for the same number of seconds, and the end of the timer's sequence
 * leads to finishCoolDown, which resets the display and reports readiness. A rest time that needs
 * no waiting takes the same exit directly, so the ready callback can run inside the setRestTime
 * call. The layer takes touches but does not start a cool-down from them; that is left to callers
 * of useSkill or setRestTime.
 */
#include "GameUI/Base/CDLayer.h"

#include "GameUI/Base/NumberAction.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/ProgressFromTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/events/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ProgressTimer.h"

CDLayer* CDLayer::create(const std::string& spriteFrameName, int coolDownMs, std::function<void()> readyCallback,
                         bool touchable, bool clockFormat)
{
    auto* layer = new CDLayer();
    layer->_coolDownMs = coolDownMs;
    layer->_clockFormat = clockFormat;
    layer->_readyCallback = std::move(readyCallback);
    if (!layer->init() || !layer->initButton(spriteFrameName, touchable)) {
        ENGINE_TRACE("CDLayer::create has no frame \"%s\"", spriteFrameName.c_str());
        // The layer is not autoreleased yet, so the reference from new has to be given back here.
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool CDLayer::initButton(const std::string& spriteFrameName, bool touchable)
{
    _sprite = engine::Sprite::createWithSpriteFrameName(spriteFrameName);
    // The timer gets a sprite of its own, since the first one stays visible as the dark picture
    // beneath it.
    engine::Sprite* timerSprite = engine::Sprite::createWithSpriteFrameName(spriteFrameName);
    if (!_sprite || !timerSprite) return false;
    const engine::Size size = _sprite->getContentSize();
    setContentSize(size);
    _sprite->setColor(engine::Color3B(kDarkTint, kDarkTint, kDarkTint));
    _sprite->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    addChild(_sprite);
    _timer = engine::ProgressTimer::create(timerSprite);
    _timer->setType(engine::ProgressTimer::Type::RADIAL);
    _timer->setReverseDirection(true);
    // At 0 percent the bright copy covers nothing, so the button looks dark until a count-down
    // starts.
    _timer->setPercentage(0.0f);
    _timer->setPosition(_sprite->getPosition());
    addChild(_timer);
    _label = engine::Label::createWithSystemFont("", "Arial", size.width / 2);
    _label->setColor(engine::Color3B::WHITE);
    _label->setPosition(_sprite->getPosition());
    _label->setVisible(false);
    addChild(_label);
    if (touchable) setTouchEnabled(true);
    return true;
}

void CDLayer::setRestTime(int ms)
{
    // An earlier count-down is stopped first, otherwise its closing call would report readiness in
    // the middle of the new one.
    _timer->stopAllActions();
    _label->stopAllActions();
    // This test also keeps a cool-down of 0 out of the division below.
    if (_coolDownMs <= 0 || ms <= 0) {
        finishCoolDown();
        return;
    }
    _coolingDown = true;
    const float seconds = static_cast<float>(ms) / 1000.0f;
    // With a cool-down of 10000, a rest time of 3000 starts the timer at 30 percent and runs it
    // for 3 seconds.
    const float percent = static_cast<float>(ms) * 100.0f / static_cast<float>(_coolDownMs);
    _label->setVisible(true);
    _timer->runAction(engine::Sequence::create(engine::ProgressFromTo::create(seconds, percent, 0.0f),
                                               engine::CallFunc::create([this] { finishCoolDown(); })));
    _label->runAction(NumberAction::create(seconds, 0.0f, seconds, _clockFormat));
}

void CDLayer::finishCoolDown()
{
    _coolingDown = false;
    _timer->setPercentage(0.0f);
    _label->setVisible(false);
    // The callback comes last, so it sees isCoolingDown as false and may start the next cool-down
    // without the lines above undoing it.
    if (_readyCallback) _readyCallback();
}

void CDLayer::setOpacity(uint8_t opacity)
{
    Layer::setOpacity(opacity);
    // The timer is null until initButton has built it, so an earlier call changes the layer alone.
    if (_timer) _timer->setOpacity(opacity);
}

void CDLayer::pause()
{
    Layer::pause();
    // The count-down actions belong to the timer and the label, so these are paused along with the
    // layer to keep picture and number in step.
    if (_timer) _timer->pause();
    if (_label) _label->pause();
}

void CDLayer::resume()
{
    Layer::resume();
    if (_timer) _timer->resume();
    if (_label) _label->resume();
}

bool CDLayer::onTouchBegan(engine::Touch* touch, engine::Event*)
{
    // The touch is compared in the layer's own space, where the button spans from the origin to
    // the content size. Touches are claimed during a cool-down as well.
    const engine::Vec2 local = convertToNodeSpace(touch->getLocation());
    return engine::Rect(engine::Vec2::ZERO, getContentSize()).containsPoint(local);
}
