#pragma once

#include "Reflect/DynamicClass.h"
#include "Sprite/ElementPickupSprite.h"

#include <string>

// A key: while it touches the hero, every step sets the battle's next game mode to its number.
class ElementKeySprite : public ElementPickupSprite {
public:
    static constexpr const char* CLAZZ = "ElementKeySprite";
    static DynamicClass* m_classNamedc;

    // The class registry's creator: a set-up key (one reference, the caller's), or null.
    static ElementKeySprite* createInstance(const std::string& key);

    std::string getClassName() const override { return CLAZZ; }
    virtual int getNextTurnNum() const { return nextTurnNum; }
    virtual void setNextTurnNum(int value) { nextTurnNum = value; }

protected:
    ElementKeySprite();
    int applyReward() override;

    int nextTurnNum = 0;
};
