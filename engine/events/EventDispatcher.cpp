/*
 * Keeps one flat list of registered listeners and routes each event to those of the matching type.
 * dispatchEvent picks a dispatch method by event type; that method gets the calling order from
 * ordered, holds it in a Snapshot, skips inactive listeners and runs callbacks through
 * callListener. Touches take two passes: one-by-one listeners may claim and swallow touches, then
 * all-at-once listeners get what is left. Adding ends in registerListener and removing in
 * unregister, so list membership, _isRegistered and the dispatcher's reference change together.
 */
#include "engine/events/EventDispatcher.h"

#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerMouse.h"
#include "engine/events/EventMouse.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchAllAtOnce.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/EventTouch.h"
#include "engine/events/SceneGraphOrder.h"
#include "engine/events/Touch.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

// Keeps the listeners of a running dispatch alive while callbacks change _listeners. A listener
// removed meanwhile is still valid memory here, so the loop can ask isActive(), which then returns
// false.
class EventDispatcher::Snapshot {
public:
    explicit Snapshot(std::vector<EventListener*> listeners) : _listeners(std::move(listeners))
    {
        for (EventListener* listener : _listeners)
            listener->retain();
    }
    ~Snapshot()
    {
        for (EventListener* listener : _listeners)
            listener->release();
    }
    // A copy would release the same listeners a second time in its destructor.
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;
    const std::vector<EventListener*>& listeners() const { return _listeners; }

private:
    std::vector<EventListener*> _listeners;
};

