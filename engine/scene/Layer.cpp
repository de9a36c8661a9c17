/*
 * Connects a node to the event dispatcher through at most one touch listener and one keyboard
 * listener, whose callbacks forward to the layer's virtual methods. The listener pointers double
 * as the on/off state, so enabling creates and registers a listener and disabling removes and
 * releases it. The touch mode decides which listener type is built, and the mode and the installed
 * listener must change together.
 */
#include "engine/scene/Layer.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchAllAtOnce.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"

namespace engine {

Layer* Layer::create()
{
    auto* layer = new Layer();
    layer->init();
    layer->autorelease();
    return layer;
}

Layer::Layer()
{
    // With this flag the position places the lower-left corner of an unscaled layer, while the
    // middle anchor still serves as the pivot for scale and rotation.
    _ignoreAnchorPointForPosition = true;
    _anchorPoint = Vec2::ANCHOR_MIDDLE;
}

Layer::~Layer()
{
    // The dispatcher drops its references when the node goes (Node's destructor).
    safeRelease(_touchListener);
    safeRelease(_keyboardListener);
}

bool Layer::init()
{
    // The window size is read once here; a later change of the window does not resize the layer.
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled)
{
    // Without this check, enabling twice would register a second listener and lose the pointer to
    // the first.
    if (enabled == isTouchEnabled()) return;
    if (enabled) {
        installTouchListener();
    } else {
        removeTouchListener();
    }
}

void Layer::setTouchMode(TouchMode mode)
{
    if (mode == _touchMode) return;
    // The mode is stored before the listener is rebuilt because installTouchListener reads it to
    // choose the type.
    _touchMode = mode;
    if (isTouchEnabled()) {
        removeTouchListener();
        installTouchListener();
    }
}

void Layer::setSwallowsTouches(bool swallow)
{
    _swallowsTouches = swallow;
    // The mode check is what makes the cast valid: a one-by-one mode means the installed listener
    // is the one-by-one type. Otherwise the value just waits until the next install.
    if (_touchListener && _touchMode == TouchMode::ONE_BY_ONE) {
        static_cast<EventListenerTouchOneByOne*>(_touchListener)->setSwallowTouches(swallow);
    }
}

void Layer::installTouchListener()
{
    if (_touchMode == TouchMode::ONE_BY_ONE) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(_swallowsTouches);
        // The callbacks hold a plain pointer to the layer, without a reference, so they must not
        // be called after it is destroyed. They call virtual methods, so a subclass's overrides
        // receive the touches.
        listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
        listener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
        listener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
        listener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
        assignRetained(_touchListener, static_cast<EventListener*>(listener));
    } else {
        auto* listener = EventListenerTouchAllAtOnce::create();
        listener->onTouchesBegan = [this](const std::vector<Touch*>& t, Event* e) { onTouchesBegan(t, e); };
        listener->onTouchesMoved = [this](const std::vector<Touch*>& t, Event* e) { onTouchesMoved(t, e); };
        listener->onTouchesEnded = [this](const std::vector<Touch*>& t, Event* e) { onTouchesEnded(t, e); };
        listener->onTouchesCancelled = [this](const std::vector<Touch*>& t, Event* e) { onTouchesCancelled(t, e); };
        assignRetained(_touchListener, static_cast<EventListener*>(listener));
    }
    _eventDispatcher->addEventListenerWithSceneGraphPriority(_touchListener, this);
}

void Layer::removeTouchListener()
{
    // The dispatcher is told first, while the pointer still names the listener; the layer's own
    // reference goes afterwards.
    _eventDispatcher->removeEventListener(_touchListener);
    safeRelease(_touchListener);
}

void Layer::setKeypadEnabled(bool enabled)
{
    if (enabled == isKeypadEnabled()) return;
    if (!enabled) {
        _eventDispatcher->removeEventListener(_keyboardListener);
        safeRelease(_keyboardListener);
        return;
    }
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyPressed = [this](EventKeyboard::KeyCode key, Event* event) { onKeyPressed(key, event); };
    listener->onKeyReleased = [this](EventKeyboard::KeyCode key, Event* event) { onKeyReleased(key, event); };
    // The layer takes its own reference so that it can later name this same listener when the
    // keypad is switched off.
    assignRetained(_keyboardListener, listener);
    _eventDispatcher->addEventListenerWithSceneGraphPriority(_keyboardListener, this);
}

bool Layer::onTouchBegan(Touch*, Event*)
{
    return false;
}

void Layer::onTouchMoved(Touch*, Event*) {}

void Layer::onTouchEnded(Touch*, Event*) {}

void Layer::onTouchCancelled(Touch*, Event*) {}

void Layer::onTouchesBegan(const std::vector<Touch*>&, Event*) {}

void Layer::onTouchesMoved(const std::vector<Touch*>&, Event*) {}

void Layer::onTouchesEnded(const std::vector<Touch*>&, Event*) {}

void Layer::onTouchesCancelled(const std::vector<Touch*>&, Event*) {}

void Layer::onKeyPressed(EventKeyboard::KeyCode, Event*) {}

void Layer::onKeyReleased(EventKeyboard::KeyCode, Event*) {}

} // namespace engine
