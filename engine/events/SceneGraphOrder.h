#pragma once

#include <cstddef>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class Node;

// The drawing order of a set of nodes, taken from the trees they live in at construction. The node
// drawn last (on top) is the one a touch asks first: higher global z first; within a global z the
// later in the drawing order, where a parent is drawn after its children of negative local z and
// before the others, and siblings go by local z and then arrival. Nodes of separate trees keep the
// order in which their roots were first seen (a later root above). Only the nodes given and their
// ancestors are walked. The nodes are not retained and must outlive the object.
class SceneGraphOrder {
public:
    explicit SceneGraphOrder(const std::vector<const Node*>& nodes);

    // True when a is drawn above b; false for the same node or for nodes not given.
    bool isAbove(const Node* a, const Node* b) const;

private:
    struct Rank {
        float globalZ = 0.0f;
        std::size_t root = 0;
        std::size_t draw = 0;
    };

    void visit(const Node* node, std::size_t rootIndex);
    // The children of node in drawing order (local z, then arrival), each level sorted once.
    static std::vector<const Node*> sortedChildren(const Node* node);

    std::unordered_map<const Node*, Rank> _ranks;
    std::unordered_set<const Node*> _onPath;
    std::size_t _counter = 0;
};

} // namespace engine