EventDispatcher::~EventDispatcher()
{
    // Gives back the reference held on each listener and clears _isRegistered, so a listener that
    // outlives the dispatcher can be registered again.
    removeAllEventListeners();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node)
{
    if (!node) {
        ENGINE_TRACE("scene-graph listener without a node refused");
        return;
    }
    registerListener(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority)
{
    // ordered() splits fixed listeners into below zero and the rest, so a 0 would end up among the
    // positive ones.
    if (fixedPriority == 0) {
        ENGINE_TRACE("fixed priority 0 is reserved for scene-graph listeners; refused");
        return;
    }
    registerListener(listener, nullptr, fixedPriority);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             std::function<void(EventCustom*)> callback)
{
    EventListenerCustom* listener = EventListenerCustom::create(eventName, std::move(callback));
    // Priority 1 puts it after the scene-graph listeners. The reference taken at registration
    // keeps the returned pointer valid; a caller that uses it after removal must hold its own.
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::registerListener(EventListener* listener, Node* node, int fixedPriority)
{
    if (!listener) {
        ENGINE_TRACE("null listener refused");
        return;
    }
    // A second entry would get every matching event twice, and would overwrite the node and
    // priority of the first.
    if (listener->_isRegistered) {
        ENGINE_TRACE("listener already registered; refused");
        return;
    }
    listener->retain();
    listener->_isRegistered = true;
    // A pause does not survive removal and registration, whereas _isEnabled is left as the caller
    // set it.
    listener->_isPaused = false;
    listener->_node = node;
    listener->_fixedPriority = fixedPriority;
    listener->_arrival = _nextArrival++;
    _listeners.push_back(listener);
    // Runs last, so the observer already finds the new listener in the list.
    if (_onListenersGrow) _onListenersGrow();
}

bool EventDispatcher::hasCustomListener(const char* eventName) const
{
    for (const EventListener* listener : _listeners) {
        if (listener->_type != EventListener::Type::CUSTOM) continue;
        if (static_cast<const EventListenerCustom*>(listener)->getEventName() == eventName) return true;
    }
    return false;
}

void EventDispatcher::unregister(EventListener* listener)
{
    auto it = std::find(_listeners.begin(), _listeners.end(), listener);
    // An unregistered listener is left alone, which makes repeated removal harmless and keeps the
    // release below paired with one retain.
    if (it == _listeners.end()) return;
    _listeners.erase(it);
    // A dispatch that still holds this listener in its Snapshot sees the cleared flag and skips
    // it.
    listener->_isRegistered = false;
    listener->_node = nullptr;
    // Claims must not outlive the registration, or a listener registered again would still own
    // touches from before.
    if (listener->_type == EventListener::Type::TOUCH_ONE_BY_ONE) {
        static_cast<EventListenerTouchOneByOne*>(listener)->unclaimAll();
    }
    // Comes last because it may drop the final reference and destroy the listener.
    listener->release();
}

void EventDispatcher::removeEventListener(EventListener* listener)
{
    if (listener) unregister(listener);
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type)
{
    // Collected first, because unregister erases from _listeners and would invalidate the
    // iterators of a loop over it.
    std::vector<EventListener*> matching;
    for (EventListener* listener : _listeners) {
        if (listener->_type == type) matching.push_back(listener);
    }
    for (EventListener* listener : matching)
        unregister(listener);
}

// Appends the target's own listeners in registration order, then those of each child's subtree.
// Each visited node costs one scan of the whole list.
void EventDispatcher::collectNodeListeners(Node* target, bool recursive, std::vector<EventListener*>& out) const
{
    for (EventListener* listener : _listeners) {
        if (listener->_node == target) out.push_back(listener);
    }
    if (!recursive) return;
    for (Node* child : target->getChildren())
        collectNodeListeners(child, true, out);
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive)
{
    // Fixed-priority listeners have a null _node, so a null target would match all of them.
    if (!target) return;
    std::vector<EventListener*> matching;
    collectNodeListeners(target, recursive, matching);
    for (EventListener* listener : matching)
        unregister(listener);
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName)
{
    std::vector<EventListener*> matching;
    for (EventListener* listener : _listeners) {
        if (listener->_type == EventListener::Type::CUSTOM &&
            static_cast<EventListenerCustom*>(listener)->getEventName() == eventName) {
            matching.push_back(listener);
        }
    }
    for (EventListener* listener : matching)
        unregister(listener);
}

void EventDispatcher::removeAllEventListeners()
{
    // Iterates over a copy, since each unregister call shrinks _listeners.
    std::vector<EventListener*> all = _listeners;
    for (EventListener* listener : all)
        unregister(listener);
}

void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive)
{
    if (!target) return;
    std::vector<EventListener*> matching;
    collectNodeListeners(target, recursive, matching);
    // Marks only listeners registered at this moment; one added to the node later starts unpaused.
    for (EventListener* listener : matching)
        listener->_isPaused = true;
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive)
{
    if (!target) return;
    std::vector<EventListener*> matching;
    collectNodeListeners(target, recursive, matching);
    for (EventListener* listener : matching)
        listener->_isPaused = false;
}

std::vector<EventListener*> EventDispatcher::getListenersForTarget(const Node* target) const
{
    std::vector<EventListener*> out;
    for (EventListener* listener : _listeners) {
        if (listener->_node == target) out.push_back(listener);
    }
    return out;
}

std::vector<EventListener*> EventDispatcher::getDispatchOrder(EventListener::Type type) const
{
    return ordered(type, nullptr);
}

// Builds the calling order from three groups. Fixed priorities 5, -1, -3 and 1 plus one listener
// on a node give -3, -1, the node's listener, 1, 5. Inactive listeners are included, as the
// dispatch loops test isActive() just before each call.
std::vector<EventListener*> EventDispatcher::ordered(EventListener::Type type, const std::string* customName) const
{
    std::vector<EventListener*> below;
    std::vector<EventListener*> sceneGraph;
    std::vector<EventListener*> above;
    for (EventListener* listener : _listeners) {
        if (listener->_type != type) continue;
        // A non-null customName is passed only with type CUSTOM, which is what makes this cast
        // valid.
        if (customName && static_cast<EventListenerCustom*>(listener)->getEventName() != *customName) continue;
        if (listener->_node) {
            sceneGraph.push_back(listener);
        } else {
            (listener->_fixedPriority < 0 ? below : above).push_back(listener);
        }
    }
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        return a->_fixedPriority < b->_fixedPriority;
    };
    // The stable sort keeps registration order between listeners of equal priority.
    std::stable_sort(below.begin(), below.end(), byPriority);
    std::stable_sort(above.begin(), above.end(), byPriority);
    sortSceneGraphListeners(sceneGraph);
    below.insert(below.end(), sceneGraph.begin(), sceneGraph.end());
    below.insert(below.end(), above.begin(), above.end());
    return below;
}

