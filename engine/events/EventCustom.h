#pragma once

#include "engine/events/Event.h"

#include <string>

namespace engine {

// A named event with an opaque pointer of user data. Also the payload object of the notification
// centre's posts that carry data.
class EventCustom : public Event {
public:
    explicit EventCustom(const std::string& eventName) : Event(Type::CUSTOM), _eventName(eventName) {}

    const std::string& getEventName() const { return _eventName; }
    // Not owned; the poster keeps it valid for the length of the dispatch.
    void setUserData(void* data) { _userData = data; }
    void* getUserData() const { return _userData; }
    // Makes the user data point to an int the event holds itself (the notification centre's int
    // posts); hasIntData() tells such an event apart.
    void setIntData(int value)
    {
        _int = value;
        _hasInt = true;
        _userData = &_int;
    }
    bool hasIntData() const { return _hasInt && _userData == &_int; }

private:
    std::string _eventName;
    void* _userData = nullptr;
    int _int = 0;
    bool _hasInt = false;
};

} // namespace engine
