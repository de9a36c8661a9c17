#pragma once

#include "engine/base/Ref.h"

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

class ModelBase;
class ModelList;

// The identity map of stored rows: every record the persistence service has read or written,
// by class and id, by "<class>_<key>" for records with a text "key", whole tables and the
// results of statements on static tables. It holds one reference per entry; nothing is evicted
// during play except what the service deletes. The class "Rank" and records with id -1 are
// never cached. Returned records and lists are borrowed from the cache unless said otherwise.
class DataBaseCache : public engine::Ref {
public:
    // The cache; the first call makes it and preloads the two key/value tables.
    static DataBaseCache* getInstance();
    // Drops the instance and everything it holds; the next getInstance starts afresh.
    static void resetForTest();

    // Loads the key/value tables through the persistence service; true.
    bool init();

    // Adds or replaces `record` under its class and id (and key); see the class comment.
    void cache(ModelBase* record);
    ModelBase* findUniqueByProperty(const std::string& className, const std::string& property, const std::string& value);
    // The record cached under that class and id, or null (the lookup by id without a text).
    ModelBase* findById(const std::string& className, int id) const;
    // A new list from the release pool, or null when the cache cannot answer.
    ModelList* findByProperty(const std::string& className, const std::string& property, const std::string& value);
    ModelList* findAll(const std::string& className);
    // Caches every record of a table read whole and, the first time it has rows, the list itself.
    void cacheAll(const std::string& className, ModelList* list);
    // The cached result of that exact statement key, or null; the class plays no part.
    ModelList* findByPropetries(const std::string& className, const std::string& statement);
    void cachePropetries(const std::string& statement, ModelList* list);

    // Forgets every cached record of the class: id map, table list, key entries and the
    // statement results that hold one of its records.
    void delCache(const std::string& className);
    // Forgets one record (by class and id) and every list that holds a record of that id.
    void delCache(const std::string& className, int id);
    // Empties every class's id map (the other maps keep their entries).
    void delAllCache();
    // Forgets everything and preloads again (after the static database was replaced).
    void reset();

    std::size_t cachedCount(const std::string& className) const;
    // The reference-counted objects the cache keeps alive: each record once (under its id, its key
    // or both) and each nested record it holds, with their property entries, and each cached list
    // (whole tables, statement results).
    std::size_t getHeldCount() const;

    ~DataBaseCache() override;

private:
    DataBaseCache() = default;
    // Stands for every row of a class where an id is asked for (no cached record has id -1).
    static constexpr int kEveryId = -1;

    void releaseAll();
    // Drops the table list and the statement results that hold a record of the class with that
    // id, whichever instance, or any record of the class for kEveryId.
    void dropListsHolding(const std::string& className, int id);
    static bool listHolds(const ModelList* list, const std::string& className, int id);

    static DataBaseCache* s_instance;
    using IdMap = std::unordered_map<int, ModelBase*>;
    // The records of an id map in id order, so scans answer the same on every run.
    static std::vector<ModelBase*> inIdOrder(const IdMap& records);

    // The id map of a class, or null; remembers the last class asked for (lookups come in runs).
    const IdMap* idMapOf(const std::string& className) const;

    std::map<std::string, IdMap> _idMaps;
    mutable const std::pair<const std::string, IdMap>* _lastClass = nullptr;
    std::unordered_map<std::string, ModelBase*> _keyIndex;
    std::map<std::string, ModelList*> _tableLists;
    std::unordered_map<std::string, ModelList*> _statementResults;
};
