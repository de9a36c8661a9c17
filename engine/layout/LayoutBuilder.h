#pragma once

#include "engine/base/Size.h"

#include <string>
#include <vector>

namespace engine {

class LayoutReader;
class Node;
class NodeLoader;
class Ref;
class TimelineManager;
struct LayoutDocument;
struct LayoutNodeInfo;

// Builds one checked layout document for a LayoutReader: makes the tree, then binds it in the
// reader's order (members, selectors, timeline callbacks, custom properties, onNodeLoaded) and
// starts the auto-play timeline. Lives for one read.
class LayoutBuilder {
public:
    // `reader` and `document` outlive the builder.
    LayoutBuilder(LayoutReader* reader, const LayoutDocument& document, const std::string& source);
    ~LayoutBuilder();
    LayoutBuilder(const LayoutBuilder&) = delete;
    LayoutBuilder& operator=(const LayoutBuilder&) = delete;

    // The root (autoreleased), or null with one log line.
    Node* build(const Size& parentSize);
    // The document's timeline manager; not retained for the caller (the builder holds it).
    TimelineManager* getManager() const { return _manager; }

private:
    struct Built {
        Node* node;
        const LayoutNodeInfo* info;
        NodeLoader* loader;
    };

    Node* buildNode(const LayoutNodeInfo& info, Node* parent, const Size& parentSize);
    NodeLoader* loaderFor(const LayoutNodeInfo& info) const;
    void loadSpriteFrames();
    void addSequences();
    void addKeyframes(const LayoutNodeInfo& info, Node* node);
    Ref* targetOf(bool owner) const;
    void assignMembers();
    void resolveSelectors();
    void resolveCallbacks();
    void assignCustomProperties();
    void notifyLoaded();

    LayoutReader* _reader;
    const LayoutDocument& _document;
    std::string _source;
    TimelineManager* _manager; // retained
    Node* _root = nullptr;
    std::vector<Built> _preOrder;
    std::vector<Built> _postOrder;
};

} // namespace engine
