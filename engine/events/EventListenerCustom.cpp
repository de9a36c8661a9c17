/*
 * Builds autoreleased listeners for one event name, with the callback attached before the listener
 * is handed out.
 */
#include "engine/events/EventListenerCustom.h"

namespace engine {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName, CustomCallback callback)
{
    auto* listener = new EventListenerCustom(eventName);
    listener->onCustomEvent = std::move(callback);
    listener->autorelease();
    return listener;
}

} // namespace engine
