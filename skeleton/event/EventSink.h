#pragma once

namespace skeleton {

class EventObject;

// Where an armature sends the events it raises: its display (or, in tests, a bare dispatcher).
class EventSink {
public:
    virtual ~EventSink() = default;
    virtual void onArmatureEvent(const EventObject& event) = 0;
};

} // namespace skeleton
