#pragma once

#include "Sprite/ElementMoveSprite.h"

#include <string>

namespace engine {
class PhysicsBody;
}

// The shared life of the pieces the physics engine throws (blood and body chunks, debris, thrown
// guns, dropped weapons): a body of the shape cache with category 1 and collision 2, its mass made
// exactly the wanted one, and damping; the freeze rule (once the battle's turn has passed the
// piece's group by the kind's margin and both velocity components are below 1, signed, the body
// leaves the world and the piece rests where it is); the saw contact of the blood piece and the
// gun "gun_1046"; and the end of life that takes the body, the skeleton's clock, the parent and
// the pool. Engine thread only.
class ElementPhysicsSprite : public ElementMoveSprite {
public:
    // The effect the saw leaves where it cut a piece, and how long it stays.
    static constexpr const char* kSawEffect = "siwnag";
    static constexpr float kSawEffectSeconds = 1.0f;

    // Removes the body (if any), takes the skeleton off its clock, goes on the battle's removal
    // list (reason 7: filed at once), hides and leaves its parent. Nothing for a piece out of play.
    void destroy(float reason) override;

    // The resource the key names (the key without the class prefix).
    const std::string& getResName() const { return resName; }
    // Turns past the group after which a resting body freezes.
    int getFreezeMargin() const { return freezeMargin; }

protected:
    explicit ElementPhysicsSprite(int freezeMargin) : freezeMargin(freezeMargin) {}

    // `piece` set up by initResource (the caller's one reference), or null with the half-made
    // piece deleted. For the class registry's creators.
    static engine::Ref* setUp(ElementPhysicsSprite* piece, const std::string& key, const char* prefix, int zOrder);

    // Takes the resource name from `key` (which must start with `prefix`) and sets the piece up
    // with that skeleton, its display a child at (0, 0) with scale 1, anchor (0.5, 0.5) counted for
    // positioning, at `zOrder`. False (logged) for a key of another form or a missing skeleton.
    bool initResource(const std::string& key, const char* prefix, int zOrder);
    // Content size = the display's box of "slot_body" (empty without one), the display at its
    // centre.
    void fitToBodySlot();
    // Replaces the piece's body by the shape `shapeName` of the shape cache with the shared filter,
    // `mass` and the given damping; false (logged once per name) when the cache has no such shape,
    // and the piece then has no body.
    engine::PhysicsBody* attachShape(const std::string& shapeName, float mass, float linearDamping,
                                     float angularDamping);
    // The freeze rule (see the class comment).
    void freezeWhenResting();
    // When the battle has a chasing saw whose box meets the piece's: plays "escape_saw_2", leaves
    // the saw's effect on the map for a second and destroys the piece. True when it did.
    bool cutBySaw();
    // The battle's turn counter.
    static int currentTurn();

    std::string resName;
    int freezeMargin;
};
