/*
 * Makes autoreleased mouse listeners whose callback starts empty for the caller to set.
 */
#include "engine/events/EventListenerMouse.h"

namespace engine {

EventListenerMouse* EventListenerMouse::create()
{
    auto* listener = new EventListenerMouse();
    listener->autorelease();
    return listener;
}

} // namespace engine
