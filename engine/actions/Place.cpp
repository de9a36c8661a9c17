/*
 * Sets an absolute position in its one update. A MoveBy running on the same node sees the jump as
 * outside movement and adds it to its offset.
 */
#include "engine/actions/Place.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

Place* Place::create(const Vec2& position)
{
    auto* action = new Place();
    action->_position = position;
    action->autorelease();
    return action;
}

Place* Place::clone() const
{
    return Place::create(_position);
}

Place* Place::reverse() const
{
    ENGINE_TRACE("Place has no reverse");
    return nullptr;
}

void Place::update(float)
{
    if (_target) _target->setPosition(_position);
}

} // namespace engine
