/*
 * Bridges Box2D's callbacks to the bitmask rules of the bodies. ShouldCollide decides whether a
 * fixture pair gets a contact at all, PreSolve takes the push out of contacts that exist for their
 * report alone, and BeginContact and EndContact keep a count per body pair in _touching. New pairs
 * wait in _begun until takeBegun hands them over.
 */
#include "engine/physics/PhysicsContactListener.h"

#include "engine/physics/PhysicsBody.h"

#include <functional>

namespace engine {

namespace {

PhysicsBody* bodyOf(b2Fixture* fixture)
{
    return reinterpret_cast<PhysicsBody*>(fixture->GetBody()->GetUserData().pointer);
}

bool shareBits(int a, int b) { return (static_cast<unsigned int>(a) & static_cast<unsigned int>(b)) != 0; }

} // namespace

bool PhysicsContactListener::collides(const PhysicsBody& a, const PhysicsBody& b)
{
    return shareBits(a.getCategoryBitmask(), b.getCollisionBitmask()) &&
           shareBits(b.getCategoryBitmask(), a.getCollisionBitmask());
}

bool PhysicsContactListener::testsContact(const PhysicsBody& a, const PhysicsBody& b)
{
    return shareBits(a.getCategoryBitmask(), b.getContactTestBitmask()) ||
           shareBits(b.getCategoryBitmask(), a.getContactTestBitmask());
}

bool PhysicsContactListener::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB)
{
    const PhysicsBody* a = bodyOf(fixtureA);
    const PhysicsBody* b = bodyOf(fixtureB);
    // Fixtures of one body never meet. A pair that is just tested must still pass here, or Box2D
    // would make no contact to report.
    if (!a || !b || a == b) return false;
    return collides(*a, *b) || testsContact(*a, *b);
}

void PhysicsContactListener::PreSolve(b2Contact* contact, const b2Manifold*)
{
    // Box2D enables a touching contact again at each update, so it has to be disabled before every
    // solve.
    const BodyPair pair = bodiesOf(contact);
    // A pair kept only for its contact report passes through.
    if (!collides(*pair.first, *pair.second)) contact->SetEnabled(false);
}

void PhysicsContactListener::BeginContact(b2Contact* contact)
{
    const BodyPair pair = bodiesOf(contact);
    if (!testsContact(*pair.first, *pair.second)) return;
    // Two bodies meeting with three fixture pairs count 1, 2, 3 and are reported once, at 1.
    if (++_touching[key(pair)] == 1) _begun.push_back(pair);
}

void PhysicsContactListener::EndContact(b2Contact* contact)
{
    auto it = _touching.find(key(bodiesOf(contact)));
    // Pairs that were not tested when they began have no entry.
    if (it == _touching.end()) return;
    if (--it->second <= 0) _touching.erase(it);
}

std::vector<PhysicsContactListener::BodyPair> PhysicsContactListener::takeBegun()
{
    std::vector<BodyPair> out;
    out.swap(_begun);
    return out;
}

PhysicsContactListener::BodyPair PhysicsContactListener::bodiesOf(b2Contact* contact)
{
    return {bodyOf(contact->GetFixtureA()), bodyOf(contact->GetFixtureB())};
}

PhysicsContactListener::BodyPair PhysicsContactListener::key(const BodyPair& pair)
{
    // Box2D may give the two bodies in either order; sorting them makes both orders share one
    // count.
    return std::less<PhysicsBody*>()(pair.first, pair.second) ? pair : BodyPair(pair.second, pair.first);
}

} // namespace engine
