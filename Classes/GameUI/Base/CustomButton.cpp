/*
 * Turns one touch into a press, optional repeated presses and a release. The touch listener sets
 * the pressed flag and switches the per-frame update on, and the end of the touch switches both
 * off again.
 */
#include "GameUI/Base/CustomButton.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Sprite.h"

CustomButton* CustomButton::create(engine::Sprite* sprite, Callback onPress, Callback onRelease)
{
    if (!sprite) return nullptr;
    auto* button = new CustomButton();
    button->_sprite = sprite;
    button->_onPress = std::move(onPress);
    button->_onRelease = std::move(onRelease);
    button->addChild(sprite);
    button->installListener();
    button->autorelease();
    return button;
}

void CustomButton::installListener()
{
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        // The sprite's bounding box is in the space of its parent, this button, so the touch is
        // converted to the button's space and not the sprite's.
        const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
        if (!_sprite->getBoundingBox().containsPoint(point)) return false;
        _pressed = true;
        if (_onPress) _onPress();
        // Repeating is read when the touch begins, so switching it on during a hold takes effect
        // with the next touch. The first press has already been reported above; update adds the
        // later ones.
        if (_repeat) Node::scheduleUpdate();
        return true;
    };
    auto release = [this](engine::Touch*, engine::Event*) {
        _pressed = false;
        unscheduleUpdate();
        if (_onRelease) _onRelease();
    };
    listener->onTouchEnded = release;
    // A cancelled touch must release as well, or the button would go on repeating with no finger
    // on it.
    listener->onTouchCancelled = release;
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void CustomButton::update(float)
{
    if (_pressed && _onPress) _onPress();
}
