#pragma once

#include "engine/base/Vec2.h"

#include <vector>

namespace engine {

// Mass, first moments and second moment about the origin of a body's shapes, summed in double, to
// tell before Box2D sees a shape whether the body's mass data stays sound in single precision:
// Box2D aborts when the rotational inertia about the centre of mass comes out zero or negative
// (a small shape far from the body's origin, a huge one) and carries a non-finite mass into every
// step. Lengths and densities in any one unit system.
class PhysicsMassSums {
public:
    void addCircle(double density, double radius, const Vec2& centre);
    // A convex piece, counter-clockwise.
    void addPolygon(double density, const std::vector<Vec2>& piece);
    // Finite, and the inertia about the centre of mass clear of float rounding (a massless body
    // gets the engine's unit mass without inertia, which is sound).
    bool sound() const;

private:
    void addShape(double m, double x, double y, double secondMoment);

    double mass = 0.0;
    double momentX = 0.0;
    double momentY = 0.0;
    double inertia = 0.0;
};

} // namespace engine
