#include "engine/layout/BitmapLabelLoader.h"

#include "engine/base/Value.h"
#include "engine/layout/LayoutNodeSpec.h"
#include "engine/scene/Label.h"

namespace engine {

namespace {

TextHAlignment alignmentOf(const std::string& name)
{
    if (name == "center") return TextHAlignment::CENTER;
    if (name == "right") return TextHAlignment::RIGHT;
    return TextHAlignment::LEFT;
}

std::string textOf(const LayoutNodeSpec& spec, const char* name)
{
    auto it = spec.properties.find(name);
    return it == spec.properties.end() ? std::string() : it->second.asString();
}

} // namespace

BitmapLabelLoader* BitmapLabelLoader::loader()
{
    auto* loader = new BitmapLabelLoader();
    loader->autorelease();
    return loader;
}

Node* BitmapLabelLoader::createNode(Node* /*parent*/, const LayoutNodeSpec& spec, const Size& /*parentSize*/,
                                    LayoutReader* /*reader*/)
{
    std::string font = textOf(spec, "font");
    if (font.empty()) return Label::createWithSystemFont(textOf(spec, "text"), "", Label::kDefaultFontSize);
    return Label::createWithBMFont(font, textOf(spec, "text"));
}

bool BitmapLabelLoader::onHandleProperty(Node* node, const std::string& name, const Value& value)
{
    auto* label = dynamic_cast<Label*>(node);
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
