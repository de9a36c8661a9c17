// Skeleton runtime cost per frame: 200 armatures of 40 bones on one clock, advanced by 1/60 s.
#include "engine/base/AutoreleasePool.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/animation/AnimationState.h"
#include "skeleton/animation/WorldClock.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/factory/Factory.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Both counts also feed SetItemsProcessed, so one reported item is one bone of one armature for
// one frame: 40 * 200 = 8,000 items per iteration.
constexpr int kBones = 40;
constexpr int kArmatures = 200;

// A tree of 40 bones (four chains of ten under the root) with two looping animations that turn,
// move and scale every bone, and a frame event per second.
std::string benchSkeleton()
{
    // The root is written outside the loop: it has no parent, and with it in place each later bone
    // can start with a comma.
    std::string bones = R"({"name": "b0"})";
    std::string walk;
    std::string wave;
    for (int i = 1; i < kBones; ++i) {
        // Bones 1, 11, 21 and 31 hang from b0, the others from the bone before them: for i = 11,
        // (11 - 1) % 10 is 0, so the parent is b0; for i = 12 it is b11.
        const std::string parent = (i - 1) % 10 == 0 ? "b0" : "b" + std::to_string(i - 1);
        bones += R"(, {"name": "b)" + std::to_string(i) + R"(", "parent": ")" + parent +
                 R"(", "transform": {"x": 12, "y": -3, "skX": 5, "skY": 5}})";
    }
    for (int i = 0; i < kBones; ++i) {
        const std::string name = "b" + std::to_string(i);
        const std::string sep = i == 0 ? "" : ", ";
        walk += sep + R"({"name": ")" + name + R"(",
            "rotateFrame": [{"duration": 10, "rotate": 0}, {"duration": 10, "rotate": 20}, {"duration": 10, "rotate": -15}, {"duration": 0, "rotate": 0}],
            "translateFrame": [{"duration": 15, "x": 0, "y": 0}, {"duration": 15, "x": 2, "y": -4}, {"duration": 0}],
            "scaleFrame": [{"duration": 30, "x": 1, "y": 1}, {"duration": 0, "x": 1.1, "y": 0.9}]})";
        // Only rotation keys here, so the second layer adds no translate or scale timelines.
        wave += sep + R"({"name": ")" + name + R"(",
            "rotateFrame": [{"duration": 12, "rotate": -10}, {"duration": 12, "rotate": 10}, {"duration": 0, "rotate": -10}]})";
    }
    // At 30 frames a second "walk" loops in 1 s and "wave" (24 frames) in 0.8 s, so the two layers
    // keep shifting against each other.
    return R"({"name": "bench", "frameRate": 30, "armature": [{"name": "bench", "bone": [)" + bones +
           R"(], "animation": [{"name": "walk", "duration": 30, "playTimes": 0, "frame": [{"duration": 15}, {"duration": 15, "events": [{"name": "step"}]}], "bone": [)" +
           walk + R"(]}, {"name": "wave", "duration": 24, "playTimes": 0, "bone": [)" + wave + "]}]}]}";
}

struct Scene {
    skeleton::WorldClock clock;
    std::vector<skeleton::Armature*> armatures;

    explicit Scene(bool blended)
    {
        skeleton::Factory* factory = skeleton::Factory::getInstance();
        factory->parseSkeletonData(benchSkeleton(), "bench");
        for (int i = 0; i < kArmatures; ++i) {
            skeleton::Armature* armature = factory->buildArmature("bench");
            // Matched by the release in the destructor; without it the drain below could free
            // armatures that the clock and the vector still point to.
            armature->retain();
            // Start times run from 0 to 1.99 s in steps of 0.01, which spreads key changes and
            // events over many frames.
            armature->getAnimation()->play("walk")->setCurrentTime(0.01f * static_cast<float>(i));
            if (blended) armature->getAnimation()->fadeIn("wave", 0.0f, -1, 1, "upper", skeleton::FadeOutMode::SameGroup);
            clock.add(armature);
            armatures.push_back(armature);
        }
        engine::AutoreleasePool::getInstance()->drain();
    }

    ~Scene()
    {
        // The clock lets go before the references are dropped, and the shared factory is reset
        // last so that the next Scene can parse "bench" again.
        clock.clear();
        for (skeleton::Armature* armature : armatures) armature->release();
        skeleton::Factory::getInstance()->resetForTest();
    }
};

void BM_AdvanceOneFrame(benchmark::State& state)
{
    Scene scene(false);
    for (auto _ : state) scene.clock.advanceTime(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * kArmatures * kBones);
}
BENCHMARK(BM_AdvanceOneFrame)->Unit(benchmark::kMicrosecond);

void BM_AdvanceOneFrameTwoLayers(benchmark::State& state)
{
    Scene scene(true);
    // The item count equals that of the one-layer run, so the time per item of the two can be
    // compared directly.
    for (auto _ : state) scene.clock.advanceTime(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * kArmatures * kBones);
}
BENCHMARK(BM_AdvanceOneFrameTwoLayers)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
