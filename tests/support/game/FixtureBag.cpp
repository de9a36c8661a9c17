/*
 * Registers the record's fields by name, type and address; the constructor creates the item list
 * first, because setPropertys passes on its slot and element class.
 */
#include "support/game/FixtureBag.h"

#include "support/game/FixtureSetting.h"

MODEL_CLASS_DEFINE(FixtureBag);

FixtureBag::FixtureBag() : items(ModelList::createOwned()) { setPropertys(); }

void FixtureBag::setPropertys()
{
    setProperty("count", DataType::INT, &count);
    setProperty("title", DataType::TEXT, &title);
    setProperty("numbers", DataType::INT_LIST, &numbers);
    setProperty("words", DataType::TEXT_LIST, &words);
    setProperty("items", DataType::RECORD_LIST, items.slot(), FixtureSetting::CLAZZ);
}
