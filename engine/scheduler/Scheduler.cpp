/*
 * Walks a list of per-frame updates and a list of timers once per step, and finds entries by
 * target and key through a map of target states. Removal has two phases: removeEntry marks the
 * entry and unlinks it from its target, and compact() frees it later. _inStep and _busy hold
 * compact() back while a caller further up the stack may still use an entry. _stepCounter keeps an
 * entry from running in the step that added it.
 */
#include "engine/scheduler/Scheduler.h"

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/scheduler/ActionManager.h"

#include <cmath>

namespace engine {

Scheduler::Scheduler() = default;

Scheduler::~Scheduler()
{
    for (Entry* entry : _updates) delete entry;
    for (Entry* entry : _timers) delete entry;
}

void Scheduler::update(float dt)
{
    if (_inStep) {
        ENGINE_TRACE("scheduler step requested from inside a step; ignored");
        return;
    }
    // Written as a negated test so that NaN, which fails the comparison, also becomes 0.
    if (!(dt > 0.0f)) dt = 0.0f;
    dt *= _timeScale;
    compact();
    // An entry added between steps 4 and 5 has activeFrom 5 and runs in step 5; one added during
    // step 5 has 6 and waits.
    ++_stepCounter;
    _inStep = true;
    if (_actionManager) _actionManager->update(dt);
    runUpdates(dt);
    runTimers(dt);
    _inStep = false;
    compact();
}

void Scheduler::runUpdates(float dt)
{
    // Entries appended meanwhile are not active before the next step; removed ones stay in place.
    const std::size_t count = _updates.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry* entry = _updates[i];
        // `removed` must be tested first, because forgetEntry has set the state of a removed entry
        // to null.
        if (entry->removed || entry->activeFrom > _stepCounter || entry->state->paused) continue;
        fire(entry, dt);
    }
}

void Scheduler::runTimers(float dt)
{
    // The count is fixed before the loop, so timers added by callbacks are left for the next step;
    // access by index survives the growth of the vector.
    const std::size_t count = _timers.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry* entry = _timers[i];
        if (entry->removed || entry->activeFrom > _stepCounter || entry->state->paused) continue;
        stepTimer(entry, dt);
    }
}

void Scheduler::stepTimer(Entry* entry, float dt)
{
    // With interval 0.5 and steps of 0.2, the third step reaches 0.6 and fires, and 0.1 is carried
    // over. Two steps later the sum is 0.5 and it fires again, so the average rate holds.
    entry->elapsed += dt;
    const double due = entry->useDelay ? entry->delay : entry->interval;
    // Without the tolerance, a sum that rounding leaves just below `due` would fire a whole step
    // late.
    if (entry->elapsed + kTimeTolerance < due) return;

    const float passed = static_cast<float>(entry->elapsed);
    // After a long frame with interval 1 and 3.4 elapsed, this leaves 2.4 and the fmod below 0.4:
    // one call now, the next 0.6 later.
    entry->elapsed -= due;
    // Firing within the tolerance can leave a tiny negative rest, which is dropped. Interval 0
    // carries nothing over, so its next call gets only that step's dt.
    if (entry->elapsed < 0.0 || entry->interval <= 0.0f) entry->elapsed = 0.0;
    // At most one call per step: after a long frame the phase is kept, the missed calls are dropped.
    if (entry->interval > 0.0f && entry->elapsed >= entry->interval)
        entry->elapsed = std::fmod(entry->elapsed, static_cast<double>(entry->interval));
    entry->useDelay = false;

    // With repeat 2 the counts 1 and 2 keep the entry, and the third call removes it.
    ++entry->timesExecuted;
    // The last call removes the entry first, so that its callback may schedule the same key again.
    if (entry->repeat != kRepeatForever && entry->timesExecuted > entry->repeat) removeEntry(entry);
    // Still callable after removeEntry, which leaves the callback in place during a step.
    fire(entry, passed);
}

void Scheduler::fire(Entry* entry, float dt)
{
    Ref* target = entry->target;
    // The callback may drop the last other reference to the target; its destruction then waits for
    // the release below.
    if (target) target->retain();
    entry->callback(dt);
    if (target) target->release();
}

