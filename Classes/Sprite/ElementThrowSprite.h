#pragma once

#include "Sprite/ElementPhysicsSprite.h"

#include "engine/base/Vec2.h"

#include <string>

// A thrown gun: a light physics piece (mass 10, angular damping 0.6) of the shape named after the
// gun, that the battle throws off the floor after some heroes' shots (and that an enemy's hit
// handling throws), pushed once by addFouce after it is placed. It freezes two turns after the one
// it was thrown in; only the gun "gun_1046" is cut by the chasing saw. Key: CLAZZ followed by the
// gun's resource name ("ElementThrowSprite_gun_1034").
class ElementThrowSprite : public ElementPhysicsSprite {
public:
    static constexpr const char* CLAZZ = "ElementThrowSprite_";
    // The one gun the saw cuts.
    static constexpr const char* kSawGun = "gun_1046";

    // The creator of the start-up registration's names (see ElementBloodSprite::create).
    static engine::Ref* create(const std::string& key);
    // Nothing: the guns' skeletons come with the heroes'.
    static void loadTex(const std::string&) {}

    std::string getClassName() const override { return CLAZZ + resName; }
    void resetState(const DropElementVO& vo) override;
    // The freeze rule, then the saw's cut for "gun_1046".
    void move(float dt) override;
    // Pushes the piece's body by `impulse` and spins it away from the push (-10 for a push to the
    // right, else +10); nothing without a body.
    virtual void addFouce(const engine::Vec2& impulse);

    bool getSawCheck() const { return sawCheck; }

protected:
    ElementThrowSprite();

    bool sawCheck = false;
};
