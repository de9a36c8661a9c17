#pragma once

#include "engine/base/Vec2.h"

namespace engine {

class Scene;

// The physics world of a physics scene. For now a shell that records its settings: gravity in
// design units per second squared and the fixed number of simulation steps per second.
class PhysicsWorld {
public:
    static constexpr int kDefaultFixedUpdateRate = 90;

    // The scene owns the world; `scene` is not retained.
    explicit PhysicsWorld(Scene* scene) : _scene(scene) {}

    void setGravity(const Vec2& gravity) { _gravity = gravity; }
    const Vec2& getGravity() const { return _gravity; }
    void setFixedUpdateRate(int stepsPerSecond);
    int getFixedUpdateRate() const { return _fixedUpdateRate; }
    Scene* getScene() const { return _scene; }

private:
    Scene* _scene;
    Vec2 _gravity{0.0f, -98.0f};
    int _fixedUpdateRate = kDefaultFixedUpdateRate;
};

} // namespace engine