void Scheduler::schedule(SchedulerCallback callback, Ref* target, float interval, unsigned int repeat, float delay,
                         bool paused, const std::string& key)
{
    if (key.empty() || !callback) {
        ENGINE_TRACE("schedule needs a key and a callback (key \"%s\")", key.c_str());
        return;
    }
    // The time already elapsed is kept: a repeating timer 0.8 into an interval of 1 that is
    // changed to 0.5 fires in its next step, unless it is still waiting for its first delay.
    if (Entry* existing = findTimer(key, target)) {
        existing->interval = interval > 0.0f ? interval : 0.0f;
        return;
    }
    addTimer(std::move(callback), target, interval, repeat, delay, paused, key);
}

void Scheduler::schedule(SchedulerCallback callback, Ref* target, float interval, bool paused, const std::string& key)
{
    schedule(std::move(callback), target, interval, kRepeatForever, 0.0f, paused, key);
}

void Scheduler::scheduleOnce(SchedulerCallback callback, Ref* target, float delay, const std::string& key,
                             bool paused)
{
    // Repeat 0 makes the first call the last. With delay 0 the interval of 0 is what counts, so
    // the timer is due in its first active step.
    schedule(std::move(callback), target, 0.0f, 0, delay, paused, key);
}

void Scheduler::runNextFrame(std::function<void()> work)
{
    if (!work) return;
    // findTimer never matches an empty key, so any number of these can be queued at once. They
    // share the state of the null target, so unscheduleAllForTarget(nullptr) removes them too.
    addTimer([run = std::move(work)](float) { run(); }, nullptr, 0.0f, 0, 0.0f, false, std::string());
}

Scheduler::Entry* Scheduler::addTimer(SchedulerCallback callback, Ref* target, float interval, unsigned int repeat,
                                      float delay, bool paused, const std::string& key)
{
    auto* entry = new Entry();
    entry->callback = std::move(callback);
    entry->target = target;
    entry->key = key;
    entry->interval = interval > 0.0f ? interval : 0.0f;
    entry->delay = delay > 0.0f ? delay : 0.0f;
    entry->useDelay = entry->delay > 0.0f;
    entry->repeat = repeat;
    entry->activeFrom = _stepCounter + 1;
    // The address stays valid while other targets come and go, because an unordered_map does not
    // move its elements when it rehashes.
    entry->state = &stateFor(target, paused);
    entry->state->timers.push_back(entry);
    _timers.push_back(entry);
    ++_liveTimers;
    return entry;
}

void Scheduler::scheduleUpdate(Ref* target, SchedulerCallback callback, bool paused)
{
    if (!target || !callback) {
        ENGINE_TRACE("scheduleUpdate needs a target and a callback");
        return;
    }
    TargetState& state = stateFor(target, paused);
    // A state just created has no update, so this return cannot leave an empty state in the map.
    if (state.update) return;
    auto* entry = new Entry();
    entry->callback = std::move(callback);
    entry->target = target;
    entry->perFrame = true;
    entry->activeFrom = _stepCounter + 1;
    entry->state = &state;
    state.update = entry;
    _updates.push_back(entry);
    ++_liveUpdates;
}

Scheduler::TargetState& Scheduler::stateFor(Ref* target, bool paused)
{
    auto [it, inserted] = _targets.try_emplace(target);
    // `paused` counts only for a new state; an existing one keeps its flag. The null target never
    // starts paused, as unrelated timers share it.
    if (inserted) it->second.paused = paused && target != nullptr;
    return it->second;
}

const Scheduler::TargetState* Scheduler::findState(const Ref* target) const
{
    auto it = _targets.find(target);
    return it == _targets.end() ? nullptr : &it->second;
}

Scheduler::Entry* Scheduler::findTimer(const std::string& key, const Ref* target) const
{
    if (key.empty()) return nullptr;
    const TargetState* state = findState(target);
    if (!state) return nullptr;
    for (Entry* entry : state->timers) {
        if (entry->key == key) return entry;
    }
    return nullptr;
}

