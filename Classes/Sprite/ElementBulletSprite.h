#pragma once

#include "Reflect/DynamicClass.h"
#include "Sprite/ElementPickupSprite.h"

#include <string>

// Ammunition of the head-shot mode: collecting it adds a round to the magazine (at most 5).
class ElementBulletSprite : public ElementPickupSprite {
public:
    static constexpr const char* CLAZZ = "ElementBulletSprite";
    static DynamicClass* m_classNamedc;

    // The class registry's creator: a set-up round (one reference, the caller's), or null.
    static ElementBulletSprite* createInstance(const std::string& key);

    std::string getClassName() const override { return CLAZZ; }

protected:
    ElementBulletSprite();
    int applyReward() override;
};
