#pragma once

#include "engine/base/Vec2.h"

#include <string>
#include <vector>

namespace engine {
class Node;
class Scene;
} // namespace engine

// What the autopilot knows of the screens over the battle: one table of the built screens (the
// button of each one's cheapest way out, or none for the screens it waits out), the order they are
// stacked in, and where their buttons are.
class AutopilotScreens {
public:
    struct Rule {
        const char* screen;
        const char* button; // the handler of the button pressed; null: the screen is waited out
    };
    struct Screen {
        engine::Node* node = nullptr; // not retained
        std::string name;             // as the event stream names it
        bool placeholder = false;     // a stand-in screen taking its first way on a tap
    };

    AutopilotScreens() = delete;

    // The table's row of a screen, or null for a screen in no row.
    static const Rule* findRule(const std::string& screen);
    // The handler to press on `screen` (shown as `name`): the button a guide hand points at while
    // the hand shows (the home hub's hero shop or production rooms), else the row's.
    static const char* buttonFor(engine::Node* screen, const std::string& name, const Rule& rule);
    // A cell a guide hand of `screen` waits on (the in-run hero tutorial's new hero): true with
    // the centre of its frame in `point`.
    static bool guidedCell(engine::Node* screen, const std::string& name, engine::Vec2& point);
    // The visible screens of the scene, topmost first: the scene's children and the screens of the
    // battle layer (which stands below the scene's pop-ups), by z-order and then order of arrival.
    static std::vector<Screen> topmostFirst(engine::Scene* scene, engine::Node* battleLayer);
    // The visible, enabled button below `screen` whose layout handler is `handler`, or null.
    static engine::Node* findButton(engine::Node* screen, const std::string& handler);
    // The node's centre in world space (design units, y up).
    static engine::Vec2 centreOf(engine::Node* node);
};
