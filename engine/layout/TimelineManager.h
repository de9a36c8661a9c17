#pragma once

#include "engine/base/Ref.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/layout/TimelineKeyframe.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Node;
class TimelineDelegate;

// The timelines of one layout: named sequences with a duration, callbacks at times, keyframes of
// node properties and an optional chained sequence. The reader fills it and hangs it on the
// layout's root node as its user object.
//
// A running sequence advances with the frame on the scheduler, as a timer of the root node, so it
// waits while the root is not in a running scene and stops when the root is cleaned up. Each step
// applies the keyframe values at the elapsed time, then runs the callbacks whose time has come (once
// each, in time order); when the duration is reached the final values are applied, the chained
// sequence (if any) starts, then the delegate's completedAnimationSequenceNamed and the
// animation-completed callback run. The manager and the root stay alive through every callback, and
// a callback may start another sequence or remove the root from its parent: the step then stops.
//
// Starting a sequence applies its values at time 0 at once; properties that other sequences animate
// but this one does not go back to the values they had when the layout was loaded.
class TimelineManager : public Ref {
public:
    // Autoreleased.
    static TimelineManager* create();
    ~TimelineManager() override;

    // --- filled by the reader ---
    // Not retained: the root holds the manager.
    void setRootNode(Node* root) { _rootNode = root; }
    Node* getRootNode() const { return _rootNode; }
    // False (log line) for an empty or repeated name.
    bool addSequence(const std::string& name, float duration, const std::string& next = "");
    void setAutoPlaySequenceName(const std::string& name) { _autoPlayName = name; }
    const std::string& getAutoPlaySequenceName() const { return _autoPlayName; }
    // `handler` is called with the root node `time` seconds into the sequence.
    void addCallback(const std::string& sequence, float time, CallFuncHandler handler);
    // Keyframes sorted by time. `node` is retained (unless it is the root) for the manager's life.
    void addKeyframes(const std::string& sequence, Node* node, TimelineProperty property,
                      std::vector<TimelineKeyframe> keyframes);

    // --- running ---
    // Starts the sequence from its beginning, replacing the running one (which does not complete).
    // False (log line) for an unknown name.
    bool runAnimationsForSequenceNamed(const std::string& name);
    // "" when none runs.
    const std::string& getRunningSequenceName() const;
    const std::string& getLastCompletedSequenceName() const { return _lastCompletedName; }
    // Seconds into the running sequence (0 when none runs).
    float getElapsedTime() const { return _running < 0 ? 0.0f : static_cast<float>(_elapsed); }
    bool hasSequence(const std::string& name) const { return findSequence(name) >= 0; }
    // -1 for an unknown name.
    float getSequenceDuration(const std::string& name) const;
    std::vector<std::string> getSequenceNames() const;

    // Not retained: a delegate clears itself before it goes away (screens do so on exit).
    void setDelegate(TimelineDelegate* delegate) { _delegate = delegate; }
    TimelineDelegate* getDelegate() const { return _delegate; }
    // Runs after the delegate at the end of every sequence.
    void setAnimationCompletedCallback(std::function<void()> callback) { _completedCallback = std::move(callback); }

    // One frame of the running sequence (the scheduler calls it).
    void step(float dt);

private:
    struct Track {
        Node* node = nullptr;
        TimelineProperty property = TimelineProperty::Visible;
        std::vector<TimelineKeyframe> keyframes;
    };
    struct Callback {
        float time = 0.0f;
        CallFuncHandler handler;
    };
    struct Sequence {
        std::string name;
        float duration = 0.0f;
        std::string next;
        std::vector<Callback> callbacks; // in time order
        std::vector<Track> tracks;
    };
    using TrackKey = std::pair<Node*, TimelineProperty>;

    TimelineManager() = default;
    int findSequence(const std::string& name) const;
    void keepNode(Node* node);
    void recordBaseValue(Node* node, TimelineProperty property);
    void applyAt(const Sequence& sequence, double time);
    void restoreUnanimated(const Sequence& sequence);
    // False when a callback stopped or replaced the run.
    bool runDueCallbacks(const Sequence& sequence);
    bool runStillCurrent(unsigned long generation) const;
    void finish(int sequenceIndex);
    void unscheduleStep();

    Node* _rootNode = nullptr;
    std::vector<Sequence> _sequences;
    std::vector<Node*> _keptNodes; // retained
    std::map<TrackKey, TimelineKeyframe> _baseValues;
    std::string _autoPlayName;
    std::string _lastCompletedName;
    int _running = -1;
    double _elapsed = 0.0;
    std::size_t _nextCallback = 0;
    unsigned long _generation = 0;
    TimelineDelegate* _delegate = nullptr;
    std::function<void()> _completedCallback;
};

} // namespace engine
