/*
 * Plays named sequences of keyframes and callbacks on a tree of nodes. Setup comes first: the root
 * is set, sequences are added, then keyframes and callbacks are attached to them by name. Starting
 * a sequence resets the shared run state (index, elapsed time, next callback, generation) and
 * schedules step on the root. Each step writes the track values, runs due callbacks and, at the
 * end, lets finish chain the next sequence and report. Callbacks may change the run at any point,
 * so the generation number is compared after each one.
 */
#include "engine/layout/TimelineManager.h"

#include "engine/base/Log.h"
#include "engine/layout/TimelineDelegate.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

const char* const kStepKey = "TimelineManager::step";
constexpr double kTimeTolerance = 1e-5;

// Keeps the manager alive for as long as the scheduler holds its step.
class RetainedManager {
public:
    explicit RetainedManager(TimelineManager* manager) : _manager(manager) { _manager->retain(); }
    // Each copy takes its own reference, because every copy's destructor gives one back.
    RetainedManager(const RetainedManager& other) : _manager(other._manager) { _manager->retain(); }
    RetainedManager& operator=(const RetainedManager&) = delete;
    ~RetainedManager() { _manager->release(); }
    void operator()(float dt) const { _manager->step(dt); }

private:
    TimelineManager* _manager;
};

TimelineKeyframe readProperty(const Node* node, TimelineProperty property)
{
    TimelineKeyframe value;
    switch (property) {
    case TimelineProperty::Visible:
        value.flag = node->isVisible();
        break;
    case TimelineProperty::Opacity:
        value.x = node->getOpacity();
        break;
    case TimelineProperty::Position:
        value.x = node->getPositionX();
        value.y = node->getPositionY();
        break;
    case TimelineProperty::Scale:
        value.x = node->getScaleX();
        value.y = node->getScaleY();
        break;
    }
    return value;
}

void writeProperty(Node* node, TimelineProperty property, const TimelineKeyframe& value)
{
    switch (property) {
    case TimelineProperty::Visible:
        node->setVisible(value.flag);
        break;
    case TimelineProperty::Opacity:
        // Clamped before the narrowing cast, which would otherwise wrap: 300 becomes 255, and
        // 127.5 rounds to 128.
        node->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(value.x, 0.0f, 255.0f))));
        break;
    case TimelineProperty::Position:
        node->setPosition(value.x, value.y);
        break;
    case TimelineProperty::Scale:
        node->setScaleX(value.x);
        node->setScaleY(value.y);
        break;
    }
}

// Finds the segment that contains the time and interpolates in it. With keys x = 0 at 0 s and x =
// 100 at 2 s, time 0.5 gives t = 0.25 and x = 25. Times outside the keys hold the first or last
// value. The list must not be empty and must be sorted.
TimelineKeyframe valueAt(const std::vector<TimelineKeyframe>& keys, double time)
{
    if (time <= keys.front().time) return keys.front();
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        const TimelineKeyframe& from = keys[i];
        const TimelineKeyframe& to = keys[i + 1];
        // A time exactly on a key belongs to the segment that starts there, so an instant key
        // gives way right at the next key's time.
        if (time >= to.time) continue;
        if (from.instant || to.time <= from.time) return from;
        float t = static_cast<float>((time - from.time) / (to.time - from.time));
        // Starting from a copy keeps the flag of the earlier key, so visibility switches at a key
        // and is not blended.
        TimelineKeyframe value = from;
        value.x = from.x + (to.x - from.x) * t;
        value.y = from.y + (to.y - from.y) * t;
        return value;
    }
    return keys.back();
}

} // namespace

TimelineManager* TimelineManager::create()
{
    auto* manager = new TimelineManager();
    manager->autorelease();
    return manager;
}

TimelineManager::~TimelineManager()
{
    for (Node* node : _keptNodes)
        node->release();
}

bool TimelineManager::addSequence(const std::string& name, float duration, const std::string& next)
{
    if (name.empty() || findSequence(name) >= 0) {
        ENGINE_TRACE("TimelineManager: sequence name \"%s\" is empty or taken", name.c_str());
        return false;
    }
    _sequences.push_back({name, std::max(duration, 0.0f), next, {}, {}});
    return true;
}

void TimelineManager::addCallback(const std::string& sequence, float time, CallFuncHandler handler)
{
    int index = findSequence(sequence);
    if (index < 0 || !handler) {
        ENGINE_TRACE("TimelineManager: callback for unknown sequence \"%s\" or without handler", sequence.c_str());
        return;
    }
    auto& callbacks = _sequences[index].callbacks;
    // upper_bound places a callback behind those with the same time, so equal times run in the
    // order they were added.
    auto at = std::upper_bound(callbacks.begin(), callbacks.end(), time,
                               [](float t, const Callback& callback) { return t < callback.time; });
    callbacks.insert(at, Callback{time, std::move(handler)});
}

void TimelineManager::addKeyframes(const std::string& sequence, Node* node, TimelineProperty property,
                                   std::vector<TimelineKeyframe> keyframes)
{
    int index = findSequence(sequence);
    if (index < 0 || !node || keyframes.empty()) {
        ENGINE_TRACE("TimelineManager: keyframes for unknown sequence \"%s\", no node or none given", sequence.c_str());
        return;
    }
    // The stable sort keeps keys of equal time in the order given.
    std::stable_sort(keyframes.begin(), keyframes.end(),
                     [](const TimelineKeyframe& a, const TimelineKeyframe& b) { return a.time < b.time; });
    keepNode(node);
    recordBaseValue(node, property);
    _sequences[index].tracks.push_back({node, property, std::move(keyframes)});
}

