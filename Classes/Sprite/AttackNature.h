#pragma once

#include "Reflect/ReflectBase.h"
#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"

#include <array>
#include <string>

class SpriteBase;

// One hit: its damage, the sprite that dealt it (not retained), the shot's angle and bullet kind,
// its knock-back and where it landed. "natureType" and "weaponType" are also reachable by name
// through the property map. The shooter makes it; the bullet description and the bullets of a
// volley share it.
class AttackNature : public engine::Ref {
public:
    // Autoreleased, with the defaults.
    static AttackNature* create();
    // Autoreleased, with `damage` and `attacker` (borrowed, not retained) set.
    static AttackNature* create(float damage, SpriteBase* attacker);

    // A record with the defaults and one reference owned by the caller.
    AttackNature();
    ~AttackNature() override;

    // The property map ("natureType" and "weaponType"), owned by the record.
    const ReflectBase& getReflectBase() const { return _reflect; }

    int getNatureType() const { return natureType; }
    void setNatureType(int type) { natureType = type; }
    int getWeaponType() const { return weaponType; }
    void setWeaponType(int type) { weaponType = type; }
    // Whole degrees; -1 while not set.
    int getAttackAngle() const { return attackAngle; }
    void setAttackAngle(int angle) { attackAngle = angle; }
    float getDamage() const { return damage; }
    void setDamage(float value) { damage = value; }
    // Borrowed: the attacker is not retained and may be gone when the hit is read.
    SpriteBase* getAttacker() const { return attacker; }
    void setAttacker(SpriteBase* sprite) { attacker = sprite; }
    float getImpact() const { return impact; }
    void setImpact(float value) { impact = value; }
    // The BulletInfo id of the bullet kind; 0 while not set.
    int getBulletId() const { return bulletId; }
    void setBulletId(int id) { bulletId = id; }
    const engine::Vec2& getHitPoint() const { return hitPoint; }
    void setHitPoint(const engine::Vec2& point) { hitPoint = point; }
    const std::string& getBulletArmatureRes() const { return bulletArmatureRes; }
    void setBulletArmatureRes(const std::string& res) { bulletArmatureRes = res; }

    // Values the constructor sets and nothing reads: three flags (false, false, true), a number
    // (0), a point (0, 0), a second number (2) and four effect texts ("").
    bool getFlag(int index) const { return index >= 0 && index < 3 && flags[index]; }
    int getSpareNumber() const { return spareNumber; }
    const engine::Vec2& getSparePoint() const { return sparePoint; }
    int getSpareCount() const { return spareCount; }
    const std::string& getEffectText(int index) const;

private:
    ReflectBase _reflect;
    std::array<bool, 3> flags{{false, false, true}};
    int natureType = 1;
    int weaponType = 0;
    int spareNumber = 0;
    engine::Vec2 sparePoint;
    int attackAngle = -1;
    float damage = 0.0f;
    int spareCount = 2;
    SpriteBase* attacker = nullptr;
    float impact = 0.0f;
    int bulletId = 0;
    engine::Vec2 hitPoint;
    std::string bulletArmatureRes;
    std::array<std::string, 4> effectTexts;
};
