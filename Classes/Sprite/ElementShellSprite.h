#pragma once

#include "Reflect/DynamicClass.h"
#include "Sprite/ElementMoveSprite.h"

#include <string>

// A cartridge case thrown by the hero's shot: it flies up at 120 degrees (direction code 1) or 60,
// turning 10 degrees a step, and falls until the battle destroys it below the screen. Key
// "ElementShellSprite", skeleton "danke".
class ElementShellSprite : public ElementMoveSprite {
public:
    static constexpr const char* CLAZZ = "ElementShellSprite";
    static DynamicClass* m_classNamedc;
    // A fall this fast (never reached: the fall is capped) fades the case out and ends it.
    static constexpr float kFadeSpeed = -1000.0f;

    // The class registry's creator: a set-up case (one reference, the caller's), or null.
    static ElementShellSprite* createInstance(const std::string& key);

    std::string getClassName() const override { return CLAZZ; }
    void resetState(const DropElementVO& vo) override;
    void move(float dt) override;

protected:
    ElementShellSprite() = default;

    // The throw shared by both cases: speed [80, 99] / 10 along 120 or 60 degrees.
    void throwCase(const DropElementVO& vo);
    // speedY = max(speedY - drag f, limit) + gravity f; moveSpeed at least 1; the case moves.
    void flyStep(float f, float drag, float limit);
};