void TimelineManager::keepNode(Node* node)
{
    // One reference per node however many tracks use it, matching the single release in the
    // destructor. The root is left out because it holds the manager and a reference back would
    // keep both alive; for that it must be set before its keyframes are added.
    if (node == _rootNode || std::find(_keptNodes.begin(), _keptNodes.end(), node) != _keptNodes.end()) return;
    node->retain();
    _keptNodes.push_back(node);
}

void TimelineManager::recordBaseValue(Node* node, TimelineProperty property)
{
    TrackKey key{node, property};
    // Only the first track of a node and property records the value, before any sequence has been
    // started on that track.
    if (!_baseValues.count(key)) _baseValues[key] = readProperty(node, property);
}

int TimelineManager::findSequence(const std::string& name) const
{
    for (std::size_t i = 0; i < _sequences.size(); ++i) {
        if (_sequences[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

float TimelineManager::getSequenceDuration(const std::string& name) const
{
    int index = findSequence(name);
    return index < 0 ? -1.0f : _sequences[index].duration;
}

std::vector<std::string> TimelineManager::getSequenceNames() const
{
    std::vector<std::string> names;
    for (const Sequence& sequence : _sequences)
        names.push_back(sequence.name);
    return names;
}

const std::string& TimelineManager::getRunningSequenceName() const
{
    static const std::string none;
    return _running < 0 ? none : _sequences[_running].name;
}

bool TimelineManager::runAnimationsForSequenceNamed(const std::string& name)
{
    int index = findSequence(name);
    if (index < 0) {
        ENGINE_TRACE("TimelineManager: no sequence named \"%s\"", name.c_str());
        return false;
    }
    if (!_rootNode) {
        ENGINE_TRACE("TimelineManager: sequence \"%s\" asked for before the root was set", name.c_str());
        return false;
    }
    // The checks above come before any change, so a failed call leaves the running sequence as it
    // was. The new generation also reveals a restart of the same sequence, which the index alone
    // would not show.
    ++_generation;
    _running = index;
    _elapsed = 0.0;
    _nextCallback = 0;
    restoreUnanimated(_sequences[index]);
    // Values for time 0 show at once, but callbacks at time 0 wait for the first step.
    applyAt(_sequences[index], 0.0);
    _rootNode->schedule(RetainedManager(this), 0.0f, kStepKey);
    return true;
}

void TimelineManager::restoreUnanimated(const Sequence& sequence)
{
    for (const auto& [key, value] : _baseValues) {
        bool animated = std::any_of(sequence.tracks.begin(), sequence.tracks.end(), [&key = key](const Track& track) {
            return track.node == key.first && track.property == key.second;
        });
        if (!animated) writeProperty(key.first, key.second, value);
    }
}

void TimelineManager::applyAt(const Sequence& sequence, double time)
{
    for (const Track& track : sequence.tracks)
        writeProperty(track.node, track.property, valueAt(track.keyframes, time));
}

bool TimelineManager::runStillCurrent(unsigned long generation) const
{
    // The timer is checked too, since a callback may have had it removed from the root without
    // starting anything else.
    return generation == _generation && _running >= 0 && _rootNode->isScheduled(kStepKey);
}

bool TimelineManager::runDueCallbacks(const Sequence& sequence)
{
    unsigned long generation = _generation;
    while (_nextCallback < sequence.callbacks.size() &&
           sequence.callbacks[_nextCallback].time <= _elapsed + kTimeTolerance) {
        // The handler is copied and the index moved on before the call, because the handler may
        // start a sequence, which sets the index back to 0.
        CallFuncHandler handler = sequence.callbacks[_nextCallback].handler;
        ++_nextCallback;
        handler(_rootNode);
        if (!runStillCurrent(generation)) return false;
    }
    return true;
}

void TimelineManager::step(float dt)
{
    if (_running < 0) {
        unscheduleStep();
        return;
    }
    // Unscheduling can drop the scheduler's reference to the manager; this one keeps it alive
    // until the step is over.
    retain();
    int index = _running;
    const Sequence& sequence = _sequences[index];
    _elapsed += std::max(dt, 0.0f);
    bool done = _elapsed + kTimeTolerance >= sequence.duration;
    // The last step is pinned to the duration, so a long frame does not read values beyond it.
    applyAt(sequence, done ? sequence.duration : _elapsed);
    // A run that a callback replaced or stopped is not finished, so nothing is reported for it.
    if (runDueCallbacks(sequence) && done) finish(index);
    release();
}

void TimelineManager::finish(int sequenceIndex)
{
    std::string name = _sequences[sequenceIndex].name;
    std::string next = _sequences[sequenceIndex].next;
    _lastCompletedName = name;
    // Cleared before chaining so that no sequence counts as running if the next one cannot start.
    // The chained one begins at 0; time beyond the old duration is not carried over.
    _running = -1;
    if (next.empty() || !runAnimationsForSequenceNamed(next)) unscheduleStep();
    // By now the chained sequence is already the running one, which is what the delegate sees if
    // it asks.
    if (_delegate) _delegate->completedAnimationSequenceNamed(name);
    if (_completedCallback) {
        // The copy stays valid if the callback sets a different completed callback while it runs.
        std::function<void()> callback = _completedCallback;
        callback();
    }
}

void TimelineManager::unscheduleStep()
{
    if (_rootNode) _rootNode->unschedule(kStepKey);
}

} // namespace engine
