/*
 * Retains each touch in its own copy of the list and releases the same touches on destruction.
 */
#include "engine/events/EventTouch.h"

#include "engine/events/Touch.h"

namespace engine {

EventTouch::EventTouch(EventCode code, const std::vector<Touch*>& touches)
    : Event(Type::TOUCH), _eventCode(code), _touches(touches)
{
    for (Touch* touch : _touches)
        touch->retain();
}

EventTouch::~EventTouch()
{
    for (Touch* touch : _touches)
        touch->release();
}

} // namespace engine
