#pragma once

#include "Sprite/ElementMoveSprite.h"

#include "engine/base/Vec2.h"

// A thrown gun: a physics piece that the battle throws off the floor after some heroes' shots
// (and that an enemy's hit handling throws), pushed once by addFouce after it is placed. Its key
// is CLAZZ followed by the gun's resource name ("ElementThrowSprite_gun_1034"). This is what the
// throwers need of it; the piece's set-up, body, freeze rule and saw contact are its own.
class ElementThrowSprite : public ElementMoveSprite {
public:
    static constexpr const char* CLAZZ = "ElementThrowSprite_";

    // Pushes the piece's body by `impulse`.
    virtual void addFouce(const engine::Vec2& impulse) = 0;

protected:
    ElementThrowSprite() = default;
};
