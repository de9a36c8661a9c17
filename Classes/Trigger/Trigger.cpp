/*
 * Turns a TriggerInfo row into a condition and an action, then decides for each event whether that
 * action runs. check must pass before onEvent is called, since onEvent tests neither type nor
 * condition: it puts the row on the event, counts and executes. Dispatch checks all triggers of a
 * type first and runs the chosen ones afterwards.
 */
#include "Trigger/Trigger.h"

#include "Model/TriggerInfo.h"
#include "Reflect/ClassFactory.h"
#include "Reflect/Condition.h"
#include "Sprite/SpriteBase.h"
#include "Trigger/ConditionLambda.h"
#include "Trigger/GameEvent.h"
#include "Trigger/SpriteAction.h"
#include "engine/base/Log.h"

Trigger* Trigger::create(TriggerInfo* row)
{
    if (!row) return nullptr;
    auto* trigger = new Trigger(row);
    trigger->autorelease();
    return trigger;
}

Trigger::Trigger(TriggerInfo* row) : triggerInfo(row)
{
    triggerInfo->retain();
    engine::assignRetained(condition, ConditionLambda::create(row->getConditionLambda()));
    const std::string& name = row->getActionName();
    if (!name.empty() && ClassFactory::getInstance()->isRegistered(name)) {
        engine::assignRetained(action, ClassFactory::getInstance()->getClassByName<SpriteAction>(name));
    }
    if (!action && !name.empty()) ENGINE_TRACE("trigger %d: no action class %s", row->getId(), name.c_str());
}

Trigger::~Trigger()
{
    engine::safeRelease(action);
    engine::safeRelease(condition);
    engine::Ref* row = triggerInfo;
    triggerInfo = nullptr;
    if (row) row->release();
}

int Trigger::getEventType() const
{
    return triggerInfo ? triggerInfo->getEventType() : 0;
}

int Trigger::targetIdOf(const SpriteBase* sprite)
{
    const Condition* id = sprite ? sprite->getCondition("id") : nullptr;
    if (!id) return -1;
    if (id->getType() != DataType::INT && id->getType() != DataType::FLOAT) return -1;
    return id->toInt();
}

bool Trigger::check(GameEvent* event)
{
    if (!event || !triggerInfo) return false;
    if (event->getEventType() != triggerInfo->getEventType()) return false;
    const int wanted = triggerInfo->getTargetId();
    // A sprite without a numeric id counts as -1 and so passes only rows that accept any target.
    if (wanted != -1 && targetIdOf(event->getTarget()) != wanted) return false;
    return condition && condition->check(event);
}

void Trigger::onEvent(GameEvent* event)
{
    if (!event || !triggerInfo) return;
    // Set by each trigger in turn, replacing the previous trigger's row: GameEvent::getTarget
    // takes execTarget from it, and actions can read their parameters there.
    event->addObjectData("triggerInfo", triggerInfo);
    // With a count of 3 the first two events stop at the next line and the third runs the action,
    // after which counting restarts from 0.
    ++counter;
    if (counter < triggerInfo->getCount()) return;
    if (triggerInfo->getId() == kCountOnlyId) return;
    // The action may dispatch further events; keep this trigger and its action for the call.
    retain();
    SpriteAction* running = action;
    if (running) {
        running->retain();
        running->exec(event);
        running->release();
    }
    counter = 0;
    release();
}
