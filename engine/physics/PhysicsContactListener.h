#pragma once

#include <box2d/box2d.h>

#include <map>
#include <utility>
#include <vector>

namespace engine {

class PhysicsBody;

// Box2D's contact filter and listener for one PhysicsWorld: applies the bodies' category, collision
// and contact-test bitmasks (see PhysicsBody) and collects, during the steps, the pairs of bodies
// that start touching. Owned by the world; bodies are not retained.
class PhysicsContactListener : public b2ContactFilter, public b2ContactListener {
public:
    using BodyPair = std::pair<PhysicsBody*, PhysicsBody*>;

    static bool collides(const PhysicsBody& a, const PhysicsBody& b);
    static bool testsContact(const PhysicsBody& a, const PhysicsBody& b);

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

    // The pairs that began touching since the last call, in order (moved out to the caller).
    std::vector<BodyPair> takeBegun();

private:
    static BodyPair bodiesOf(b2Contact* contact);
    static BodyPair key(const BodyPair& pair);

    // Touching fixture pairs per tested body pair: a pair is reported when its first fixture pair
    // starts touching.
    std::map<BodyPair, int> _touching;
    std::vector<BodyPair> _begun;
};

} // namespace engine
