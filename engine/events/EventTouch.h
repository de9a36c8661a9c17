#pragma once

#include "engine/events/Event.h"

#include <vector>

namespace engine {

class Touch;

// One phase of one or more touches.
class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    // The touches are retained for the life of the event.
    EventTouch(EventCode code, const std::vector<Touch*>& touches);
    ~EventTouch() override;

    EventCode getEventCode() const { return _eventCode; }
    // Not retained for the caller.
    const std::vector<Touch*>& getTouches() const { return _touches; }

private:
    EventCode _eventCode;
    std::vector<Touch*> _touches;
};

} // namespace engine
