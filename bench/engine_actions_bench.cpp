// Cost of one frame of actions: 10,000 nodes in the running scene, each running
// RepeatForever(Sequence(MoveBy, CallFunc)). "per_action" is the frame's time divided by the 10,000
// actions it steps.
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kNodes = 10000;
constexpr float kFrame = 1.0f / 60.0f;

// A running scene of kNodes nodes, each with the repeating move-and-call; torn down afterwards.
struct Fixture {
    explicit Fixture(float moveDuration)
    {
        engine::Director* director = engine::Director::getInstance();
        director->resetForTest();
        engine::Scene* scene = engine::Scene::create();
        director->runWithScene(scene);
        for (int i = 0; i < kNodes; ++i) {
            engine::Node* node = engine::Node::create();
            scene->addChild(node);
            node->runAction(engine::RepeatForever::create(
                engine::Sequence::create(engine::MoveBy::create(moveDuration, engine::Vec2(1, 0)),
                                         engine::CallFunc::create([this] { ++calls; }))));
        }
        engine::AutoreleasePool::getInstance()->drain();
    }
    ~Fixture() { engine::Director::getInstance()->resetForTest(); }
    long calls = 0;
};

void reportPerAction(benchmark::State& state)
{
    state.SetItemsProcessed(state.iterations() * kNodes);
    state.counters["per_action"] = benchmark::Counter(static_cast<double>(state.iterations()) * kNodes,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The move takes half a second: most frames only move, one in 30 also calls back and restarts.
void BM_RepeatForeverMoveAndCallOneFrame(benchmark::State& state)
{
    Fixture f(0.5f);
    for (auto _ : state) engine::Director::getInstance()->mainLoop(kFrame);
    benchmark::DoNotOptimize(f.calls);
    reportPerAction(state);
}
BENCHMARK(BM_RepeatForeverMoveAndCallOneFrame);

// The move lasts one frame: every frame ends a round, calls back and starts the sequence again.
void BM_RepeatForeverRoundEveryFrame(benchmark::State& state)
{
    Fixture f(kFrame);
    for (auto _ : state) engine::Director::getInstance()->mainLoop(kFrame);
    benchmark::DoNotOptimize(f.calls);
    reportPerAction(state);
}
BENCHMARK(BM_RepeatForeverRoundEveryFrame);

} // namespace

BENCHMARK_MAIN();
