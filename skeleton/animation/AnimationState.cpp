/*
 * Moves one animation's playhead, fades it, raises its events and blends its pose into an
 * armature's bones. After `init`, bone names are resolved to index pairs by `rebuildTracks`, so
 * `applyPose` looks up no names. `advance` runs the fade first, then the playhead, then queues on
 * the armature what the playhead passed. An idle armature's playhead lives in the clock, so
 * `_time` can lag: reads refresh it first and changes wake the armature first.
 */
#include "skeleton/animation/AnimationState.h"

#include "skeleton/animation/IdleRun.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/armature/Bone.h"
#include "skeleton/data/AnimationData.h"
#include "skeleton/data/SkeletonData.h"
#include "skeleton/event/EventObject.h"
#include "skeleton/event/EventSink.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace skeleton {

namespace {
// A single advance never walks more plays than this (a tiny animation under a huge dt).
constexpr int kMaxLoopsPerAdvance = 1000;

// The loop a moment falls in. A tiny duration against a long time gives a quotient beyond any int;
// it is held well inside the int range so that the loop arithmetic below cannot overflow.
int loopIndex(float time, float duration)
{
    const double loops = std::floor(static_cast<double>(time) / static_cast<double>(duration));
    const double bound = static_cast<double>(std::numeric_limits<int>::max() / 2);
    // Written as a negated comparison so that NaN also ends here; casting NaN to int would be
    // undefined.
    if (!(loops > -bound)) return -static_cast<int>(bound);
    if (loops > bound) return static_cast<int>(bound);
    return static_cast<int>(loops);
}

} // namespace

AnimationState* AnimationState::create() { return new AnimationState(); }

AnimationState::~AnimationState()
{
    if (_owner) _owner->release();
}

void AnimationState::init(Armature* armature, const AnimationData* data, SkeletonData* owner, int layer,
                          const std::string& group, int playTimes, float fadeInTime, unsigned serial)
{
    // Retain comes before release: when the state is filled again from the same owner, releasing
    // first could drop the last reference.
    if (owner) owner->retain();
    if (_owner) _owner->release();
    _owner = owner;
    _armature = armature;
    _data = data;
    _name = data->getName();
    _group = group;
    _layer = layer;
    // A negative count becomes 0, which plays forever.
    _playTimes = std::max(0, playTimes);
    _serial = serial;
    _time = 0.0f;
    _timeScale = 1.0f;
    _weight = 1.0f;
    _fadeInTime = std::max(0.0f, fadeInTime);
    // `_fadingIn` is set only for a positive time, so `advanceFade` never divides by zero; without
    // a fade the state starts at full progress.
    _fadingIn = _fadeInTime > 0.0f;
    _fadeProgress = _fadingIn ? 0.0f : 1.0f;
    _fadeOutSpeed = 0.0f;
    _fadingOut = false;
    _pausedByFade = false;
    _playing = true;
    _completed = false;
    _started = false;
    _boneMask.clear();
    rebuildTracks();
}

void AnimationState::detach()
{
    // The tracks index this armature's bones, so they go with it. `_owner` stays retained, which
    // keeps `_data` readable.
    _armature = nullptr;
    _tracks.clear();
}

void AnimationState::clearForReuse()
{
    detach();
    if (_owner) _owner->release();
    _owner = nullptr;
    _data = nullptr;
    _name.clear();
    _group.clear();
    _boneMask.clear();
}

// Without data the length is 0, which callers test before dividing by it.
float AnimationState::getTotalTime() const { return _data ? _data->getDuration() : 0.0f; }

void AnimationState::refreshPlayhead() const
{
    if (_armature) _armature->refreshPlayhead();
}

// Ending the idle run writes the clock's playhead into `_time`. Setters call this before they
// change anything; a later sync would overwrite a new time, and the run would go on with its old
// copy of the time scale.
void AnimationState::wakeArmature()
{
    if (_armature) _armature->wake();
}

void AnimationState::play()
{
    wakeArmature();
    _playing = true;
}

void AnimationState::stop()
{
    wakeArmature();
    _playing = false;
}

void AnimationState::setTimeScale(float scale)
{
    wakeArmature();
    _timeScale = scale;
}

void AnimationState::setWeight(float weight)
{
    wakeArmature();
    _weight = weight;
}

float AnimationState::getCurrentTime() const
{
    refreshPlayhead();
    const float duration = getTotalTime();
    if (duration <= 0.0f) return 0.0f;
    // A completed state stands at a whole multiple of the duration, where fmod gives 0 and would
    // show the first pose. With 3 plays of 2 s, `_time` is 6 and this returns 2.
    if (_completed) return duration;
    return std::fmod(_time, duration);
}

void AnimationState::setCurrentTime(float seconds)
{
    wakeArmature();
    const float duration = getTotalTime();
    _time = std::max(0.0f, seconds);
    _completed = false;
    // With 3 plays of 2 s, seeking to 7 holds the time at 6 and completes the state. No COMPLETE
    // event follows, since `advance` returns early for a completed state.
    if (_playTimes > 0 && duration > 0.0f && _time >= duration * static_cast<float>(_playTimes)) {
        _time = duration * static_cast<float>(_playTimes);
        _completed = true;
    }
}

