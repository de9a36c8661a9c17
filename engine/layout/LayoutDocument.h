#pragma once

#include "engine/layout/LayoutNodeInfo.h"
#include "engine/layout/LayoutTimelineInfo.h"

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// A layout file read from its JSON text and checked: the root class, the node tree and the
// timelines. Nothing is built; LayoutReader builds nodes from it. docs/layout-format.md describes
// the format.
struct LayoutDocument {
    // Caps: a larger text is refused unparsed; so is a document whose JSON nests deeper than
    // kMaxJsonDepth levels (a node takes two: its object and its parent's children list), since the
    // checks and the build walk the tree recursively. The text itself is parsed without recursion.
    static constexpr std::size_t kMaxTextBytes = 256u * 1024u;
    static constexpr int kMaxJsonDepth = 64;

    std::string rootClass;
    LayoutNodeInfo root;
    std::vector<LayoutTimelineInfo> timelines;
    // Sprite-frame lists (plist files found through the search paths) read into the frame cache
    // before any node is built, in this order.
    std::vector<std::string> spriteFrames;

    // The timeline started at load, or null.
    const LayoutTimelineInfo* autoPlayTimeline() const;
    const LayoutTimelineInfo* findTimeline(const std::string& name) const;
    // Every sub-layout path named in the tree, in tree order.
    std::vector<std::string> subLayoutFiles() const;

    // Reads and checks a document. On failure `out` may hold a part of the document and `error` says what went wrong
    // and where.
    static bool parse(const std::string& text, LayoutDocument& out, std::string& error);
};

} // namespace engine
