#pragma once

#include "Sprite/ElementPieceSprite.h"

#include <string>

// A hero-card piece dropped by a boss: collecting it gives one piece of its hero (roleId) to the
// player and to the run's count.
class ElementEnemyDebrisSprite : public ElementPieceSprite {
public:
    static constexpr const char* CLAZZ = "ElementEnemyDebrisSprite_";

    // The creator of the start-up registration's "ElementEnemyDebrisSprite_<skeleton>" names: a set-up piece (one
    // reference, the caller's), or null when the key is not of that form or has no skeleton.
    static engine::Ref* create(const std::string& key);

protected:
    ElementEnemyDebrisSprite();
    int applyReward() override;
};
