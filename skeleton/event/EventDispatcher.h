#pragma once

#include "skeleton/event/EventSink.h"

#include <functional>
#include <string>
#include <vector>

namespace skeleton {

// A registry of listeners by event type. Dispatch is re-entrant: a listener may add or remove
// listeners (removed ones are skipped, added ones wait for the next event) or dispatch again.
// While disabled it drops every event. Enabled when created.
class EventDispatcher : public EventSink {
public:
    using Listener = std::function<void(const EventObject&)>;

    // Returns the listener's id (never 0).
    int addEventListener(const std::string& type, Listener listener);
    void removeEventListener(int id);
    void removeEventListeners(const std::string& type);
    void removeAllEventListeners();
    bool hasEventListener(const std::string& type) const;

    bool isEnabled() const { return _enabled; }
    void setEnabled(bool enabled) { _enabled = enabled; }

    // Calls every listener of the event's type, in the order they were added.
    void dispatchEvent(const EventObject& event);
    void onArmatureEvent(const EventObject& event) override { dispatchEvent(event); }

private:
    struct Entry {
        int id;
        std::string type;
        Listener listener;
        bool removed;
    };

    std::vector<Entry> _entries;
    int _nextId = 1;
    int _dispatchDepth = 0;
    bool _enabled = true;

    void purgeRemoved();
};

} // namespace skeleton
