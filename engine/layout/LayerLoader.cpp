/*
 * Makes a plain layer for the node, ignoring the parent, node info and size; property handling
 * stays with the base loader.
 */
#include "engine/layout/LayerLoader.h"

#include "engine/scene/Layer.h"

namespace engine {

LayerLoader* LayerLoader::loader()
{
    auto* loader = new LayerLoader();
    loader->autorelease();
    return loader;
}

Node* LayerLoader::createNode(Node* /*parent*/, const LayoutNodeInfo& /*info*/, const Size& /*parentSize*/,
                              LayoutReader* /*reader*/)
{
    return Layer::create();
}

} // namespace engine
