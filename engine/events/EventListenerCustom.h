/*
 * Pairs an event name, fixed at construction, with a callback that can be replaced at any time.
 */
#pragma once

#include "engine/events/EventListener.h"

#include <functional>
#include <string>

namespace engine {

class EventCustom;

// Gets the custom events of one name.
class EventListenerCustom : public EventListener {
public:
    using CustomCallback = std::function<void(EventCustom*)>;

    // Autoreleased.
    static EventListenerCustom* create(const std::string& eventName, CustomCallback callback);

    const std::string& getEventName() const { return _eventName; }
    CustomCallback onCustomEvent;

private:
    explicit EventListenerCustom(const std::string& eventName) : EventListener(Type::CUSTOM), _eventName(eventName) {}

    // The listener's own copy, so the string given to create need not outlive it.
    std::string _eventName;
};

} // namespace engine
