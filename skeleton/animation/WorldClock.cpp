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
    armature->release();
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
        armature->release();
    }
}

void WorldClock::advanceTime(float dt)
{
    if (dt < 0.0f) dt = 0.0f;
    const float scaled = dt * _timeScale;
    _time += scaled;
    // Walk a retained copy: handlers may change the list, and each armature stays alive for its turn.
    std::vector<Armature*> snapshot(_armatures);
    for (Armature* armature : snapshot) armature->retain();
    for (Armature* armature : snapshot) {
        if (armature->_clock == this) armature->advanceTime(scaled);
    }
    for (Armature* armature : snapshot) armature->release();
}

} // namespace skeleton
