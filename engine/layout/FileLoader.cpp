#include "engine/layout/FileLoader.h"

#include "engine/layout/LayoutNodeSpec.h"
#include "engine/layout/LayoutReader.h"

namespace engine {

FileLoader* FileLoader::loader()
{
    auto* loader = new FileLoader();
    loader->autorelease();
    return loader;
}

Node* FileLoader::createNode(Node* /*parent*/, const LayoutNodeSpec& spec, const Size& parentSize, LayoutReader* reader)
{
    return reader ? reader->readSubLayout(spec.file, parentSize) : nullptr;
}

} // namespace engine
