// Cost of one scheduler step with many entries: per-frame updates, timers that fire every frame and
// timers that mostly accumulate. "per_callback" is the step's time divided by the entries it visits.
#include "engine/base/Ref.h"
#include "engine/scheduler/Scheduler.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kEntries = 10000;
constexpr float kFrame = 1.0f / 60.0f;

class Target : public engine::Ref {
public:
    void update(float dt) { total += dt; }
    float total = 0.0f;
};

struct Fixture {
    explicit Fixture(int targets)
    {
        for (int i = 0; i < targets; ++i) this->targets.push_back(new Target());
    }
    ~Fixture()
    {
        scheduler.unscheduleAll();
        for (Target* t : targets) t->release();
    }
    engine::Scheduler scheduler;
    std::vector<Target*> targets;
};

void reportPerCallback(benchmark::State& state, int entriesPerStep)
{
    state.SetItemsProcessed(state.iterations() * entriesPerStep);
    state.counters["per_callback"] = benchmark::Counter(static_cast<double>(state.iterations()) * entriesPerStep,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PerFrameUpdates(benchmark::State& state)
{
    Fixture f(kEntries);
    for (Target* t : f.targets) f.scheduler.scheduleUpdate(t, false);
    for (auto _ : state) f.scheduler.update(kFrame);
    reportPerCallback(state, kEntries);
}
BENCHMARK(BM_PerFrameUpdates);

void BM_TimersFiringEveryFrame(benchmark::State& state)
{
    Fixture f(kEntries);
    for (Target* t : f.targets) f.scheduler.schedule([t](float dt) { t->update(dt); }, t, 0.0f, false, "tick");
    for (auto _ : state) f.scheduler.update(kFrame);
    reportPerCallback(state, kEntries);
}
BENCHMARK(BM_TimersFiringEveryFrame);

void BM_TimersAccumulating(benchmark::State& state)
{
    Fixture f(kEntries);
    for (Target* t : f.targets) f.scheduler.schedule([t](float dt) { t->update(dt); }, t, 1.0f, false, "second");
    for (auto _ : state) f.scheduler.update(kFrame);
    reportPerCallback(state, kEntries);
}
BENCHMARK(BM_TimersAccumulating);

// The shape of a busy frame: 10,000 per-frame updates and 10,000 every-frame timers in one step.
void BM_UpdatesAndTimersOneFrame(benchmark::State& state)
{
    Fixture f(kEntries);
    for (Target* t : f.targets) {
        f.scheduler.scheduleUpdate(t, false);
        f.scheduler.schedule([t](float dt) { t->update(dt); }, t, 0.0f, false, "tick");
    }
    for (auto _ : state) f.scheduler.update(kFrame);
    reportPerCallback(state, 2 * kEntries);
}
BENCHMARK(BM_UpdatesAndTimersOneFrame);

// Scheduling and unscheduling 10,000 keyed timers (set-up cost, not per frame).
void BM_ScheduleAndUnscheduleKeyed(benchmark::State& state)
{
    Fixture f(kEntries);
    for (auto _ : state) {
        for (Target* t : f.targets) f.scheduler.scheduleOnce([](float) {}, t, 0.5f, "once");
        for (Target* t : f.targets) f.scheduler.unschedule("once", t);
        f.scheduler.update(0.0f); // sweeps the removed entries
    }
    reportPerCallback(state, kEntries);
}
BENCHMARK(BM_ScheduleAndUnscheduleKeyed);

} // namespace

BENCHMARK_MAIN();
