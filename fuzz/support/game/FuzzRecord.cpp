/*
 * Creates the lists and nested records first, then registers each member by address with its kind,
 * adding the class name for records and record lists.
 */
#include "support/game/FuzzRecord.h"

#include "support/game/FixtureBag.h"

MODEL_CLASS_DEFINE(FuzzRecord);

FuzzRecord::FuzzRecord()
    : children(ModelList::createOwned()), bags(ModelList::createOwned()), role(new FixtureRole()),
      heroInfo(new FixtureHeroInfo())
{
    // The holders are filled by now, so their slots can be handed over. A virtual call in a
    // constructor runs this class's version, not a derived override.
    setPropertys();
}

void FuzzRecord::setPropertys()
{
    setProperty("id", DataType::INT, &id);
    setProperty("name", DataType::TEXT, &name);
    setProperty("level", DataType::INT, &level);
    setProperty("power", DataType::FLOAT, &power);
    setProperty("stamp", DataType::INT64, &stamp);
    setProperty("numbers", DataType::INT_LIST, &numbers);
    setProperty("words", DataType::TEXT_LIST, &words);
    setProperty("children", DataType::RECORD_LIST, children.slot(), FuzzRecord::CLAZZ);
    setProperty("bags", DataType::RECORD_LIST, bags.slot(), FixtureBag::CLAZZ);
    setProperty("role", DataType::OBJECT, role.slot(), FixtureRole::CLAZZ);
    setProperty("heroInfo", DataType::OBJECT, heroInfo.slot(), FixtureHeroInfo::CLAZZ);
}
