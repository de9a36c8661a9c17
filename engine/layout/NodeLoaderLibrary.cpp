/*
 * Keeps a map from class names to loaders and holds one reference for each entry. Registering
 * retains the loader; replacing or removing an entry, or destroying the library, releases it.
 * Lookups hand out the stored pointer without adding a reference.
 */
#include "engine/layout/NodeLoaderLibrary.h"

#include "engine/base/Log.h"
#include "engine/layout/BitmapLabelLoader.h"
#include "engine/layout/ControlButtonLoader.h"
#include "engine/layout/FileLoader.h"
#include "engine/layout/LabelLoader.h"
#include "engine/layout/LayerColorLoader.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/NodeLoader.h"
#include "engine/layout/ParticleSystemLoader.h"
#include "engine/layout/ProgressTimerLoader.h"
#include "engine/layout/Scale9SpriteLoader.h"
#include "engine/layout/ScrollViewLoader.h"
#include "engine/layout/SpriteLoader.h"

namespace engine {

NodeLoaderLibrary* NodeLoaderLibrary::create()
{
    auto* library = new NodeLoaderLibrary();
    library->autorelease();
    return library;
}

NodeLoaderLibrary* NodeLoaderLibrary::createDefault()
{
    NodeLoaderLibrary* library = create();
    library->registerDefaultNodeLoaders();
    return library;
}

// Releases once per entry, not once per loader: a loader registered under two names was retained
// twice and is released twice here.
NodeLoaderLibrary::~NodeLoaderLibrary()
{
    for (auto& entry : _loaders)
        entry.second->release();
}

// The names are the type names of LayoutSchema's table, so a new type has to be added in both
// places. Calling this on a library in use replaces the loaders under these names and leaves other
// names alone.
void NodeLoaderLibrary::registerDefaultNodeLoaders()
{
    registerNodeLoader("node", NodeLoader::loader());
    registerNodeLoader("layer", LayerLoader::loader());
    registerNodeLoader("colorLayer", LayerColorLoader::loader());
    registerNodeLoader("sprite", SpriteLoader::loader());
    registerNodeLoader("label", LabelLoader::loader());
    registerNodeLoader("bitmapLabel", BitmapLabelLoader::loader());
    registerNodeLoader("nineSlice", Scale9SpriteLoader::loader());
    registerNodeLoader("button", ControlButtonLoader::loader());
    registerNodeLoader("progress", ProgressTimerLoader::loader());
    registerNodeLoader("particle", ParticleSystemLoader::loader());
    registerNodeLoader("scrollView", ScrollViewLoader::loader());
    registerNodeLoader("file", FileLoader::loader());
}

void NodeLoaderLibrary::registerNodeLoader(const std::string& className, NodeLoader* loader)
{
    if (className.empty() || !loader) {
        ENGINE_TRACE("registerNodeLoader needs a class name and a loader (\"%s\")", className.c_str());
        return;
    }
    // Retained before the old loader is released, because both may be the same object. Releasing
    // first could drop its last reference and leave the map with a dead pointer.
    loader->retain();
    auto it = _loaders.find(className);
    if (it != _loaders.end()) {
        it->second->release();
        it->second = loader;
    } else {
        _loaders[className] = loader;
    }
}

// An unknown name is ignored. The pointer is gone once the entry is erased, so the release comes
// first.
void NodeLoaderLibrary::unregisterNodeLoader(const std::string& className)
{
    auto it = _loaders.find(className);
    if (it == _loaders.end()) return;
    it->second->release();
    _loaders.erase(it);
}

NodeLoader* NodeLoaderLibrary::getNodeLoader(const std::string& className) const
{
    auto it = _loaders.find(className);
    return it == _loaders.end() ? nullptr : it->second;
}

} // namespace engine
