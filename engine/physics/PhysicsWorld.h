#pragma once

#include "engine/base/Vec2.h"

#include <functional>
#include <memory>
#include <vector>

class b2World;

namespace engine {

class PhysicsBody;
class PhysicsContactListener;
class Scene;

// The physics world of a physics scene, over a Box2D world.
//
// Units: lengths in design units, gravity in design units per second squared, time in seconds.
// Box2D works in metres; the world uses a fixed kUnitsPerMetre = 32 design units per metre. Box2D
// moves a body at most 2 m per step and is tuned for objects of 0.1 to 10 m: at 32 units per metre
// and 90 steps per second that allows 5760 units per second (the fastest pieces the game throws move
// about 1000 to 3000 units per second), gravity (0, -1250) is 39 m/s², and the pieces (about 18
// units) and platforms (hundreds of units) are 0.5 to 20 m.
//
// Stepping: update(dt) adds the frame's dt to an accumulator and runs as many whole fixed steps of
// 1 / getFixedUpdateRate() seconds as it holds (60 frames of 1/60 s run 90 steps at 90 per second);
// the rest carries over. At most one second's worth of steps runs in one update; the time beyond
// that is dropped. Before the steps, bodies whose node was moved take the node's place; after them,
// nodes take their bodies' places, then the begin contacts of those steps are reported.
//
// A running physics scene calls update once per frame (Scene schedules it while it is entered).
// The scene owns the world. Engine thread only.
class PhysicsWorld {
public:
    static constexpr int kDefaultFixedUpdateRate = 90;
    static constexpr float kUnitsPerMetre = 32.0f;

    // Reported after the steps of an update, once per pair of bodies when they start touching (again
    // after they separated), in the order the contacts began. Both bodies are retained during the
    // call; a pair whose body left the world meanwhile is skipped. The callback may remove bodies
    // and nodes.
    using ContactBeginCallback = std::function<void(PhysicsBody* a, PhysicsBody* b)>;

    // The scene owns the world; `scene` is not retained.
    explicit PhysicsWorld(Scene* scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void setGravity(const Vec2& gravity);
    const Vec2& getGravity() const { return _gravity; }
    void setFixedUpdateRate(int stepsPerSecond);
    int getFixedUpdateRate() const { return _fixedUpdateRate; }
    Scene* getScene() const { return _scene; }

    // The body is retained while in the world; a body in another world moves here. False (one log
    // line) for null.
    bool addBody(PhysicsBody* body);
    // Releases the body; its node keeps it. Nothing for a body that is not here.
    void removeBody(PhysicsBody* body);
    void removeAllBodies();
    // In the order they joined; not retained for the caller.
    const std::vector<PhysicsBody*>& getAllBodies() const { return _bodies; }
    // The first body with that tag, or null; not retained for the caller.
    PhysicsBody* getBody(int tag) const;

    // Accumulates dt and runs the whole steps it holds (see above). Negative dt counts as 0.
    void update(float dt);
    // Fixed steps run since the world was made.
    long getStepCount() const { return _stepCount; }

    void setContactBeginCallback(ContactBeginCallback callback) { _contactBegin = std::move(callback); }

    // The Box2D world (owned by this world), for PhysicsBody.
    b2World* getB2World() const { return _b2World.get(); }

private:
    void runSteps(int steps);
    void syncNodes(bool before);
    void reportContacts();

    Scene* _scene;
    Vec2 _gravity{0.0f, -98.0f};
    int _fixedUpdateRate = kDefaultFixedUpdateRate;
    double _accumulator = 0.0;
    long _stepCount = 0;
    std::unique_ptr<PhysicsContactListener> _listener;
    std::unique_ptr<b2World> _b2World;
    std::vector<PhysicsBody*> _bodies;
    ContactBeginCallback _contactBegin;
};

} // namespace engine
