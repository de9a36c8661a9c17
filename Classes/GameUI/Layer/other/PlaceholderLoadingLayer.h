#pragma once

#include "engine/scene/Layer.h"

// The first screen until the loading screen is built: a plain layer that stands where the
// loading screen will, so that launch runs a scene with one child as it will in the game. Like
// the loading screen it brings the player database up to date, enters the class names of the
// tables, loads the hero in use and the tutorial hand, counts frames, starts the
// UI-side state service on frame 90 and, on frame 300, makes the battle the running scene (the
// battle layer in a physics scene), starts the battle on it and opens the first day
// of the seven-day event.
class PlaceholderLoadingLayer : public engine::Layer {
public:
    static constexpr int kUiServiceFrame = 90;
    static constexpr int kBattleFrame = 300;

    ENGINE_CREATE_FUNC(PlaceholderLoadingLayer)

    bool init() override;
    void update(float dt) override;

    int getFrameCount() const { return _frames; }

private:
    void startBattle();

    int _frames = 0;
};
