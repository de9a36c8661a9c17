#pragma once

#include "engine/scene/Layer.h"

// The first screen until the loading screen is built: a plain layer that stands where the
// loading screen will, so that launch runs a scene with one child as it will in the game.
class PlaceholderLoadingLayer : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(PlaceholderLoadingLayer)

    bool init() override;
};
