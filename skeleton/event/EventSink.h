#pragma once

namespace skeleton {

class EventObject;

// Where an armature sends the events it raises: its display (or, in tests, a bare dispatcher).
class EventSink {
public:
    virtual ~EventSink() = default;
    virtual void onArmatureEvent(const EventObject& event) = 0;
    // Whether an event of that type would reach anyone. An armature whose coming events nobody
    // hears may let its clock stand in for its advances; a sink that starts listening must wake
    // the armature (Armature::wake) first. By default every event is heard.
    virtual bool isListening(const char* type) const { return true; }
};

} // namespace skeleton
