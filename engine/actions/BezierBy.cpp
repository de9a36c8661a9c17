/*
 * Moves a node along a cubic curve held relative to its start position. startWithTarget records
 * the start; each update computes the curve point afresh from t, then adds the displacement that
 * others have caused.
 */
#include "engine/actions/BezierBy.h"

#include "engine/scene/Node.h"

namespace engine {

namespace {

// The cubic Bezier through 0, b, c, d at t.
float bezierAt(float b, float c, float d, float t)
{
    // The u * u * u term is left out because the first point is 0.
    const float u = 1.0f - t;
    return 3.0f * t * u * u * b + 3.0f * t * t * u * c + t * t * t * d;
}

} // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& config)
{
    auto* action = new BezierBy();
    action->initWithDuration(duration, config);
    action->autorelease();
    return action;
}

bool BezierBy::initWithDuration(float duration, const BezierConfig& config)
{
    ActionInterval::initWithDuration(duration);
    _config = config;
    return true;
}

BezierBy* BezierBy::clone() const
{
    return BezierBy::create(_duration, _config);
}

BezierBy* BezierBy::reverse() const
{
    // The same curve walked backwards, seen from its end point.
    BezierConfig back;
    back.endPosition = -_config.endPosition;
    // With an end of (10, 0), a second control point at (8, 5) becomes the first one at (-2, 5).
    back.controlPoint1 = _config.controlPoint2 - _config.endPosition;
    back.controlPoint2 = _config.controlPoint1 - _config.endPosition;
    return BezierBy::create(_duration, back);
}

void BezierBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _startPosition = target->getPosition();
    _previousPosition = _startPosition;
    _endPosition = _startPosition + _config.endPosition;
    _offset = Vec2::ZERO;
}

void BezierBy::update(float t)
{
    if (!_target) return;
    // A difference from the last written position came from elsewhere; it has to be read before
    // setPosition below replaces it.
    _offset += _target->getPosition() - _previousPosition;
    Vec2 own = _endPosition;
    // The formula may round slightly off the end, so t = 1 takes the stored end point.
    if (t != 1.0f) {
        own =
            _startPosition + Vec2(bezierAt(_config.controlPoint1.x, _config.controlPoint2.x, _config.endPosition.x, t),
                                  bezierAt(_config.controlPoint1.y, _config.controlPoint2.y, _config.endPosition.y, t));
    }
    const Vec2 next = own + _offset;
    _target->setPosition(next);
    _previousPosition = next;
}

} // namespace engine
