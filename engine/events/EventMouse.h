#pragma once

#include "engine/base/Vec2.h"
#include "engine/events/Event.h"

namespace engine {

// A mouse event. The headless engine knows the wheel alone: a scroll by (x, y) notches, y positive
// for the wheel turned towards the user, at the pointer's location (design units, y up).
class EventMouse : public Event {
public:
    enum class MouseEventType { SCROLL };

    explicit EventMouse(MouseEventType type) : Event(Type::MOUSE), _mouseEventType(type) {}

    MouseEventType getMouseEventType() const { return _mouseEventType; }
    void setScrollData(float scrollX, float scrollY)
    {
        _scrollX = scrollX;
        _scrollY = scrollY;
    }
    float getScrollX() const { return _scrollX; }
    float getScrollY() const { return _scrollY; }
    void setLocation(const Vec2& location) { _location = location; }
    const Vec2& getLocation() const { return _location; }

private:
    MouseEventType _mouseEventType;
    float _scrollX = 0.0f;
    float _scrollY = 0.0f;
    Vec2 _location;
};

} // namespace engine
