/*
 * Both captures collect the outcome in local variables and hand it to one shared step, which emits
 * a "capture" event and then calls the caller back.
 */
#include "GameUI/Base/ScreenShot.h"

#include "engine/base/EventTap.h"
#include "engine/widgets/ScreenCapture.h"

void ScreenShot::captureScene(const std::string& file, const Callback& done)
{
    bool written = false;
    std::string path;
    // The callback writes to locals by reference, so it has to run before this call returns.
    engine::ScreenCapture::captureScreen(
        [&written, &path](bool ok, const std::string& fullPath) {
            written = ok;
            path = fullPath;
        },
        file);
    report(file, written, path, done);
}

void ScreenShot::captureNode(engine::Node* node, const std::string& file, const Callback& done)
{
    bool written = false;
    std::string path;
    engine::ScreenCapture::captureNode(node, file, [&written, &path](bool ok, const std::string& fullPath) {
        written = ok;
        path = fullPath;
    });
    report(file, written, path, done);
}

void ScreenShot::report(const std::string& file, bool written, const std::string& path, const Callback& done)
{
    // The event carries the requested file name, while the callback receives the full path.
    engine::EventTap::getInstance()->emit("capture", {{"file", engine::Value(file)}, {"ok", engine::Value(written)}});
    if (done) done(written, path);
}
