#pragma once

#include "Model/ModelColumns.h"

// No story class exists in this game; the pointer stays null.
class StoryInfo;

// One battle trigger (static table "TriggerInfo"): on every "count"-th event of "eventType" whose
// target matches "targetId" (-1: any) and that passes "conditionLambda", the action "actionName"
// runs with "actionId"; "priority" orders and filters the triggers of one event. A row with id
// -100000 counts events and never runs its action.
#define TRIGGER_INFO_COLUMNS(COLUMN, NESTED)                                                                           \
    COLUMN(int, id, Id)                                                                                                \
    COLUMN(std::string, conditionLambda, ConditionLambda)                                                              \
    COLUMN(std::string, actionName, ActionName)                                                                        \
    COLUMN(int, actionId, ActionId)                                                                                    \
    COLUMN(int, count, Count)                                                                                          \
    COLUMN(int, delay, Delay)                                                                                          \
    COLUMN(int, eventType, EventType)                                                                                  \
    COLUMN(int, targetId, TargetId)                                                                                    \
    COLUMN(std::string, execTarget, ExecTarget)                                                                        \
    COLUMN(int, priority, Priority)

class TriggerInfo : public ModelBase {
    MODEL_CLASS_DECLARE(TriggerInfo)

    TriggerInfo();

    void setPropertys() override;

    TRIGGER_INFO_COLUMNS(MODEL_ACCESSORS, MODEL_NESTED_ACCESSORS)
    // A story record the trigger could point at; null, and nothing uses it (borrowed, not held).
    virtual StoryInfo* getStoryInfo() const { return m_storyInfo; }
    virtual void setStoryInfo(StoryInfo* value) { m_storyInfo = value; }

private:
    TRIGGER_INFO_COLUMNS(MODEL_MEMBER, MODEL_NESTED_MEMBER)
    StoryInfo* m_storyInfo = nullptr;
};
