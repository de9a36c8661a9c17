#pragma once

#include "Sprite/ElementPieceSprite.h"

#include <string>

// A pumpkin piece dropped by enemies of race 4: collecting it adds one festival currency.
class ElementNanguaDebrisSprite : public ElementPieceSprite {
public:
    static constexpr const char* CLAZZ = "ElementNanguaDebrisSprite_";

    // The creator of the start-up registration's "ElementNanguaDebrisSprite_<skeleton>" names: a set-up piece (one
    // reference, the caller's), or null when the key is not of that form or has no skeleton.
    static engine::Ref* create(const std::string& key);

protected:
    ElementNanguaDebrisSprite();
    int applyReward() override;
};
