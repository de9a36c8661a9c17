/*
 * Turns finger, key and wheel calls into events for the dispatcher. A began creates a Touch and
 * stores it in _active under its finger id; moved, ended and cancelled all go through update,
 * which changes that same Touch, so its start and previous locations carry over between phases.
 * The single-finger calls wrap the list versions. With a null dispatcher the touch state still
 * advances, but no event is sent.
 */
#include "engine/events/InputInjector.h"

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventMouse.h"
#include "engine/events/EventTouch.h"
#include "engine/events/Touch.h"

#include <set>

namespace engine {

namespace {

void dispatchTouches(EventDispatcher* dispatcher, EventTouch::EventCode code, const std::vector<Touch*>& touches)
{
    // The event is released right after dispatch, so a listener that wants to keep it or its
    // touches must retain them.
    auto* event = new EventTouch(code, touches);
    dispatcher->dispatchEvent(event);
    event->release();
}

} // namespace

InputInjector::InputInjector(EventDispatcher* dispatcher) : _dispatcher(dispatcher) {}

InputInjector::~InputInjector()
{
    resetForTest();
}

void InputInjector::resetForTest()
{
    std::map<int, Touch*> active;
    active.swap(_active);
    for (auto& [id, touch] : active)
        touch->release();
}

bool InputInjector::touchBegan(int id, const Vec2& location)
{
    return touchesBegan({{id, location}});
}

bool InputInjector::touchMoved(int id, const Vec2& location)
{
    return touchesMoved({{id, location}});
}

bool InputInjector::touchEnded(int id, const Vec2& location)
{
    return touchesEnded({{id, location}});
}

bool InputInjector::touchCancelled(int id)
{
    auto it = _active.find(id);
    if (it == _active.end()) {
        ENGINE_TRACE("touch %d is not down; cancel ignored", id);
        return false;
    }
    // A cancel brings no position of its own, so the last known one is repeated, which makes the
    // touch's delta zero.
    return update({{id, it->second->getLocation()}}, Phase::CANCELLED);
}

bool InputInjector::touchesBegan(const std::vector<TouchPoint>& points)
{
    // Catches an id given twice in one call, which _active cannot show yet. The whole list is
    // checked before the first Touch is created, so a refused call leaves no finger half
    // registered.
    std::set<int> ids;
    for (const TouchPoint& point : points) {
        if (_active.count(point.id) || !ids.insert(point.id).second) {
            ENGINE_TRACE("touch %d is already down; began ignored", point.id);
            return false;
        }
    }
    if (points.empty()) return false;
    std::vector<Touch*> touches;
    for (const TouchPoint& point : points) {
        auto* touch = new Touch();
        touch->setTouchInfo(point.id, point.location);
        // The map takes over the reference from new; update gives it back when the finger goes up,
        // or resetForTest does.
        _active[point.id] = touch;
        touches.push_back(touch);
    }
    if (_dispatcher) dispatchTouches(_dispatcher, EventTouch::EventCode::BEGAN, touches);
    return true;
}

bool InputInjector::touchesMoved(const std::vector<TouchPoint>& points)
{
    return update(points, Phase::MOVED);
}

bool InputInjector::touchesEnded(const std::vector<TouchPoint>& points)
{
    return update(points, Phase::ENDED);
}

// An empty list also yields false, so update never sends an event without touches.
bool InputInjector::allDown(const std::vector<TouchPoint>& points) const
{
    for (const TouchPoint& point : points) {
        if (!_active.count(point.id)) {
            ENGINE_TRACE("touch %d is not down; phase ignored", point.id);
            return false;
        }
    }
    return !points.empty();
}

bool InputInjector::update(const std::vector<TouchPoint>& points, Phase phase)
{
    if (!allDown(points)) return false;
    std::vector<Touch*> touches;
    for (const TouchPoint& point : points) {
        Touch* touch = _active[point.id];
        touch->setTouchInfo(point.id, point.location);
        touches.push_back(touch);
        // The finger is up before listeners run, so a listener may start a new touch with its id.
        if (phase != Phase::MOVED) _active.erase(point.id);
    }
    const EventTouch::EventCode code = phase == Phase::MOVED   ? EventTouch::EventCode::MOVED
                                       : phase == Phase::ENDED ? EventTouch::EventCode::ENDED
                                                               : EventTouch::EventCode::CANCELLED;
    if (_dispatcher) dispatchTouches(_dispatcher, code, touches);
    // Erasing the map entries released nothing. The references they held are given back here, once
    // the listeners have run.
    if (phase != Phase::MOVED) {
        for (Touch* touch : touches)
            touch->release();
    }
    return true;
}

bool InputInjector::tap(const Vec2& location, int id)
{
    // If the id is already down, the began is refused and no ended follows, so the finger that is
    // down stays down.
    if (!touchBegan(id, location)) return false;
    return touchEnded(id, location);
}

void InputInjector::cancelAllTouches()
{
    // The points are collected first because update erases from _active as it goes.
    std::vector<TouchPoint> points;
    for (const auto& [id, touch] : _active)
        points.push_back({id, touch->getLocation()});
    if (!points.empty()) update(points, Phase::CANCELLED);
}

void InputInjector::keyPressed(EventKeyboard::KeyCode key)
{
    if (!_dispatcher) return;
    auto* event = new EventKeyboard(key, true);
    _dispatcher->dispatchEvent(event);
    event->release();
}

void InputInjector::keyReleased(EventKeyboard::KeyCode key)
{
    if (!_dispatcher) return;
    auto* event = new EventKeyboard(key, false);
    _dispatcher->dispatchEvent(event);
    event->release();
}

void InputInjector::mouseScroll(float scrollX, float scrollY, const Vec2& location)
{
    if (!_dispatcher) return;
    auto* event = new EventMouse(EventMouse::MouseEventType::SCROLL);
    event->setScrollData(scrollX, scrollY);
    event->setLocation(location);
    _dispatcher->dispatchEvent(event);
    event->release();
}

void InputInjector::keyClick(EventKeyboard::KeyCode key)
{
    keyPressed(key);
    keyReleased(key);
}

} // namespace engine
