/*
 * Holds records and lists in four maps: by class and id, by class and key, whole tables, and
 * statement results. Each entry owns one reference, so a record with a text key is normally
 * counted in both the id map and the key map. Records enter through cache, which updates those two
 * maps together. Lookups consult only what is held, and an empty or null answer sends the service
 * to the database. Code that removes a class's id map must also reset _lastClass, which points
 * into it.
 */
#include "Service/DataBase/DataBaseCache.h"

#include "Model/ModelBase.h"
#include "Model/ModelList.h"
#include "Reflect/ClassFactory.h"
#include "Reflect/Condition.h"
#include "Reflect/NumberText.h"
#include "Service/DataBase/DataBaseService.h"

#include <algorithm>
#include <unordered_set>

namespace {

const char* const kRank = "Rank";

// One map serves all classes, so the class name is part of the key: class NavicatDictionary with
// key a is stored under NavicatDictionary_a.
std::string keyOf(const std::string& className, const std::string& key) { return className + "_" + key; }

// The record's text "key", or false when it has none.
bool textKey(const ModelBase* record, std::string& key)
{
    if (record->getPropertyType("key") != DataType::TEXT) return false;
    key = record->getPropertyValue<std::string>("key");
    return true;
}

bool hasId(const ModelBase* record, int& id)
{
    if (record->getPropertyType("id") != DataType::INT) return false;
    id = record->getPropertyValue<int>("id");
    return id != -1;
}

// The property matches when it is a text equal to `value`, an int equal to it read as an
// integer, or (when `nested`) a nested record whose id equals it.
bool matches(const ModelBase* record, const std::string& property, const std::string& value, bool nested)
{
    const Condition* condition = record->getReflectBase().getCondition(property);
    if (!condition) return false;
    switch (condition->getType()) {
    case DataType::TEXT: return condition->getText() == value;
    case DataType::INT: return condition->toInt() == NumberText::toInt(value);
    case DataType::OBJECT: {
        if (!nested) return false;
        const ModelBase* child = record->getPropertyValue<ModelBase*>(property);
        return child && child->getPropertyValue<int>("id") == NumberText::toInt(value);
    }
    default: return false;
    }
}

} // namespace

DataBaseCache* DataBaseCache::s_instance = nullptr;

DataBaseCache* DataBaseCache::getInstance()
{
    if (!s_instance) {
        // The pointer is set before init runs because init loads tables through the service, whose
        // findAll calls getInstance again; with the pointer still null, that call would build
        // another cache, and so on without end.
        s_instance = new DataBaseCache();
        s_instance->init();
    }
    return s_instance;
}

void DataBaseCache::resetForTest() { engine::safeRelease(s_instance); }

DataBaseCache::~DataBaseCache() { releaseAll(); }

bool DataBaseCache::init()
{
    DataBaseService* service = DataBaseService::getInstance();
    // Without open databases the cache still works; it only starts empty.
    if (!service) return true;
    for (const char* table : {"NavicatDictionary", "NavicatDictionaryInfo"}) {
        if (ClassFactory::getInstance()->isRegistered(table)) service->findAll(table);
    }
    return true;
}

void DataBaseCache::releaseAll()
{
    // The maps are moved into locals and emptied before the first release, so code run by a
    // record's destruction finds an empty cache and not half-released entries. _lastClass points
    // into _idMaps and has to be dropped with it.
    _lastClass = nullptr;
    auto idMaps = std::move(_idMaps);
    auto keys = std::move(_keyIndex);
    auto tables = std::move(_tableLists);
    auto statements = std::move(_statementResults);
    _idMaps.clear();
    _keyIndex.clear();
    _tableLists.clear();
    _statementResults.clear();
    for (auto& records : idMaps) {
        for (auto& entry : records.second) entry.second->release();
    }
    for (auto& entry : keys) entry.second->release();
    for (auto& entry : tables) entry.second->release();
    for (auto& entry : statements) entry.second->release();
}

