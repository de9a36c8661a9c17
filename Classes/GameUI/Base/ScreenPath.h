#pragma once

#include "engine/base/Vec2.h"

#include <string>

namespace engine {
class Node;
}

// Finds screen nodes by a path and presses buttons as a finger would, for tests and the desktop
// host's scenario. A path is "Screen/a/b": the first segment names a screen of the running scene
// (the name it was shown under or its class name, or a plain node's name), each further segment
// is matched depth-first, children in order, against a node's name, the member name its layout
// gave it, or a button's handler name.
class ScreenPath {
public:
    struct Found {
        engine::Node* node = nullptr; // not retained; null when the path does not resolve
        std::string error;            // names the first segment that matched nothing
    };
    struct Press {
        bool found = false;    // the path named a button
        engine::Vec2 point;    // the button's centre in world space (design units, y up)
        bool accepted = false; // the tap was delivered
        bool fired = false;    // the button sent touch-up-inside
    };

    ScreenPath() = delete;

    static Found find(const std::string& path);
    // The same below `root` (the first segment is matched below it like any other).
    static Found findBelow(engine::Node* root, const std::string& path);
    // Taps the button's world centre through the director's input injector. A path that names no
    // button logs one line and presses nothing.
    static Press press(const std::string& path);
    // Whether `node` answers to `segment` (its name, its layout member name or its handler name).
    static bool answersTo(const engine::Node* node, const std::string& segment);
};
