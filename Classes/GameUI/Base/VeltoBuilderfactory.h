#pragma once

#include "GameUI/Base/VeltoBuilderVo.h"

#include "engine/base/Size.h"

#include <string>
#include <vector>

class CCBBase;

namespace engine {
class NodeLoader;
class NodeLoaderLibrary;
} // namespace engine

// Loads screen layouts from "ui_CH/ccb/": makes a loader library with the screen's loaders and
// the FitMarkNode loader, reads the file, attaches the timeline manager to the screen and calls
// its onNodeLoadFinished. Every form returns the screen from the release pool, not yet in any
// scene, or null (one log line) when the file cannot be read or its root is not a screen.
class VeltoBuilderfactory {
public:
    static constexpr const char* kRootPath = "ui_CH/";

    VeltoBuilderfactory() = delete;

    // The file named exactly `file`, extension included.
    static CCBBase* getNode(const char* file, const char* className, engine::NodeLoader* loader);
    // `file` + ".ccbi", with percent sizes taken of `parentSize`.
    static CCBBase* getNode(const char* file, const char* className, engine::NodeLoader* loader,
                            const engine::Size& parentSize);
    // `name` + ".ccbi", with every pair of the list registered (pairs missing a part are skipped).
    static CCBBase* getNode(const char* name, const std::vector<VeltoBuilderVo>& loaders);

    // Registers the FitMarkNode loader under "FitMarkNode".
    static void registerNodeLoader(engine::NodeLoaderLibrary* library);

private:
    static CCBBase* read(const std::string& fileName, engine::NodeLoaderLibrary* library,
                         const engine::Size& parentSize);
};
