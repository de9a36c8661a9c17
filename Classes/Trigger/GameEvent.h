#pragma once

#include "Trigger/GameEventType.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class Condition;
class SpriteBase;

// One battle event: its type, the sprite it is about (not retained; may be none) and named data,
// a map from name to Condition that holds one reference on each value. Events are recycled through
// a process-wide free list: create() takes one (or makes one), the raiser fills it and hands it to
// TriggerService::dispatchEvent, which gives it back when the dispatch ends.
//
// Data names: "target" (object: the event's target, put in by resetState when there is one),
// "bulletVo", "frameEventId", "natureType" (from the raisers), "userRole" (the hero, from the
// dispatcher), "triggerInfo" (the TriggerInfo row of the trigger handling the event). Values put in
// through addObjectData are held by the event until its data are emptied; the Conditions that view
// them carry empty names, as every data value does.
class GameEvent : public engine::Ref {
public:
    // An event from the free list (or a new one), reset to `type` and `target` (borrowed), in the
    // release pool.
    static GameEvent* create(int type, SpriteBase* target);

    // Idle events on the free list (each held once by the list).
    static std::size_t getCacheSize();
    // Releases every idle event of the free list. Tests only.
    static void resetForTest();

    ~GameEvent() override;

    // Empties the data (releasing the values), stores type and target and, with a target, adds
    // "target" viewing the event's own target.
    void resetState(int type, SpriteBase* target);

    virtual int getEventType() const { return eventType; }
    virtual void setEventType(int type) { eventType = type; }
    // Two forms by constness. Through a const event: the target the event was raised for
    // (borrowed), or null.
    virtual SpriteBase* getTarget() const { return target; }
    // Through a non-const event (the triggers' form): when the data hold "triggerInfo" and that
    // row's "execTarget" is not empty, the sprite of that name in the named-sprite registry (null
    // when absent); otherwise the event's own target. Borrowed.
    SpriteBase* getTarget();

    // Holds `condition` under `name` (null removes the name); an entry of that name is released
    // and replaced.
    void addData(const std::string& name, Condition* condition);
    // Holds `object` (retained until the data are emptied) and adds an object Condition viewing it
    // under `name`; null removes the name.
    void addObjectData(const std::string& name, engine::Ref* object);
    // An int, bool or text value of its own under `name`.
    void addIntData(const std::string& name, int value);
    void addTextData(const std::string& name, const std::string& text);
    // The Condition of that name (held by the event), or null.
    Condition* getData(const std::string& name) const;
    // The object under `name` (borrowed), or null when absent or not an object.
    engine::Ref* getObjectData(const std::string& name) const;
    const std::map<std::string, Condition*>& getDataMap() const { return data; }

    // A property map that actions read rows through ("valueMap"); none unless set. A Condition has
    // no map type, so the map travels beside the named data and is dropped with them.
    void setValueMap(const engine::ValueMap& map);
    const engine::ValueMap* getValueMap() const { return valueMap.get(); }

    // Back to the free list (holding one reference) with its data emptied; nothing when the event
    // is already there. The list is never trimmed.
    void giveBack();
    bool isIdle() const { return idle; }

private:
    GameEvent() = default;
    static std::vector<GameEvent*>& caches();
    void clearData();
    // Releases the value of that name and the object it held, if any.
    void removeData(const std::string& name);

    int eventType = GAME_EVENT_NONE;
    SpriteBase* target = nullptr;
    // The target as the engine object an object Condition reads.
    engine::Ref* targetObject = nullptr;
    std::map<std::string, Condition*> data;
    // Objects held for addObjectData; each map node is the slot its Condition views.
    std::map<std::string, engine::Ref*> objects;
    std::unique_ptr<engine::ValueMap> valueMap;
    bool idle = false;
};
