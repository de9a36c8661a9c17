#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/physics/PhysicsMassSums.h"
#include "engine/physics/PhysicsMaterial.h"

#include <memory>
#include <vector>

class b2Body;
class b2World;

namespace engine {

class Node;
class PhysicsWorld;

// A rigid body of a physics world: shapes (circles, boxes, convex polygons) and the settings of the
// body as a whole. Units are the game's: lengths in design units, velocities in design units per
// second, angular velocity in radians per second (counter-clockwise positive, so a positive spin
// makes the node's clockwise rotation decrease), masses as given (an impulse I changes the velocity
// by I / mass). Every setting may be made before the body is in a world and survives leaving it.
//
// Attached to a node (Node::setPhysicsBody) the body is in the world of the physics scene the node
// runs in: it joins when the node enters the scene, leaves when the node exits or dies, and after
// every frame's steps the node takes the body's position (its anchor point, in its parent's space)
// and rotation. Moving the node or any of its parents moves the body with it before the next steps
// (velocities are kept). The body does not scale with its node; rotation follows the sum of the
// parents' rotations (mirrored parents are not accounted for).
//
// Collision filter (as one would expect from masks): two bodies collide when each one's category
// bitmask shares a bit with the other one's collision bitmask; their begin contact is reported
// (PhysicsWorld::setContactBeginCallback) when either one's category shares a bit with the other
// one's contact-test bitmask. A pair that is only tested passes through each other.
class PhysicsBody : public Ref {
public:
    enum class Type { STATIC, KINEMATIC, DYNAMIC };

    // Autoreleased; dynamic, without shapes.
    static PhysicsBody* create();
    // Autoreleased; one shape, centred on the body's origin plus `offset`.
    static PhysicsBody* createCircle(float radius, const PhysicsMaterial& material = PhysicsMaterial(),
                                     const Vec2& offset = Vec2());
    static PhysicsBody* createBox(const Size& size, const PhysicsMaterial& material = PhysicsMaterial(),
                                  const Vec2& offset = Vec2());
    // Autoreleased, or null (one log line) when the polygon is refused (see addPolygon).
    static PhysicsBody* createPolygon(const std::vector<Vec2>& points,
                                      const PhysicsMaterial& material = PhysicsMaterial(),
                                      const Vec2& offset = Vec2());
    ~PhysicsBody() override;

    // --- shapes (coordinates relative to the body's origin, y up) ---
    // Velocities, impulses, positions and rotations that are not finite numbers are refused with a
    // log line wherever they are given.
    // False with one log line for a radius or size that is not positive, and for a shape that would
    // leave the body's mass data unsound (non-finite numbers, or a rotational inertia that single
    // precision cannot hold, as for a tiny shape far from the body's origin; see PhysicsMassSums).
    bool addCircle(float radius, const PhysicsMaterial& material = PhysicsMaterial(), const Vec2& offset = Vec2());
    bool addBox(const Size& size, const PhysicsMaterial& material = PhysicsMaterial(), const Vec2& offset = Vec2());
    // The polygon's convex hull; more than 8 vertices are split into a fan of pieces
    // (PhysicsPolygonSplitter). False with one log line when fewer than three distinct points or no
    // area remain.
    bool addPolygon(const std::vector<Vec2>& points, const PhysicsMaterial& material = PhysicsMaterial(),
                    const Vec2& offset = Vec2());
    // Box2D shapes held (a split polygon counts each piece).
    int getShapeCount() const { return static_cast<int>(_shapes.size()); }

    // --- kind ---
    void setType(Type type);
    Type getType() const { return _type; }
    // Dynamic or static.
    void setDynamic(bool dynamic) { setType(dynamic ? Type::DYNAMIC : Type::STATIC); }
    bool isDynamic() const { return _type == Type::DYNAMIC; }
    void setGravityEnable(bool enable);
    bool isGravityEnabled() const { return _gravityEnabled; }
    // A body that may not rotate keeps an angular velocity of 0.
    void setRotationEnable(bool enable);
    bool isRotationEnabled() const { return _rotationEnabled; }

