/*
 * Delivers a named post to the handlers registered for that name before the posting call returns.
 * Observers are shared entries: removal sets an entry's removed flag and then erases it from the
 * list, while a post walks its own copy of the list and reads the flag before each call. The data
 * and int posts wrap their value in an EventCustom and go through postNotification. Nothing here
 * locks, so the calls belong on one thread.
 */
#include "engine/events/NotificationCenter.h"

#include "engine/base/EventTap.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/events/EventCustom.h"

#include <algorithm>

namespace engine {

NotificationCenter* NotificationCenter::getInstance()
{
    static NotificationCenter instance;
    return &instance;
}

bool NotificationCenter::addObserver(Ref* target, NotificationHandler handler, const std::string& name)
{
    if (!handler) {
        ENGINE_TRACE("addObserver for '%s' without a handler", name.c_str());
        return false;
    }
    if (hasObserver(target, name)) {
        ENGINE_TRACE("observer already registered for '%s'", name.c_str());
        return false;
    }
    auto observer = std::make_shared<Observer>();
    observer->target = target;
    observer->handler = std::move(handler);
    // The first observer of a name creates its list here; eraseRemoved drops the name again once
    // the list is empty.
    _observers[name].push_back(std::move(observer));
    return true;
}

bool NotificationCenter::removeObserver(Ref* target, const std::string& name)
{
    auto it = _observers.find(name);
    if (it == _observers.end()) return false;
    for (auto& observer : it->second) {
        if (!observer->removed && observer->target == target) {
            // The flag is set before erasing because a running post still holds this entry in its
            // snapshot and can learn of the removal only from the flag.
            observer->removed = true;
            // This changes the list being looped over and may erase the name itself, so the loop
            // must be left at once.
            eraseRemoved(it);
            return true;
        }
    }
    return false;
}

std::size_t NotificationCenter::removeAllObservers(Ref* target)
{
    std::size_t removed = 0;
    // This pass only sets flags. Erasing here could remove the map entry the loop stands on; the
    // second pass erases and goes on from the iterator that eraseRemoved returns.
    for (auto& [name, list] : _observers) {
        for (auto& observer : list) {
            if (!observer->removed && observer->target == target) {
                observer->removed = true;
                ++removed;
            }
        }
    }
    for (auto it = _observers.begin(); it != _observers.end();)
        it = eraseRemoved(it);
    return removed;
}

NotificationCenter::ObserverMap::iterator NotificationCenter::eraseRemoved(ObserverMap::iterator it)
{
    ObserverList& list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& o) { return o->removed; }), list.end());
    return list.empty() ? _observers.erase(it) : std::next(it);
}

void NotificationCenter::postNotification(const std::string& name, Ref* payload)
{
    // Reported before the lookup, since a name without observers returns early.
    reportPost(name, payload);
    auto it = _observers.find(name);
    if (it == _observers.end()) return;
    // The copy keeps each entry alive; the removed flag tells which ones left meanwhile.
    const ObserverList snapshot = it->second;
    if (payload) payload->retain();
    for (const auto& observer : snapshot) {
        if (observer->removed) continue;
        // The target is retained only around its own call. One destroyed by an earlier handler
        // must have removed its observer by then, or the flag test above would not skip it.
        Ref* target = observer->target;
        if (target) target->retain();
        // The snapshot keeps the entry, and so its handler, alive even if the handler removes it.
        observer->handler(payload);
        if (target) target->release();
    }
    if (payload) payload->release();
}

void NotificationCenter::postNotificationWithData(const std::string& name, void* userData)
{
    auto* event = new EventCustom(name);
    event->setUserData(userData);
    postNotification(name, event);
    event->release();
}

void NotificationCenter::postNotificationWithInt(const std::string& name, int value)
{
    auto* event = new EventCustom(name);
    event->setIntData(value);
    postNotification(name, event);
    event->release();
}

void NotificationCenter::reportPost(const std::string& name, Ref* payload)
{
    EventTap* tap = EventTap::getInstance();
    if (!tap->hasSink()) return;
    auto* event = dynamic_cast<EventCustom*>(payload);
    // hasIntData must be tested before the cast, because the user data of other posts may point to
    // something that is not an int.
    Value value = event && event->hasIntData() ? Value(*static_cast<int*>(event->getUserData())) : Value();
    tap->emit("notification", {{"name", Value(name)}, {"payload", std::move(value)}});
}

std::size_t NotificationCenter::getObserverCount(const std::string& name) const
{
    auto it = _observers.find(name);
    // Flagged entries are erased by the same call that flags them, so the size needs no filtering.
    return it == _observers.end() ? 0 : it->second.size();
}

std::vector<std::string> NotificationCenter::getObservedNames(const Ref* target) const
{
    std::vector<std::string> names;
    for (const auto& [name, list] : _observers) {
        if (hasObserver(target, name)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool NotificationCenter::hasObserver(const Ref* target, const std::string& name) const
{
    auto it = _observers.find(name);
    if (it == _observers.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [target](const auto& o) { return !o->removed && o->target == target; });
}

void NotificationCenter::resetForTest()
{
    // The flags matter when a handler calls this during a post: the snapshot outlives the clear,
    // and its remaining entries must be skipped.
    for (auto& [name, list] : _observers) {
        for (auto& observer : list)
            observer->removed = true;
    }
    _observers.clear();
}

} // namespace engine