int AnimationState::getCurrentPlayTimes() const
{
    refreshPlayhead();
    const float duration = getTotalTime();
    if (duration <= 0.0f) return _completed ? _playTimes : 0;
    const int plays = loopIndex(_time, duration);
    return _playTimes > 0 ? std::min(plays, _playTimes) : plays;
}

void AnimationState::fadeOut(float seconds, bool pausePlayhead)
{
    wakeArmature();
    // The product is what the running fade would lose within the new time. At progress 0.5 and
    // speed 1, a request for 1 s is ignored, while 0.25 s replaces the speed with 2.
    if (_fadingOut && _fadeOutSpeed * seconds >= _fadeProgress) return; // already fading out faster
    _fadingIn = false;
    _fadingOut = true;
    _pausedByFade = pausePlayhead;
    // The speed starts from the present progress, so interrupting a fade-in causes no jump: 0.4
    // over 2 s loses 0.2 per second.
    _fadeOutSpeed = seconds > 0.0f ? _fadeProgress / seconds : 0.0f;
    if (seconds <= 0.0f) _fadeProgress = 0.0f;
}

void AnimationState::addBoneMask(const std::string& boneName, bool recursive)
{
    Bone* root = _armature ? _armature->getBone(boneName) : nullptr;
    // The name is kept even when the armature has no such bone; it then matches no track.
    if (!containsBoneMask(boneName)) _boneMask.push_back(boneName);
    if (recursive && root) {
        for (const auto& bone : _armature->getBones()) {
            if (bone.get() != root && root->contains(bone.get()) && !containsBoneMask(bone->getName())) {
                _boneMask.push_back(bone->getName());
            }
        }
    }
    rebuildTracks();
}

void AnimationState::removeBoneMask(const std::string& boneName, bool recursive)
{
    Bone* root = _armature ? _armature->getBone(boneName) : nullptr;
    _boneMask.erase(std::remove_if(_boneMask.begin(), _boneMask.end(),
                                   [&](const std::string& name) {
                                       if (name == boneName) return true;
                                       if (!recursive || !root) return false;
                                       Bone* bone = _armature->getBone(name);
                                       return bone && root->contains(bone);
                                   }),
                    _boneMask.end());
    // Removing the last name leaves an empty mask, which lifts the restriction: the state again
    // moves every bone it has a timeline for.
    rebuildTracks();
}

void AnimationState::removeAllBoneMask()
{
    _boneMask.clear();
    rebuildTracks();
}

bool AnimationState::containsBoneMask(const std::string& boneName) const
{
    return std::find(_boneMask.begin(), _boneMask.end(), boneName) != _boneMask.end();
}

// Must run after any change to the mask, armature or data. Timelines whose bone the armature lacks
// are left out.
void AnimationState::rebuildTracks()
{
    wakeArmature();
    _tracks.clear();
    if (!_armature || !_data) return;
    const auto& timelines = _data->getBoneTimelines();
    for (size_t i = 0; i < timelines.size(); ++i) {
        const std::string& boneName = timelines[i].boneName;
        if (!_boneMask.empty() && !containsBoneMask(boneName)) continue;
        const int index = _armature->getBoneIndex(boneName);
        if (index >= 0) _tracks.push_back({static_cast<size_t>(index), i});
    }
}

bool AnimationState::idleUntil(const EventSink* sink, float& dueAt) const
{
    if (!_data || !_started || !_playing || _completed || _fadingIn || _fadingOut || _pausedByFade) return false;
    dueAt = std::numeric_limits<float>::infinity();
    const float duration = getTotalTime();
    if (duration <= 0.0f) return _playTimes == 0; // a finite one completes at its first advance
    const int loop = loopIndex(_time, duration);
    if (loop >= std::numeric_limits<int>::max() / 2 - 1) return false; // past what collectEvents counts exactly
    // The same sums as collectEvents: only the loop the playhead is in and the next can raise
    // anything before the first of these points, and every later loop raises later.
    const float base = duration * static_cast<float>(loop);
    const float nextBase = duration * static_cast<float>(loop + 1);
    // Completion ends the run even when nobody listens, because it changes the state itself.
    if (_playTimes > 0) dueAt = std::min(dueAt, duration * static_cast<float>(_playTimes));
    if (!sink) return true;
    if (sink->isListening(EventObject::LOOP_COMPLETE)) dueAt = std::min(dueAt, base + duration);
    for (const EventFrameData& event : _data->getEvents()) {
        const char* type = event.kind == EventFrameKind::Sound ? EventObject::SOUND_EVENT : EventObject::FRAME_EVENT;
        if (!sink->isListening(type)) continue;
        const float at = base + event.time;
        if (at > _time) dueAt = std::min(dueAt, at);
        dueAt = std::min(dueAt, nextBase + event.time);
    }
    return true;
}

