/*
 * Registers the columns and a nested FixtureHeroInfo, which is created before setPropertys passes
 * on its slot; the call counter is left out of the properties.
 */
#include "support/game/FixtureRole.h"

MODEL_CLASS_DEFINE(FixtureRole);

FixtureRole::FixtureRole() : heroInfo(FixtureHeroInfo::createInstance(FixtureHeroInfo::CLAZZ)) { setPropertys(); }

void FixtureRole::setPropertys()
{
    setProperty("id", DataType::INT, &id);
    setProperty("name", DataType::TEXT, &name);
    setProperty("level", DataType::INT, &level);
    setProperty("power", DataType::FLOAT, &power);
    setProperty("heroInfo", DataType::OBJECT, heroInfo.slot(), FixtureHeroInfo::CLAZZ);
}
