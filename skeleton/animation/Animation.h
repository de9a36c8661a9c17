#pragma once

#include "skeleton/animation/FadeOutMode.h"

#include <memory>
#include <string>
#include <vector>

namespace skeleton {

class AnimationState;
class Armature;
class Bone;
class EventSink;
struct IdleRun;

// The animation controller of one armature: starts, fades, stops and blends its animation
// states. Owned by the armature.
//
// Blending: states are ranked by layer (higher first) and, within a layer, newest first. Each
// bone channel (translation, rotation, scale) hands out a weight budget of 1: every state that
// animates the channel takes its weight (weight x fade progress) from what is left, and what is
// left at the end keeps the setup pose. So a fade-in cross-fades with the states it fades out,
// and a newer or higher state overrides older ones on the bones it animates (its bone mask
// limits which) while the others keep driving the rest of the skeleton.
//
// One animation in two groups: fading in an animation that already plays (not stopped, not
// completed, not fading out) in another group starts the new state at that state's time, so
// both run in step and the bones they share show the same pose through the fade and after it.
// `getState(name)` returns the newest state of that name.
class Animation {
public:
    explicit Animation(Armature& armature);
    ~Animation();
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    const std::vector<std::string>& getAnimationNames() const;
    bool hasAnimation(const std::string& name) const;

    // States handed out are owned by the animation and valid only while it keeps them: once a
    // state is removed (a reset, another play, a finished fade-out) it goes back to a pool shared by
    // every armature and may come back as another armature's state. Retain a state to keep it, or
    // look it up again by name (getState).
    //
    // Plays `name` at once, removing every other state. An empty name resumes the last state,
    // or plays the default animation when there is none. -1 play times uses the data's count.
    // Returns the state or null for an unknown name.
    AnimationState* play(const std::string& name = "", int playTimes = -1);
    // Fades `name` in on `layer` in `group`, fading out the states `fadeOutMode` picks over the
    // same time. -1 fade time or play times uses the data's. Returns the state or null.
    AnimationState* fadeIn(const std::string& name, float fadeInTime = -1.0f, int playTimes = -1, int layer = 0,
                           const std::string& group = "", FadeOutMode fadeOutMode = FadeOutMode::SameLayerAndGroup);
    // Plays `name` from `seconds` into it.
    AnimationState* gotoAndPlayByTime(const std::string& name, float seconds = 0.0f, int playTimes = -1);
    // Shows `name` at `seconds`, stopped.
    AnimationState* gotoAndStopByTime(const std::string& name, float seconds = 0.0f);
    // Stops the states of that name, or every state for an empty name; they keep their time.
    void stop(const std::string& name = "");
    // Removes every state at once; the bones go back to the setup pose at the next update.
    void reset();

    // The newest state of that name, or null.
    AnimationState* getState(const std::string& name) const;
    // Every state in blending order (layer high to low, newest first).
    const std::vector<AnimationState*>& getStates() const { return _states; }
    // True when a state has bone timelines (its pose moves bones).
    bool movesBones() const;
    // Ask the processor to bring in the state list, then the states (Armature::prefetchForAdvance).
    void prefetchStateList() const;
    void prefetchStates() const;
    // The state faded in last, while it is still on the armature.
    AnimationState* getLastAnimationState() const { return _lastState; }
    const std::string& getLastAnimationName() const;
    // Some state plays and has not completed.
    bool isPlaying() const;
    // Every state has completed (false when there is none).
    bool isCompleted() const;

    // Multiplies the dt every state of this armature gets.
    float getTimeScale() const { return _timeScale; }
    void setTimeScale(float scale);

private:
    friend class Armature;

    void advanceTime(float dt);
    // Hands the states removed since the last call back to the pool (after their events went out).
    void recycleRetired();
    void applyPoses(const std::vector<std::unique_ptr<Bone>>& bones) const;
    // Whether the next advances would only move one playhead (or none) until a due point: no
    // bone timeline, no fade, no state waiting to go back to the pool, and at most one state
    // whose playhead moves. The due point takes in the events that `sink` listens for.
    // `moving` is that state, or null.
    bool planIdleRun(IdleRun& run, AnimationState*& moving, const EventSink* sink) const;
    void fadeOutStates(FadeOutMode mode, int layer, const std::string& group, float seconds);
    void removeFinishedStates();
    void removeState(size_t index);
    void insertState(AnimationState* state);
    void clear();

    Armature& _armature;
    std::vector<AnimationState*> _states;
    // Removed states, still referenced here until recycleRetired().
    std::vector<AnimationState*> _retired;
    AnimationState* _lastState = nullptr;
    unsigned _nextSerial = 1;
    float _timeScale = 1.0f;
};

} // namespace skeleton
