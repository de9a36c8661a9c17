#pragma once

#include "engine/events/EventListener.h"
#include "engine/events/EventMouse.h"

#include <functional>

namespace engine {

// Gets mouse events (the wheel); a callback that calls event->stopPropagation() keeps the event
// from every listener after it.
class EventListenerMouse : public EventListener {
public:
    using MouseCallback = std::function<void(EventMouse*)>;

    // Autoreleased.
    static EventListenerMouse* create();

    MouseCallback onMouseScroll;

private:
    EventListenerMouse() : EventListener(Type::MOUSE) {}
};

} // namespace engine
