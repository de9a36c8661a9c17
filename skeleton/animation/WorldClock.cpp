#include "skeleton/animation/WorldClock.h"

#include "skeleton/animation/AnimationState.h"
#include "skeleton/armature/Armature.h"

namespace skeleton {

WorldClock::~WorldClock() { clear(); }

void WorldClock::add(Armature* armature)
{
    if (!armature || armature->isDisposed() || armature->_clock == this) return;
    if (armature->_clock) armature->_clock->remove(armature);
    armature->retain();
    armature->_clock = this;
    armature->_lane = _lanes.size();
    armature->_idle = false;
    armature->_idleState = nullptr;
    Lane lane;
    lane.armature = armature;
    _lanes.push_back(lane);
}

void WorldClock::remove(Armature* armature)
{
    if (!armature || armature->_clock != this) return;
    const std::size_t index = armature->_lane;
    endIdleRun(index);
    dropLane(index);
    armature->_clock = nullptr;
    releaseOrDefer(armature);
}

// While an advance walks the lanes they keep their places: a leaving armature leaves a gap, closed
// when the outermost advance ends.
void WorldClock::dropLane(std::size_t index)
{
    if (_advancing > 0) {
        _lanes[index] = Lane();
        ++_gaps;
        return;
    }
    _lanes.erase(_lanes.begin() + static_cast<std::ptrdiff_t>(index));
    for (std::size_t i = index; i < _lanes.size(); ++i) _lanes[i].armature->_lane = i;
}

void WorldClock::closeGaps()
{
    if (_gaps == 0) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _lanes.size(); ++i) {
        if (!_lanes[i].armature) continue;
        if (kept != i) {
            _lanes[kept] = _lanes[i];
            _lanes[kept].armature->_lane = kept;
        }
        ++kept;
    }
    _lanes.resize(kept);
    _gaps = 0;
}

void WorldClock::releaseOrDefer(Armature* armature)
{
    if (_advancing > 0) {
        _leftDuringAdvance.push_back(armature);
    } else {
        armature->release();
    }
}

bool WorldClock::contains(const Armature* armature) const { return armature && armature->_clock == this; }

void WorldClock::clear()
{
    for (std::size_t i = 0; i < _lanes.size(); ++i) {
        Armature* armature = _lanes[i].armature;
        if (!armature) continue;
        endIdleRun(i);
        _lanes[i] = Lane();
        armature->_clock = nullptr;
        releaseOrDefer(armature);
    }
    _gaps = _lanes.size();
    if (_advancing == 0) closeGaps();
}

std::size_t WorldClock::getIdleCount() const
{
    std::size_t idle = 0;
    for (const Lane& lane : _lanes) {
        if (lane.armature && lane.idle) ++idle;
    }
    return idle;
}

void WorldClock::advanceTime(float dt)
{
    if (dt < 0.0f) dt = 0.0f;
    const float scaled = dt * _timeScale;
    _time += scaled;
    ++_advancing;
    // Lanes added meanwhile (by a handler) wait for the next advance; lanes keep their places.
    const std::size_t count = _lanes.size();
    std::uint32_t due = 0;
    for (std::size_t k = 0; k < kWindow && k < count; ++k) {
        if (needsFullAdvance(_lanes[k], scaled)) due |= 1u << k;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kWindow < count && needsFullAdvance(_lanes[i + kWindow], scaled)) due |= 1u << kWindow;
        if (due) prefetchWindow(i, due);
        due >>= 1;
        if (!advanceIdle(_lanes[i], scaled)) advanceInFull(i, scaled);
    }
    if (--_advancing > 0) return;
    closeGaps();
    std::vector<Armature*> left;
    left.swap(_leftDuringAdvance);
    for (Armature* armature : left) armature->release();
}

void WorldClock::advanceInFull(std::size_t index, float dt)
{
    Armature* armature = _lanes[index].armature;
    if (!armature) return;
    endIdleRun(index);
    armature->advanceTime(dt);
    // A handler may have taken the armature off (or off and back on, in another lane); the lanes
    // may have grown, so the lane is looked up again.
    if (armature->_clock != this || armature->_lane != index) return;
    Lane& lane = _lanes[index];
    if (armature->planIdleRun(lane.run)) {
        lane.idle = true;
        armature->_idle = true;
    }
}

// With thousands of armatures their objects no longer fit a core's cache and each full advance
// would wait on one memory load after another (armature, animation, states, bones): the armatures
// a few lanes ahead that will need their own advance are brought in by stages, one level of
// pointers per stage. Whether a lane is due is decided once, when it enters the window (a hint:
// a handler may change it meanwhile). Idle lanes read nothing but the lane itself.
void WorldClock::prefetchWindow(std::size_t index, std::uint32_t due) const
{
    static_assert(kWindow == kPrefetchDistance * Armature::kPrefetchStages, "one window of stages");
    for (int stage = 0; stage < Armature::kPrefetchStages; ++stage) {
        const std::size_t ahead = kPrefetchDistance * static_cast<std::size_t>(Armature::kPrefetchStages - stage);
        if (!(due & (1u << ahead))) continue;
        // The window was decided before the handlers of the lanes in between ran.
        if (Armature* armature = _lanes[index + ahead].armature) armature->prefetchForAdvance(stage);
    }
}

void WorldClock::syncPlayhead(std::size_t index)
{
    const Lane& lane = _lanes[index];
    if (lane.idle && lane.armature->_idleState) lane.armature->_idleState->_time = lane.run.time;
}

void WorldClock::endIdleRun(std::size_t index)
{
    Lane& lane = _lanes[index];
    if (!lane.idle) return;
    syncPlayhead(index);
    lane.idle = false;
    lane.armature->_idle = false;
    lane.armature->_idleState = nullptr;
}

} // namespace skeleton
