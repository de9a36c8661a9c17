#include "SimView.h"

#include "GameUI/Layer/Battle/PerformanceTest.h"

#include "engine/base/EventTap.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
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

void SimView::start()
{
    // The replacement takes effect during frame 1, as every scene change does.
    if (_options.scene == "stress") engine::Director::getInstance()->replaceScene(PerformanceTest::createScene());
}

void SimView::reportStressCount()
{
    if (_options.scene != "stress") return;
    const engine::Director* director = engine::Director::getInstance();
    // Before frame 1 the new scene is still waiting to replace the first one.
    const engine::Scene* scene = director->getRunningScene();
    if (!scene) return;
    for (engine::Node* child : scene->getChildren()) {
        const auto* stress = dynamic_cast<const PerformanceTest*>(child);
        if (!stress) continue;
        const auto count = static_cast<long>(stress->getArmatureCount());
        if (count == _stressCount) return;
        _stressCount = count;
        engine::EventTap::getInstance()->emit("stress_count", {{"count", engine::Value(static_cast<int>(count))}});
        return;
    }
}

void SimView::afterFrame(long frame)
{
    reportStressCount();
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
