/*
 * Steps a Box2D world at a fixed rate and keeps scene nodes and physics bodies in step with each
 * other. The frame's time flows from update through the accumulator into runSteps, which pulls
 * node places into the bodies, steps Box2D, pushes the results back and then reports contacts. The
 * body list holds one reference per body, taken in addBody and given back on removal. Loops that
 * reach code outside this class walk a copy of their list, since that code may change the world.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/base/Log.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContactListener.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Far below a step, far above float rounding of summed frame times (as the scheduler's timers).
constexpr double kTimeTolerance = 1e-5;

b2Vec2 toMetres(const Vec2& v) { return {v.x / PhysicsWorld::kUnitsPerMetre, v.y / PhysicsWorld::kUnitsPerMetre}; }

} // namespace

// Members initialise in declaration order, so _gravity already has its default here: -98 / 32
// gives -3.0625 m/s². The listener is declared before the Box2D world and so outlives it.
PhysicsWorld::PhysicsWorld(Scene* scene)
    : _scene(scene), _listener(std::make_unique<PhysicsContactListener>()),
      _b2World(std::make_unique<b2World>(toMetres(_gravity)))
{
    _b2World->SetContactFilter(_listener.get());
    _b2World->SetContactListener(_listener.get());
}

PhysicsWorld::~PhysicsWorld() { removeAllBodies(); }

void PhysicsWorld::setGravity(const Vec2& gravity)
{
    _gravity = gravity;
    _b2World->SetGravity(toMetres(gravity));
}

void PhysicsWorld::setFixedUpdateRate(int stepsPerSecond)
{
    // update and runSteps divide by the rate, so it must stay positive.
    if (stepsPerSecond <= 0) {
        ENGINE_TRACE("fixed update rate %d refused; keeping %d", stepsPerSecond, _fixedUpdateRate);
        return;
    }
    _fixedUpdateRate = stepsPerSecond;
}

bool PhysicsWorld::addBody(PhysicsBody* body)
{
    if (!body) {
        ENGINE_TRACE("no body to add to the physics world");
        return false;
    }
    if (body->getWorld() == this) return true;
    // Retained before leaving the old world, whose release could otherwise drop the last
    // reference.
    body->retain();
    if (body->getWorld()) body->getWorld()->removeBody(body);
    _bodies.push_back(body);
    body->enterWorld(this, _b2World.get());
    return true;
}

void PhysicsWorld::removeBody(PhysicsBody* body)
{
    auto it = std::find(_bodies.begin(), _bodies.end(), body);
    if (it == _bodies.end()) return;
    _bodies.erase(it);
    body->leaveWorld();
    body->release();
}

void PhysicsWorld::removeAllBodies()
{
    std::vector<PhysicsBody*> bodies;
    // The member list is empty before any body leaves, so code run by a release sees no
    // half-removed bodies.
    bodies.swap(_bodies);
    for (PhysicsBody* body : bodies) {
        body->leaveWorld();
        body->release();
    }
}

PhysicsBody* PhysicsWorld::getBody(int tag) const
{
    auto it = std::find_if(_bodies.begin(), _bodies.end(), [tag](const PhysicsBody* b) { return b->getTag() == tag; });
    return it == _bodies.end() ? nullptr : *it;
}

void PhysicsWorld::update(float dt)
{
    if (dt > 0.0f) _accumulator += dt;
    const double step = 1.0 / _fixedUpdateRate;
    // At 90 steps per second, a first frame of 1/60 s holds 1.5 steps: one runs and 0.0056 s
    // stays. The next frame then holds two. The tolerance keeps a sum just under a whole step from
    // losing it.
    int steps = static_cast<int>(std::floor((_accumulator + kTimeTolerance) / step));
    if (steps <= 0) return;
    if (steps > _fixedUpdateRate) {
        steps = _fixedUpdateRate;
        _accumulator = 0.0;
    } else {
        // A step granted by the tolerance can leave a tiny negative rest, hence the clamp.
        _accumulator = std::max(0.0, _accumulator - steps * step);
    }
    runSteps(steps);
}

void PhysicsWorld::runSteps(int steps)
{
    syncNodes(true);
    const float step = 1.0f / static_cast<float>(_fixedUpdateRate);
    for (int i = 0; i < steps; ++i)
        _b2World->Step(step, kVelocityIterations, kPositionIterations);
    _stepCount += steps;
    syncNodes(false);
    reportContacts();
}

void PhysicsWorld::syncNodes(bool before)
{
    // A node's setPosition may be overridden; keep every body alive for the walk.
    std::vector<PhysicsBody*> bodies = _bodies;
    for (PhysicsBody* body : bodies)
        body->retain();
    for (PhysicsBody* body : bodies) {
        // An earlier node's move may have taken this body out of the world.
        if (body->getWorld() != this) continue;
        if (before) {
            body->pullFromNode();
        } else {
            body->pushToNode();
        }
    }
    for (PhysicsBody* body : bodies)
        body->release();
}

void PhysicsWorld::reportContacts()
{
    std::vector<PhysicsContactListener::BodyPair> begun = _listener->takeBegun();
    if (begun.empty() || !_contactBegin) return;
    // Every pair is retained before the first call, because one callback may release bodies of
    // later pairs.
    for (auto& pair : begun) {
        pair.first->retain();
        pair.second->retain();
    }
    // A copy: the callback may replace itself.
    ContactBeginCallback callback = _contactBegin;
    for (auto& pair : begun) {
        if (pair.first->getWorld() == this && pair.second->getWorld() == this) callback(pair.first, pair.second);
    }
    for (auto& pair : begun) {
        pair.first->release();
        pair.second->release();
    }
}

} // namespace engine
