/*
 * Passes the trigger row's action id to the battle link, and does nothing when the event is null
 * or carries no TriggerInfo row.
 */
#include "Trigger/ShakeAction.h"

#include "Model/TriggerInfo.h"
#include "Trigger/BattleLink.h"
#include "Trigger/GameEvent.h"

ShakeAction* ShakeAction::create(const std::string& name)
{
    auto* action = new ShakeAction();
    action->init(name);
    return action;
}

void ShakeAction::exec(GameEvent* event)
{
    const auto* row = event ? dynamic_cast<const TriggerInfo*>(event->getObjectData("triggerInfo")) : nullptr;
    if (row) BattleLink::get().runShakeAction(row->getActionId());
}
