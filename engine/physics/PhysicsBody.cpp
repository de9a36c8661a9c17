/*
 * Keeps a body's state in fields while it is outside a world and mirrors it in a Box2D body while
 * inside one. Setters write the field and, when _b2Body exists, Box2D as well; enterWorld builds
 * the Box2D body from the fields and leaveWorld copies the motion back. Lengths change between
 * design units and metres at that border, and rotation in degrees has the opposite sign to Box2D's
 * radians. pullFromNode carries node changes into Box2D and pushToNode carries the simulated
 * result back, with the snapshot from markSynced telling the two apart.
 */
#include "engine/physics/PhysicsBody.h"

#include "engine/base/Log.h"
#include "engine/physics/PhysicsPolygonSplitter.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <box2d/box2d.h>

#include <cmath>

namespace engine {

namespace {

constexpr float kUnits = PhysicsWorld::kUnitsPerMetre;
constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;

// Serves for velocities and impulses too: masses have the same number on both sides, so only the
// length part needs scaling.
b2Vec2 toMetres(const Vec2& v) { return {v.x / kUnits, v.y / kUnits}; }
Vec2 toUnits(const b2Vec2& v) { return {v.x * kUnits, v.y * kUnits}; }
// Box2D density is mass per square metre; ours is mass per square design unit.
float toB2Density(float density) { return density * kUnits * kUnits; }

// Box2D carries a non-finite velocity or position into every later step (and into the node):
// such values are refused where they come in.
bool refusedAsNonFinite(const char* what, float x, float y = 0.0f)
{
    if (std::isfinite(x) && std::isfinite(y)) return false;
    ENGINE_TRACE("%s (%g, %g) refused: not a finite number", what, static_cast<double>(x), static_cast<double>(y));
    return true;
}

// Scales mass data to `mass`, keeping the shape of the inertia (the part about the centre of mass
// scales with the mass). False when Box2D could not hold the result: it takes the centre part back
// out in single precision and aborts unless that stays positive.
bool scaleMassData(b2MassData& data, float mass)
{
    // data.I is about the body's origin, so mass times squared centre distance is taken off first.
    // With mass 2, I 10 and squared distance 1, the centre part is 8; scaling to mass 4 gives 8 *
    // 2 + 4 * 1 = 20.
    const float centreSquared = b2Dot(data.center, data.center);
    const float centreInertia = data.I - data.mass * centreSquared;
    const float scale = data.mass > 0.0f ? mass / data.mass : 0.0f;
    data.I = centreInertia * scale + mass * centreSquared;
    data.mass = mass;
    const float aboutCentre = data.I - data.mass * centreSquared;
    return std::isfinite(data.I) && (data.I <= 0.0f || aboutCentre > 0.0f);
}

b2BodyType toB2(PhysicsBody::Type type)
{
    switch (type) {
    case PhysicsBody::Type::STATIC: return b2_staticBody;
    case PhysicsBody::Type::KINEMATIC: return b2_kinematicBody;
    case PhysicsBody::Type::DYNAMIC: break;
    }
    return b2_dynamicBody;
}

} // namespace

// One collision shape, with its offset already applied and its lengths in metres. isCircle says
// which of the two Box2D shapes is filled in. Box2D clones the shape when a fixture is made, so
// fixtures do not point into this object.
struct PhysicsBody::Shape {
    bool isCircle = false;
    b2CircleShape circle;
    b2PolygonShape polygon;
    PhysicsMaterial material;

