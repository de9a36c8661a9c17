#pragma once

#include "engine/actions/BezierBy.h"

namespace engine {

// Moves the target along a cubic Bezier path given in the parent's coordinates (control points and
// end point); the path is taken relative to where the target is at the start.
class BezierTo : public BezierBy {
public:
    // Autoreleased.
    static BezierTo* create(float duration, const BezierConfig& config);

    BezierTo* clone() const override;
    // None: logs and returns null.
    BezierTo* reverse() const override;
    void startWithTarget(Node* target) override;

private:
    BezierTo() = default;

    BezierConfig _absolute;
};

} // namespace engine
