#pragma once

#include "engine/events/EventKeyboard.h"
#include "engine/scene/Node.h"

#include <vector>

namespace engine {

class Event;
class EventListener;
class EventListenerKeyboard;
class Touch;

// A full-window node that screens derive from (content size = win size, ignore-anchor on).
//
// Touch and keypad switches: with touch on, the layer's own listener (at its scene-graph priority)
// calls the layer's touch callbacks; with touch off the layer gets no touches. One-by-one mode (the
// default) calls onTouchBegan/Moved/Ended/Cancelled, where onTouchBegan claims the touch by returning
// true (the default claims nothing) and a claimed touch is swallowed unless setSwallowsTouches(false);
// all-at-once mode calls onTouches*. With the keypad on, onKeyPressed/onKeyReleased get the keys.
class Layer : public Node {
public:
    enum class TouchMode { ALL_AT_ONCE, ONE_BY_ONE };

    // Autoreleased.
    static Layer* create();
    ~Layer() override;
    bool init() override;

    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchListener != nullptr; }
    // Takes effect at once when touch is on.
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return _touchMode; }
    void setSwallowsTouches(bool swallow);
    bool isSwallowsTouches() const { return _swallowsTouches; }
    virtual void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return _keyboardListener != nullptr; }

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    virtual void onTouchesBegan(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesMoved(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesEnded(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches, Event* event);
    virtual void onKeyPressed(EventKeyboard::KeyCode keyCode, Event* event);
    virtual void onKeyReleased(EventKeyboard::KeyCode keyCode, Event* event);

protected:
    Layer();

private:
    void installTouchListener();
    void removeTouchListener();

    TouchMode _touchMode = TouchMode::ONE_BY_ONE;
    bool _swallowsTouches = true;
    EventListener* _touchListener = nullptr;            // retained while touch is on
    EventListenerKeyboard* _keyboardListener = nullptr; // retained while the keypad is on
};

} // namespace engine
