#include "skeleton/animation/WorldClock.h"

#include "skeleton/armature/Armature.h"

#include <algorithm>

namespace skeleton {

WorldClock::~WorldClock() { clear(); }

void WorldClock::add(Armature* armature)
{
    if (!armature || armature->isDisposed() || armature->_clock == this) return;
    if (armature->_clock) armature->_clock->remove(armature);
    armature->retain();
    armature->_clock = this;
    _armatures.push_back(armature);
}

void WorldClock::remove(Armature* armature)
{
    const auto found = std::find(_armatures.begin(), _armatures.end(), armature);
    if (found == _armatures.end()) return;
    _armatures.erase(found);
    armature->_clock = nullptr;
    releaseOrDefer(armature);
}

void WorldClock::releaseOrDefer(Armature* armature)
{
    if (_advancing > 0) {
        _leftDuringAdvance.push_back(armature);
    } else {
        armature->release();
    }
}

bool WorldClock::contains(const Armature* armature) const
{
    return std::find(_armatures.begin(), _armatures.end(), armature) != _armatures.end();
}

void WorldClock::clear()
{
    std::vector<Armature*> armatures;
    armatures.swap(_armatures);
    for (Armature* armature : armatures) {
        armature->_clock = nullptr;
        releaseOrDefer(armature);
    }
}

void WorldClock::advanceTime(float dt)
{
    if (dt < 0.0f) dt = 0.0f;
    const float scaled = dt * _timeScale;
    _time += scaled;
    // Walk a copy: handlers may change the list. Every armature of the copy stays alive for the
    // walk: the clock still holds it, or it left meanwhile and its release waits for the walk's end.
    // One pass over the armatures, so each is touched once a frame.
    std::vector<Armature*> snapshot(_armatures);
    ++_advancing;
    // With thousands of armatures their objects no longer fit a core's cache and each advance
    // would wait on one memory load after another (armature, animation, states, bones): the
    // armatures a few places ahead are brought in by stages, one level of pointers per stage.
    const std::size_t count = snapshot.size();
    for (std::size_t i = 0; i < count; ++i) {
        for (int stage = 0; stage < Armature::kPrefetchStages; ++stage) {
            const std::size_t ahead = i + kPrefetchDistance * static_cast<std::size_t>(Armature::kPrefetchStages - stage);
            if (ahead < count) snapshot[ahead]->prefetchForAdvance(stage);
        }
        Armature* armature = snapshot[i];
        if (armature->_clock == this) armature->advanceTime(scaled);
    }
    if (--_advancing > 0) return;
    std::vector<Armature*> left;
    left.swap(_leftDuringAdvance);
    for (Armature* armature : left) armature->release();
}

} // namespace skeleton
