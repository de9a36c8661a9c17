#pragma once

namespace engine {

class Node;
class NodeLoader;

// Implemented by nodes that finish their own set-up once the reader has built and bound them.
class NodeLoaderListener {
public:
    virtual ~NodeLoaderListener() = default;

    // `node` is the listener itself; `loader` made it. Neither is retained for the callee.
    virtual void onNodeLoaded(Node* node, NodeLoader* loader) = 0;
};

} // namespace engine
