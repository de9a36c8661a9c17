/*
 * Registers id, key and value by name, type and member address when a record is constructed.
 */
#include "support/game/FixtureSetting.h"

MODEL_CLASS_DEFINE(FixtureSetting);

FixtureSetting::FixtureSetting() { setPropertys(); }

void FixtureSetting::setPropertys()
{
    setProperty("id", DataType::INT, &id);
    setProperty("key", DataType::TEXT, &key);
    setProperty("value", DataType::TEXT, &value);
}
