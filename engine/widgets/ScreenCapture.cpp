/*
 * Paints a node tree into a memory image, encodes it as PNG and writes it to disk, all before the
 * call returns. Both captures first check their subject and its size, then resolve the output
 * path, and only then paint, so a bad request costs no rendering. They differ in the background
 * and in the transform given to the painter. Each way out reports through finish exactly once.
 */
#include "engine/widgets/ScreenCapture.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/BoxRasterizer.h"
#include "engine/widgets/PngEncoder.h"
#include "engine/widgets/TextPainter.h"

#include <cmath>

namespace engine {

namespace {
void finish(const ScreenCapture::Callback& callback, bool ok, const std::string& path)
{
    // The callback is optional, and a path that was resolved before a later failure is not passed
    // on.
    if (callback) callback(ok, ok ? path : std::string());
}

bool writeImage(const BoxRasterizer& image, const std::string& path)
{
    const std::vector<uint8_t> png = PngEncoder::encode(image.getPixels(), image.getWidth(), image.getHeight(), true);
    if (png.empty()) return false; // the encoder logged why
    return FileUtils::getInstance()->writeDataToFile(png.data(), png.size(), path);
}
} // namespace

std::string ScreenCapture::outputPath(const std::string& filename)
{
    FileUtils* files = FileUtils::getInstance();
    // An absolute name returns before the relative-path check and needs no writable folder.
    if (FileUtils::isAbsolutePath(filename)) return filename;
    if (!FileUtils::isSafeRelativePath(filename)) {
        ENGINE_TRACE("capture refused the file name \"%s\"", filename.c_str());
        return "";
    }
    if (files->getWritablePath().empty()) {
        ENGINE_TRACE("capture of \"%s\" without a writable folder", filename.c_str());
        return "";
    }
    // The parts are joined without adding a separator, so the writable path has to end with one.
    return files->getWritablePath() + filename;
}

void ScreenCapture::captureScreen(const Callback& afterCaptured, const std::string& filename)
{
    Director* director = Director::getInstance();
    Scene* scene = director->getRunningScene();
    const Size win = director->getWinSize();
    // Sizes are rounded to whole pixels, so a side below 0.5 becomes 0 and is refused below.
    const auto width = static_cast<uint32_t>(std::lround(win.width));
    const auto height = static_cast<uint32_t>(std::lround(win.height));
    if (!scene || width == 0 || height == 0) {
        ENGINE_TRACE("capture of \"%s\" without a running scene or a window", filename.c_str());
        finish(afterCaptured, false, "");
        return;
    }
    const std::string path = outputPath(filename);
    if (path.empty()) {
        finish(afterCaptured, false, "");
        return;
    }
    BoxRasterizer image(width, height);
    // A screen's picture is opaque: the frame is cleared to black before the scene is drawn.
    image.fill(Rect(0.0f, 0.0f, win.width, win.height), 0, 0, 0, 255);
    TextPainter text;
    // The image is given the painter's address, so the painter has to live until paintTree is
    // done.
    image.setTextPainter(&text);
    // The identity transform leaves world coordinates as image coordinates.
    image.paintTree(scene, AffineTransform::IDENTITY);
    finish(afterCaptured, writeImage(image, path), path);
}

void ScreenCapture::captureNode(Node* node, const std::string& filename, const Callback& afterCaptured)
{
    if (!node) {
        ENGINE_TRACE("capture of \"%s\" without a node", filename.c_str());
        finish(afterCaptured, false, "");
        return;
    }
    const Size& size = node->getContentSize();
    // A mirrored node has a negative scale; its magnitude keeps the image size positive. Content
    // of 100 by 50 at scale -2 and 2 gives 200 by 100.
    const float scaleX = std::fabs(node->getScaleX());
    const float scaleY = std::fabs(node->getScaleY());
    const auto width = static_cast<uint32_t>(std::lround(size.width * scaleX));
    const auto height = static_cast<uint32_t>(std::lround(size.height * scaleY));
    // A zero scale also ends here, before the node's world transform has to be inverted.
    if (width == 0 || height == 0) {
        ENGINE_TRACE("capture of \"%s\": the node has no size", filename.c_str());
        finish(afterCaptured, false, "");
        return;
    }
    const std::string path = outputPath(filename);
    if (path.empty()) {
        finish(afterCaptured, false, "");
        return;
    }
    node->retain();
    BoxRasterizer image(width, height);
    TextPainter text;
    image.setTextPainter(&text);
    // World space back into the node's content space, then scaled to the image.
    const AffineTransform toImage =
        node->getWorldToNodeTransform().concat(AffineTransform::IDENTITY.scale(scaleX, scaleY));
    // The node's own position, rotation and mirroring cancel out in this transform, leaving only
    // the size of its scale.
    image.paintTree(node, toImage);
    // The reference covers the painting and is given back before the callback runs.
    node->release();
    finish(afterCaptured, writeImage(image, path), path);
}

} // namespace engine
