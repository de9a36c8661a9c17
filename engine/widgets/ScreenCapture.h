#pragma once

#include <functional>
#include <string>

namespace engine {

class Node;

// Screen and node captures, headless: the tree is painted as boxes (BoxRasterizer) at one pixel per
// design unit, the labels' texts drawn into their boxes (TextPainter; boxes when no font is
// found, one log line), and written as a PNG with alpha (libpng). A relative file name is placed in the writable
// folder; an absolute one is used as given. The callback hears (success, full path of the file)
// before the call returns; on failure the path is "" and one line is logged.
class ScreenCapture {
public:
    using Callback = std::function<void(bool succeeded, const std::string& outputFile)>;

    // The running scene over the window's design size, on the opaque black of a cleared screen.
    static void captureScreen(const Callback& afterCaptured, const std::string& filename);
    // The node and its subtree alone, in an image of its content size times its scale, as an
    // off-screen render of the node would be.
    static void captureNode(Node* node, const std::string& filename, const Callback& afterCaptured);

private:
    // The full path for a file name, or "" (logged) when there is none.
    static std::string outputPath(const std::string& filename);
};

} // namespace engine
