#pragma once

#include "engine/scene/Node.h"

#include <vector>

namespace engine {

class RichElement;

// Text, images and nodes laid out in lines, headless. Each element becomes a node (a system-font
// label, a sprite, or the element's own node) placed left to right with its bottom on the line;
// a line-break element, or an element that would pass the wrap width (when one is set), starts the
// next line below. Lines are as tall as their tallest node; the content is as wide as the widest
// line and as tall as all lines.
class RichText : public Node {
public:
    // Autoreleased.
    static RichText* create();
    ~RichText() override;

    // Retained.
    void pushBackElement(RichElement* element);
    void removeAllElements();
    const std::vector<RichElement*>& getElements() const { return _elements; }
    // 0 (the default): no wrapping.
    void setWrapWidth(float width) { _wrapWidth = width; }

    // Lays the elements out again.
    void formatText();
    // The nodes of the last layout in element order (line breaks have none); children of the text.
    const std::vector<Node*>& getRenderedNodes() const { return _rendered; }
    // The line each rendered node sits on, from 0 at the top.
    const std::vector<int>& getRenderedLines() const { return _renderedLines; }

protected:
    RichText() = default;

private:
    Node* makeNode(const RichElement* element) const;

    std::vector<RichElement*> _elements; // retained
    std::vector<Node*> _rendered;
    std::vector<int> _renderedLines;
    float _wrapWidth = 0.0f;
};

} // namespace engine
