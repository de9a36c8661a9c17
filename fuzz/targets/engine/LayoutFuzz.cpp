// A layout file "ui_CH/ccb/<Name>.ccbi" from its text, read into a node tree with the default
// loaders (its root class read as a layer). The input is also the file "ui_CH/Fuzz.ccbi", so a
// sub-layout node naming "Fuzz.ccbi" embeds the input itself. The auto-play timeline then runs for
// a few frames.
#include "support/FuzzEnvironment.h"
#include "support/LiveObjectGuard.h"
#include "support/engine/TempDir.h"

#include "engine/base/EngineThreadQueue.h"
#include "engine/files/FileUtils.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

namespace {

std::unique_ptr<testsupport::TempDir>& assetRoot()
{
    static std::unique_ptr<testsupport::TempDir> root;
    return root;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::quietLog();
    assetRoot() = std::make_unique<testsupport::TempDir>();
    std::filesystem::create_directories(assetRoot()->path() + "res/ui_CH/ccb");
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetRoot(assetRoot()->path());
    files->setSearchPaths({"res"});
    fuzzsupport::writeFile(assetRoot()->path() + "res/ui_CH/Cell.ccbi",
                           R"({"rootClass":"Cell","root":{"type":"layer","children":[{"type":"label"}]}})");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string text = fuzzsupport::textOf(data, size);
    fuzzsupport::writeFile(assetRoot()->path() + "res/ui_CH/Fuzz.ccbi", text);
    {
        fuzzsupport::LiveObjectGuard guard;
        engine::NodeLoaderLibrary* library = engine::NodeLoaderLibrary::createDefault();
        for (const char* screen : {"Screen", "Cell", "Fuzz", "SampleLayer", "SampleDialog", "SampleCell", "FitMarkNode"}) {
            library->registerNodeLoader(screen, engine::LayerLoader::loader());
        }
        engine::LayoutReader* reader = engine::LayoutReader::create(library);
        reader->setCCBRootPath("ui_CH/");
        engine::Node* root = reader->readNodeGraphFromString(text, nullptr, engine::Size(720, 1280), "Fuzz.ccbi");
        if (root) {
            engine::Scene* scene = engine::Scene::create();
            scene->addChild(root);
            engine::Director::getInstance()->runWithScene(scene);
            for (int frame = 0; frame < 5; ++frame) engine::Director::getInstance()->mainLoop(0.25f);
        }
        engine::Director::getInstance()->resetForTest();
        engine::EngineThreadQueue::getInstance()->resetForTest();
    }
    return 0;
}
