/*
 * Keeps a retained list of elements and turns it into positioned child nodes on request. Changing
 * the list or the wrap width moves nothing by itself: formatText has to run afterwards to drop the
 * old nodes, build new ones through makeNode and set the content size. The rendered nodes and
 * their line numbers are parallel lists, rebuilt together.
 */
#include "engine/widgets/RichText.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/RichElement.h"

#include <algorithm>

namespace engine {

RichText* RichText::create()
{
    auto* text = new RichText();
    text->autorelease();
    return text;
}

RichText::~RichText() { removeAllElements(); }

void RichText::pushBackElement(RichElement* element)
{
    if (!element) return;
    element->retain();
    _elements.push_back(element);
}

void RichText::removeAllElements()
{
    // The list is emptied before the releases, so code that runs while an element is destroyed
    // sees no half-released entries. Nodes already laid out stay until the next formatText.
    std::vector<RichElement*> elements;
    elements.swap(_elements);
    for (RichElement* element : elements) element->release();
}

Node* RichText::makeNode(const RichElement* element) const
{
    switch (element->getType()) {
    case RichElement::Type::TEXT: {
        Label* label = Label::createWithSystemFont(element->getText(), element->getFontName(), element->getFontSize());
        if (element->hasShadow()) {
            label->enableShadow(Color4B(0, 0, 0, 255), Size(element->getShadowOffsetX(), element->getShadowOffsetY()));
        }
        return label;
    }
    case RichElement::Type::IMAGE:
        return Sprite::create(element->getFile());
    case RichElement::Type::CUSTOM:
        return element->getCustomNode();
    case RichElement::Type::NEWLINE:
        break;
    }
    return nullptr;
}

void RichText::formatText()
{
    for (Node* node : _rendered) {
        // A custom node may have been moved to another parent since the last layout; it is then
        // left where it is.
        if (node->getParent() == this) removeChild(node, true);
    }
    _rendered.clear();
    _renderedLines.clear();
    // First pass: each node and its line; second pass: heights and positions, top line first.
    std::vector<float> lineHeights(1, 0.0f);
    std::vector<float> lineWidths(1, 0.0f);
    std::vector<float> xs;
    for (const RichElement* element : _elements) {
        if (element->getType() == RichElement::Type::NEWLINE) {
            // A break on an empty line leaves that line at height 0, so consecutive breaks add no
            // gap.
            lineHeights.push_back(0.0f);
            lineWidths.push_back(0.0f);
            continue;
        }
        Node* node = makeNode(element);
        if (!node) continue;
        node->setColor(element->getColor());
        node->setOpacity(element->getOpacity());
        const Size size(node->getContentSize().width * node->getScaleX(), node->getContentSize().height * node->getScaleY());
        // With a wrap width of 100 and nodes 60, 30 and 20 wide, the first two fill 90 and the
        // third would reach 110, so it starts the next line. An element wider than the limit stays
        // on a line that is still empty, which avoids a blank line before it.
        if (_wrapWidth > 0.0f && lineWidths.back() > 0.0f && lineWidths.back() + size.width > _wrapWidth) {
            lineHeights.push_back(0.0f);
            lineWidths.push_back(0.0f);
        }
        xs.push_back(lineWidths.back());
        lineWidths.back() += size.width;
        lineHeights.back() = std::max(lineHeights.back(), size.height);
        _rendered.push_back(node);
        _renderedLines.push_back(static_cast<int>(lineHeights.size()) - 1);
    }
    float total = 0.0f;
    for (float height : lineHeights) total += height;
    std::vector<float> bottoms(lineHeights.size());
    // Heights 20 and 30 give a total of 50 and bottoms at 30 and 0, since y grows upwards.
    float top = total;
    for (std::size_t line = 0; line < lineHeights.size(); ++line) {
        top -= lineHeights[line];
        bottoms[line] = top;
    }
    for (std::size_t i = 0; i < _rendered.size(); ++i) {
        Node* node = _rendered[i];
        node->setAnchorPoint(Vec2::ZERO);
        node->setPosition(Vec2(xs[i], bottoms[static_cast<std::size_t>(_renderedLines[i])]));
        if (node->getParent() != this) {
            // A custom node can still belong to another parent and must leave it before being
            // added here; the element's reference keeps it alive in between.
            if (node->getParent()) node->removeFromParentAndCleanup(false);
            addChild(node);
        }
    }
    // The widths start with one entry, so the maximum exists even without elements and the size is
    // then zero.
    setContentSize(Size(*std::max_element(lineWidths.begin(), lineWidths.end()), total));
}

} // namespace engine
