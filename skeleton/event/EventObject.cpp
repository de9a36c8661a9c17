/*
 * Carries an event's type, name, armature and animation state to the handlers. Each object holds
 * its own reference to the state, taken in the constructors and dropped in the destructor, while
 * the armature is a plain pointer that a copy does not keep alive.
 */
#include "skeleton/event/EventObject.h"

#include "skeleton/animation/AnimationState.h"

namespace skeleton {

const char* const EventObject::START = "start";
const char* const EventObject::LOOP_COMPLETE = "loopComplete";
const char* const EventObject::COMPLETE = "complete";
const char* const EventObject::FADE_IN_COMPLETE = "fadeInComplete";
const char* const EventObject::FADE_OUT_COMPLETE = "fadeOutComplete";
const char* const EventObject::FRAME_EVENT = "frameEvent";
const char* const EventObject::SOUND_EVENT = "soundEvent";

EventObject::EventObject(std::string type, Armature* armature, AnimationState* state, std::string name)
    : _type(std::move(type)), _name(std::move(name)), _armature(armature), _state(state)
{
    if (_state) _state->retain();
}

EventObject::EventObject(const EventObject& other)
    : _type(other._type), _name(other._name), _armature(other._armature), _state(other._state)
{
    if (_state) _state->retain();
}

EventObject& EventObject::operator=(const EventObject& other)
{
    if (this == &other) return *this;
    // Retaining before releasing matters when both events share one state: the other order could
    // drop its last reference in between.
    if (other._state) other._state->retain();
    if (_state) _state->release();
    _type = other._type;
    _name = other._name;
    _armature = other._armature;
    _state = other._state;
    return *this;
}

EventObject::~EventObject()
{
    if (_state) _state->release();
}

const std::string& EventObject::getAnimationName() const
{
    // A static string, so that the returned reference stays valid for an event without a state.
    static const std::string none;
    return _state ? _state->getName() : none;
}

} // namespace skeleton
