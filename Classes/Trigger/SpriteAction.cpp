/*
 * Reads through a copy of the event's property map and falls back to the record when no overridden
 * copy comes back.
 */
#include "Trigger/SpriteAction.h"

#include "Model/ModelBase.h"
#include "Trigger/GameEvent.h"

ModelBase* SpriteAction::getObjectWithMapInfo(GameEvent* event, ModelBase* record)
{
    if (!record || !event || !event->getValueMap()) return record;
    engine::ValueMap map = *event->getValueMap();
    ModelBase* copy = record->getObjectWithMapInfo(map);
    return copy ? copy : record;
}
