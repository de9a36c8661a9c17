#pragma once

#include "Sprite/SpriteBase.h"

#include <map>
#include <string>

class DropElementVO;

// The base of everything dropped or thrown into the battle (pick-ups, gore, shells, weapons,
// balloons, phantoms): taken from the pool by the description's class name and reset from it.
class DropElementSprite : public SpriteBase {
public:
    // An element of the description's class name from the pool, reset from `vo` (borrowed), with
    // the owning reference for the caller; null when the name cannot be made.
    static DropElementSprite* getDropForPool(const DropElementVO& vo);
    // Gives the element (its owning reference) back to the pool; null is ignored.
    static void putDropToPool(DropElementSprite* element);
    static void releasePool();
    // Replaces the pool's wanted counts by `counts` and fills or trims the pool to them.
    static void initPool(const std::map<std::string, int>& counts);
    // initPool with "ElementKeySprite" 5, "ElementShellSprite" 5, "ElementBodySprite" 50 and
    // "ElementDebrisSprite" 10.
    static void initPool();

    std::string getClassName() const override = 0;
    void destroy(float reason) override = 0;
    // One step (the battle passes the step times the enemy clock's time scale).
    virtual void move(float dt) = 0;
    // Prepares the element for one life; here: its position is the description's.
    virtual void resetState(const DropElementVO& vo);

protected:
    DropElementSprite() = default;
};
