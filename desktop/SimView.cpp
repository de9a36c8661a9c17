#include "SimView.h"

#include "engine/base/EventTap.h"
#include "engine/widgets/ScreenCapture.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

SimView::SimView(const ViewOptions& options) : _options(options)
{
    std::stable_sort(_options.captures.begin(), _options.captures.end(),
                     [](const CaptureRequest& a, const CaptureRequest& b) { return a.frame < b.frame; });
}

SimView::~SimView() = default;

void SimView::start() {}

void SimView::afterFrame(long frame)
{
    while (_nextCapture < _options.captures.size() && _options.captures[_nextCapture].frame <= frame) {
        capture(_options.captures[_nextCapture++]);
    }
}

std::size_t SimView::remainingCaptures() const { return _options.captures.size() - _nextCapture; }

void SimView::capture(const CaptureRequest& request)
{
    // A name from the command line is the user's own: it is written where it points, relative
    // names in the working folder rather than in the game's writable folder.
    std::error_code failed;
    const std::filesystem::path path = std::filesystem::absolute(request.file, failed);
    bool written = false;
    if (!failed) {
        engine::ScreenCapture::captureScreen([&written](bool ok, const std::string&) { written = ok; }, path.string());
    }
    engine::EventTap::getInstance()->emit(
        "capture", {{"file", engine::Value(request.file)}, {"ok", engine::Value(written)}});
}
