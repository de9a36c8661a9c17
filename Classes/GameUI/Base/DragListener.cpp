/*
 * Tracks at most one entered rectangle during a drag, then reports the final position against each
 * rectangle. Keys must differ from kNone, which marks that nothing is entered.
 */
#include "GameUI/Base/DragListener.h"

#include "engine/scene/Node.h"

DragListener* DragListener::create()
{
    auto* listener = new DragListener();
    listener->autorelease();
    return listener;
}

void DragListener::itemMove(engine::Node* node)
{
    const engine::Vec2& position = node->getPosition();
    // Entering and leaving take separate calls: a move straight from one rectangle into another
    // reports the leave now and the enter on the next move.
    if (_current == kNone) {
        for (const auto& [key, rect] : _rects) {
            if (!rect.containsPoint(position)) continue;
            _current = key;
            if (_onEnter) _onEnter(key, node);
            return;
        }
        return;
    }
    auto found = _rects.find(_current);
    if (found != _rects.end() && found->second.containsPoint(position)) return;
    const int left = _current;
    // Cleared before the callback, so getCurrentKey already reads kNone there.
    _current = kNone;
    if (_onLeave) _onLeave(left, node);
}

void DragListener::itemMoveEnd(engine::Node* node)
{
    const engine::Vec2& position = node->getPosition();
    // Iterating over a copy lets the callbacks add or replace rectangles. With keys 1 to 3 and the
    // node inside 2, they hear miss, drop, miss.
    const std::map<int, engine::Rect> rects = _rects;
    for (const auto& [key, rect] : rects) {
        const Callback& callback = rect.containsPoint(position) ? _onDrop : _onMiss;
        if (callback) callback(key, node);
    }
    _current = kNone;
}