void EventDispatcher::sortSceneGraphListeners(std::vector<EventListener*>& listeners) const
{
    if (listeners.size() < 2) return;
    std::vector<const Node*> nodes;
    nodes.reserve(listeners.size());
    for (const EventListener* listener : listeners)
        nodes.push_back(listener->_node);
    // Built once from all the nodes involved and then queried by each comparison. Listeners on the
    // same node compare as equal, so the stable sort leaves them in registration order.
    const SceneGraphOrder order(nodes);
    std::stable_sort(listeners.begin(), listeners.end(), [&order](const EventListener* a, const EventListener* b) {
        return order.isAbove(a->_node, b->_node);
    });
}

void EventDispatcher::callListener(EventListener* listener, Event* event, const std::function<void()>& work) const
{
    // Held in a local because the callback may unregister the listener, which nulls _node; the
    // release below must still reach the node that was retained.
    Node* node = listener->_node;
    listener->retain();
    if (node) node->retain();
    event->setCurrentTarget(node);
    work();
    event->setCurrentTarget(nullptr);
    if (node) node->release();
    listener->release();
}

void EventDispatcher::dispatchEvent(Event* event)
{
    // _isEnabled is tested only here, so disabling the dispatcher from a callback does not cut
    // short the dispatch already running.
    if (!event || !_isEnabled) return;
    event->retain();
    // The casts rely on each event class passing its own Type to the Event constructor.
    switch (event->getType()) {
    case Event::Type::TOUCH:
        dispatchTouchEvent(static_cast<EventTouch*>(event));
        break;
    case Event::Type::KEYBOARD:
        dispatchKeyboardEvent(static_cast<EventKeyboard*>(event));
        break;
    case Event::Type::MOUSE:
        dispatchMouseEvent(static_cast<EventMouse*>(event));
        break;
    case Event::Type::CUSTOM:
        dispatchCustom(static_cast<EventCustom*>(event));
        break;
    }
    event->release();
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData)
{
    auto* event = new EventCustom(eventName);
    event->setUserData(userData);
    dispatchEvent(event);
    // Drops the reference from creation. It is also what frees the event when a disabled
    // dispatcher returned early.
    event->release();
}

void EventDispatcher::dispatchTouchEvent(EventTouch* event)
{
    // A copy, so that swallowed touches can be taken out while the event keeps its full list and
    // dispatchOneByOne iterates over that.
    std::vector<Touch*> remaining = event->getTouches();
    if (!dispatchOneByOne(event, remaining)) return;
    // When every touch was swallowed, the all-at-once listeners are not called with an empty list.
    if (!remaining.empty()) dispatchAllAtOnce(event, remaining);
}

// Offers each touch separately to the listeners in order. With touches A and B, a swallowing
// listener that claims A hides it from later listeners and leaves only B in remaining.
bool EventDispatcher::dispatchOneByOne(EventTouch* event, std::vector<Touch*>& remaining)
{
    const Snapshot snapshot(ordered(EventListener::Type::TOUCH_ONE_BY_ONE, nullptr));
    if (snapshot.listeners().empty()) return true;
    const EventTouch::EventCode code = event->getEventCode();
    const bool phaseEnds = code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED;
    for (Touch* touch : event->getTouches()) {
        for (EventListener* base : snapshot.listeners()) {
            auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
            if (!listener->isActive()) {
                // A listener paused while it held the touch never gets its end; let the claim go.
                if (phaseEnds) listener->unclaim(touch);
                continue;
            }
            // Set inside the callback wrapper and read after it to decide on swallowing.
            bool claimed = false;
            callListener(listener, event, [&]() {
                if (code == EventTouch::EventCode::BEGAN) {
                    claimed = listener->onTouchBegan && listener->onTouchBegan(touch, event);
                    // If onTouchBegan removed its own listener, unregister has already cleared the
                    // claims, and a new one would stay behind.
                    if (claimed && listener->_isRegistered) listener->claim(touch);
                    return;
                }
                // Later phases go only to listeners that accepted the touch at BEGAN. The others
                // are passed over and the next listener is asked.
                claimed = listener->hasClaimed(touch);
                if (!claimed) return;
                // The claim ends before the callback runs, and also when no callback is set for
                // this phase.
                if (phaseEnds) listener->unclaim(touch);
                const auto& callback = code == EventTouch::EventCode::MOVED   ? listener->onTouchMoved
                                       : code == EventTouch::EventCode::ENDED ? listener->onTouchEnded
                                                                              : listener->onTouchCancelled;
                if (callback) callback(touch, event);
            });
            // A stop ends the whole event: the remaining touches are not offered, and
            // dispatchTouchEvent skips the second pass.
            if (event->isStopped()) return false;
            // Holds in every phase, since claimed is also true for a move or end of an owned
            // touch; a swallowed touch thus stays hidden until it ends.
            if (claimed && listener->_swallowTouches) {
                remaining.erase(std::remove(remaining.begin(), remaining.end(), touch), remaining.end());
                // Leaves only the listener loop; the next touch starts again with the first
                // listener.
                break;
            }
        }
    }
    return true;
}

