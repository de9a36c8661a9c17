#pragma once

#include "engine/base/Ref.h"

class ConditionLambda;
class GameEvent;
class SpriteAction;
class SpriteBase;
class TriggerInfo;

// One TriggerInfo row at work: its condition, its action (made by the row's "actionName" through
// the class registry; none when the name is not registered) and a counter of the events that
// reached it. Built once per row and kept for the process by the trigger registry.
class Trigger : public engine::Ref {
public:
    // The row id whose trigger counts events but never runs its action.
    static constexpr int kCountOnlyId = -100000;

    // A new trigger in the release pool for `row` (retained; null gives none).
    static Trigger* create(TriggerInfo* row);
    ~Trigger() override;

    // Borrowed.
    virtual TriggerInfo* getTriggerInfo() const { return triggerInfo; }
    // A plain store (not retained): the registry never calls it.
    virtual void setTriggerInfo(TriggerInfo* row) { triggerInfo = row; }

    // The row's "eventType".
    int getEventType() const;
    // Borrowed; null when the row's action name is not registered.
    SpriteAction* getAction() const { return action; }
    ConditionLambda* getCondition() const { return condition; }
    int getCounter() const { return counter; }
    // Does nothing.
    void execAction() {}

    // True when the event's type is the row's, its target matches "targetId" (-1: any; otherwise
    // the "id" property of GameEvent::getTarget()) and the condition holds.
    bool check(GameEvent* event);
    // Adds "triggerInfo" to the event, counts it and, at the row's "count" (0 and 1: every
    // event), runs the action and starts counting again. The count-only row never runs it.
    void onEvent(GameEvent* event);

    // The "id" property of `sprite` as an int (a float truncated), or -1 without a sprite or
    // such a property. Borrowed.
    static int targetIdOf(const SpriteBase* sprite);

private:
    explicit Trigger(TriggerInfo* row);

    SpriteAction* action = nullptr;
    ConditionLambda* condition = nullptr;
    int counter = 0;
    TriggerInfo* triggerInfo = nullptr;
};
