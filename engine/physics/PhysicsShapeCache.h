#pragma once

#include "engine/base/Value.h"
#include "engine/base/Vec2.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class PhysicsBody;

// Body shapes from the physics editor's property-list export, kept by body name; builds a new
// PhysicsBody by name. Process-wide, created on first use and never destroyed; engine thread only.
//
// File layout (a plist dict), units are design units, y up, coordinates relative to the body's
// origin (the anchor point of the node it goes on):
//   "bodies": dict name → body:
//     "anchorpoint": "{x,y}" (normalised, default {0.5,0.5}), "is_dynamic" (default true),
//     "affected_by_gravity" (default true), "allows_rotation" (default true), "linear_damping",
//     "angular_damping" (default 0), "fixtures": array of fixtures:
//       "fixture_type": "POLYGON" or "CIRCLE"; "density" (mass per square unit, default 1),
//       "friction" (default 0.5), "restitution" or "elasticity" (default 0);
//       "category_mask", "collision_mask", "contact_test_mask" (the first fixture that names one
//       sets it for the whole body; defaults -1, -1, 0);
//       POLYGON: "polygons": array of polygons, each an array of "{x,y}" texts;
//       CIRCLE: "circle": dict with "radius" and "position" "{x,y}".
//   "metadata": optional, not read.
// A polygon is taken as its convex hull; more than 8 vertices are split into a fan of pieces; a
// polygon with fewer than three distinct points or no area, a circle without a positive radius and
// a fixture of unknown type are skipped with one log line each (the rest of the body is kept).
//
// Caps, so that no file can hand the physics engine a shape it cannot take or make reading it
// slow: a coordinate or radius beyond kMaxCoordinate (or not a number) refuses its polygon or
// circle; a polygon of more than kMaxPolygonPoints points is refused (welding them takes points
// squared steps); a fixture whose density, friction or restitution is negative or not a number is
// skipped, and such a damping reads as 0; fixtures past kMaxFixtures of a body, or past
// kMaxPieces convex pieces in all, are skipped (every piece is a shape the physics engine tests
// for contacts each step); a density above kMaxDensity skips its fixture. A body is refused (one
// log line) when the physics engine could not compute its rotational inertia: after each shape it
// takes it, in float, as the inertia about the body's origin less mass times the squared distance
// of the centre of mass, which rounding turns to zero or less (and the engine aborts) for shapes
// small for their distance from the origin. Files are read by PlistParser, with its size cap.
class PhysicsShapeCache {
public:
    static constexpr float kMaxCoordinate = 10000.0f;
    static constexpr float kMaxDensity = 1000000.0f;
    static constexpr std::size_t kMaxPolygonPoints = 256;
    static constexpr std::size_t kMaxFixtures = 32;
    static constexpr std::size_t kMaxPieces = 64;

    static PhysicsShapeCache* getInstance();

    // Reads the file through FileUtils. False with one log line when it is missing, not a plist or
    // has no "bodies" dict. Bodies replace earlier ones of the same name.
    bool addShapesWithFile(const std::string& plist);
    // The same for an already parsed plist; `source` names it for removal and log lines.
    bool addShapesWithData(const Value& plist, const std::string& source);
    // Forgets the bodies that file added.
    void removeShapesWithFile(const std::string& plist);
    void removeAllShapes();

    bool hasBody(const std::string& name) const;
    std::size_t getBodyCount() const { return _bodies.size(); }
    // A new body (autoreleased) with the named shapes and settings; null with one log line for a
    // name no loaded file has.
    PhysicsBody* createBodyWithName(const std::string& name) const;
    // The body's anchor point from the file; (0.5, 0.5) for an unknown name.
    Vec2 getAnchorPoint(const std::string& name) const;

    // Forgets every shape.
    void resetForTest() { removeAllShapes(); }

private:
    struct Fixture;
    struct BodyDef;
    // Whether the physics engine can take the fixtures' mass (see the class comment).
    static bool massIsSound(const std::vector<Fixture>& fixtures);
    PhysicsShapeCache();
    ~PhysicsShapeCache();

    std::map<std::string, std::unique_ptr<BodyDef>> _bodies;
};

} // namespace engine