    // --- mass and damping ---
    // The set mass, or the shapes' density times area (1 for a dynamic body without area, as Box2D).
    float getMass() const;
    // A mass that is not positive, or so large that the scaled inertia would not be finite, is
    // refused with a log line. The rotational inertia is scaled with it.
    void setMass(float mass);
    // setMass(getMass() + delta).
    void addMass(float delta) { setMass(getMass() + delta); }
    void setLinearDamping(float damping);
    float getLinearDamping() const { return _linearDamping; }
    void setAngularDamping(float damping);
    float getAngularDamping() const { return _angularDamping; }

    // --- motion ---
    void setVelocity(const Vec2& velocity);
    Vec2 getVelocity() const;
    void setAngularVelocity(float radiansPerSecond);
    float getAngularVelocity() const;
    // At the centre of mass; only a dynamic body responds.
    void applyImpulse(const Vec2& impulse);
    // At the body's origin plus `offset` (offset in world orientation).
    void applyImpulse(const Vec2& impulse, const Vec2& offset);
    // The origin in the world (the scene's space, design units). A body attached to a node reads it
    // from the node until it is in a world.
    Vec2 getPosition() const;
    // Moves the body (and the node, converted to its parent's space).
    void setPosition(const Vec2& worldPosition);
    // Degrees clockwise, the node's convention.
    float getRotation() const;
    void setRotation(float degrees);
    // False once the world has put the body to sleep at rest (and for a body in no world).
    bool isAwake() const;

    // --- filter ---
    void setCategoryBitmask(int bitmask);
    int getCategoryBitmask() const { return _categoryBitmask; }
    void setCollisionBitmask(int bitmask);
    int getCollisionBitmask() const { return _collisionBitmask; }
    void setContactTestBitmask(int bitmask);
    int getContactTestBitmask() const { return _contactTestBitmask; }
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }

    // --- membership ---
    // The node this body is attached to (which retains the body); not retained.
    Node* getNode() const { return _node; }
    // The world holding the body (it retains the body), or null; not owned.
    PhysicsWorld* getWorld() const { return _world; }
    // Leaves the world (the node, if any, keeps the body and stays where it is).
    void removeFromWorld();

    // --- hooks of Node (not for game code) ---
    void attachToNode(Node* node);
    void detachFromNode();
    void onNodeEnter();
    void onNodeExit();

    // --- hooks of PhysicsWorld (not for game code) ---
    void enterWorld(PhysicsWorld* world, b2World* b2world);
    void leaveWorld();
    // Teleports the body to its node when the node or a parent moved since the last sync.
    void pullFromNode();
    // Puts the node where the body is.
    void pushToNode();
    b2Body* getB2Body() const { return _b2Body; }

private:
    struct Shape;
    PhysicsBody();
    void addShape(std::unique_ptr<Shape> shape);
    void applyMass();
    void refilter();
    Vec2 nodeWorldPosition() const;
    float parentWorldRotation() const;
    void moveNodeTo(const Vec2& worldPosition, float angle);
    void markSynced();
    PhysicsWorld* findSceneWorld() const;
    float shapesMass() const;
    // The sums of the shapes held, in design units.
    PhysicsMassSums massSums() const;
    bool refuseUnsoundMass(const PhysicsMassSums& sums, const char* what) const;
    bool massCanBe(float mass) const;

    Node* _node = nullptr;
    PhysicsWorld* _world = nullptr;
    b2Body* _b2Body = nullptr;
    std::vector<std::unique_ptr<Shape>> _shapes;

    Type _type = Type::DYNAMIC;
    Vec2 _position;
    float _angle = 0.0f; // radians, counter-clockwise
    Vec2 _velocity;
    float _angularVelocity = 0.0f;
    float _linearDamping = 0.0f;
    float _angularDamping = 0.0f;
    float _mass = 0.0f; // 0: from the shapes
    bool _gravityEnabled = true;
    bool _rotationEnabled = true;
    int _categoryBitmask = -1;
    int _collisionBitmask = -1;
    int _contactTestBitmask = 0;
    int _tag = 0;

    // What the node held after the last sync, to see whether it was moved since.
    bool _synced = false;
    Vec2 _syncedLocalPosition;
    float _syncedLocalRotation = 0.0f;
    float _syncedParentRotation = 0.0f;
    Vec2 _syncedWorldPosition;
};

} // namespace engine
