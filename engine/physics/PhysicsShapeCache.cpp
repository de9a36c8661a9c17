/*
 * Reads body descriptions from a shape plist into a cache keyed by name and builds physics bodies
 * from them on request. Loading runs from addShapesWithFile through addShapesWithData to
 * readFixture and readPolygon, which check numbers and limits and cut polygons into convex pieces.
 * A body's definition is stored only after massIsSound has accepted its shapes, so a name must be
 * loaded before createBodyWithName can find it. Each definition remembers its source, by which
 * removeShapesWithFile finds it again.
 */
#include "engine/physics/PhysicsShapeCache.h"

#include "engine/base/Log.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsMassSums.h"
#include "engine/physics/PhysicsPolygonSplitter.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/widgets/PlistParser.h"

#include <box2d/box2d.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace engine {

// One shape entry of a body, in coordinates relative to the body's origin. isCircle decides which
// part counts: radius and centre, or pieces.
struct PhysicsShapeCache::Fixture {
    bool isCircle = false;
    float radius = 0.0f;
    Vec2 centre;
    std::vector<std::vector<Vec2>> pieces; // convex, 3 to 8 vertices each
    PhysicsMaterial material;
};

// The checked settings and shapes of one named body, from which any number of bodies can be built.
// The defaults collide with every category and request no contact reports.
struct PhysicsShapeCache::BodyDef {
    std::string source;
    Vec2 anchor{0.5f, 0.5f};
    bool dynamic = true;
    bool gravity = true;
    bool rotation = true;
    float linearDamping = 0.0f;
    float angularDamping = 0.0f;
    int categoryBitmask = -1;
    int collisionBitmask = -1;
    int contactTestBitmask = 0;
    bool masksSet = false;
    std::vector<Fixture> fixtures;
};

