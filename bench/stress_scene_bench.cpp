// The armature stress scene stepped by Director::mainLoop(1/60): a steady frame at 100, 1,000 and
// 5,000 armatures; a frame that adds ten and one that removes ten at 1,000; the steady frame at
// 1,000 with a keyed stand-in of the bullet skeleton.
#include "GameUI/Layer/Battle/PerformanceTest.h"
#include "Service/Game/DragonBoneManager.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/events/InputInjector.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "skeleton/factory/Factory.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kKeyedBones = 10;

// The bullet skeleton's stand-in with work in it: ten bones in a chain, each turning and moving
// through its loop, and a frame event once per loop of "wait_1_1".
std::string keyedBulletSkeleton()
{
    std::string bones = R"({"name": "root"})";
    std::string timelines;
    for (int i = 1; i <= kKeyedBones; ++i) {
        const std::string name = "b" + std::to_string(i);
        const std::string parent = i == 1 ? "root" : "b" + std::to_string(i - 1);
        bones += R"(, {"name": ")" + name + R"(", "parent": ")" + parent + R"(", "transform": {"x": 4}})";
        timelines += std::string(i == 1 ? "" : ", ") + R"({"name": ")" + name + R"(",
            "rotateFrame": [{"duration": 6, "rotate": 0}, {"duration": 6, "rotate": 15}, {"duration": 0, "rotate": 0}],
            "translateFrame": [{"duration": 4, "x": 0, "y": 0}, {"duration": 8, "x": 1, "y": -2}, {"duration": 0}]})";
    }
    return R"({"name": "bullet_1", "frameRate": 24, "armature": [{"type": "Armature", "name": "bullet_1",
        "frameRate": 24, "bone": [)" + bones + R"(],
        "slot": [{"name": "slot_body", "parent": "b10"}],
        "skin": [{"name": "", "slot": [{"name": "slot_body", "display": [{"name": "bullet_1_body", "type": "image"}]}]}],
        "animation": [{"name": "wait_1_1", "duration": 12, "playTimes": 0,
            "frame": [{"duration": 6}, {"duration": 6, "events": [{"name": "loop"}]}], "bone": [)" + timelines + "]}]}]}";
}

// A folder holding the stand-in under the sample's file names, searched before the sample.
class KeyedBulletFolder {
public:
    KeyedBulletFolder()
    {
        _root = std::filesystem::temp_directory_path() / ("stress-bench-" + std::to_string(::getpid()));
        const std::filesystem::path folder = _root / "armature/bullet/bullet_1";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "bullet_1_ske.json") << keyedBulletSkeleton();
        std::filesystem::copy_file(std::string(TOWER_BENCH_ASSETS) + "/res/" + PerformanceTest::kTextureFile,
                                   folder / "bullet_1_tex.json", std::filesystem::copy_options::overwrite_existing);
    }
    ~KeyedBulletFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
    }
    std::string path() const { return _root.string() + "/"; }

private:
    std::filesystem::path _root;
};

// The stress scene running at a given count.
class StressScene {
public:
    explicit StressScene(int count, const std::string& firstSearchPath = "")
    {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setAssetRoot(TOWER_BENCH_ASSETS);
        if (firstSearchPath.empty()) {
            files->setSearchPaths({"res"});
        } else {
            files->setSearchPaths({firstSearchPath, "res"});
        }
        engine::Director* director = engine::Director::getInstance();
        director->setOpenGLView(engine::GLView::createWithFrameSize("bench", engine::Size(720, 1280)));
        engine::Scene* scene = PerformanceTest::createScene();
        director->runWithScene(scene);
        _layer = static_cast<PerformanceTest*>(scene->getChildren().at(0));
        setCount(count);
    }

    ~StressScene()
    {
        engine::Director::getInstance()->getInputInjector()->resetForTest();
        engine::Director::getInstance()->resetForTest();
        engine::AutoreleasePool::getInstance()->drain();
        DragonBoneManager::resetForTest();
        skeleton::Factory::getInstance()->resetForTest();
        engine::FileUtils::getInstance()->resetForTest();
    }

    void setCount(int count)
    {
        while (static_cast<int>(_layer->getArmatureCount()) < count) _layer->_addArmature();
        while (static_cast<int>(_layer->getArmatureCount()) > count) _layer->_removeArmature();
        _layer->_resetPosition();
        frame();
    }

    static void frame()
    {
        engine::Director::getInstance()->mainLoop(kFrame);
    }

    PerformanceTest* layer() const { return _layer; }

private:
    PerformanceTest* _layer = nullptr;
};

void reportPerArmature(benchmark::State& state, int count)
{
    state.counters["armatures"] = count;
    state.counters["per_armature"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_SteadyFrame(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    StressScene scene(count);
    for (auto _ : state) StressScene::frame();
    reportPerArmature(state, count);
}
BENCHMARK(BM_SteadyFrame)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// A touch held on one side makes every frame add (or remove) ten; between timed frames the count
// goes back to 1,000 untimed.
void heldTouchFrames(benchmark::State& state, float x, bool adding)
{
    StressScene scene(1000);
    engine::Director::getInstance()->getInputInjector()->touchBegan(0, engine::Vec2(x, 640));
    for (auto _ : state) {
        StressScene::frame();
        state.PauseTiming();
        for (int i = 0; i < PerformanceTest::kStep; ++i) {
            if (adding) {
                scene.layer()->_removeArmature();
            } else {
                scene.layer()->_addArmature();
            }
        }
        scene.layer()->_resetPosition();
        state.ResumeTiming();
    }
    reportPerArmature(state, 1000);
}

void BM_FrameAddingTen(benchmark::State& state) { heldTouchFrames(state, 600.0f, true); }
BENCHMARK(BM_FrameAddingTen)->Unit(benchmark::kMicrosecond);

void BM_FrameRemovingTen(benchmark::State& state) { heldTouchFrames(state, 100.0f, false); }
BENCHMARK(BM_FrameRemovingTen)->Unit(benchmark::kMicrosecond);

void BM_SteadyFrameKeyedBullet(benchmark::State& state)
{
    KeyedBulletFolder folder;
    StressScene scene(1000, folder.path());
    for (auto _ : state) StressScene::frame();
    reportPerArmature(state, 1000);
}
BENCHMARK(BM_SteadyFrameKeyedBullet)->Unit(benchmark::kMicrosecond);

// For a simulator that counts instructions and cache misses per frame (the wall time of a shared
// machine moves too much to compare 1,000 with 5,000): `--profile_frames=COUNT:FRAMES` runs the
// scene at COUNT armatures, lets 20 frames pass, then runs FRAMES frames inside this function
// alone, so a profiler can collect just these (callgrind's --toggle-collect='*profiledFrames*').
__attribute__((noinline)) void profiledFrames(int frames)
{
    for (int i = 0; i < frames; ++i) StressScene::frame();
}

bool runProfiledFrames(const char* argument)
{
    int count = 0;
    int frames = 0;
    if (std::sscanf(argument, "--profile_frames=%d:%d", &count, &frames) != 2 || count < 0 || frames < 1) return false;
    StressScene scene(count);
    for (int i = 0; i < 20; ++i) StressScene::frame();
    profiledFrames(frames);
    std::printf("%d frames at %d armatures\n", frames, count);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strncmp(argv[1], "--profile_frames=", 17) == 0) return runProfiledFrames(argv[1]) ? 0 : 2;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