    const b2Shape& get() const
    {
        if (isCircle) return circle;
        return polygon;
    }
};

PhysicsBody::PhysicsBody() = default;

PhysicsBody::~PhysicsBody()
{
    // The Box2D body holds a pointer to this object in its user data, so it must not outlive it.
    if (_b2Body) leaveWorld();
}

PhysicsBody* PhysicsBody::create()
{
    auto* body = new PhysicsBody();
    // The caller has to retain the body to keep it beyond the autorelease pool's next clearing.
    body->autorelease();
    return body;
}

PhysicsBody* PhysicsBody::createCircle(float radius, const PhysicsMaterial& material, const Vec2& offset)
{
    PhysicsBody* body = create();
    // A refused circle still yields a body, only without a shape; createPolygon returns null in
    // that case.
    body->addCircle(radius, material, offset);
    return body;
}

PhysicsBody* PhysicsBody::createBox(const Size& size, const PhysicsMaterial& material, const Vec2& offset)
{
    PhysicsBody* body = create();
    body->addBox(size, material, offset);
    return body;
}

PhysicsBody* PhysicsBody::createPolygon(const std::vector<Vec2>& points, const PhysicsMaterial& material,
                                        const Vec2& offset)
{
    PhysicsBody* body = create();
    return body->addPolygon(points, material, offset) ? body : nullptr;
}

bool PhysicsBody::addCircle(float radius, const PhysicsMaterial& material, const Vec2& offset)
{
    // Written as a negation so that NaN, which fails every comparison, is refused as well.
    if (!(radius > 0.0f)) {
        ENGINE_TRACE("circle shape of radius %g refused", static_cast<double>(radius));
        return false;
    }
    // The new circle is tried on a sum over the existing shapes, so a refusal leaves the body
    // unchanged.
    PhysicsMassSums sums = massSums();
    sums.addCircle(material.density, radius, offset);
    if (refuseUnsoundMass(sums, "circle")) return false;
    auto shape = std::make_unique<Shape>();
    shape->isCircle = true;
    shape->circle.m_radius = radius / kUnits;
    shape->circle.m_p = toMetres(offset);
    shape->material = material;
    addShape(std::move(shape));
    return true;
}

bool PhysicsBody::addBox(const Size& size, const PhysicsMaterial& material, const Vec2& offset)
{
    if (!(size.width > 0.0f) || !(size.height > 0.0f)) {
        ENGINE_TRACE("box shape of %g x %g refused", static_cast<double>(size.width), static_cast<double>(size.height));
        return false;
    }
    const float hw = size.width * 0.5f;
    const float hh = size.height * 0.5f;
    // Corners run counter-clockwise around the offset: a 40 x 20 box gives (-20, -10), (20, -10),
    // (20, 10), (-20, 10).
    return addPolygon({{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}}, material, offset);
}

bool PhysicsBody::addPolygon(const std::vector<Vec2>& points, const PhysicsMaterial& material, const Vec2& offset)
{
    // Points go to metres before the split because the tolerance passed with them, b2_linearSlop,
    // is in metres.
    std::vector<Vec2> metres;
    metres.reserve(points.size());
    for (const Vec2& p : points)
        metres.push_back((p + offset) / kUnits);
    const std::vector<std::vector<Vec2>> pieces = PhysicsPolygonSplitter::split(metres, b2_linearSlop);
    if (pieces.empty()) {
        ENGINE_TRACE("polygon of %zu points refused: fewer than three distinct points or no area", points.size());
        return false;
    }
    // All pieces are summed and judged before the first is added, so a polygon goes in whole or
    // not at all.
    PhysicsMassSums sums = massSums();
    for (const std::vector<Vec2>& piece : pieces) {
        std::vector<Vec2> units;
        for (const Vec2& p : piece)
            units.push_back(p * kUnits);
        sums.addPolygon(material.density, units);
    }
    if (refuseUnsoundMass(sums, "polygon")) return false;
    for (const std::vector<Vec2>& piece : pieces) {
        // The array has a fixed size, so the splitter's pieces must not have more than
        // b2_maxPolygonVertices points.
        b2Vec2 vertices[b2_maxPolygonVertices];
        for (std::size_t i = 0; i < piece.size(); ++i)
            vertices[i].Set(piece[i].x, piece[i].y);
        auto shape = std::make_unique<Shape>();
        shape->polygon.Set(vertices, static_cast<int32>(piece.size()));
        shape->material = material;
        addShape(std::move(shape));
    }
    return true;
}

// Rebuilds the sums from the stored shapes on each call, turning metres back into design units to
// match the density in the material.
PhysicsMassSums PhysicsBody::massSums() const
{
    PhysicsMassSums sums;
    for (const auto& shape : _shapes) {
        if (shape->isCircle) {
            sums.addCircle(shape->material.density, shape->circle.m_radius * kUnits, toUnits(shape->circle.m_p));
            continue;
        }
        std::vector<Vec2> piece;
        for (int32 i = 0; i < shape->polygon.m_count; ++i)
            piece.push_back(toUnits(shape->polygon.m_vertices[i]));
        sums.addPolygon(shape->material.density, piece);
    }
    return sums;
}

bool PhysicsBody::refuseUnsoundMass(const PhysicsMassSums& sums, const char* what) const
{
    if (sums.sound()) return false;
    ENGINE_TRACE("%s shape refused: the body's mass or inertia would not be sound", what);
    return true;
}

void PhysicsBody::addShape(std::unique_ptr<Shape> shape)
{
    // Inside a world the shape becomes a fixture at once; outside, enterWorld makes the fixtures
    // later from _shapes.
    if (_b2Body) {
        b2FixtureDef def;
        def.shape = &shape->get();
        def.density = toB2Density(shape->material.density);
        def.friction = shape->material.friction;
        def.restitution = shape->material.restitution;
        _b2Body->CreateFixture(&def);
    }
    _shapes.push_back(std::move(shape));
    // Creating a fixture with density makes Box2D recompute the mass from the fixtures, which
    // discards a mass given to setMass; it is put back here.
    if (_b2Body) applyMass();
}

void PhysicsBody::setType(Type type)
{
    _type = type;
    if (!_b2Body) return;
    _b2Body->SetType(toB2(type));
    // SetType also resets the mass data. _type is already the new value, which applyMass needs for
    // its dynamic-only test.
    applyMass();
}

void PhysicsBody::setGravityEnable(bool enable)
{
    _gravityEnabled = enable;
    if (_b2Body) _b2Body->SetGravityScale(enable ? 1.0f : 0.0f);
}

void PhysicsBody::setRotationEnable(bool enable)
{
    _rotationEnabled = enable;
    // Cleared so that a later enterWorld does not start the body with an old spin.
    if (!enable) _angularVelocity = 0.0f;
    if (_b2Body) _b2Body->SetFixedRotation(!enable);
}

// The result is in our mass units whatever the scale: density 2 on a 40 x 20 box gives 1600,
// because the factor in the density cancels the one in the area.
float PhysicsBody::shapesMass() const
{
    float mass = 0.0f;
    for (const auto& shape : _shapes) {
        b2MassData data;
        shape->get().ComputeMass(&data, toB2Density(shape->material.density));
        mass += data.mass;
    }
    return mass;
}

// A mass from setMass wins over the shapes' own. A dynamic body without any mass counts as 1,
// which keeps the division in applyImpulse away from zero.
float PhysicsBody::getMass() const
{
    if (_mass > 0.0f) return _mass;
    const float mass = shapesMass();
    if (mass <= 0.0f && _type == Type::DYNAMIC) return 1.0f;
    return mass;
}

void PhysicsBody::setMass(float mass)
{
    // Checked before storing, so a refused value leaves the earlier mass in force. The negation
    // catches NaN, and massCanBe turns down infinity.
    if (!(mass > 0.0f) || !massCanBe(mass)) {
        ENGINE_TRACE("body mass %g refused; keeping %g", static_cast<double>(mass), static_cast<double>(getMass()));
        return;
    }
    _mass = mass;
    applyMass();
}

// The shapes' mass data as Box2D sums it (centre of mass, inertia about the origin), scaled to
// `mass` as applyMass scales it, must be one Box2D can hold.
bool PhysicsBody::massCanBe(float mass) const
{
    b2MassData sum;
    sum.mass = 0.0f;
    sum.center.SetZero();
    sum.I = 0.0f;
    for (const auto& shape : _shapes) {
        b2MassData data;
        shape->get().ComputeMass(&data, toB2Density(shape->material.density));
        sum.mass += data.mass;
        // Centres are weighted by mass here and divided by the total below: mass 1 at x = 0 and
        // mass 3 at x = 4 give 12 / 4 = 3. Inertias add directly, as each is about the same
        // origin.
        sum.center += data.mass * data.center;
        sum.I += data.I;
    }
    // Without shape mass there is no inertia to scale, so any finite mass will do.
    if (!(sum.mass > 0.0f)) return std::isfinite(mass);
    sum.center *= 1.0f / sum.mass;
    return scaleMassData(sum, mass);
}

void PhysicsBody::applyMass()
{
    if (!_b2Body || _type != Type::DYNAMIC) return;
    // Scaling must start from the shapes' own mass data, not from the result of an earlier call.
    // The reset values also remain in force when no mass is set or the scaling fails, which can
    // happen when shapes were added after setMass.
    _b2Body->ResetMassData();
    if (_mass <= 0.0f) return;
    b2MassData data;
    _b2Body->GetMassData(&data);
    if (!scaleMassData(data, _mass)) {
        ENGINE_TRACE("body mass %g cannot be held with its shapes' inertia; keeping their own mass",
                     static_cast<double>(_mass));
        return;
    }
    _b2Body->SetMassData(&data);
}

void PhysicsBody::setLinearDamping(float damping)
{
    _linearDamping = damping;
    if (_b2Body) _b2Body->SetLinearDamping(damping);
}

void PhysicsBody::setAngularDamping(float damping)
{
    _angularDamping = damping;
    if (_b2Body) _b2Body->SetAngularDamping(damping);
}

void PhysicsBody::setVelocity(const Vec2& velocity)
{
    if (refusedAsNonFinite("velocity", velocity.x, velocity.y)) return;
    _velocity = velocity;
    if (_b2Body) _b2Body->SetLinearVelocity(toMetres(velocity));
}

// In a world each step changes the velocity without touching the field, so Box2D is asked; the
// field catches up in leaveWorld.
Vec2 PhysicsBody::getVelocity() const { return _b2Body ? toUnits(_b2Body->GetLinearVelocity()) : _velocity; }

void PhysicsBody::setAngularVelocity(float radiansPerSecond)
{
    if (refusedAsNonFinite("angular velocity", radiansPerSecond)) return;
    // The value is in radians with Box2D's sign, opposite to the degrees of setRotation. A body
    // that may not rotate stores zero.
    _angularVelocity = _rotationEnabled ? radiansPerSecond : 0.0f;
    if (_b2Body) _b2Body->SetAngularVelocity(_angularVelocity);
}

float PhysicsBody::getAngularVelocity() const { return _b2Body ? _b2Body->GetAngularVelocity() : _angularVelocity; }

void PhysicsBody::applyImpulse(const Vec2& impulse)
{
    if (_type != Type::DYNAMIC || refusedAsNonFinite("impulse", impulse.x, impulse.y)) return;
    if (_b2Body) {
        // The last argument wakes a sleeping body, which would otherwise ignore the impulse.
        _b2Body->ApplyLinearImpulseToCenter(toMetres(impulse), true);
    } else {
        // Without Box2D the change in velocity is worked out here: impulse (8, 0) on mass 4 adds
        // (2, 0).
        _velocity += impulse / getMass();
    }
}

void PhysicsBody::applyImpulse(const Vec2& impulse, const Vec2& offset)
{
    if (_type != Type::DYNAMIC || refusedAsNonFinite("impulse", impulse.x, impulse.y) ||
        refusedAsNonFinite("impulse offset", offset.x, offset.y))
        return;
    if (_b2Body) {
        // The offset is measured from the body's origin along the world's axes; it does not turn
        // with the body. A point away from the centre of mass also adds spin.
        _b2Body->ApplyLinearImpulse(toMetres(impulse), _b2Body->GetPosition() + toMetres(offset), true);
    } else {
        // Outside a world only the linear part is kept.
        _velocity += impulse / getMass();
    }
}

// Inside a world Box2D's position counts, outside it the node's, and the stored one only when
// there is no node.
Vec2 PhysicsBody::getPosition() const
{
    if (_b2Body) return toUnits(_b2Body->GetPosition());
    if (_node) return nodeWorldPosition();
    return _position;
}

void PhysicsBody::setPosition(const Vec2& worldPosition)
{
    if (refusedAsNonFinite("body position", worldPosition.x, worldPosition.y)) return;
    _position = worldPosition;
    // Box2D and moveNodeTo both take position and angle together, so the present angle is passed
    // along to keep the rotation as it is.
    const float angle = _b2Body ? _b2Body->GetAngle() : -getRotation() * kRadiansPerDegree;
    if (_b2Body) _b2Body->SetTransform(toMetres(worldPosition), angle);
    if (_node) moveNodeTo(worldPosition, angle);
}

float PhysicsBody::getRotation() const
{
    // The sign flips along with the unit: a Box2D angle of pi / 2 is reported as -90 degrees.
    if (_b2Body) return -_b2Body->GetAngle() / kRadiansPerDegree;
    if (_node) return _node->getRotation() + parentWorldRotation();
    return -_angle / kRadiansPerDegree;
}

void PhysicsBody::setRotation(float degrees)
{
    if (refusedAsNonFinite("body rotation", degrees)) return;
    // 90 degrees becomes about -1.571 radians.
    _angle = -degrees * kRadiansPerDegree;
    const Vec2 position = getPosition();
    if (_b2Body) _b2Body->SetTransform(toMetres(position), _angle);
    if (_node) moveNodeTo(position, _angle);
}

bool PhysicsBody::isAwake() const { return _b2Body && _b2Body->IsAwake(); }

void PhysicsBody::setCategoryBitmask(int bitmask)
{
    _categoryBitmask = bitmask;
    refilter();
}

void PhysicsBody::setCollisionBitmask(int bitmask)
{
    _collisionBitmask = bitmask;
    refilter();
}

void PhysicsBody::setContactTestBitmask(int bitmask)
{
    _contactTestBitmask = bitmask;
    refilter();
}

// The bitmasks stay in this object and are not copied into the fixtures. Refilter makes Box2D
// decide again about contacts that already exist, which would otherwise keep the decision made
// under the old masks.
void PhysicsBody::refilter()
{
    if (!_b2Body) return;
    for (b2Fixture* fixture = _b2Body->GetFixtureList(); fixture; fixture = fixture->GetNext())
        fixture->Refilter();
}

void PhysicsBody::removeFromWorld()
{
    if (_world) _world->removeBody(this);
}

void PhysicsBody::attachToNode(Node* node)
{
    _node = node;
    // A snapshot taken from an earlier node says nothing about this one, so it is marked invalid.
    _synced = false;
    // A node that is already running has had its enter event, so the body joins the world from
    // here.
    if (node && node->isRunning()) onNodeEnter();
}

void PhysicsBody::detachFromNode()
{
    removeFromWorld();
    _node = nullptr;
    _synced = false;
}

void PhysicsBody::onNodeEnter()
{
    // With no node, no scene at the root or no physics world in the scene, the body simply stays
    // outside.
    if (PhysicsWorld* world = findSceneWorld()) world->addBody(this);
}

void PhysicsBody::onNodeExit() { removeFromWorld(); }

PhysicsWorld* PhysicsBody::findSceneWorld() const
{
    if (!_node) return nullptr;
    Node* root = _node;
    while (root->getParent())
        root = root->getParent();
    // The topmost ancestor need not be a scene, as in a tree not yet added to one; the cast then
    // gives null.
    auto* scene = dynamic_cast<Scene*>(root);
    return scene ? scene->getPhysicsWorld() : nullptr;
}

void PhysicsBody::enterWorld(PhysicsWorld* world, b2World* b2world)
{
    // The node's place overrides the stored one, because the node may have moved while the body
    // was outside.
    if (_node) {
        _position = nodeWorldPosition();
        _angle = -(_node->getRotation() + parentWorldRotation()) * kRadiansPerDegree;
    }
    b2BodyDef def;
    def.type = toB2(_type);
    def.position = toMetres(_position);
    def.angle = _angle;
    def.linearVelocity = toMetres(_velocity);
    def.angularVelocity = _angularVelocity;
    def.linearDamping = _linearDamping;
    def.angularDamping = _angularDamping;
    def.fixedRotation = !_rotationEnabled;
    def.gravityScale = _gravityEnabled ? 1.0f : 0.0f;
    // Lets Box2D callbacks find this object again from the b2Body; the pointer has to stay valid
    // until leaveWorld destroys that body.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    _b2Body = b2world->CreateBody(&def);
    _world = world;
    for (const auto& shape : _shapes) {
        b2FixtureDef fixture;
        fixture.shape = &shape->get();
        fixture.density = toB2Density(shape->material.density);
        fixture.friction = shape->material.friction;
        fixture.restitution = shape->material.restitution;
        _b2Body->CreateFixture(&fixture);
    }
    // Comes after the loop, since each fixture with density makes Box2D recompute the mass.
    applyMass();
    markSynced();
}

// Saves the motion so that the getters and a later enterWorld go on from it. The values are read
// before DestroyBody, which frees the Box2D body. Box2D does not allow that call during a step. A
// second call does nothing.
void PhysicsBody::leaveWorld()
{
    if (!_b2Body) return;
    _position = toUnits(_b2Body->GetPosition());
    _angle = _b2Body->GetAngle();
    _velocity = toUnits(_b2Body->GetLinearVelocity());
    _angularVelocity = _b2Body->GetAngularVelocity();
    _b2Body->GetWorld()->DestroyBody(_b2Body);
    _b2Body = nullptr;
    _world = nullptr;
    _synced = false;
}

// Moves the Box2D body to where its node is, if the node or an ancestor moved since the last sync.
// It has to run before pushToNode, which would overwrite such a move.
void PhysicsBody::pullFromNode()
{
    if (!_node || !_b2Body) return;
    const Vec2 world = nodeWorldPosition();
    const float parentRotation = parentWorldRotation();
    // Exact comparison works because the snapshot holds the same getters' results, which repeat
    // when nothing moved. The parent rotation and world position reveal a moved ancestor even when
    // the node's own values are unchanged. Skipping the transform keeps rounding in the
    // conversions from nudging a resting body.
    if (_synced && _node->getPosition() == _syncedLocalPosition && _node->getRotation() == _syncedLocalRotation &&
        parentRotation == _syncedParentRotation && world == _syncedWorldPosition)
        return;
    _b2Body->SetTransform(toMetres(world), -(_node->getRotation() + parentRotation) * kRadiansPerDegree);
    // SetTransform does not wake a sleeping body; left asleep, a dynamic body moved into the air
    // would hang there.
    if (_type == Type::DYNAMIC) _b2Body->SetAwake(true);
    markSynced();
}

void PhysicsBody::pushToNode()
{
    // The simulation does not move static bodies, so there the node stays the one in charge.
    if (!_node || !_b2Body || _type == Type::STATIC) return;
    moveNodeTo(toUnits(_b2Body->GetPosition()), _b2Body->GetAngle());
}

// Needs a node. Takes a world position and a Box2D angle and sets the node's local values from
// them: angle -pi / 2 is 90 degrees in the world, and under ancestors turned by 30 in total the
// node gets 60.
void PhysicsBody::moveNodeTo(const Vec2& worldPosition, float angle)
{
    Node* parent = _node->getParent();
    _node->setPosition(parent ? parent->convertToNodeSpace(worldPosition) : worldPosition);
    _node->setRotation(-angle / kRadiansPerDegree - parentWorldRotation());
    // Records the node's new values as known, so the next pullFromNode does not take this move for
    // one made from outside.
    if (_b2Body) markSynced();
}

void PhysicsBody::markSynced()
{
    if (!_node) return;
    _synced = true;
    _syncedLocalPosition = _node->getPosition();
    _syncedLocalRotation = _node->getRotation();
    _syncedParentRotation = parentWorldRotation();
    // Read back from the node rather than taken from Box2D, so that pullFromNode later compares
    // values that went through the same rounding.
    _syncedWorldPosition = nodeWorldPosition();
}

// Needs a node; without a parent its local position already is the world position.
Vec2 PhysicsBody::nodeWorldPosition() const
{
    Node* parent = _node->getParent();
    return parent ? parent->convertToWorldSpace(_node->getPosition()) : _node->getPosition();
}

// Adds up the ancestors' rotations without the node's own: parents at 30 and 15 degrees give 45.
// Zero without a node or a parent.
float PhysicsBody::parentWorldRotation() const
{
    float rotation = 0.0f;
    for (Node* p = _node ? _node->getParent() : nullptr; p; p = p->getParent())
        rotation += p->getRotation();
    return rotation;
}

} // namespace engine