void DataBaseCache::cache(ModelBase* record)
{
    int id = -1;
    if (!record || !hasId(record, id)) return;
    const std::string className = record->getClassName();
    if (className == kRank) return;
    // A class or id seen for the first time gets a null slot here, so the replacement below also
    // serves as the insertion.
    ModelBase*& slot = _idMaps[className][id];
    if (slot != record) {
        record->retain();
        ModelBase* old = slot;
        slot = record;
        if (old) {
            std::string oldKey;
            if (textKey(old, oldKey)) {
                const auto found = _keyIndex.find(keyOf(className, oldKey));
                // The old key entry goes only while it still points at the replaced record;
                // another record may have taken that key since, and its entry must stay.
                if (found != _keyIndex.end() && found->second == old) {
                    _keyIndex.erase(found);
                    old->release();
                }
            }
            old->release();
        }
    }
    std::string key;
    if (textKey(record, key)) {
        ModelBase*& keySlot = _keyIndex[keyOf(className, key)];
        engine::assignRetained(keySlot, record);
    }
}

// Answers from cached rows alone, so null means not cached rather than not stored. An id or key
// goes through its own map; another property is compared row by row in id order, so of several
// matches the lowest id wins.
ModelBase* DataBaseCache::findUniqueByProperty(const std::string& className, const std::string& property,
                                               const std::string& value)
{
    if (className == kRank) return nullptr;
    const auto records = _idMaps.find(className);
    if (records == _idMaps.end() || records->second.empty()) return nullptr;
    if (property == "id") return findById(className, NumberText::toInt(value));
    if (property == "key") {
        const auto found = _keyIndex.find(keyOf(className, value));
        return found == _keyIndex.end() ? nullptr : found->second;
    }
    for (ModelBase* record : inIdOrder(records->second)) {
        if (matches(record, property, value, true)) return record;
    }
    return nullptr;
}

std::vector<ModelBase*> DataBaseCache::inIdOrder(const IdMap& records)
{
    std::vector<std::pair<int, ModelBase*>> entries(records.begin(), records.end());
    std::sort(entries.begin(), entries.end(),
              [](const std::pair<int, ModelBase*>& a, const std::pair<int, ModelBase*>& b) { return a.first < b.first; });
    std::vector<ModelBase*> ordered;
    ordered.reserve(entries.size());
    for (const auto& entry : entries) ordered.push_back(entry.second);
    return ordered;
}

const DataBaseCache::IdMap* DataBaseCache::idMapOf(const std::string& className) const
{
    if (_lastClass && _lastClass->first == className) return &_lastClass->second;
    const auto records = _idMaps.find(className);
    if (records == _idMaps.end()) return nullptr;
    // Entries of a std::map keep their address when others are inserted, so this pointer stays
    // valid until its class is erased or the map is emptied; those paths set it to null. A class
    // that is not found is not remembered.
    _lastClass = &*records;
    return &records->second;
}

ModelBase* DataBaseCache::findById(const std::string& className, int id) const
{
    const IdMap* records = idMapOf(className);
    if (!records) return nullptr;
    const auto found = records->find(id);
    return found == records->end() ? nullptr : found->second;
}

ModelList* DataBaseCache::findByProperty(const std::string& className, const std::string& property,
                                         const std::string& value)
{
    if (className == kRank) return nullptr;
    const auto records = _idMaps.find(className);
    if (records == _idMaps.end() || records->second.empty()) return nullptr;
    if (property == "id" || property == "key") {
        ModelList* list = ModelList::create();
        list->pushBack(findUniqueByProperty(className, property, value));
        return list;
    }
    // Other properties need the whole table, because a search over only some cached rows would
    // give an incomplete list. Nested records are not compared here, so a search by one gives an
    // empty list, on which the service queries the database.
    if (_tableLists.find(className) == _tableLists.end()) return nullptr;
    ModelList* list = ModelList::create();
    for (ModelBase* record : inIdOrder(records->second)) {
        if (matches(record, property, value, false)) list->pushBack(record);
    }
    return list;
}

ModelList* DataBaseCache::findAll(const std::string& className)
{
    if (className == kRank) return nullptr;
    const auto found = _tableLists.find(className);
    return found == _tableLists.end() ? nullptr : found->second;
}

void DataBaseCache::cacheAll(const std::string& className, ModelList* list)
{
    if (className == kRank || !list) return;
    for (ModelBase* record : *list) cache(record);
    // An empty list is not kept, so a table without rows is read again on the next request. Once a
    // class has a list, later ones do not replace it.
    if (list->empty() || _tableLists.count(className)) return;
    list->retain();
    _tableLists[className] = list;
}

ModelList* DataBaseCache::findByPropetries(const std::string&, const std::string& statement)
{
    const auto found = _statementResults.find(statement);
    return found == _statementResults.end() ? nullptr : found->second;
}

