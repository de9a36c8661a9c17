#pragma once

#include "Reflect/DynamicClass.h"
#include "Sprite/ElementPickupSprite.h"

#include <string>

// A coin: bounces on the next section's platforms and flies to the hero; collecting it adds 3 to
// "moneyNum" at once.
class ElementGoldSprite : public ElementPickupSprite {
public:
    static constexpr const char* CLAZZ = "ElementGoldSprite";
    static DynamicClass* m_classNamedc;

    // The class registry's creator: a set-up coin (one reference, the caller's), or null.
    static ElementGoldSprite* createInstance(const std::string& key);

    std::string getClassName() const override { return CLAZZ; }
    // The pick-up's reset; the coin also counts as gold.
    void resetState(const DropElementVO& vo) override;

protected:
    ElementGoldSprite();
    int applyReward() override;
};
