#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vec2.h"

namespace engine {

// The points of a cubic Bezier path that starts at the target's position.
struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

// Moves the target along a cubic Bezier path whose points are relative to the start position.
// Composes with other moves like MoveBy and, alone, ends exactly on its end point.
class BezierBy : public ActionInterval {
public:
    // Autoreleased.
    static BezierBy* create(float duration, const BezierConfig& config);

    BezierBy* clone() const override;
    BezierBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    BezierBy() = default;
    bool initWithDuration(float duration, const BezierConfig& config);

    // The path relative to the start (BezierTo fills it in at the start).
    BezierConfig _config;
    Vec2 _startPosition;
    Vec2 _endPosition;
    Vec2 _previousPosition;
    Vec2 _offset;
};

} // namespace engine
