#include "GameUI/Base/ScreenShot.h"

#include "engine/base/EventTap.h"
#include "engine/widgets/ScreenCapture.h"

void ScreenShot::captureScene(const std::string& file, const Callback& done)
{
    bool written = false;
    std::string path;
    engine::ScreenCapture::captureScreen(
        [&written, &path](bool ok, const std::string& fullPath) {
            written = ok;
            path = fullPath;
        },
        file);
    engine::EventTap::getInstance()->emit("capture", {{"file", engine::Value(file)}, {"ok", engine::Value(written)}});
    if (done) done(written, path);
}
