/*
 * Rebuilds the relative curve of BezierBy from the absolute points at each start, so an action run
 * again from another place still heads for the same end.
 */
#include "engine/actions/BezierTo.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

BezierTo* BezierTo::create(float duration, const BezierConfig& config)
{
    auto* action = new BezierTo();
    action->initWithDuration(duration, config);
    action->_absolute = config;
    action->autorelease();
    return action;
}

BezierTo* BezierTo::clone() const
{
    return BezierTo::create(_duration, _absolute);
}

BezierTo* BezierTo::reverse() const
{
    ENGINE_TRACE("BezierTo has no reverse");
    return nullptr;
}

void BezierTo::startWithTarget(Node* target)
{
    // Has to come first, since it sets the _startPosition subtracted below.
    BezierBy::startWithTarget(target);
    _config.controlPoint1 = _absolute.controlPoint1 - _startPosition;
    _config.controlPoint2 = _absolute.controlPoint2 - _startPosition;
    _config.endPosition = _absolute.endPosition - _startPosition;
    // Assigned directly, because start plus difference may round off the given point.
    _endPosition = _absolute.endPosition;
}

} // namespace engine
