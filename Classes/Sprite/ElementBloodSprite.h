#pragma once

#include "Sprite/ElementPhysicsSprite.h"

#include <string>

// A blood or body chunk knocked off an enemy by a hit: a physics piece of the shape named after
// its resource (mass 100, angular damping 1.6) launched at its description's angle, or, with angle
// 0, up to the right (45 to 69 degrees) for direction code 2 and up to the left (110 to 134)
// otherwise, spinning away from the launch side. It freezes two turns after its drop and is cut
// by the chasing saw. Key: CLAZZ followed by the resource ("ElementBloodSprite_401114").
class ElementBloodSprite : public ElementPhysicsSprite {
public:
    static constexpr const char* CLAZZ = "ElementBloodSprite_";
    // The tag of the piece's body.
    static constexpr int kBodyTag = 1110;

    // The creator of the start-up registration's names: a set-up piece (the caller's one
    // reference), or null when the key is not of that form or its skeleton is missing.
    static engine::Ref* create(const std::string& key);
    // Loads the skeleton "armature/debris/<name>/<name>_ske.json" under `name` and its texture data.
    static void loadTex(const std::string& name);

    std::string getClassName() const override { return CLAZZ + resName; }
    void resetState(const DropElementVO& vo) override;
    // The freeze rule, then the saw's cut.
    void move(float dt) override;

    // The impulse the last reset gave the body.
    const engine::Vec2& getLaunchImpulse() const { return launchImpulse; }

protected:
    ElementBloodSprite();

    engine::Vec2 launchImpulse;
};
