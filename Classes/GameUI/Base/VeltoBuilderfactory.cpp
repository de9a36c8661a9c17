/*
 * Builds a screen from a layout file in one pass. Each public form prepares a fresh loader
 * library, settles the file name and the parent size, and passes them to one shared reading step.
 * That step finishes the screen before returning it, so the caller only has to add it to a scene.
 */
#include "GameUI/Base/VeltoBuilderfactory.h"

#include "GameUI/Base/CCBBase.h"
#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/FitMarkNode.h"

#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/scene/Director.h"

namespace {

// Constructing a std::string from a null pointer is undefined, so null becomes an empty name.
std::string text(const char* value)
{
    return value ? value : "";
}

// A null or empty class name, or a null loader, leaves the default loaders and the FitMarkNode
// one.
engine::NodeLoaderLibrary* libraryWith(const char* className, engine::NodeLoader* loader)
{
    engine::NodeLoaderLibrary* library = engine::NodeLoaderLibrary::createDefault();
    if (className && *className && loader) library->registerNodeLoader(className, loader);
    VeltoBuilderfactory::registerNodeLoader(library);
    return library;
}

} // namespace

CCBBase* VeltoBuilderfactory::getNode(const char* file, const char* className, engine::NodeLoader* loader)
{
    return read(text(file), libraryWith(className, loader), engine::Director::getInstance()->getWinSize());
}

CCBBase* VeltoBuilderfactory::getNode(const char* file, const char* className, engine::NodeLoader* loader,
                                      const engine::Size& parentSize)
{
    return read(text(file) + ".ccbi", libraryWith(className, loader), parentSize);
}

CCBBase* VeltoBuilderfactory::getNode(const char* name, const std::vector<VeltoBuilderVo>& loaders)
{
    engine::NodeLoaderLibrary* library = libraryWith(nullptr, nullptr);
    for (const VeltoBuilderVo& pair : loaders) {
        if (pair.className && *pair.className && pair.loader) library->registerNodeLoader(pair.className, pair.loader);
    }
    return read(text(name) + ".ccbi", library, engine::Director::getInstance()->getWinSize());
}

void VeltoBuilderfactory::registerNodeLoader(engine::NodeLoaderLibrary* library)
{
    if (library) library->registerNodeLoader("FitMarkNode", CCBBaseLoader<FitMarkNode>::loader());
}

CCBBase* VeltoBuilderfactory::read(const std::string& fileName, engine::NodeLoaderLibrary* library,
                                   const engine::Size& parentSize)
{
    auto* reader = engine::LayoutReader::create(library);
    // The extra reference keeps the reader alive until its animation manager has been handed over;
    // the release below balances it.
    reader->retain();
    reader->setCCBRootPath(kRootPath);
    std::string path = std::string(kRootPath) + "ccb/" + fileName;
    engine::Node* root = reader->readNodeGraphFromFile(path, nullptr, parentSize);
    // The cast gives null both for a failed read and for a root of another class; only the second
    // case is logged here.
    auto* screen = dynamic_cast<CCBBase*>(root);
    if (root && !screen) ENGINE_TRACE("layout \"%s\" has no screen class at its root", path.c_str());
    if (screen) {
        // The manager and the factory flag are set before onNodeLoadFinished, so that the hook can
        // already rely on both.
        screen->setCCBAnimationManager(reader->getAnimationManager());
        screen->setFactoryMade(true);
        screen->onNodeLoadFinished();
    }
    reader->release();
    return screen;
}
