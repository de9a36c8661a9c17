#pragma once

#include "engine/base/Value.h"
#include "engine/base/Vec2.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Named fields of a recorded event, in the order they were given.
using EventFields = std::vector<std::pair<std::string, Value>>;

// Structured events that a host may record: the game reports what matters (screens shown,
// host calls, settings written, shots, level ends) and the desktop host prints it. With no sink
// installed an event costs one check.
class EventTap {
public:
    using Sink = std::function<void(const std::string& event, const EventFields& fields)>;

    static EventTap* getInstance();
    // A point field: the list [x, y].
    static Value pointValue(const Vec2& point) { return Value(ValueVector{Value(point.x), Value(point.y)}); }

    void setSink(Sink sink) { _sink = std::move(sink); }
    bool hasSink() const { return static_cast<bool>(_sink); }
    void emit(const std::string& event, const EventFields& fields = {}) const
    {
        if (_sink) _sink(event, fields);
    }

private:
    EventTap() = default;
    Sink _sink;
};

} // namespace engine
