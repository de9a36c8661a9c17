/*
 * Gives each requested node a draw number, so that isAbove can compare two nodes without looking
 * at the scene again. The constructor marks the path from each node up to its root and collects
 * the roots; visit then walks the marked paths in drawing order and numbers the requested nodes.
 * The ranks are a snapshot, so a change of z order or parent needs a new object.
 */
#include "engine/events/SceneGraphOrder.h"

#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

SceneGraphOrder::SceneGraphOrder(const std::vector<const Node*>& nodes)
{
    std::vector<const Node*> roots;
    for (const Node* node : nodes) {
        Rank rank;
        rank.globalZ = node->getGlobalZOrder();
        _ranks.emplace(node, rank);
        // Mark the node and its ancestors as the only paths worth walking.
        for (const Node* step = node; step; step = step->getParent()) {
            // A step that is already marked had its ancestors marked and its root recorded
            // earlier, so the climb can stop.
            if (!_onPath.insert(step).second) break;
            if (!step->getParent()) roots.push_back(step);
        }
    }
    for (std::size_t i = 0; i < roots.size(); ++i)
        visit(roots[i], i);
}

std::vector<const Node*> SceneGraphOrder::sortedChildren(const Node* node)
{
    std::vector<const Node*> children(node->getChildren().begin(), node->getChildren().end());
    std::stable_sort(children.begin(), children.end(), [](const Node* a, const Node* b) {
        if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() < b->getLocalZOrder();
        return a->getOrderOfArrival() < b->getOrderOfArrival();
    });
    return children;
}

void SceneGraphOrder::visit(const Node* node, std::size_t rootIndex)
{
    const std::vector<const Node*> children = sortedChildren(node);
    std::size_t i = 0;
    // Children at local z -1, 0 and 2 give the order: child -1, the node itself, child 0, child 2.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        if (_onPath.count(children[i])) visit(children[i], rootIndex);
    }
    auto own = _ranks.find(node);
    if (own != _ranks.end()) {
        own->second.root = rootIndex;
        own->second.draw = _counter++;
    }
    for (; i < children.size(); ++i) {
        if (_onPath.count(children[i])) visit(children[i], rootIndex);
    }
}

bool SceneGraphOrder::isAbove(const Node* a, const Node* b) const
{
    auto ra = _ranks.find(a);
    auto rb = _ranks.find(b);
    if (ra == _ranks.end() || rb == _ranks.end() || a == b) return false;
    const Rank& x = ra->second;
    const Rank& y = rb->second;
    if (x.globalZ != y.globalZ) return x.globalZ > y.globalZ;
    if (x.root != y.root) return x.root > y.root;
    return x.draw > y.draw;
}

} // namespace engine