void DataBaseCache::cachePropetries(const std::string& statement, ModelList* list)
{
    if (!list) return;
    ModelList*& slot = _statementResults[statement];
    engine::assignRetained(slot, list);
}

bool DataBaseCache::listHolds(const ModelList* list, const std::string& className, int id)
{
    for (const ModelBase* record : *list) {
        if (record->getClassName() != className) continue;
        int recordId = -1;
        if (id == kEveryId || (hasId(record, recordId) && recordId == id)) return true;
    }
    return false;
}

void DataBaseCache::dropListsHolding(const std::string& className, int id)
{
    // A statement key need not reveal the class of its rows, so the results of all statements are
    // searched.
    for (auto it = _statementResults.begin(); it != _statementResults.end();) {
        if (!listHolds(it->second, className, id)) {
            ++it;
            continue;
        }
        it->second->release();
        it = _statementResults.erase(it);
    }
    const auto table = _tableLists.find(className);
    // For a whole class the table list goes without a look at its rows.
    if (table != _tableLists.end() && (id == kEveryId || listHolds(table->second, className, id))) {
        table->second->release();
        _tableLists.erase(table);
    }
}

void DataBaseCache::delCache(const std::string& className)
{
    dropListsHolding(className, kEveryId);
    for (auto it = _keyIndex.begin(); it != _keyIndex.end();) {
        if (it->second->getClassName() != className) {
            ++it;
            continue;
        }
        it->second->release();
        it = _keyIndex.erase(it);
    }
    const auto records = _idMaps.find(className);
    if (records == _idMaps.end()) return;
    // The records are moved out and the class erased before they are released, for the same reason
    // as in releaseAll.
    auto held = std::move(records->second);
    _lastClass = nullptr;
    _idMaps.erase(records);
    for (auto& entry : held) entry.second->release();
}

void DataBaseCache::delCache(const std::string& className, int id)
{
    // A list may hold another instance of the row than the id map (a later write cached a
    // different one), so the lists are matched by id and dropped even when the id map has none.
    dropListsHolding(className, id);
    const auto records = _idMaps.find(className);
    if (records == _idMaps.end()) return;
    const auto found = records->second.find(id);
    if (found == records->second.end()) return;
    ModelBase* record = found->second;
    records->second.erase(found);
    for (auto it = _keyIndex.begin(); it != _keyIndex.end();) {
        if (it->second != record) {
            ++it;
            continue;
        }
        it->second->release();
        it = _keyIndex.erase(it);
    }
    // The id map's reference is given back last, so the record stays alive while the key index is
    // searched for it.
    record->release();
}

// Key entries, table lists and statement results own separate references, so records reachable
// through them outlive this call.
void DataBaseCache::delAllCache()
{
    _lastClass = nullptr;
    auto idMaps = std::move(_idMaps);
    _idMaps.clear();
    for (auto& records : idMaps) {
        for (auto& entry : records.second) entry.second->release();
    }
}

void DataBaseCache::reset()
{
    releaseAll();
    init();
}

namespace {

// Adds `record` and the nested records it holds (its object properties), each once.
void collectRecord(const ModelBase* record, std::unordered_set<const ModelBase*>& records)
{
    // A record already in the set ends the descent, which also stops records that refer to each
    // other from recursing for ever.
    if (!record || !records.insert(record).second) return;
    for (const auto& entry : record->getReflectBase().getReflectMap()) {
        if (entry.second->getType() == DataType::OBJECT) {
            // The cast gives null for an object that is not a record, and the test at the top
            // drops it.
            collectRecord(dynamic_cast<const ModelBase*>(entry.second->getObject()), records);
        }
    }
}

} // namespace

std::size_t DataBaseCache::getHeldCount() const
{
    std::unordered_set<const ModelBase*> records;
    for (const auto& entry : _idMaps) {
        for (const auto& record : entry.second) collectRecord(record.second, records);
    }
    for (const auto& entry : _keyIndex) collectRecord(entry.second, records);
    std::size_t held = _tableLists.size() + _statementResults.size();
    // Two records with 5 and 3 properties and one cached list give 1 + (1 + 5) + (1 + 3) = 11.
    for (const ModelBase* record : records) held += 1 + record->getReflectBase().getReflectMap().size();
    return held;
}

std::size_t DataBaseCache::cachedCount(const std::string& className) const
{
    const auto records = _idMaps.find(className);
    return records == _idMaps.end() ? 0 : records->second.size();
}
