/*
 * Builds each kind of rich text element through one private constructor, which registers the new
 * object for autorelease, so the factories return it without further steps. A factory fills only
 * the fields of its kind and leaves the others at their defaults. RichText reads these fields when
 * it turns elements into nodes.
 */
#include "engine/widgets/RichElement.h"

#include "engine/scene/Node.h"

namespace engine {

RichElement::RichElement(Type type, int tag, const Color3B& color, uint8_t opacity)
    : _type(type), _tag(tag), _color(color), _opacity(opacity)
{
    autorelease();
}

RichElement::~RichElement() { safeRelease(_node); }

RichElement* RichElement::createText(int tag, const Color3B& color, uint8_t opacity, const std::string& text,
                                     const std::string& fontName, float fontSize)
{
    auto* element = new RichElement(Type::TEXT, tag, color, opacity);
    element->_text = text;
    element->_fontName = fontName;
    element->_fontSize = fontSize;
    return element;
}

RichElement* RichElement::createImage(int tag, const Color3B& color, uint8_t opacity, const std::string& file)
{
    auto* element = new RichElement(Type::IMAGE, tag, color, opacity);
    element->_file = file;
    return element;
}

RichElement* RichElement::createCustomNode(int tag, const Color3B& color, uint8_t opacity, Node* node)
{
    auto* element = new RichElement(Type::CUSTOM, tag, color, opacity);
    // The element takes its own reference, given back in the destructor, so a layout can detach
    // the node without losing it.
    assignRetained(element->_node, node);
    return element;
}

RichElement* RichElement::createNewLine(int tag, const Color3B& color, uint8_t opacity)
{
    return new RichElement(Type::NEWLINE, tag, color, opacity);
}

void RichElement::setShadow(float offsetX, float offsetY)
{
    _shadow = true;
    _shadowX = offsetX;
    _shadowY = offsetY;
}

} // namespace engine
