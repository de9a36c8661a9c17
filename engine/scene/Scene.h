#pragma once

#include "engine/scene/Node.h"

#include <memory>

namespace engine {

class PhysicsWorld;

// The root of a node tree that the director runs. It fills the window (content size = win size at
// creation, ignore-anchor on). A physics scene also owns a physics world.
class Scene : public Node {
public:
    // Autoreleased.
    static Scene* create();
    // Autoreleased; with a physics world (PhysicsWorld).
    static Scene* createWithPhysics();
    ~Scene() override;

    bool init() override;
    bool initWithPhysics();
    // A physics scene steps its world once per frame while it is entered (a per-frame timer of the
    // director's scheduler under kPhysicsStepKey).
    void onEnter() override;
    void onExit() override;
    static constexpr const char* kPhysicsStepKey = "engine.physics.step";
    // Owned by the scene; null for a plain scene.
    PhysicsWorld* getPhysicsWorld() const { return _physicsWorld.get(); }

protected:
    Scene();

private:
    std::unique_ptr<PhysicsWorld> _physicsWorld;
};

} // namespace engine
