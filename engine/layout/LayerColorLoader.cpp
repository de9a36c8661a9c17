/*
 * Makes an opaque black colour layer for the node, ignoring the parent and the node info; the rest
 * of the loading is inherited from LayerLoader.
 */
#include "engine/layout/LayerColorLoader.h"

#include "engine/scene/LayerColor.h"

namespace engine {

LayerColorLoader* LayerColorLoader::loader()
{
    auto* loader = new LayerColorLoader();
    loader->autorelease();
    return loader;
}

Node* LayerColorLoader::createNode(Node* /*parent*/, const LayoutNodeInfo& /*info*/, const Size& /*parentSize*/,
                                   LayoutReader* /*reader*/)
{
    return LayerColor::create(Color4B(0, 0, 0, 255));
}

} // namespace engine
