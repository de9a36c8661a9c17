#pragma once

#include "engine/base/Ref.h"

#include <map>
#include <string>
#include <vector>

class GameEvent;
class ModelList;
class SpriteBase;
class Trigger;
class TriggerInfo;

// The process-wide trigger registry: the rows of TriggerInfo as triggers, grouped by the event type
// they listen to, in registration order. dispatchEvent runs the triggers of an event whose checks
// pass, filtered and ordered by priority, and always gives the event back.
//
// Singleton: built (with every TriggerInfo row, in table order) on the first getInstance() and kept
// for the process; the triggers keep their counters across battles and levels.
class TriggerService : public engine::Ref {
public:
    // Event type -> the triggers of that type (each held once by the registry).
    using TriggerMap = std::map<int, std::vector<Trigger*>>;

    static TriggerService* getInstance();
    // Whether the registry has been built (without building it).
    static bool hasInstance();
    // Drops the registry and its triggers (and their actions with any queued volleys). Tests only.
    static void resetForTest();

    ~TriggerService() override;

    // Loads every TriggerInfo row and registers a trigger for each.
    void init();
    // Every TriggerInfo row from the static tables (release pool), or null with a log line.
    ModelList* conditionInitData();

    // Appends `trigger` (retained) to the triggers of its event type.
    void registerTrigger(Trigger* trigger);
    // Removes the first trigger of the row's event type whose row is that very record.
    void removeTrigger(TriggerInfo* row);
    // The first trigger of the row's event type whose row has the same "id"; null otherwise.
    Trigger* getTrigger(TriggerInfo* row) const;
    const TriggerMap& getTriggers() const { return triggers; }

    // Runs the triggers of the event's type (see the class comment) and gives the event back.
    // `event` is borrowed.
    void dispatchEvent(GameEvent* event);

    // Empties the pending queues of every volley action, so that no queued bullet outlives the
    // level that fired it. Called when a level is torn down; nothing before the registry exists.
    static void clearPendingVolleys();

    // A name -> sprite map (borrowed sprites) that the game never reads.
    void addObj(const std::string& name, SpriteBase* sprite) { objects[name] = sprite; }
    SpriteBase* getObjByName(const std::string& name) const;
    void deleteAllObjs() { objects.clear(); }

private:
    TriggerService() = default;
    static TriggerService*& instance();
    // The passing triggers of `list` kept by the priority rule, in ascending priority (stable).
    static std::vector<Trigger*> selectTriggers(const std::vector<Trigger*>& list, GameEvent* event);

    TriggerMap triggers;
    std::map<std::string, SpriteBase*> objects;
};
