#pragma once

#include <vector>

namespace engine {
class Event;
class EventMouse;
class Touch;
}

// Receives what the camera layer hears, in slot order: touches began, moved and ended (with the
// layer's moved flag: 1 once a one-finger drag has started or a pinch ended) and the mouse wheel.
// The touches and the event are the dispatcher's, valid for the call.
class TouchesListener {
public:
    virtual ~TouchesListener() = default;
    virtual void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) = 0;
    virtual void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event, int moved) = 0;
    virtual void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event, int moved) = 0;
    virtual void onMouseScroll(engine::EventMouse* event) = 0;
};
