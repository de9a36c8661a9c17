#pragma once

#include "engine/layout/NodeLoader.h"

namespace engine {

// Type "file": an embedded sub-layout. The sub-layout file is read whole by a nested reader (its
// own root class, members bound on its own root, its own timeline manager hung on that root), and
// its root takes the place of the file node; the file node's properties are applied to it.
class FileLoader : public NodeLoader {
public:
    // Autoreleased.
    static FileLoader* loader();

protected:
    FileLoader() = default;
    Node* createNode(Node* parent, const LayoutNodeInfo& info, const Size& parentSize, LayoutReader* reader) override;
};

} // namespace engine