void AnimationState::advanceFade(float dt)
{
    if (_fadingIn) {
        _fadeProgress += dt / _fadeInTime;
        if (_fadeProgress >= 1.0f) {
            _fadeProgress = 1.0f;
            _fadingIn = false;
            queueEvent(EventObject::FADE_IN_COMPLETE);
        }
    } else if (_fadingOut && _fadeProgress > 0.0f) {
        _fadeProgress -= dt * _fadeOutSpeed;
        if (_fadeProgress <= 0.0f) _fadeProgress = 0.0f;
    }
}

void AnimationState::advance(float dt)
{
    if (!_armature) return;
    // Runs before the early return below, so a stopped, completed or paused state still fades.
    advanceFade(dt);
    if (!_playing || _completed || _pausedByFade) return;
    const bool first = !_started;
    if (first) {
        _started = true;
        if (!_fadingOut) queueEvent(EventObject::START);
    }
    const float from = _time;
    // The step is never negative, so a negative time scale holds the playhead still.
    _time += IdleRun::step(dt, _timeScale);
    const float duration = getTotalTime();
    const float end = duration * static_cast<float>(_playTimes);
    if (_playTimes > 0 && (duration <= 0.0f || _time >= end)) {
        // Clamped before events are collected, so nothing past the last play is raised. A finite
        // animation of no length completes here with time 0.
        _time = end;
        _completed = true;
    }
    // A state on its way out raises nothing but its fade-out completion.
    if (!_fadingOut) collectEvents(from, _time, first);
}

// Covers times after `from` up to and including `to`, so a moment where two advances meet is
// raised once. The first advance also includes `from`, or an event at time 0 would be lost. With 1
// s loops, going from 0.9 to 1.2 raises LOOP_COMPLETE at 1, then an event at 0.1 of the second
// loop.
void AnimationState::collectEvents(float from, float to, bool includeStart)
{
    const float duration = getTotalTime();
    const auto& events = _data->getEvents();
    if (duration <= 0.0f) {
        // With no length, everything falls on the first advance; even an endless state raises its
        // events just once.
        if (!includeStart) return;
        for (const EventFrameData& event : events) {
            queueEvent(event.kind == EventFrameKind::Sound ? EventObject::SOUND_EVENT : EventObject::FRAME_EVENT, event.name);
        }
        if (_playTimes > 0) {
            queueEvent(EventObject::LOOP_COMPLETE);
            queueEvent(EventObject::COMPLETE);
        }
        return;
    }
    const int firstLoop = loopIndex(from, duration);
    int lastLoop = loopIndex(to, duration);
    // Two plays of 1 s end at 2, which falls in loop 2. The cap keeps loop 1 as the last, so an
    // event at time 0 is not raised for a third play.
    if (_playTimes > 0) lastLoop = std::min(lastLoop, _playTimes - 1);
    lastLoop = std::min(lastLoop, firstLoop + kMaxLoopsPerAdvance);
    for (int loop = firstLoop; loop <= lastLoop; ++loop) {
        const float base = duration * static_cast<float>(loop);
        for (const EventFrameData& event : events) {
            const float at = base + event.time;
            const bool after = includeStart ? at >= from : at > from;
            if (!after || at > to) continue;
            queueEvent(event.kind == EventFrameKind::Sound ? EventObject::SOUND_EVENT : EventObject::FRAME_EVENT, event.name);
        }
        const float boundary = base + duration;
        if (boundary > from && boundary <= to) {
            queueEvent(EventObject::LOOP_COMPLETE);
            if (_playTimes > 0 && loop + 1 == _playTimes) queueEvent(EventObject::COMPLETE);
        }
    }
}

void AnimationState::queueEvent(const char* type, const std::string& name)
{
    // Only queued here: the armature dispatches after applying poses, and drops a frame or sound
    // event already raised by another state of the same animation.
    if (_armature) _armature->queueEvent(EventObject(type, _armature, this, name));
}

void AnimationState::applyPose(const std::vector<std::unique_ptr<Bone>>& bones) const
{
    // The fade scales the weight, so a state at zero progress adds nothing.
    const float weight = _weight * _fadeProgress;
    if (weight <= 0.0f || !_data) return;
    const float time = getCurrentTime();
    const auto& timelines = _data->getBoneTimelines();
    for (const Track& track : _tracks) {
        // An index beyond the given bones is skipped instead of read.
        if (track.boneIndex >= bones.size()) continue;
        Bone& bone = *bones[track.boneIndex];
        const BoneTimelineData& timeline = timelines[track.timelineIndex];
        float first = 0.0f;
        float second = 0.0f;
        if (!timeline.translate.empty()) {
            timeline.translate.sample(time, first, second);
            bone.addTranslation(first, second, weight);
        }
        if (!timeline.rotate.empty()) {
            timeline.rotate.sample(time, first, second);
            // Rotation uses only the first sampled value.
            bone.addRotation(first, weight);
        }
        if (!timeline.scale.empty()) {
            timeline.scale.sample(time, first, second);
            bone.addScale(first, second, weight);
        }
    }
}

} // namespace skeleton
