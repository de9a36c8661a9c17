/*
 * Answers the battle's data requests through the database service, which is looked up again on
 * each call, and passes remote-configuration reads to the host. Setting and info reads use a row
 * helper that turns an absent row into null, and the caller then supplies 0. List queries return
 * an empty list in place of null, so callers can iterate without a check. Hero queries scan the
 * player's rows and compare the linked hero record. Piece counting builds on the query for heroes
 * not yet owned and saves the changed row at once.
 */
#include "Service/Game/BattleStore.h"

#include "Model/CrossInfo.h"
#include "Model/CrossmapInfo.h"
#include "Model/EnemyInfo.h"
#include "Model/ModelList.h"
#include "Model/NavicatDictionary.h"
#include "Model/NavicatDictionaryInfo.h"
#include "Model/RoleInfo.h"
#include "Model/UserRole.h"
#include "Reflect/NumberText.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/JniService.h"

#include "engine/base/Log.h"

namespace {

DataBaseService* database()
{
    DataBaseService* service = DataBaseService::getInstance();
    if (!service) ENGINE_TRACE("the battle's data cannot be reached: no database");
    return service;
}

// A result of another type fails the cast and a row whose id is not above 0 counts as absent, so
// callers get either a stored row or null.
NavicatDictionary* settingRow(const std::string& key)
{
    DataBaseService* service = database();
    if (!service) return nullptr;
    auto* row = dynamic_cast<NavicatDictionary*>(
        service->findUniqueByProperty(NavicatDictionary::CLAZZ, "key", key, nullptr, true));
    return row && row->getId() > 0 ? row : nullptr;
}

NavicatDictionaryInfo* infoRow(const std::string& key)
{
    DataBaseService* service = database();
    if (!service) return nullptr;
    auto* row = dynamic_cast<NavicatDictionaryInfo*>(
        service->findUniqueByProperty(NavicatDictionaryInfo::CLAZZ, "key", key, nullptr, true));
    return row && row->getId() > 0 ? row : nullptr;
}

ModelList* listOrEmpty(ModelList* rows)
{
    return rows ? rows : ModelList::create();
}

// A row without a hero record counts as channel 0, so it can only match a search for channel 0.
int channelOf(const UserRole* row)
{
    const RoleInfo* info = row->getRoleInfo();
    return info ? info->getGetChannel() : 0;
}

} // namespace

int BattleStore::findIntValue(const std::string& key)
{
    if (NavicatDictionary* row = settingRow(key)) return NumberText::toInt(row->getValue());
    // The outcome of this write is ignored because the answer is 0 either way.
    setValue(0, key);
    return 0;
}

bool BattleStore::setValue(int value, const std::string& key)
{
    DataBaseService* service = database();
    if (!service) return false;
    const std::string text = std::to_string(value);
    if (NavicatDictionary* row = settingRow(key)) {
        // The old text is kept because the row is changed before it is saved. After a failed write
        // it is put back, so the object does not show a value that was not stored.
        const std::string previous = row->getValue();
        row->setValue(text);
        if (service->saveOrUpdate(row, true, true)) return true;
        row->setValue(previous);
        ENGINE_TRACE("the setting %s keeps its value: the write failed", key.c_str());
        return false;
    }
    NavicatDictionary* row = NavicatDictionary::createInstance("");
    row->setKey(key);
    row->setValue(text);
    const bool written = service->saveByAutoIncrement(row, true);
    // The reference is given up before the result is checked, so both outcomes drop it.
    row->release();
    if (!written) ENGINE_TRACE("the setting %s cannot be written", key.c_str());
    return written;
}

int BattleStore::findInfoIntValue(const std::string& key)
{
    NavicatDictionaryInfo* row = infoRow(key);
    return row ? NumberText::toInt(row->getValue()) : 0;
}

float BattleStore::findInfoFloatValue(const std::string& key)
{
    NavicatDictionaryInfo* row = infoRow(key);
    return row ? NumberText::toFloat(row->getValue()) : 0.0f;
}

std::string BattleStore::findRemoteConfigStringValue(const std::string& key, const std::string& fallback)
{
    return JniService::getInstance()->getRemoteConfigStringValue(key.c_str(), fallback.c_str());
}

CrossInfo* BattleStore::getCrossInfoByLevel(int level)
{
    DataBaseService* service = database();
    if (!service) return nullptr;
    return dynamic_cast<CrossInfo*>(service->findUniqueByProperty(CrossInfo::CLAZZ, "id", level, nullptr, true));
}

ModelList* BattleStore::getCrossInfoById(int chapter)
{
    DataBaseService* service = database();
    return listOrEmpty(service ? service->findByPropetry(CrossInfo::CLAZZ, "bcrossId", chapter) : nullptr);
}

ModelList* BattleStore::getCrossmapInfoByIndex(int stage)
{
    DataBaseService* service = database();
    return listOrEmpty(service ? service->findByPropetry(CrossmapInfo::CLAZZ, "cross", stage) : nullptr);
}

void BattleStore::setCurMapIndex(int) {}

int BattleStore::getUsedRoleId()
{
    return findIntValue("usedRole");
}

ModelList* BattleStore::getEnemyByRace(int race)
{
    DataBaseService* service = database();
    return listOrEmpty(service ? service->findByPropetry(EnemyInfo::CLAZZ, "race", race) : nullptr);
}

UserRole* BattleStore::getUserRoleByRoleId(int heroId)
{
    DataBaseService* service = database();
    ModelList* rows = service ? service->findAll(UserRole::CLAZZ) : nullptr;
    if (!rows) return nullptr;
    for (ModelBase* record : *rows) {
        auto* row = dynamic_cast<UserRole*>(record);
        // The match is on the id of the linked hero record, not on the row's own id.
        if (row && row->getRoleInfo() && row->getRoleInfo()->getId() == heroId) return row;
    }
    return nullptr;
}

ModelList* BattleStore::getNoOwnUserRoleByChannel(int channel)
{
    ModelList* result = ModelList::create();
    DataBaseService* service = database();
    ModelList* rows = service ? service->findAll(UserRole::CLAZZ) : nullptr;
    if (!rows) return result;
    for (ModelBase* record : *rows) {
        auto* row = dynamic_cast<UserRole*>(record);
        if (row && row->getStatus() == 0 && channelOf(row) == channel) result->pushBack(row);
    }
    return result;
}

void BattleStore::addKillRoleNum(int heroId, int count)
{
    // Pieces unlock the heroes of the pieces channel; a hero reaching its piece count is owned.
    DataBaseService* service = database();
    if (!service) return;
    // Rows in this list passed the UserRole cast and have a hero record, since a missing one would
    // read as channel 0 and not 5, so the cast and getRoleInfo() need no check below. A hero that
    // is owned or on another channel is not listed, and nothing changes for it.
    for (ModelBase* record : *getNoOwnUserRoleByChannel(5)) {
        auto* row = static_cast<UserRole*>(record);
        if (row->getRoleInfo()->getId() != heroId) continue;
        row->setVideoNum(row->getVideoNum() + count);
        // With 8 pieces, 3 more and a need of 10, the count becomes 11 and the status 1. The
        // surplus stays in the count, and later calls no longer find the hero in the list.
        if (row->getVideoNum() >= row->getRoleInfo()->getUnLockPlayAdNum()) row->setStatus(1);
        if (!service->saveOrUpdate(row, true, true)) ENGINE_TRACE("the pieces of hero %d were not saved", heroId);
        return;
    }
}
