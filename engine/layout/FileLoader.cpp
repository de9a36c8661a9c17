/*
 * Makes the node by having the reader read the file named in the node info, against the same
 * parent size; without a reader it makes none.
 */
#include "engine/layout/FileLoader.h"

#include "engine/layout/LayoutNodeInfo.h"
#include "engine/layout/LayoutReader.h"

namespace engine {

FileLoader* FileLoader::loader()
{
    auto* loader = new FileLoader();
    loader->autorelease();
    return loader;
}

Node* FileLoader::createNode(Node* /*parent*/, const LayoutNodeInfo& info, const Size& parentSize, LayoutReader* reader)
{
    return reader ? reader->readSubLayout(info.file, parentSize) : nullptr;
}

} // namespace engine