namespace {

// Welding distance of Box2D's polygon set-up, in design units.
const float kWeldDistance = b2_linearSlop * PhysicsWorld::kUnitsPerMetre;

// A missing key gives the shared null value, so callers can test isNull instead of handling an
// iterator. Otherwise the reference points into the map and is valid only as long as the entry is.
const Value& field(const ValueMap& map, const char* key)
{
    auto it = map.find(key);
    return it == map.end() ? Value::Null : it->second;
}

float floatField(const ValueMap& map, const char* key, float fallback)
{
    const Value& v = field(map, key);
    // The fallback stands in for a missing value only; one that is present is converted as it is,
    // so callers still have to check its range.
    return v.isNull() ? fallback : v.asFloat();
}

bool boolField(const ValueMap& map, const char* key, bool fallback)
{
    const Value& v = field(map, key);
    return v.isNull() ? fallback : v.asBool();
}

bool withinReach(float value) { return std::fabs(value) <= PhysicsShapeCache::kMaxCoordinate; } // false for NaN

// A material value or damping: a number, not negative.
bool isAmount(float value) { return value >= 0.0f && std::isfinite(value); }

// "{x,y}" (blanks allowed); false when the text is not a point or the point is out of reach.
bool parsePoint(const std::string& text, Vec2& out)
{
    // The text ends in a null character, which matches none of the expected characters, so a text
    // cut short fails at the next check.
    const char* p = text.c_str();
    while (std::isspace(static_cast<unsigned char>(*p))) ++p;
    if (*p++ != '{') return false;
    char* end = nullptr;
    const float x = std::strtof(p, &end);
    // strtof leaves end at the start when it found no number.
    if (end == p) return false;
    p = end;
    while (std::isspace(static_cast<unsigned char>(*p))) ++p;
    if (*p++ != ',') return false;
    const float y = std::strtof(p, &end);
    if (end == p) return false;
    p = end;
    while (std::isspace(static_cast<unsigned char>(*p))) ++p;
    // Infinity and NaN, which strtof accepts, are stopped by withinReach. The output is written
    // after this last check, so a failure leaves it untouched.
    if (*p != '}' || !withinReach(x) || !withinReach(y)) return false;
    out.set(x, y);
    return true;
}

std::string upper(std::string text)
{
    // toupper is undefined for negative values, which a plain char can hold for bytes outside
    // ASCII.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

PhysicsMaterial materialOf(const ValueMap& fixture)
{
    PhysicsMaterial material;
    material.density = floatField(fixture, "density", material.density);
    material.friction = floatField(fixture, "friction", material.friction);
    material.restitution = floatField(fixture, "elasticity", material.restitution);
    // Either key is accepted and "restitution" wins: with elasticity 0.2 and restitution 0.6 the
    // result is 0.6, with elasticity alone it stays 0.2.
    material.restitution = floatField(fixture, "restitution", material.restitution);
    return material;
}

// One polygon's pieces; false when it is refused.
bool readPolygon(const Value& polygon, std::vector<std::vector<Vec2>>& pieces)
{
    // Checked before any parsing because welding compares each point with all those kept, which
    // grows with the square of the count.
    if (polygon.asValueVector().size() > PhysicsShapeCache::kMaxPolygonPoints) return false;
    std::vector<Vec2> points;
    for (const Value& item : polygon.asValueVector()) {
        Vec2 point;
        // One bad point refuses the whole polygon, since leaving it out would change the outline.
        if (!parsePoint(item.asString(), point)) return false;
        points.push_back(point);
    }
    std::vector<std::vector<Vec2>> split = PhysicsPolygonSplitter::split(points, kWeldDistance);
    if (split.empty()) return false;
    pieces.insert(pieces.end(), split.begin(), split.end());
    return true;
}

} // namespace

// The engine computes the mass again after each shape it is given, so every first part of the
// shapes must be sound, not only all of them.
bool PhysicsShapeCache::massIsSound(const std::vector<Fixture>& fixtures)
{
    // Order matters here. A circle of radius 1 at distance 1000 fails when it comes first: its own
    // inertia of 0.5 m is below the limit of about 10 m. After a circle of radius 100 and equal
    // density at the origin, the same one passes.
    PhysicsMassSums sums;
    for (const Fixture& fixture : fixtures) {
        if (fixture.isCircle) {
            sums.addCircle(fixture.material.density, fixture.radius, fixture.centre);
            if (!sums.sound()) return false;
            continue;
        }
        for (const std::vector<Vec2>& piece : fixture.pieces) {
            sums.addPolygon(fixture.material.density, piece);
            if (!sums.sound()) return false;
        }
    }
    return true;
}

PhysicsShapeCache::PhysicsShapeCache() = default;
PhysicsShapeCache::~PhysicsShapeCache() = default;

PhysicsShapeCache* PhysicsShapeCache::getInstance()
{
    // Made on the first call and not deleted here, so it remains usable while other static objects
    // are being destroyed.
    static PhysicsShapeCache* instance = new PhysicsShapeCache();
    return instance;
}

bool PhysicsShapeCache::addShapesWithFile(const std::string& plist)
{
    Value root;
    if (!PlistParser::parseFile(plist, root)) return false; // the parser logged why
    // The path doubles as the source name, so removeShapesWithFile needs exactly the same string.
    return addShapesWithData(root, plist);
}

namespace {

// Fills the outputs from one fixture dict and returns whether anything usable came out. The caller
// passes members of a fresh Fixture, so those not written keep their defaults.
bool readFixture(const ValueMap& dict, const std::string& where, std::vector<std::vector<Vec2>>& pieces,
                 bool& isCircle, float& radius, Vec2& centre)
{
    const std::string type = upper(field(dict, "fixture_type").asString());
    if (type == "CIRCLE") {
        const ValueMap& circle = field(dict, "circle").asValueMap();
        isCircle = true;
        radius = floatField(circle, "radius", 0.0f);
        // Without a usable position the circle sits on the body's origin.
        if (!parsePoint(field(circle, "position").asString(), centre)) centre = Vec2();
        // A missing radius reads as 0 and is refused here, as is NaN, for which the comparison is
        // false.
        if (radius > 0.0f && withinReach(radius)) return true;
        ENGINE_TRACE("%s: circle without a positive radius within reach skipped", where.c_str());
        return false;
    }
    if (type != "POLYGON") {
        ENGINE_TRACE("%s: fixture type \"%s\" unknown, skipped", where.c_str(), type.c_str());
        return false;
    }
    int index = 0;
    for (const Value& polygon : field(dict, "polygons").asValueVector()) {
        // Stopping only once the count is past the limit lets addShapesWithData see the excess and
        // drop the fixture. Stopping at the limit would pass off a truncated shape as complete.
        if (pieces.size() > PhysicsShapeCache::kMaxPieces) break; // the body refuses this fixture anyway
        if (!readPolygon(polygon, pieces)) {
            ENGINE_TRACE("%s: polygon %d refused (fewer than three distinct points, no area, more than %zu points or "
                         "a point out of reach)",
                         where.c_str(), index, PhysicsShapeCache::kMaxPolygonPoints);
        }
        // Refused polygons are counted too, so the logged number is the position in the file.
        ++index;
    }
    // A fixture survives the loss of some polygons as long as one piece remains.
    return !pieces.empty();
}

} // namespace

bool PhysicsShapeCache::addShapesWithData(const Value& plist, const std::string& source)
{
    const Value& bodies = field(plist.asValueMap(), "bodies");
    // The only failure of the whole call; later problems cost a value, a fixture or a single body.
    if (bodies.getType() != Value::Type::MAP) {
        ENGINE_TRACE("shape file \"%s\" has no \"bodies\" dict", source.c_str());
        return false;
    }
    for (const auto& [name, value] : bodies.asValueMap()) {
        const ValueMap& dict = value.asValueMap();
        auto body = std::make_unique<BodyDef>();
        body->source = source;
        if (!parsePoint(field(dict, "anchorpoint").asString(), body->anchor)) body->anchor = Vec2(0.5f, 0.5f);
        body->dynamic = boolField(dict, "is_dynamic", true);
        body->gravity = boolField(dict, "affected_by_gravity", true);
        body->rotation = boolField(dict, "allows_rotation", true);
        body->linearDamping = floatField(dict, "linear_damping", 0.0f);
        body->angularDamping = floatField(dict, "angular_damping", 0.0f);
        const std::string where = "shape file \"" + source + "\" body \"" + name + "\"";
        if (!isAmount(body->linearDamping) || !isAmount(body->angularDamping)) {
            ENGINE_TRACE("%s: a damping that is negative or not a number reads as 0", where.c_str());
            if (!isAmount(body->linearDamping)) body->linearDamping = 0.0f;
            if (!isAmount(body->angularDamping)) body->angularDamping = 0.0f;
        }
        // Pieces over all fixtures of this body, a circle counting as one.
        std::size_t pieces = 0;
        for (const Value& item : field(dict, "fixtures").asValueVector()) {
            if (body->fixtures.size() == kMaxFixtures || pieces >= kMaxPieces) {
                ENGINE_TRACE("%s: fixtures past %zu (or %zu pieces) skipped", where.c_str(), kMaxFixtures, kMaxPieces);
                break;
            }
            const ValueMap& fixtureDict = item.asValueMap();
            Fixture fixture;
            fixture.material = materialOf(fixtureDict);
            if (!isAmount(fixture.material.density) || fixture.material.density > kMaxDensity ||
                !isAmount(fixture.material.friction) || !isAmount(fixture.material.restitution)) {
                ENGINE_TRACE("%s: fixture with a density, friction or restitution that is negative, not a number "
                             "or too large skipped",
                             where.c_str());
                continue;
            }
            if (!readFixture(fixtureDict, where, fixture.pieces, fixture.isCircle, fixture.radius, fixture.centre))
                continue;
            // The masks belong to the body, so the first readable fixture with any mask key sets
            // them and later ones are ignored. Keys that fixture lacks keep the defaults; fixtures
            // skipped above have no say.
            if (!body->masksSet && (fixtureDict.count("category_mask") || fixtureDict.count("collision_mask") ||
                                    fixtureDict.count("contact_test_mask"))) {
                body->masksSet = true;
                const Value& category = field(fixtureDict, "category_mask");
                const Value& collision = field(fixtureDict, "collision_mask");
                const Value& contact = field(fixtureDict, "contact_test_mask");
                if (!category.isNull()) body->categoryBitmask = category.asInt();
                if (!collision.isNull()) body->collisionBitmask = collision.asInt();
                if (!contact.isNull()) body->contactTestBitmask = contact.asInt();
            }
            pieces += fixture.isCircle ? 1 : fixture.pieces.size();
            // The fixture that crosses the limit is dropped whole, along with those after it.
            if (pieces > kMaxPieces) {
                ENGINE_TRACE("%s: fixtures past %zu (or %zu pieces) skipped", where.c_str(), kMaxFixtures, kMaxPieces);
                break;
            }
            body->fixtures.push_back(std::move(fixture));
        }
        // A body without fixtures passes, as empty sums are sound, and is stored without shapes.
        if (!massIsSound(body->fixtures)) {
            ENGINE_TRACE("%s refused: its shapes are too small or too heavy for their distance from its origin",
                         where.c_str());
            // An earlier definition of this name goes as well, so that a refused body does not
            // silently fall back to an older one.
            _bodies.erase(name);
            continue;
        }
        // Replaces a definition of the same name from any source. The entry then belongs to the
        // new source, and removing the older file leaves it in place.
        _bodies[name] = std::move(body);
    }
    return true;
}

void PhysicsShapeCache::removeShapesWithFile(const std::string& plist)
{
    for (auto it = _bodies.begin(); it != _bodies.end();) {
        if (it->second->source == plist) {
            // erase returns the next entry; the erased iterator must not be advanced.
            it = _bodies.erase(it);
        } else {
            ++it;
        }
    }
}

void PhysicsShapeCache::removeAllShapes() { _bodies.clear(); }

bool PhysicsShapeCache::hasBody(const std::string& name) const { return _bodies.count(name) != 0; }

Vec2 PhysicsShapeCache::getAnchorPoint(const std::string& name) const
{
    auto it = _bodies.find(name);
    // An unknown name gives the same centre as an entry without an anchor; hasBody tells the two
    // apart.
    return it == _bodies.end() ? Vec2(0.5f, 0.5f) : it->second->anchor;
}

PhysicsBody* PhysicsShapeCache::createBodyWithName(const std::string& name) const
{
    auto it = _bodies.find(name);
    if (it == _bodies.end()) {
        ENGINE_TRACE("no physics shape named \"%s\"", name.c_str());
        return nullptr;
    }
    const BodyDef& def = *it->second;
    // The new body is autoreleased, so a caller who wants to keep it must attach or retain it. The
    // anchor is not applied here; getAnchorPoint supplies it for the node.
    PhysicsBody* body = PhysicsBody::create();
    body->setDynamic(def.dynamic);
    body->setGravityEnable(def.gravity);
    body->setRotationEnable(def.rotation);
    body->setLinearDamping(def.linearDamping);
    body->setAngularDamping(def.angularDamping);
    body->setCategoryBitmask(def.categoryBitmask);
    body->setCollisionBitmask(def.collisionBitmask);
    body->setContactTestBitmask(def.contactTestBitmask);
    // Shapes are added in the order massIsSound checked them, which its result depends on.
    for (const Fixture& fixture : def.fixtures) {
        if (fixture.isCircle) {
            body->addCircle(fixture.radius, fixture.material, fixture.centre);
            continue;
        }
        // Pieces already have their coordinates relative to the body's origin, so no offset is
        // passed.
        for (const std::vector<Vec2>& piece : fixture.pieces)
            body->addPolygon(piece, fixture.material);
    }
    return body;
}

} // namespace engine