void Scheduler::unschedule(const std::string& key, const Ref* target)
{
    if (Entry* entry = findTimer(key, target)) removeEntry(entry);
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const { return findTimer(key, target); }

void Scheduler::unscheduleUpdate(const Ref* target)
{
    const TargetState* state = findState(target);
    if (state && state->update) removeEntry(state->update);
}

bool Scheduler::isUpdateScheduled(const Ref* target) const
{
    const TargetState* state = findState(target);
    return state && state->update;
}

void Scheduler::unscheduleAllForTarget(const Ref* target)
{
    const TargetState* state = findState(target);
    if (!state) return;
    // A copy is needed: forgetEntry erases from state->timers and destroys the state itself with
    // its last entry. _busy keeps the copied pointers from being freed if a dying callback
    // re-enters the scheduler.
    std::vector<Entry*> entries = state->timers;
    if (state->update) entries.push_back(state->update);
    ++_busy;
    for (Entry* entry : entries) removeEntry(entry);
    --_busy;
}

void Scheduler::unscheduleAll()
{
    std::vector<Entry*> entries;
    entries.reserve(_liveTimers + _liveUpdates);
    for (Entry* entry : _updates) {
        if (!entry->removed) entries.push_back(entry);
    }
    for (Entry* entry : _timers) {
        if (!entry->removed) entries.push_back(entry);
    }
    ++_busy;
    for (Entry* entry : entries) removeEntry(entry);
    --_busy;
    compact();
}

void Scheduler::removeEntry(Entry* entry)
{
    // The lists walked by callers can hold entries already removed, when destroying an earlier
    // callback unscheduled a later one; the counters must drop only once for each.
    if (entry->removed) return;
    entry->removed = true;
    forgetEntry(entry);
    if (entry->perFrame)
        --_liveUpdates;
    else
        --_liveTimers;
    ++_removedPending;
    if (_inStep) return; // a callback may be running; the shell and its callback go at the end of the step
    // Released last: destroying what the callback captured may call back into the scheduler.
    ++_busy;
    // Moved to a local, so the entry no longer holds the callback when the captured objects die.
    // _busy keeps a nested compact() from deleting this entry meanwhile.
    SchedulerCallback dead = std::move(entry->callback);
    entry->callback = nullptr;
    dead = nullptr;
    --_busy;
}

void Scheduler::forgetEntry(Entry* entry)
{
    TargetState* state = entry->state;
    entry->state = nullptr;
    if (entry->perFrame) {
        state->update = nullptr;
    } else {
        auto& timers = state->timers;
        for (std::size_t i = 0; i < timers.size(); ++i) {
            if (timers[i] == entry) {
                timers.erase(timers.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
    }
    // The pause flag goes with the state, so a target scheduled again takes it from that call. The
    // target serves only as a map key here and is not dereferenced.
    if (!state->update && state->timers.empty()) _targets.erase(entry->target);
}

void Scheduler::pauseTarget(const Ref* target)
{
    auto it = _targets.find(target);
    if (it != _targets.end() && target) it->second.paused = true;
}

void Scheduler::resumeTarget(const Ref* target)
{
    auto it = _targets.find(target);
    if (it != _targets.end()) it->second.paused = false;
}

bool Scheduler::isTargetPaused(const Ref* target) const
{
    const TargetState* state = findState(target);
    return state && state->paused;
}

void Scheduler::compact()
{
    // Never while a step runs or an outer call still walks a list of entries.
    if (_inStep || _busy > 0 || _removedPending == 0) return;
    std::vector<Entry*> dead;
    dead.reserve(_removedPending);
    // Live entries move forward in order, which preserves the scheduling order that the run loops
    // follow.
    auto sweep = [&dead](std::vector<Entry*>& entries) {
        std::size_t kept = 0;
        for (Entry* entry : entries) {
            if (entry->removed)
                dead.push_back(entry);
            else
                entries[kept++] = entry;
        }
        entries.resize(kept);
    };
    sweep(_updates);
    sweep(_timers);
    // Lists and counter are settled before anything is destroyed, since a dying callback may
    // schedule or unschedule entries; those removed then count towards the next sweep.
    _removedPending = 0;
    destroyEntries(dead);
}

void Scheduler::destroyEntries(std::vector<Entry*>& entries)
{
    ++_busy;
    for (Entry* entry : entries) delete entry;
    --_busy;
}

void Scheduler::resetForTest()
{
    unscheduleAll();
    _timeScale = 1.0f;
}

} // namespace engine
