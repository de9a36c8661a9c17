/*
 * Adds up mass, first moments and second moment about the body's origin, shape by shape, and then
 * judges the totals. Both add methods reduce their shape to these sums through addShape, so
 * sound() can be asked after any shape.
 */
#include "engine/physics/PhysicsMassSums.h"

#include <cmath>

namespace engine {

void PhysicsMassSums::addCircle(double density, double radius, const Vec2& centre)
{
    const double m = density * 3.141592653589793 * radius * radius;
    const double x = centre.x;
    const double y = centre.y;
    // A disc's own inertia, half m r squared, moved to the origin by the parallel axis theorem.
    addShape(m, x, y, m * (0.5 * radius * radius + x * x + y * y));
}

void PhysicsMassSums::addPolygon(double density, const std::vector<Vec2>& piece)
{
    double area = 0.0, cx = 0.0, cy = 0.0, second = 0.0;
    for (std::size_t i = 0; i < piece.size(); ++i) {
        const Vec2& a = piece[i];
        const Vec2& b = piece[(i + 1) % piece.size()];
        const double cross = static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
        area += 0.5 * cross;
        cx += cross * (static_cast<double>(a.x) + b.x) / 6.0;
        cy += cross * (static_cast<double>(a.y) + b.y) / 6.0;
        second += cross / 12.0 *
                  (static_cast<double>(a.x) * a.x + static_cast<double>(a.x) * b.x + static_cast<double>(b.x) * b.x +
                   static_cast<double>(a.y) * a.y + static_cast<double>(a.y) * b.y + static_cast<double>(b.y) * b.y);
    }
    // A piece without area has no centroid, and dividing by its area would spoil the sums.
    addShape(density * area, area > 0.0 ? cx / area : 0.0, area > 0.0 ? cy / area : 0.0, density * second);
}

void PhysicsMassSums::addShape(double m, double x, double y, double secondMoment)
{
    mass += m;
    momentX += m * x;
    momentY += m * y;
    inertia += secondMoment;
}

bool PhysicsMassSums::sound() const
{
    if (!(mass > 0.0)) return std::isfinite(mass) && std::isfinite(momentX) && std::isfinite(momentY);
    // Moves the inertia back to the centre of mass. A circle of radius 1 at x = 10 has 100.5 m
    // about the origin and 0.5 m here, well above the limit of about 0.001 m.
    const double about = inertia - (momentX * momentX + momentY * momentY) / mass;
    return std::isfinite(inertia) && inertia < 1e30 && about > 1e-5 * inertia;
}

} // namespace engine
