/*
 * Makes a push button from a layout node and maps layout properties onto its setters. The title,
 * its font and its size go in at creation, and the property handler later accepts those names
 * without acting. Node size and selector binding are overridden too, because a button takes a
 * preferred size and control-event handlers. In these three steps the node is cast first, and one
 * that is not a button gets the base behaviour or, for a selector, a refusal.
 */
#include "engine/layout/ControlButtonLoader.h"

#include "engine/base/Value.h"
#include "engine/layout/LayoutNodeInfo.h"
#include "engine/layout/LayoutValues.h"
#include "engine/scene/Label.h"
#include "engine/widgets/ControlButton.h"

namespace engine {

namespace {

// Null means the property is absent, which differs from one present but empty. The pointer refers
// into the node info's own map and is valid only as long as that entry.
const Value* findProperty(const LayoutNodeInfo& info, const char* name)
{
    auto it = info.properties.find(name);
    return it == info.properties.end() ? nullptr : &it->second;
}

} // namespace

ControlButtonLoader* ControlButtonLoader::loader()
{
    auto* loader = new ControlButtonLoader();
    loader->autorelease();
    return loader;
}

Node* ControlButtonLoader::createNode(Node* /*parent*/, const LayoutNodeInfo& info, const Size& /*parentSize*/,
                                      LayoutReader* /*reader*/)
{
    const Value* title = findProperty(info, "title");
    const Value* font = findProperty(info, "font");
    const Value* fontSize = findProperty(info, "fontSize");
    // One of the three is enough for the titled form, and the others take defaults: a title "OK"
    // alone gives create("OK", "", Label::kDefaultFontSize).
    if (!title && !font && !fontSize) return ControlButton::create();
    return ControlButton::create(title ? title->asString() : "", font ? font->asString() : "",
                                 fontSize ? fontSize->asFloat() : Label::kDefaultFontSize);
}

bool ControlButtonLoader::onHandleProperty(Node* node, const std::string& name, const Value& value)
{
    auto* button = dynamic_cast<ControlButton*>(node);
    if (!button) return NodeLoader::onHandleProperty(node, name, value);
    if (name == "title" || name == "font" || name == "fontSize") return true; // taken when it was made
    if (name == "titleColour") {
        // Only the normal state's colour is set here; the layout has no property for the other
        // states' title colours.
        button->setTitleColorForState(layoutColour(value), Control::State::NORMAL);
    } else if (name == "frame") {
        button->setBackgroundSpriteFrameForState(value.asString(), Control::State::NORMAL);
    } else if (name == "frameHighlighted") {
        button->setBackgroundSpriteFrameForState(value.asString(), Control::State::HIGH_LIGHTED);
    } else if (name == "frameDisabled") {
        button->setBackgroundSpriteFrameForState(value.asString(), Control::State::DISABLED);
    } else if (name == "enabled") {
        button->setEnabled(value.asBool());
    } else if (name == "zoomOnTouchDown") {
        button->setZoomOnTouchDown(value.asBool());
    } else if (name == "swallowTouches") {
        button->setSwallowTouches(value.asBool());
    } else if (name == "clickSound") {
        button->setClickSoundName(value.asString());
    } else {
        return NodeLoader::onHandleProperty(node, name, value);
    }
    return true;
}

void ControlButtonLoader::setNodeSize(Node* node, const Size& size)
{
    if (auto* button = dynamic_cast<ControlButton*>(node)) {
        button->setPreferredSize(size);
    } else {
        NodeLoader::setNodeSize(node, size);
    }
}

bool ControlButtonLoader::bindSelector(Node* node, Ref* target, const ControlHandler& handler, int controlEvents)
{
    auto* button = dynamic_cast<ControlButton*>(node);
    // False tells the layout builder that the node takes no handler, which it logs before carrying
    // on.
    if (!button) return false;
    button->addTargetWithActionForControlEvents(target, handler, controlEvents);
    return true;
}

} // namespace engine
