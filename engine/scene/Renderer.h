#pragma once

#include "engine/base/Rect.h"

#include <functional>
#include <vector>

namespace engine {

class Node;

// A headless drawing pass. A visit queues one command per drawn node and the custom commands nodes
// add (clipping steps, for instance); render() runs them stably ordered by global z-order. Drawing a
// node records it together with the scissor state in force at that moment, so tests and the host can
// read what would have been drawn and where it would have been clipped.
class Renderer {
public:
    using Command = std::function<void()>;

    struct DrawRecord {
        const Node* node = nullptr; // not retained; valid while the drawn tree lives
        bool clipped = false;
        Rect clipRect;
    };

    // Queues a command at that global z-order.
    void addCommand(float globalZOrder, Command command);
    // Queues drawing the node at its global z-order.
    void addDraw(const Node* node);
    // Runs the queued commands and empties the queue; the draw records of the previous render are
    // dropped first.
    void render();

    const std::vector<DrawRecord>& getDrawRecords() const { return _records; }
    // The record of a node drawn in the last render, or null.
    const DrawRecord* findRecord(const Node* node) const;

    // The scissor (clip rectangle) state, in world coordinates.
    bool isScissorEnabled() const { return _scissorEnabled; }
    void setScissorEnabled(bool enabled) { _scissorEnabled = enabled; }
    const Rect& getScissorRect() const { return _scissorRect; }
    void setScissorRect(const Rect& rect) { _scissorRect = rect; }

private:
    struct QueuedCommand {
        float globalZOrder;
        Command command;
    };
    std::vector<QueuedCommand> _queue;
    std::vector<DrawRecord> _records;
    bool _scissorEnabled = false;
    Rect _scissorRect;
};

} // namespace engine
