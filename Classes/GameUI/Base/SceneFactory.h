#pragma once

#include "GameUI/Base/VeltoBuilderVo.h"

#include "engine/base/Size.h"

#include <vector>

class CCBBase;

namespace engine {
class Layer;
class NodeLoader;
class Scene;
} // namespace engine

// Screens and scenes from layouts: every loaded screen is tagged kScreenTag. All results come
// from the release pool; null when the layout cannot be loaded (VeltoBuilderfactory).
class SceneFactory {
public:
    static constexpr int kScreenTag = 5000;

    SceneFactory() = delete;

    static CCBBase* getLayer(const char* file, const char* className, engine::NodeLoader* loader);
    static CCBBase* getLayer(const char* file, const char* className, engine::NodeLoader* loader,
                             const engine::Size& parentSize);
    static CCBBase* getLayer(const char* name, const std::vector<VeltoBuilderVo>& loaders);

    // A plain scene holding `layer` (an empty one for null).
    static engine::Scene* getScene(engine::Layer* layer);
    // A physics scene holding the loaded screen; null when it cannot be loaded.
    static engine::Scene* getScene(const char* file, const char* className, engine::NodeLoader* loader);
    // A plain scene holding the loaded screen; null when it cannot be loaded.
    static engine::Scene* getScene(const char* name, const std::vector<VeltoBuilderVo>& loaders);

private:
    static CCBBase* tagged(CCBBase* screen);
};
