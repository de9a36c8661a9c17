#pragma once

#include "Sprite/ElementPhysicsSprite.h"

#include "Reflect/DynamicClass.h"

#include <string>

// A dead enemy's weapon, dropped by BattleService::throwWeapon: a very heavy physics piece (mass
// 5000, linear damping 0.6) whose skeleton and body come with addBody(name), thrown up and away
// from the drop side (110 to 134 degrees facing left, else 45 to 69) and spinning. The weapons
// "gun_20019", "bullet_1037" and "gun_1037" collide only with each other's kind (bitmasks 4). It
// freezes two turns after the one it was dropped in. Key: "ElementWeaponSprite".
class ElementWeaponSprite : public ElementPhysicsSprite {
public:
    static constexpr const char* CLAZZ = "ElementWeaponSprite";
    // The filter bits of the weapons that pass through the others.
    static constexpr int kMaskedBits = 4;
    static DynamicClass* m_classNamedc;

    // A weapon without skeleton (the caller's one reference).
    static ElementWeaponSprite* createInstance(const std::string& key);

    std::string getClassName() const override { return CLAZZ; }
    // One drop from `vo` (see the class comment); the skeleton of the last life is disposed.
    void resetState(const DropElementVO& vo) override;
    // The freeze rule only.
    void move(float dt) override;
    // Also takes the skeleton display off the sprite and disposes the skeleton.
    void destroy(float reason) override;
    // Builds the weapon `name`'s skeleton (playing "wait_1_1" for a gun, else "wait_1_2") and its
    // body, and throws it. Without the skeleton the weapon has no display; without the shape no body.
    void addBody(const std::string& name);

    const std::string& getWeaponName() const { return weaponName; }
    bool getFacingLeft() const { return facingLeft; }

protected:
    ElementWeaponSprite();

private:
    void releaseSkeleton();

    std::string weaponName;
    bool facingLeft = false;
};
