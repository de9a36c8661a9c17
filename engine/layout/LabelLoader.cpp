/*
 * Makes a text label whose factory depends on the font name: a TrueType file or a system font.
 * Text, font and font size are fixed at creation, so the property handler accepts them without
 * acting. Dimensions and alignment are applied to the finished label, and other names go to the
 * base loader.
 */
#include "engine/layout/LabelLoader.h"

#include "engine/base/Value.h"
#include "engine/layout/LayoutNodeInfo.h"
#include "engine/layout/LayoutValues.h"
#include "engine/scene/Label.h"

namespace engine {

namespace {

std::string textProperty(const LayoutNodeInfo& info, const char* name, const std::string& fallback)
{
    auto it = info.properties.find(name);
    return it == info.properties.end() ? fallback : it->second.asString();
}

// The length test comes first because the unsigned subtraction would wrap on a shorter text. For
// "a.ttf" and ".ttf" the comparison starts at index 1 and matches.
bool endsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

LabelLoader* LabelLoader::loader()
{
    auto* loader = new LabelLoader();
    loader->autorelease();
    return loader;
}

Node* LabelLoader::createNode(Node* /*parent*/, const LayoutNodeInfo& info, const Size& /*parentSize*/,
                              LayoutReader* /*reader*/)
{
    std::string text = textProperty(info, "text", "");
    std::string font = textProperty(info, "font", "");
    auto size = info.properties.find("fontSize");
    float fontSize = size == info.properties.end() ? Label::kDefaultFontSize : size->second.asFloat();
    // The match is case-sensitive, so "a.TTF" is taken as a system font name. An absent font is ""
    // and also goes to the system font call.
    if (endsWith(font, ".ttf")) return Label::createWithTTF(text, font, fontSize);
    return Label::createWithSystemFont(text, font, fontSize);
}

bool LabelLoader::onHandleProperty(Node* node, const std::string& name, const Value& value)
{
    auto* label = dynamic_cast<Label*>(node);
    if (!label) return NodeLoader::onHandleProperty(node, name, value);
    if (name == "text" || name == "font" || name == "fontSize") return true; // taken when the label was made
    if (name == "dimensions") {
        Size dimensions = layoutSize(value);
        label->setDimensions(dimensions.width, dimensions.height);
    } else if (name == "alignment") {
        const std::string& alignment = value.asString();
        // Anything but "center" or "right" aligns left.
        label->setHorizontalAlignment(alignment == "center"  ? TextHAlignment::CENTER
                                      : alignment == "right" ? TextHAlignment::RIGHT
                                                             : TextHAlignment::LEFT);
    } else {
        return NodeLoader::onHandleProperty(node, name, value);
    }
    return true;
}

} // namespace engine
