/*
 * Loads the trigger rows once, groups their triggers by event type and routes each battle event to
 * those that match. dispatchEvent picks the list for the type, adds the hero, checks every trigger
 * in it, and only then runs the kept ones before the event goes back to the free list. The
 * registry holds one reference on each trigger, taken in registerTrigger and dropped in
 * removeTrigger or the destructor. Callers must not read an event after dispatching it, as its
 * data are gone by then.
 */
#include "Trigger/TriggerService.h"

#include "Model/ModelList.h"
#include "Model/TriggerInfo.h"
#include "Service/DataBase/DataBaseService.h"
#include "Sprite/RoleBaseSprite.h"
#include "Sprite/SpriteBase.h"
#include "Trigger/BattleLink.h"
#include "Trigger/FiredBullets.h"
#include "Trigger/GameEvent.h"
#include "Trigger/Trigger.h"
#include "engine/base/Log.h"

#include <algorithm>

TriggerService*& TriggerService::instance()
{
    static TriggerService* service = nullptr;
    return service;
}

TriggerService* TriggerService::getInstance()
{
    TriggerService*& service = instance();
    if (!service) {
        // Stored before init runs, so a getInstance call made while the rows load finds this
        // object instead of building a second one.
        service = new TriggerService();
        service->init();
    }
    return service;
}

bool TriggerService::hasInstance()
{
    return instance() != nullptr;
}

void TriggerService::resetForTest()
{
    TriggerService*& service = instance();
    TriggerService* old = service;
    service = nullptr;
    if (old) old->release();
}

TriggerService::~TriggerService()
{
    TriggerMap old;
    old.swap(triggers);
    for (auto& entry : old) {
        for (Trigger* trigger : entry.second)
            trigger->release();
    }
}

ModelList* TriggerService::conditionInitData()
{
    DataBaseService* service = DataBaseService::getInstance();
    ModelList* rows = service ? service->findAll(TriggerInfo::CLAZZ) : nullptr;
    if (!rows) ENGINE_TRACE("no trigger rows could be read");
    return rows;
}

void TriggerService::init()
{
    ModelList* rows = conditionInitData();
    if (!rows) return;
    for (ModelBase* record : *rows) {
        auto* row = dynamic_cast<TriggerInfo*>(record);
        if (row) registerTrigger(Trigger::create(row));
    }
}

void TriggerService::registerTrigger(Trigger* trigger)
{
    if (!trigger) return;
    trigger->retain();
    triggers[trigger->getEventType()].push_back(trigger);
}

void TriggerService::removeTrigger(TriggerInfo* row)
{
    if (!row) return;
    auto found = triggers.find(row->getEventType());
    if (found == triggers.end()) return;
    std::vector<Trigger*>& list = found->second;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if ((*it)->getTriggerInfo() == row) {
            Trigger* trigger = *it;
            // The erase invalidates the iterator, so the pointer is saved first and the search
            // ends here.
            list.erase(it);
            trigger->release();
            return;
        }
    }
}

Trigger* TriggerService::getTrigger(TriggerInfo* row) const
{
    if (!row) return nullptr;
    const auto found = triggers.find(row->getEventType());
    if (found == triggers.end()) return nullptr;
    for (Trigger* trigger : found->second) {
        const TriggerInfo* own = trigger->getTriggerInfo();
        if (own && own->getId() == row->getId()) return trigger;
    }
    return nullptr;
}

SpriteBase* TriggerService::getObjByName(const std::string& name) const
{
    const auto found = objects.find(name);
    return found == objects.end() ? nullptr : found->second;
}

std::vector<Trigger*> TriggerService::selectTriggers(const std::vector<Trigger*>& list, GameEvent* event)
{
    std::map<std::string, int> best;
    std::vector<Trigger*> kept;
    for (Trigger* trigger : list) {
        if (!trigger->check(event)) continue;
        const TriggerInfo* row = trigger->getTriggerInfo();
        const int priority = row->getPriority();
        // A new action name starts with a bar of 0, so negative priorities are dropped. The bar
        // only rises: for one action name, priorities 2, 5, 3 in registration order keep 2 and 5
        // and drop 3, while an equal priority is kept.
        int& bar = best[row->getActionName()];
        if (priority < bar) continue;
        bar = priority;
        kept.push_back(trigger);
    }
    std::stable_sort(kept.begin(), kept.end(), [](const Trigger* a, const Trigger* b) {
        return a->getTriggerInfo()->getPriority() < b->getTriggerInfo()->getPriority();
    });
    return kept;
}

void TriggerService::dispatchEvent(GameEvent* event)
{
    if (!event) return;
    event->retain();
    const auto found = triggers.find(event->getEventType());
    if (found != triggers.end() && !found->second.empty()) {
        SpriteBase* hero = BattleLink::get().userRole();
        // Added before the checks, so the hero is already in the data when the conditions are
        // tested.
        if (hero) event->addObjectData("userRole", hero);
        // Triggers may be registered or removed by an action: work on a held copy.
        std::vector<Trigger*> list = found->second;
        for (Trigger* trigger : list)
            trigger->retain();
        // The whole selection is made before the first action runs, so what an action changes
        // cannot alter which triggers take part.
        for (Trigger* trigger : selectTriggers(list, event))
            trigger->onEvent(event);
        for (Trigger* trigger : list)
            trigger->release();
    }
    // The free list holds its own reference from here on, so the release below does not destroy
    // the event.
    event->giveBack();
    event->release();
}

void TriggerService::clearPendingVolleys()
{
    // Read directly, since getInstance would build the registry just to clear it.
    TriggerService* service = instance();
    if (!service) return;
    for (auto& entry : service->triggers) {
        for (Trigger* trigger : entry.second) {
            if (auto* volley = dynamic_cast<FiredBullets*>(trigger->getAction())) volley->clearQueue();
        }
    }
}