// Calls each listener once with all remaining touches together. There are no claims here, so a
// listener may get an end for a touch whose beginning it never received.
void EventDispatcher::dispatchAllAtOnce(EventTouch* event, const std::vector<Touch*>& touches)
{
    // Taken after the one-by-one pass, so it reflects what the callbacks of that pass added or
    // removed.
    const Snapshot snapshot(ordered(EventListener::Type::TOUCH_ALL_AT_ONCE, nullptr));
    for (EventListener* base : snapshot.listeners()) {
        auto* listener = static_cast<EventListenerTouchAllAtOnce*>(base);
        // Tested right before each call, because an earlier callback may have removed, paused or
        // disabled this listener or stopped its node.
        if (!listener->isActive()) continue;
        callListener(listener, event, [&]() {
            switch (event->getEventCode()) {
            case EventTouch::EventCode::BEGAN:
                if (listener->onTouchesBegan) listener->onTouchesBegan(touches, event);
                break;
            case EventTouch::EventCode::MOVED:
                if (listener->onTouchesMoved) listener->onTouchesMoved(touches, event);
                break;
            case EventTouch::EventCode::ENDED:
                if (listener->onTouchesEnded) listener->onTouchesEnded(touches, event);
                break;
            case EventTouch::EventCode::CANCELLED:
                if (listener->onTouchesCancelled) listener->onTouchesCancelled(touches, event);
                break;
            }
        });
        if (event->isStopped()) return;
    }
}

void EventDispatcher::dispatchKeyboardEvent(EventKeyboard* event)
{
    const Snapshot snapshot(ordered(EventListener::Type::KEYBOARD, nullptr));
    for (EventListener* base : snapshot.listeners()) {
        auto* listener = static_cast<EventListenerKeyboard*>(base);
        if (!listener->isActive()) continue;
        callListener(listener, event, [&]() {
            // Refers to the function stored in the listener, which callListener keeps alive during
            // the call.
            const auto& callback = event->isPressed() ? listener->onKeyPressed : listener->onKeyReleased;
            if (callback) callback(event->getKeyCode(), event);
        });
        if (event->isStopped()) return;
    }
}

void EventDispatcher::dispatchMouseEvent(EventMouse* event)
{
    const Snapshot snapshot(ordered(EventListener::Type::MOUSE, nullptr));
    for (EventListener* base : snapshot.listeners()) {
        auto* listener = static_cast<EventListenerMouse*>(base);
        if (!listener->isActive()) continue;
        callListener(listener, event, [&]() {
            // Only scrolling reaches a callback; for other mouse event types the loop passes
            // through without calling anything.
            if (event->getMouseEventType() == EventMouse::MouseEventType::SCROLL && listener->onMouseScroll) {
                listener->onMouseScroll(event);
            }
        });
        if (event->isStopped()) return;
    }
}

void EventDispatcher::dispatchCustom(EventCustom* event)
{
    // Only listeners whose name equals the event's name enter the snapshot. A callback may
    // dispatch another custom event, which works on a snapshot of its own.
    const Snapshot snapshot(ordered(EventListener::Type::CUSTOM, &event->getEventName()));
    for (EventListener* base : snapshot.listeners()) {
        auto* listener = static_cast<EventListenerCustom*>(base);
        if (!listener->isActive()) continue;
        callListener(listener, event, [&]() {
            if (listener->onCustomEvent) listener->onCustomEvent(event);
        });
        if (event->isStopped()) return;
    }
}

} // namespace engine
