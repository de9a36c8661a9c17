/*
 * Registers the four columns of the static record by name, type and member address during
 * construction.
 */
#include "support/game/FixtureHeroInfo.h"

MODEL_CLASS_DEFINE(FixtureHeroInfo);

FixtureHeroInfo::FixtureHeroInfo() { setPropertys(); }

void FixtureHeroInfo::setPropertys()
{
    setProperty("id", DataType::INT, &id);
    setProperty("name", DataType::TEXT, &name);
    setProperty("hp", DataType::INT, &hp);
    setProperty("speed", DataType::FLOAT, &speed);
}
