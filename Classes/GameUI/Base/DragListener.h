#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"

#include <functional>
#include <map>

namespace engine {
class Node;
}

// Follows a dragged node over receiving rectangles (in the node's parent space): entering and
// leaving one while it moves, and dropping on or missing each when the drag ends.
class DragListener : public engine::Ref {
public:
    using Callback = std::function<void(int key, engine::Node* node)>;
    static constexpr int kNone = -1;

    // Autoreleased.
    static DragListener* create();

    // Replaces the rectangle of that key; rectangles are tried in key order.
    void addRecvDragRect(int key, const engine::Rect& rect) { _rects[key] = rect; }
    void setEnterCallback(Callback callback) { _onEnter = std::move(callback); }
    void setLeaveCallback(Callback callback) { _onLeave = std::move(callback); }
    void setDropCallback(Callback callback) { _onDrop = std::move(callback); }
    void setMissCallback(Callback callback) { _onMiss = std::move(callback); }

    void itemMove(engine::Node* node);
    void itemMoveEnd(engine::Node* node);
    // The key of the rectangle entered, or kNone.
    int getCurrentKey() const { return _current; }

protected:
    DragListener() = default;

private:
    std::map<int, engine::Rect> _rects;
    int _current = kNone;
    Callback _onEnter, _onLeave, _onDrop, _onMiss;
};
