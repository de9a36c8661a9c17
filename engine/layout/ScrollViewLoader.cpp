/*
 * Builds a scroll view and keeps its two sizes apart: the node's ordinary size is routed through
 * setNodeSize to the visible window, while "containerSize" sets the content that moves inside it.
 * Names that are not the view's own go on to LayerLoader.
 */
#include "engine/layout/ScrollViewLoader.h"

#include "engine/base/Value.h"
#include "engine/layout/LayoutValues.h"
#include "engine/widgets/ScrollView.h"

namespace engine {

namespace {

ScrollView::Direction directionOf(const std::string& name)
{
    if (name == "none") return ScrollView::Direction::NONE;
    if (name == "horizontal") return ScrollView::Direction::HORIZONTAL;
    if (name == "vertical") return ScrollView::Direction::VERTICAL;
    // "both" has no test of its own: it lands here together with every unknown or empty name.
    return ScrollView::Direction::BOTH;
}

} // namespace

ScrollViewLoader* ScrollViewLoader::loader()
{
    auto* loader = new ScrollViewLoader();
    loader->autorelease();
    return loader;
}

Node* ScrollViewLoader::createNode(Node* /*parent*/, const LayoutNodeInfo& /*info*/, const Size& /*parentSize*/,
                                   LayoutReader* /*reader*/)
{
    return ScrollView::create();
}

bool ScrollViewLoader::onHandleProperty(Node* node, const std::string& name, const Value& value)
{
    auto* view = dynamic_cast<ScrollView*>(node);
    if (!view) return LayerLoader::onHandleProperty(node, name, value);
    if (name == "containerSize") {
        // The content size is the container's, so a 300 wide view with a 900 wide container has
        // 600 to scroll.
        view->setContentSize(layoutSize(value));
    } else if (name == "direction") {
        view->setDirection(directionOf(value.asString()));
    } else if (name == "bounce") {
        view->setBounceable(value.asBool());
    } else if (name == "clipping") {
        view->setClippingToBounds(value.asBool());
    } else {
        return LayerLoader::onHandleProperty(node, name, value);
    }
    return true;
}

// Overridden so that "size" does not overwrite the content size of a scroll view.
void ScrollViewLoader::setNodeSize(Node* node, const Size& size)
{
    if (auto* view = dynamic_cast<ScrollView*>(node)) {
        view->setViewSize(size);
    } else {
        LayerLoader::setNodeSize(node, size);
    }
}

} // namespace engine
