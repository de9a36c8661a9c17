/*
 * Keeps listeners in one list in the order they were added and calls those whose type matches an
 * event. Removal only marks an entry, and `purgeRemoved` erases marked entries once no dispatch is
 * running, so indices stay valid while listeners change the list.
 */
#include "skeleton/event/EventDispatcher.h"

#include "skeleton/event/EventObject.h"

#include <algorithm>

namespace skeleton {

int EventDispatcher::addEventListener(const std::string& type, Listener listener)
{
    const int id = _nextId++;
    _entries.push_back({id, type, std::move(listener), false});
    return id;
}

void EventDispatcher::removeEventListener(int id)
{
    for (Entry& entry : _entries) {
        if (entry.id == id) entry.removed = true;
    }
    purgeRemoved();
}

void EventDispatcher::removeEventListeners(const std::string& type)
{
    for (Entry& entry : _entries) {
        if (entry.type == type) entry.removed = true;
    }
    purgeRemoved();
}

void EventDispatcher::removeAllEventListeners()
{
    for (Entry& entry : _entries) entry.removed = true;
    purgeRemoved();
}

bool EventDispatcher::hasEventListener(const std::string& type) const
{
    return std::any_of(_entries.begin(), _entries.end(),
                       [&type](const Entry& entry) { return !entry.removed && entry.type == type; });
}

void EventDispatcher::dispatchEvent(const EventObject& event)
{
    // Tested once per event: a listener that disables the dispatcher does not stop the calls still
    // due in this round.
    if (!_enabled) return;
    ++_dispatchDepth;
    // Listeners added meanwhile sit past `count`; the vector may grow, so index, never iterate.
    const size_t count = _entries.size();
    for (size_t i = 0; i < count && i < _entries.size(); ++i) {
        if (_entries[i].removed || _entries[i].type != event.getType()) continue;
        // Called through a copy, because a listener that adds another may make the vector
        // reallocate and move the stored one.
        const Listener listener = _entries[i].listener;
        listener(event);
    }
    --_dispatchDepth;
    purgeRemoved();
}

void EventDispatcher::purgeRemoved()
{
    // In nested dispatches the inner one ends at depth 1 and erases nothing; the outermost reaches
    // 0 and cleans up.
    if (_dispatchDepth > 0) return;
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const Entry& entry) { return entry.removed; }),
                   _entries.end());
}

} // namespace skeleton
