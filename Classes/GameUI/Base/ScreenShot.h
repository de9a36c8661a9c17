#pragma once

#include <functional>
#include <string>

namespace engine {
class Node;
}

// The share screens' pictures, of the running scene or of one node: written to a file of the
// writable folder and reported to the host's event stream as a "capture" line (the file as named,
// whether it was written).
class ScreenShot {
public:
    // Hears whether the file was written and its full path ("" when not); runs before the call returns.
    using Callback = std::function<void(bool written, const std::string& fullPath)>;

    ScreenShot() = delete;

    // `file` is a plain name relative to the writable folder ("MyCurScene.png").
    static void captureScene(const std::string& file, const Callback& done);
    // The node (borrowed) and its subtree alone.
    static void captureNode(engine::Node* node, const std::string& file, const Callback& done);

private:
    static void report(const std::string& file, bool written, const std::string& path, const Callback& done);
};
