#pragma once

#include "Sprite/ElementPhysicsSprite.h"

#include <string>

// A debris piece of an enemy's (or the hero's) scatter: a heavy physics piece (mass 1000, angular
// damping 0.6) whose body is the shape "<resource>_<animation index + 1>", thrown up at 45 to 134
// degrees with a strength that grows with the description's power. It freezes from the turn after
// the one it was dropped in. Key: CLAZZ followed by the resource ("ElementDebrisSprite_debris_enemy_1").
class ElementDebrisSprite : public ElementPhysicsSprite {
public:
    static constexpr const char* CLAZZ = "ElementDebrisSprite_";

    // The creator of the start-up registration's names (see ElementBloodSprite::create).
    static engine::Ref* create(const std::string& key);
    // As ElementBloodSprite::loadTex; nothing calls it.
    static void loadTex(const std::string& name);

    std::string getClassName() const override { return CLAZZ + resName; }
    void resetState(const DropElementVO& vo) override;
    // The freeze rule only.
    void move(float dt) override;

    // The shape name of the last reset.
    const std::string& getShapeName() const { return shapeName; }

protected:
    ElementDebrisSprite();

    std::string shapeName;
};
