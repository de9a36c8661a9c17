#pragma once

namespace engine {

// The surface of one physics shape. Density is mass per square design unit; restitution 0 means no
// bounce; friction is the Coulomb coefficient. A plain value type.
struct PhysicsMaterial {
    float density = 1.0f;
    float restitution = 0.0f;
    float friction = 0.5f;

    constexpr PhysicsMaterial() = default;
    constexpr PhysicsMaterial(float d, float r, float f) : density(d), restitution(r), friction(f) {}
};

} // namespace engine
