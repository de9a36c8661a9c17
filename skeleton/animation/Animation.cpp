/*
 * Runs the animation states of one armature from start to return to the pool. `fadeIn` is where
 * new states are made: it fades out the picked ones, then takes a state from the factory and
 * inserts it by layer. `advanceTime` moves the states and removes finished ones, and `applyPoses`
 * blends the rest in list order. Removed states wait in `_retired` until `recycleRetired`, so
 * events queued for them can go out first. `_lastState` is cleared when its state leaves the list.
 */
#include "skeleton/animation/Animation.h"

#include "engine/base/Log.h"
#include "skeleton/animation/AnimationState.h"
#include "skeleton/animation/IdleRun.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/armature/Bone.h"
#include "skeleton/armature/Prefetch.h"
#include "skeleton/data/ArmatureData.h"
#include "skeleton/event/EventObject.h"
#include "skeleton/factory/Factory.h"

#include <limits>

namespace skeleton {

Animation::Animation(Armature& armature) : _armature(armature) {}

// Pooled states are handed back rather than deleted.
Animation::~Animation() { clear(); }

const std::vector<std::string>& Animation::getAnimationNames() const
{
    return _armature.getArmatureData()->getAnimationNames();
}

bool Animation::hasAnimation(const std::string& name) const
{
    return _armature.getArmatureData()->getAnimation(name) != nullptr;
}

AnimationState* Animation::play(const std::string& name, int playTimes)
{
    if (name.empty()) {
        // Resuming ignores `playTimes`. A last state that has completed is not restarted; the
        // default animation plays instead.
        if (_lastState && !_lastState->isCompleted()) {
            _lastState->play();
            return _lastState;
        }
        const std::string& fallback = _armature.getArmatureData()->getDefaultAnimation();
        if (fallback.empty()) return nullptr;
        return fadeIn(fallback, 0.0f, playTimes, 0, "", FadeOutMode::All);
    }
    return fadeIn(name, 0.0f, playTimes, 0, "", FadeOutMode::All);
}

AnimationState* Animation::fadeIn(const std::string& name, float fadeInTime, int playTimes, int layer,
                                  const std::string& group, FadeOutMode fadeOutMode)
{
    _armature.wake();
    if (_armature.isDisposed()) return nullptr;
    const AnimationData* data = _armature.getArmatureData()->getAnimation(name);
    // Checked before anything is faded out, so an unknown name leaves the current states as they
    // were.
    if (!data) {
        ENGINE_TRACE("armature \"%s\" has no animation \"%s\"", _armature.getName().c_str(), name.c_str());
        return nullptr;
    }
    // Resolved before `fadeOutStates`, so that the outgoing states fade over the same time as the
    // new one.
    if (fadeInTime < 0.0f) fadeInTime = data->getFadeInTime();
    if (playTimes < 0) playTimes = data->getPlayTimes();
    // Runs before the new state is inserted, which would otherwise be picked as well.
    fadeOutStates(fadeOutMode, layer, group, fadeInTime);

    AnimationState* state = Factory::getInstance()->acquireAnimationState();
    state->init(&_armature, data, _armature.getSkeletonData(), layer, group, playTimes, fadeInTime, _nextSerial++);
    for (AnimationState* other : _states) {
        // With "walk" at 0.4 s in group "legs", fading in "walk" in group "arms" under the default
        // mode starts it at 0.4 s too. The first match in blending order wins.
        if (other->getName() == name && other->getGroup() != group && other->isPlaying() && !other->isFadeOut()) {
            state->_time = other->_time;
            break;
        }
    }
    insertState(state);
    _lastState = state;
    return state;
}

AnimationState* Animation::gotoAndPlayByTime(const std::string& name, float seconds, int playTimes)
{
    // An empty name works here too: the state that `play` resumes or starts is moved to `seconds`.
    AnimationState* state = play(name, playTimes);
    if (state) state->setCurrentTime(seconds);
    return state;
}

AnimationState* Animation::gotoAndStopByTime(const std::string& name, float seconds)
{
    AnimationState* state = gotoAndPlayByTime(name, seconds, -1);
    if (state) state->stop();
    return state;
}

void Animation::stop(const std::string& name)
{
    _armature.wake();
    for (AnimationState* state : _states) {
        // Stopped states stay in the list, so they still take part in `applyPoses`.
        if (name.empty() || state->getName() == name) state->stop();
    }
}

// The states go to `_retired`, not straight to the pool, and no fade-out event is queued.
void Animation::reset()
{
    _armature.wake();
    while (!_states.empty()) removeState(_states.size() - 1);
}

AnimationState* Animation::getState(const std::string& name) const
{
    AnimationState* newest = nullptr;
    for (AnimationState* state : _states) {
        // The list is ordered by layer first, so the first match need not be the newest: serial 3
        // on layer 1 stands before serial 5 on layer 0.
        if (state->getName() == name && (!newest || state->getSerial() > newest->getSerial())) newest = state;
    }
    return newest;
}

const std::string& Animation::getLastAnimationName() const
{
    // Gives the returned reference something lasting to point at when there is no last state.
    static const std::string none;
    return _lastState ? _lastState->getName() : none;
}

bool Animation::isPlaying() const
{
    for (const AnimationState* state : _states) {
        if (state->isPlaying()) return true;
    }
    return false;
}

bool Animation::isCompleted() const
{
    if (_states.empty()) return false;
    for (const AnimationState* state : _states) {
        if (!state->isCompleted()) return false;
    }
    return true;
}

void Animation::advanceTime(float dt)
{
    // States only queue events here; handlers run later, so the list cannot change under us.
    for (AnimationState* state : _states) state->advance(dt);
    // Done after the loop, because erasing from `_states` would invalidate its iterator.
    removeFinishedStates();
}

void Animation::setTimeScale(float scale)
{
    // A plan made by `planIdleRun` holds a copy of the scale, so the armature is woken before the
    // scale changes.
    _armature.wake();
    _timeScale = scale;
}

// Use `run` and `moving` only when this returns true; a refusal may come after they were partly
// filled.
bool Animation::planIdleRun(IdleRun& run, AnimationState*& moving, const EventSink* sink) const
{
    if (!_retired.empty() || movesBones()) return false;
    run = IdleRun();
    run.animationScale = _timeScale;
    run.stateScale = 0.0f; // no playhead moves
    // Stays infinite when every state is at rest, as then no playhead reaches a due point.
    run.dueAt = std::numeric_limits<float>::infinity();
    moving = nullptr;
    for (AnimationState* state : _states) {
        if (state->isAtRest()) continue;
        if (moving) return false; // a second playhead moves
        float dueAt = 0.0f;
        if (!state->idleUntil(sink, dueAt)) return false;
        moving = state;
        run.time = state->_time;
        run.stateScale = state->_timeScale;
        run.dueAt = dueAt;
    }
    return true;
}

bool Animation::movesBones() const
{
    for (const AnimationState* state : _states) {
        if (state->hasBoneTracks()) return true;
    }
    return false;
}

// Separate from `prefetchStates`, which has to read the pointers in this list before it can
// prefetch what they point to.
void Animation::prefetchStateList() const
{
    if (!_states.empty()) __builtin_prefetch(_states.data());
}

void Animation::prefetchStates() const
{
    for (const AnimationState* state : _states) prefetchObject(state);
}

void Animation::applyPoses(const std::vector<std::unique_ptr<Bone>>& bones) const
{
    // Every bone begins before the first state is applied and ends after the last, since the
    // states share each channel's weight budget. If the first state takes 0.75, a second of weight
    // 1 gets the remaining 0.25.
    for (const auto& bone : bones) bone->beginPose();
    for (const AnimationState* state : _states) state->applyPose(bones);
    for (const auto& bone : bones) bone->endPose();
}

void Animation::fadeOutStates(FadeOutMode mode, int layer, const std::string& group, float seconds)
{
    if (mode == FadeOutMode::None) return;
    for (AnimationState* state : _states) {
        const bool sameLayer = state->getLayer() == layer;
        const bool sameGroup = state->getGroup() == group;
        const bool picked = mode == FadeOutMode::All || (mode == FadeOutMode::SameLayer && sameLayer) ||
                            (mode == FadeOutMode::SameGroup && sameGroup) ||
                            (mode == FadeOutMode::SameLayerAndGroup && sameLayer && sameGroup);
        if (picked) state->fadeOut(seconds);
    }
    // States cut with a time of 0 leave here at once, without waiting for the next advance.
    removeFinishedStates();
}

void Animation::removeFinishedStates()
{
    // Runs backwards so that the erase in `removeState` shifts only entries already visited.
    for (size_t i = _states.size(); i-- > 0;) {
        if (!_states[i]->isFinished()) continue;
        // A cut (fade time 0) is not a fade and raises nothing.
        if (_states[i]->_fadeOutSpeed > 0.0f) _states[i]->queueEvent(EventObject::FADE_OUT_COMPLETE);
        removeState(i);
    }
}

void Animation::removeState(size_t index)
{
    AnimationState* state = _states[index];
    _states.erase(_states.begin() + static_cast<std::ptrdiff_t>(index));
    // The state may later serve another armature, so the pointer must not outlive its place in the
    // list.
    if (_lastState == state) _lastState = nullptr;
    state->detach();
    _retired.push_back(state);
}

void Animation::recycleRetired()
{
    std::vector<AnimationState*> retired;
    // Emptying the member first means the loop walks a list that nothing else can change.
    retired.swap(_retired);
    for (AnimationState* state : retired) Factory::getInstance()->recycleAnimationState(state);
}

void Animation::insertState(AnimationState* state)
{
    // Before the first state of the same or a lower layer: the newest of a layer comes first.
    auto position = _states.begin();
    while (position != _states.end() && (*position)->getLayer() > state->getLayer()) ++position;
    _states.insert(position, state);
}

// Skips the wait in `_retired` and queues no events; states retired earlier are returned at the
// end.
void Animation::clear()
{
    for (size_t i = _states.size(); i-- > 0;) {
        AnimationState* state = _states[i];
        state->detach();
        Factory::getInstance()->recycleAnimationState(state);
    }
    _states.clear();
    _lastState = nullptr;
    recycleRetired();
}

} // namespace skeleton
