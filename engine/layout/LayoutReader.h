#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Size.h"

#include <string>

namespace engine {

class Node;
class NodeLoaderLibrary;
class TimelineManager;
struct LayoutDocument;

// Reads layout files (docs/layout-format.md) into node trees with the loaders of a library.
//
// One read: the document is checked, every node is made by its loader (the root through the
// loader of the root class) with its properties, and added to its parent; then, in this order, the
// members are bound (onAssignCCBMemberVariable on the root or owner), the button selectors are
// resolved (onResolveCCBCCControlSelector) and bound, the timeline callbacks are resolved
// (onResolveCCBCCCallFuncSelector), the custom properties are handed to their nodes
// (onAssignCCBCustomProperty), and every node that listens gets onNodeLoaded, children before
// parents and the root last. Finally the document's timeline manager becomes the root's user
// object and the auto-play timeline starts. Embedded sub-layouts are read whole by a nested reader
// when their node is made.
//
// A file that is missing or unreadable, a document that fails its check, a class without a
// loader or a loader that makes nothing gives null and one log line; nothing is bound then.
class LayoutReader : public Ref {
public:
    // Sub-layouts may nest this deep; deeper (or a file that embeds itself) fails the read.
    static constexpr int kMaxNesting = 8;
    // Nodes one read may make, those of its sub-layouts included (files embedding files many times
    // over would otherwise multiply); past it the read fails. Each file is capped by LayoutDocument.
    static constexpr int kMaxNodes = 4096;

    // Autoreleased; the library is retained.
    static LayoutReader* create(NodeLoaderLibrary* library);
    ~LayoutReader() override;

    // The folder that sub-layout paths are relative to (for example "ui_CH/"), kept as given.
    void setCCBRootPath(const std::string& path) { _rootPath = path; }
    const std::string& getCCBRootPath() const { return _rootPath; }
    NodeLoaderLibrary* getNodeLoaderLibrary() const { return _library; }

    // Reads the file found under that name (FileUtils). The root is autoreleased and in no scene;
    // `owner` (not retained) is the target of members, selectors and callbacks bound to the owner.
    // Percent sizes and positions of the root are taken of `parentSize` (the window without it).
    Node* readNodeGraphFromFile(const std::string& file, Ref* owner = nullptr);
    Node* readNodeGraphFromFile(const std::string& file, Ref* owner, const Size& parentSize);
    // The same from JSON text; `source` names it in log lines.
    Node* readNodeGraphFromString(const std::string& text, Ref* owner, const Size& parentSize,
                                  const std::string& source);

    // The timeline manager of the last successful read (retained by the reader until the next read
    // and by the root as its user object); null before one.
    TimelineManager* getAnimationManager() const { return _manager; }
    // The owner of the read in progress; null outside one.
    Ref* getOwner() const { return _owner; }

    // Reads a sub-layout for the file loader: the root path + `file`, with a nested reader over
    // the same library, root path and owner. Autoreleased root, or null (log line).
    Node* readSubLayout(const std::string& file, const Size& parentSize);
    // Counts one more node of the read in progress (for the builder); false, with one log line per
    // read, once kMaxNodes were made.
    bool takeNode();

private:
    explicit LayoutReader(NodeLoaderLibrary* library);
    Node* readDocument(const LayoutDocument& document, Ref* owner, const Size& parentSize, const std::string& source);

    NodeLoaderLibrary* _library;
    std::string _rootPath;
    Ref* _owner = nullptr;
    TimelineManager* _manager = nullptr;
    int _depth = 0;
    LayoutReader* _top = this; // the reader of the top read, which counts the nodes of its sub-layouts
    int _nodesMade = 0;
};

} // namespace engine
