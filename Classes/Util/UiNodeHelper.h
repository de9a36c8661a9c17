#pragma once

#include "engine/base/Vec2.h"
#include "engine/widgets/ProgressTimer.h"

#include <string>

namespace engine {
class ControlButton;
class Node;
class ParticleSystemQuad;
class Sprite;
} // namespace engine

// Small node utilities the screens share (UiService hands them out): greying out, a progress bar
// in place of a layout sprite, button backgrounds and outlines, a floating motion, a light sweep,
// particle restart and the button click sound. They keep no state and act only on the nodes they
// are given, which are borrowed for the call; a null node does nothing.
class UiNodeHelper {
public:
    static constexpr int kFloatActionTag = 1000;
    static constexpr int kLightClipTag = 110;
    static constexpr int kLightClipZOrder = 4000;
    static constexpr int kLightSpriteZOrder = 2;
    static constexpr float kLightSpeed = 300.0f;
    static constexpr float kLightPauseSeconds = 8.0f;
    static constexpr int kOutlineWidth = 2;
    static constexpr const char* kClickSound = "ui_button_1";

    UiNodeHelper() = delete;

    // `normal` false greys the node: a button's disabled, normal and highlighted backgrounds, a
    // nine-slice sprite's picture, or a sprite's shader; true restores the normal look.
    static void setNodeToGray(engine::Node* node, bool normal);
    // Takes the sprite out of its parent and puts a progress timer over it in its place (anchor,
    // position, scales, local z-order). The timer is autoreleased and owned by that parent; null
    // (log line) without a sprite.
    static engine::ProgressTimer* createProgressTimerWithCCBSprite(engine::Sprite* sprite,
                                                                   engine::ProgressTimer::Type type,
                                                                   const engine::Vec2& midpoint,
                                                                   const engine::Vec2& barChangeRate, float percentage);
    // Normal and disabled backgrounds from `image`, highlighted from `image2` (or `image` when it is
    // empty); sprite-frame names when `frames`, file names otherwise.
    static void setBackImageButton(engine::ControlButton* button, const std::string& image, bool frames,
                                   const std::string& image2);
    // Normal, highlighted, selected and disabled backgrounds from one file.
    static void setControlButtonBG(engine::ControlButton* button, const std::string& file);
    // An outline of width 2 on every label among the button's children.
    static void setLabelOutLine(engine::ControlButton* button);
    // Floats the node up and down by 10 units forever (action tag 1000); once per node.
    static void runFloatAction(engine::Node* node);
    // A light picture sweeping across the node through a clipping mask, every 8 s (tag 110).
    static void showLight(engine::Node* node, const std::string& light, const std::string& mask);
    // Restarts a particle system in place (same parent and local z-order).
    static void resetParticles(engine::ParticleSystemQuad* system);
    // Plays "ui_button_1" whatever the arguments: the control buttons' click sound.
    static void playUIControlSound(const std::string& name, bool flag);
};
