/*
 * Makes a label from a layout node's text and font, then applies the wrap width and alignment as
 * properties arrive. Text and font are read at creation because the font decides which kind of
 * label is made, so the property handler accepts them without acting. Names it does not know go to
 * the base loader.
 */
#include "engine/layout/BitmapLabelLoader.h"

#include "engine/base/Value.h"
#include "engine/layout/LayoutNodeInfo.h"
#include "engine/scene/Label.h"

namespace engine {

namespace {

// An empty or unknown name gives LEFT.
TextHAlignment alignmentOf(const std::string& name)
{
    if (name == "center") return TextHAlignment::CENTER;
    if (name == "right") return TextHAlignment::RIGHT;
    return TextHAlignment::LEFT;
}

std::string textOf(const LayoutNodeInfo& info, const char* name)
{
    auto it = info.properties.find(name);
    return it == info.properties.end() ? std::string() : it->second.asString();
}

} // namespace

BitmapLabelLoader* BitmapLabelLoader::loader()
{
    auto* loader = new BitmapLabelLoader();
    loader->autorelease();
    return loader;
}

Node* BitmapLabelLoader::createNode(Node* /*parent*/, const LayoutNodeInfo& info, const Size& /*parentSize*/,
                                    LayoutReader* /*reader*/)
{
    std::string font = textOf(info, "font");
    // With no font file named, the text is still shown, in the system font at the default size.
    if (font.empty()) return Label::createWithSystemFont(textOf(info, "text"), "", Label::kDefaultFontSize);
    return Label::createWithBMFont(font, textOf(info, "text"));
}

bool BitmapLabelLoader::onHandleProperty(Node* node, const std::string& name, const Value& value)
{
    auto* label = dynamic_cast<Label*>(node);
    // The label setters need a Label, so another node type gets only the base handling.
    if (!label) return NodeLoader::onHandleProperty(node, name, value);
    if (name == "text" || name == "font") return true; // taken when the label was made
    if (name == "width") {
        label->setMaxLineWidth(value.asFloat());
    } else if (name == "alignment") {
        label->setHorizontalAlignment(alignmentOf(value.asString()));
    } else {
        return NodeLoader::onHandleProperty(node, name, value);
    }
    return true;
}

} // namespace engine
