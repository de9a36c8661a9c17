/*
 * Recycles battle events through a process-wide free list and keeps their named values under
 * strict reference counts. An event taken by create is emptied and given its type and target; the
 * raiser adds data, the triggers read it, and giveBack empties the event and returns it to the
 * list. Values live in two maps, one of Conditions and one of held objects whose nodes those
 * Conditions point into, so the event drops a view before the slot it reads.
 */
#include "Trigger/GameEvent.h"

#include "Model/TriggerInfo.h"
#include "Reflect/Condition.h"
#include "Sprite/SpriteBase.h"
#include "engine/base/Log.h"

std::vector<GameEvent*>& GameEvent::caches()
{
    // Allocated once and never deleted, so the list stays usable even during static destruction.
    static std::vector<GameEvent*>* list = new std::vector<GameEvent*>();
    return *list;
}

GameEvent* GameEvent::create(int type, SpriteBase* target)
{
    std::vector<GameEvent*>& list = caches();
    GameEvent* event = nullptr;
    if (list.empty()) {
        event = new GameEvent();
    } else {
        // The list's reference goes to the release pool.
        event = list.back();
        list.pop_back();
        event->idle = false;
    }
    event->autorelease();
    event->resetState(type, target);
    return event;
}

std::size_t GameEvent::getCacheSize()
{
    return caches().size();
}

void GameEvent::resetForTest()
{
    std::vector<GameEvent*> old;
    old.swap(caches());
    for (GameEvent* event : old) {
        event->idle = false;
        event->release();
    }
}

GameEvent::~GameEvent()
{
    clearData();
}

void GameEvent::resetState(int type, SpriteBase* sprite)
{
    clearData();
    eventType = type;
    target = sprite;
    // The Condition is given the address of this member, so it must be a field and not a local.
    targetObject = sprite;
    if (sprite) addData("target", Condition::create(DataType::OBJECT, &targetObject, ""));
}

SpriteBase* GameEvent::getTarget()
{
    const auto* row = dynamic_cast<const TriggerInfo*>(getObjectData("triggerInfo"));
    if (row && !row->getExecTarget().empty()) return SpriteBase::getObjByName(row->getExecTarget());
    return target;
}

void GameEvent::addData(const std::string& name, Condition* condition)
{
    // Retained before the old entry goes: the same Condition may be stored again under its own
    // name, and the removal could drop its last reference.
    if (condition) condition->retain();
    removeData(name);
    if (condition) data.emplace(name, condition);
}

void GameEvent::addObjectData(const std::string& name, engine::Ref* object)
{
    if (!object) {
        removeData(name);
        return;
    }
    object->retain();
    removeData(name);
    // Map nodes do not move when other names come or go, so the address given to the Condition
    // stays valid until this entry is erased.
    engine::Ref*& slot = objects[name];
    slot = object;
    Condition* view = Condition::create(DataType::OBJECT, &slot, "");
    view->retain();
    data.emplace(name, view);
}

void GameEvent::addIntData(const std::string& name, int value)
{
    addData(name, Condition::createByValue<int>(DataType::INT, value));
}

void GameEvent::addTextData(const std::string& name, const std::string& text)
{
    // The literal form keeps any text: only the outer quotes are taken off.
    addData(name, Condition::create("\"" + text + "\""));
}

Condition* GameEvent::getData(const std::string& name) const
{
    const auto found = data.find(name);
    return found == data.end() ? nullptr : found->second;
}

engine::Ref* GameEvent::getObjectData(const std::string& name) const
{
    const Condition* condition = getData(name);
    return condition ? condition->getObject() : nullptr;
}

void GameEvent::setValueMap(const engine::ValueMap& map)
{
    valueMap = std::make_unique<engine::ValueMap>(map);
}

void GameEvent::giveBack()
{
    if (idle) return;
    clearData();
    idle = true;
    // This is the list's own reference; create passes it on when the event is reused.
    retain();
    caches().push_back(this);
}

// Entries are taken out before they are released, so a release that reaches this event finds
// the maps consistent.
void GameEvent::removeData(const std::string& name)
{
    const auto found = data.find(name);
    if (found != data.end()) {
        Condition* old = found->second;
        data.erase(found);
        old->release();
    }
    const auto held = objects.find(name);
    if (held != objects.end()) {
        engine::Ref* object = held->second;
        objects.erase(held);
        object->release();
    }
}

void GameEvent::clearData()
{
    std::map<std::string, Condition*> oldData;
    std::map<std::string, engine::Ref*> oldObjects;
    // Swapping keeps the map nodes in place, so the Conditions still view live slots while they
    // are released, ahead of the objects.
    oldData.swap(data);
    oldObjects.swap(objects);
    valueMap.reset();
    target = nullptr;
    targetObject = nullptr;
    for (auto& entry : oldData)
        entry.second->release();
    for (auto& entry : oldObjects)
        entry.second->release();
}
