#pragma once

#include "engine/scene/Layer.h"

// The home screen until it is built: a plain layer named "HomeDialog" that the battle layer puts
// over the paused battle. It reports itself to the host's event stream as the home screen would
// ("screen_added" when it enters, "screen_removed" when it leaves, parent "GameLayer").
//
// Made by create() (autoreleased); its parent holds it.
class PlaceholderHomeDialog : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(PlaceholderHomeDialog)

    bool init() override;
    void onEnter() override;
    void onExit() override;
};
