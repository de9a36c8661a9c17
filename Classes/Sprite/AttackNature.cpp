/*
 * Creates hit records, autoreleased through the factories, and exposes two of their numbers by
 * name.
 */
#include "Sprite/AttackNature.h"

AttackNature* AttackNature::create()
{
    auto* nature = new AttackNature();
    nature->autorelease();
    return nature;
}

AttackNature* AttackNature::create(float damage, SpriteBase* attacker)
{
    AttackNature* nature = create();
    nature->damage = damage;
    nature->attacker = attacker;
    return nature;
}

AttackNature::AttackNature()
{
    // Registered by address, so access by name reaches the same member as the getter.
    _reflect.setProperty("natureType", DataType::INT, &natureType, "");
    _reflect.setProperty("weaponType", DataType::INT, &weaponType, "");
}

AttackNature::~AttackNature() = default;

const std::string& AttackNature::getEffectText(int index) const
{
    // Static, so the returned reference outlives the call.
    static const std::string kNone;
    return index >= 0 && index < 4 ? effectTexts[static_cast<size_t>(index)] : kNone;
}
