#pragma once

#include "engine/base/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace skeleton {

class AnimationData;
class Armature;
class Bone;
class EventSink;
class SkeletonData;

// One play of an animation on an armature: its playhead, play count, layer and group, fade,
// weight, time scale and bone mask. Owned (retained) by the armature's animation; an event
// that names it keeps it alive, so it stays readable after it has been removed.
//
// Time: the playhead moves by the armature's dt times the state's time scale while the state
// plays; a stopped state keeps its time and its pose. A finite state completes at the end of
// its last play, holds its last pose and stays queryable until something fades it out or the
// animation is reset. Fades run on the armature's dt whatever the state's own time scale.
class AnimationState : public engine::Ref {
public:
    // A new empty state with one reference owned by the caller (the animation fills it).
    static AnimationState* create();
    ~AnimationState() override;

    const std::string& getName() const { return _name; }
    // The animation's data, kept alive by the state.
    const AnimationData* getAnimationData() const { return _data; }
    int getLayer() const { return _layer; }
    const std::string& getGroup() const { return _group; }

    // Seconds into the current play; the end of the last play once completed.
    float getCurrentTime() const;
    // Moves the playhead to `seconds` from the start of the first play (a time past the last
    // play completes the state).
    void setCurrentTime(float seconds);
    // Length of one play in seconds.
    float getTotalTime() const;
    // 0 plays forever.
    int getPlayTimes() const { return _playTimes; }
    // Plays finished so far.
    int getCurrentPlayTimes() const;
    bool isPlaying() const { return _playing && !_completed; }
    // True when the state poses at least one bone (a bone timeline not masked out).
    bool hasBoneTracks() const { return !_tracks.empty(); }
    bool isCompleted() const { return _completed; }
    // Resumes from the time where it stopped.
    void play();
    // Keeps the state, its time and its pose.
    void stop();

    float getTimeScale() const { return _timeScale; }
    void setTimeScale(float scale);
    float getWeight() const { return _weight; }
    void setWeight(float weight);

    bool isFadeIn() const { return _fadingIn; }
    bool isFadeOut() const { return _fadingOut; }
    // Fully faded in, or fully faded out.
    bool isFadeComplete() const { return !_fadingIn && (!_fadingOut || _fadeProgress <= 0.0f); }
    float getFadeProgress() const { return _fadeProgress; }
    // Fades the state out over `seconds` (0: gone at once); it is removed when faded out.
    // With `pausePlayhead` its playhead stops meanwhile.
    void fadeOut(float seconds, bool pausePlayhead = false);

    // Restricts the state to the named bones (with their descendants when `recursive`). With no
    // mask the state moves every bone it has a timeline for.
    void addBoneMask(const std::string& boneName, bool recursive = true);
    void removeBoneMask(const std::string& boneName, bool recursive = true);
    void removeAllBoneMask();
    bool containsBoneMask(const std::string& boneName) const;
    const std::vector<std::string>& getBoneMask() const { return _boneMask; }

private:
    friend class Animation;
    friend class AnimationStatePool;
    friend class WorldClock; // moves the playhead of an idle armature

    struct Track {
        size_t boneIndex;
        size_t timelineIndex;
    };

    AnimationState() = default;

    void init(Armature* armature, const AnimationData* data, SkeletonData* owner, int layer, const std::string& group,
              int playTimes, float fadeInTime, unsigned serial);
    // Leaves the armature; the name and data stay readable.
    void detach();
    // Drops the data as well, before the state waits in the pool.
    void clearForReuse();
    void advance(float dt);
    void advanceFade(float dt);
    void collectEvents(float from, float to, bool includeStart);
    void queueEvent(const char* type, const std::string& name = "");
    void applyPose(const std::vector<std::unique_ptr<Bone>>& bones) const;
    void rebuildTracks();
    bool isFinished() const { return _fadingOut && _fadeProgress <= 0.0f; }
    // Advancing changes nothing: the playhead stands and no fade runs.
    bool isAtRest() const { return !_fadingIn && !_fadingOut && (!_playing || _completed || _pausedByFade); }
    // Whether advancing only moves the playhead until it reaches `dueAt`: started, playing, not
    // fading; `dueAt` is the first time at which an advance would complete the state or raise an
    // event that `sink` listens for (all, without a way to ask; none without a sink).
    bool idleUntil(const EventSink* sink, float& dueAt) const;
    // The armature's playhead reads and changes go through these (an idle armature, WorldClock).
    void refreshPlayhead() const;
    void wakeArmature();
    bool isAttached() const { return _armature != nullptr; }
    unsigned getSerial() const { return _serial; }

    Armature* _armature = nullptr;
    const AnimationData* _data = nullptr;
    SkeletonData* _owner = nullptr;
    std::string _name;
    std::string _group;
    int _layer = 0;
    int _playTimes = 1;
    unsigned _serial = 0;
    float _time = 0.0f;
    float _timeScale = 1.0f;
    float _weight = 1.0f;
    float _fadeProgress = 1.0f;
    float _fadeInTime = 0.0f;
    float _fadeOutSpeed = 0.0f;
    bool _playing = true;
    bool _completed = false;
    bool _started = false;
    bool _fadingIn = false;
    bool _fadingOut = false;
    bool _pausedByFade = false;
    std::vector<std::string> _boneMask;
    std::vector<Track> _tracks;
};

} // namespace skeleton
