#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class ActionManager;
class Ref;

using SchedulerCallback = std::function<void(float)>;

// The engine's scheduler. One step per frame runs, in this order: the action manager, the per-frame
// updates (in the order they were scheduled) and the timers (in the order they were scheduled).
//
// Targets are not retained while scheduled: a target must unschedule itself before it dies (Node does
// so in its destructor and in cleanup()). During its callback a target is retained, so a callback may
// remove its own node. Anything may be scheduled or unscheduled from inside a callback: an entry removed
// meanwhile is skipped, an entry added during a step first runs in the next step.
//
// Timers accumulate the scaled dt of each step and fire, at most once per step, when the accumulated
// time reaches the delay or interval within kTimeTolerance. The callback receives the time accumulated
// since its previous call (since scheduling for the first call).
class Scheduler {
public:
    static constexpr unsigned int kRepeatForever = UINT_MAX - 1;
    // 10 microseconds: far below a frame, far above float rounding of summed frame times.
    static constexpr double kTimeTolerance = 1e-5;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // The action manager stepped first in every step; not owned.
    void setActionManager(ActionManager* actionManager) { _actionManager = actionManager; }
    // One step: dt is multiplied by the time scale first. Negative dt counts as 0.
    void update(float dt);

    void setTimeScale(float timeScale) { _timeScale = timeScale; }
    float getTimeScale() const { return _timeScale; }

    // Keyed timer: first call after `delay` (or after `interval` when delay is 0), then every
    // `interval`; it runs repeat + 1 times, or forever with kRepeatForever. Scheduling a key the
    // target already has only changes the interval. `paused` applies when the target has no entry yet.
    // The scheduler owns the callback; target may be null (never paused, not retained).
    void schedule(SchedulerCallback callback, Ref* target, float interval, unsigned int repeat, float delay,
                  bool paused, const std::string& key);
    // Every `interval` seconds (0: every step), forever.
    void schedule(SchedulerCallback callback, Ref* target, float interval, bool paused, const std::string& key);
    // Once, `delay` seconds from now (0: in the next step).
    void scheduleOnce(SchedulerCallback callback, Ref* target, float delay, const std::string& key,
                      bool paused = false);
    // Runs `work` once in the next step, in the timers' order; not keyed, not tied to a target.
    void runNextFrame(std::function<void()> work);

    void unschedule(const std::string& key, const Ref* target);
    bool isScheduled(const std::string& key, const Ref* target) const;

    // Per-frame update of a target (one per target; a second call is ignored). The scheduler owns the callback.
    void scheduleUpdate(Ref* target, SchedulerCallback callback, bool paused);
    // Per-frame update calling target->update(dt).
    template <typename T>
    void scheduleUpdate(T* target, bool paused)
    {
        scheduleUpdate(target, [target](float dt) { target->update(dt); }, paused);
    }
    void unscheduleUpdate(const Ref* target);
    bool isUpdateScheduled(const Ref* target) const;

    // Removes the target's timers and its update.
    void unscheduleAllForTarget(const Ref* target);
    // Removes every timer and update (the action manager stays attached).
    void unscheduleAll();

    // A paused target's entries neither run nor accumulate time. Only targets with entries have a
    // pause state; pausing a target without entries does nothing.
    void pauseTarget(const Ref* target);
    void resumeTarget(const Ref* target);
    bool isTargetPaused(const Ref* target) const;

    // Live (not removed) timers and updates, for tests and the host.
    std::size_t getTimerCount() const { return _liveTimers; }
    std::size_t getUpdateCount() const { return _liveUpdates; }

    // Unschedules everything and restores the time scale to 1.
    void resetForTest();

private:
    struct TargetState;
    struct Entry {
        SchedulerCallback callback;
        Ref* target = nullptr;
        TargetState* state = nullptr;
        std::string key;
        double elapsed = 0.0;
        float interval = 0.0f;
        float delay = 0.0f;
        unsigned int repeat = 0;
        unsigned int timesExecuted = 0;
        uint64_t activeFrom = 0;
        bool useDelay = false;
        bool removed = false;
        bool perFrame = false;
    };
    struct TargetState {
        bool paused = false;
        Entry* update = nullptr;
        std::vector<Entry*> timers;
    };

    TargetState& stateFor(Ref* target, bool paused);
    const TargetState* findState(const Ref* target) const;
    Entry* findTimer(const std::string& key, const Ref* target) const;
    Entry* addTimer(SchedulerCallback callback, Ref* target, float interval, unsigned int repeat, float delay,
                    bool paused, const std::string& key);
    void removeEntry(Entry* entry);
    void forgetEntry(Entry* entry);
    void runUpdates(float dt);
    void runTimers(float dt);
    void stepTimer(Entry* entry, float dt);
    void fire(Entry* entry, float dt);
    void compact();
    void destroyEntries(std::vector<Entry*>& entries);

    ActionManager* _actionManager = nullptr;
    float _timeScale = 1.0f;
    uint64_t _stepCounter = 0;
    bool _inStep = false;
    int _busy = 0;
    std::size_t _liveTimers = 0;
    std::size_t _liveUpdates = 0;
    std::size_t _removedPending = 0;
    std::vector<Entry*> _updates;
    std::vector<Entry*> _timers;
    std::unordered_map<const Ref*, TargetState> _targets;
};

} // namespace engine
