#pragma once

#include "engine/events/EventListener.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Event;
class EventCustom;
class EventKeyboard;
class EventMouse;
class EventListenerCustom;
class EventTouch;
class Node;
class Touch;

// Delivers touch, keyboard, mouse and custom events to the registered listeners.
//
// Order: fixed-priority listeners below 0 (lowest first), then the scene-graph listeners with the node
// drawn on top first (higher global z first; within one global z the reverse of the drawing order:
// children with a negative local z are drawn before their parent, the others after it, each level by
// local z and then arrival; listeners of one node in registration order), then fixed-priority
// listeners above 0. A scene-graph listener whose node is not running is skipped (paused), as is a
// disabled or explicitly paused one. Visibility is not looked at: widgets check it themselves.
//
// Re-entrancy: a dispatch works on a retained snapshot of the listeners; a listener removed meanwhile
// is skipped, one added meanwhile first gets the next event. During its callback a listener and its
// node are retained, so a callback may remove its own node. The dispatcher retains every registered
// listener; a node's listeners must be removed before the node dies (Node's destructor does so).
class EventDispatcher {
public:
    EventDispatcher() = default;
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Registers the listener (retained) at the node's scene-graph priority (node not retained). A null
    // argument or a listener that is already registered is refused with a log line.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Registers the listener (retained) at a fixed priority; 0 is reserved for scene-graph listeners.
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    // A custom listener at fixed priority 1; held by the dispatcher, not retained for the caller.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                std::function<void(EventCustom*)> callback);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForType(EventListener::Type type);
    // Every listener registered with the target's scene-graph priority; with recursive also those of
    // its descendants. The non-recursive form never touches the node, so a destructor may call it.
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();

    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);

    // A disabled dispatcher delivers nothing.
    void setEnabled(bool enabled)
    {
        _isEnabled = enabled;
        if (enabled && _onListenersGrow) _onListenersGrow();
    }
    bool isEnabled() const { return _isEnabled; }

    // The event is retained for the length of the dispatch.
    void dispatchEvent(Event* event);
    // userData is not owned; it must stay valid for the dispatch.
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    std::size_t getListenerCount() const { return _listeners.size(); }
    // Whether a custom listener of that name is registered (paused or disabled ones too).
    bool hasCustomListener(const char* eventName) const;
    // Called after a listener is registered or the dispatcher is enabled: for an owner that skips
    // work whose events nobody would hear. One observer; an empty function removes it.
    void setListenersGrowObserver(std::function<void()> observer) { _onListenersGrow = std::move(observer); }
    // The listeners of the node's scene-graph priority, in registration order; not retained.
    std::vector<EventListener*> getListenersForTarget(const Node* target) const;
    // The order in which a dispatch of that type would ask the registered listeners now, paused ones
    // included; not retained.
    std::vector<EventListener*> getDispatchOrder(EventListener::Type type) const;

private:
    // Retains the listeners of one dispatch and releases them when it ends.
    class Snapshot;

    void registerListener(EventListener* listener, Node* node, int fixedPriority);
    void unregister(EventListener* listener);
    void collectNodeListeners(Node* target, bool recursive, std::vector<EventListener*>& out) const;
    std::vector<EventListener*> ordered(EventListener::Type type, const std::string* customName) const;
    void sortSceneGraphListeners(std::vector<EventListener*>& listeners) const;
    // Calls work with the listener and its node retained and the node as the event's current target.
    void callListener(EventListener* listener, Event* event, const std::function<void()>& work) const;

    void dispatchTouchEvent(EventTouch* event);
    // Takes the touches that a swallowing listener claimed out of remaining; false when the event was stopped.
    bool dispatchOneByOne(EventTouch* event, std::vector<Touch*>& remaining);
    void dispatchAllAtOnce(EventTouch* event, const std::vector<Touch*>& touches);
    void dispatchKeyboardEvent(EventKeyboard* event);
    void dispatchMouseEvent(EventMouse* event);
    void dispatchCustom(EventCustom* event);

    std::vector<EventListener*> _listeners; // registration order
    uint64_t _nextArrival = 0;
    bool _isEnabled = true;
    std::function<void()> _onListenersGrow;
};

} // namespace engine
