#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/layout/SelectorResolver.h"

#include <string>

namespace engine {

class LayoutReader;
class Node;
class Value;
struct LayoutNodeInfo;

// Makes the nodes of one layout node type and applies their properties. The base makes plain
// nodes and knows the properties every type shares; each type's loader derives from it, and a
// screen's loader derives from the loader of its base type. Loaders are shared through a
// NodeLoaderLibrary, which retains them.
class NodeLoader : public Ref {
public:
    // Autoreleased.
    static NodeLoader* loader();

    // Makes the node of `info` and applies its properties; percent positions and sizes are taken
    // of `parentSize`. The node is autoreleased; null (one log line) when it cannot be made.
    virtual Node* loadNode(Node* parent, const LayoutNodeInfo& info, const Size& parentSize, LayoutReader* reader);
    // Adds a built child to `node` (retained by `node`).
    virtual void addLoadedChild(Node* node, Node* child);
    // Binds a button handler of `target` (not retained) on the given Control::EventType bits;
    // false when the node takes none.
    virtual bool bindSelector(Node* node, Ref* target, const ControlHandler& handler, int controlEvents);

protected:
    NodeLoader() = default;
    // A new autoreleased node, or null when it cannot be made.
    virtual Node* createNode(Node* parent, const LayoutNodeInfo& info, const Size& parentSize, LayoutReader* reader);
    // Applies one property; false when this loader does not know it. Size, anchor, position and
    // their units are applied before the others and never come here.
    virtual bool onHandleProperty(Node* node, const std::string& name, const Value& value);
    // Gives the node the layout's "size" (a button takes it as its preferred size, a scroll view
    // as its view size).
    virtual void setNodeSize(Node* node, const Size& size);

private:
    void applyGeometry(Node* node, const LayoutNodeInfo& info, const Size& parentSize);
};

} // namespace engine
