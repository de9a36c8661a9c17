#pragma once

#include "Sprite/ElementShellSprite.h"

// A cartridge case thrown by a hero preview on the hero screens: a screen element (isUI) that
// flies up faster, spins, fades out after 0.6 s and ends 0.2 s later; it stays on its parent.
// Key "ElementShellUISprite", skeleton "danke_ui".
class ElementShellUISprite : public ElementShellSprite {
public:
    static constexpr const char* CLAZZ = "ElementShellUISprite";
    static DynamicClass* m_classNamedc;
    static constexpr float kShowSeconds = 0.6f;
    static constexpr float kFadeSeconds = 0.2f;

    static ElementShellUISprite* createInstance(const std::string& key);

    std::string getClassName() const override { return CLAZZ; }
    void resetState(const DropElementVO& vo) override;
    void move(float dt) override;

protected:
    ElementShellUISprite() = default;
};
