/*
 * Closures queued during a visit run in render() by ascending global z-order, and those from
 * addDraw() append the records that findRecord() searches.
 */
#include "engine/scene/Renderer.h"

#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

void Renderer::addCommand(float globalZOrder, Command command)
{
    _queue.push_back({globalZOrder, std::move(command)});
}

void Renderer::addDraw(const Node* node)
{
    // The scissor state is read when the command runs, so clipping commands that run earlier
    // affect this record.
    addCommand(node->getGlobalZOrder(), [this, node] { _records.push_back({node, _scissorEnabled, _scissorRect}); });
}

void Renderer::render()
{
    _records.clear();
    std::vector<QueuedCommand> queue;
    // Commands queued while this loop runs go into the emptied queue and wait for the next
    // render().
    queue.swap(_queue);
    std::stable_sort(queue.begin(), queue.end(),
                     [](const QueuedCommand& a, const QueuedCommand& b) { return a.globalZOrder < b.globalZOrder; });
    for (QueuedCommand& queued : queue) queued.command();
}

const Renderer::DrawRecord* Renderer::findRecord(const Node* node) const
{
    for (const DrawRecord& record : _records) {
        if (record.node == node) return &record;
    }
    return nullptr;
}

} // namespace engine
