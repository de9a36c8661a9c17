#pragma once

#include "engine/scene/Layer.h"

// The first screen until the loading screen is built: a plain layer that stands where the
// loading screen will, so that launch runs a scene with one child as it will in the game. Like
// the loading screen it counts frames and starts the UI-side state service on frame 90.
class PlaceholderLoadingLayer : public engine::Layer {
public:
    static constexpr int kUiServiceFrame = 90;

    ENGINE_CREATE_FUNC(PlaceholderLoadingLayer)

    bool init() override;
    void update(float dt) override;

private:
    int _frames = 0;
};
