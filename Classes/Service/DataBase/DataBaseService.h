#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Value.h"

#include <sqlite3.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class DataBaseStatement;
class ModelBase;
class ModelList;

// The only path between records and SQLite. It owns the player database "Quarrand.db" (WAL
// journal, exclusive locking) and the static-table database "Quarrand_info.db" in the writable
// folder, copied from the packaged assets when missing; "RankList.db" is never opened.
//
// SQL: the table of a record is its class name and each property a column of the same name (a
// nested record: "<property>_id"); identifiers come only from registered class names and
// registered properties, quoted; every value is bound. Reads go through the row cache first and
// return the cached instance of a row whenever there is one (identity). Results are ModelLists
// or records from the release pool, or records borrowed from the cache; the caller retains what
// it keeps. A closed connection (the rank database, or after closeData) makes reads answer none
// and writes false.
//
// Writes may be deferred: saveOrUpdate(record, false, true) queues the record, keyed by (table,
// id) so the latest instance of a row wins (new rows stay queued one by one); commit() writes
// the queue, keeps what failed for the next commit and returns false when any write failed; once
// its writes have returned it reports "db_commit" {ok, rows written} to the host event tap.
//
// Engine thread only.
class DataBaseService : public engine::Ref {
public:
    static constexpr int kCurrentVersion = 15;
    static constexpr int kMaxUpgradeSteps = 15;
    static constexpr const char* kPlayerDataBase = "Quarrand.db";
    static constexpr const char* kInfoDataBase = "Quarrand_info.db";
    static constexpr const char* kRankDataBase = "RankList.db";

    // The service; the first call makes it and runs init(). Null (and a retry on the next call)
    // when init() fails.
    static DataBaseService* getInstance();
    // Closes both connections, drops the queue and the instance (and the row cache).
    static void resetForTest();
    // Test hook: called with a point name ("backup", "statement", "version", ...) at each step of
    // the upgrade and of the file operations; a crash test kills the process there.
    static void setStepHookForTest(std::function<void(const char* point)> hook);

    ~DataBaseService() override;

    // Restores a leftover backup of the player database, then opens both databases.
    virtual bool init();
    virtual bool initDataBase();
    virtual bool initDataBaseRank();
    bool initInfoDataBase();
    // Writes the packaged static database over the writable copy.
    bool copyInfoDataBase();

    // The start-up schema upgrade: runs "updateDB/version<v>.sql" for each version v below 15,
    // each step under a backup of the player database (at most kMaxUpgradeSteps steps). A step
    // whose version cannot be written stops the upgrade and restores the backup. After an
    // upgrade the row cache is reset.
    void upDateVersion();
    // True when the DataBase row 1 is missing or its version is below 15.
    bool checkVersion();
    // The "version" of the DataBase row with that id, or -1 when there is none (or its id is
    // negative). Read afresh.
    int findDataBaseVersion(int id);
    bool closeData();
    void openData();

    // Reads. Class names must be registered record classes; properties registered properties.
    ModelList* findAll(const std::string& className);
    ModelList* findByPropetry(const std::string& className, const std::string& property, const std::string& value);
    ModelList* findByPropetry(const std::string& className, const std::string& property, int value);
    // A complete statement written by a data-access object, with its values bound from `params`.
    ModelList* findByPropetries(const std::string& className, const std::string& sql, bool useCache);
    ModelList* findByPropetries(const std::string& className, const std::string& sql,
                                const engine::ValueVector& params, bool useCache);
    // One record: `record` (borrowed) is filled when given and returned, else a cached or new one.
    ModelBase* findUniqueByProperty(const std::string& className, const std::string& property,
                                    const std::string& value, ModelBase* record, bool useCache);
    ModelBase* findUniqueByProperty(const std::string& className, const std::string& property, int value,
                                    ModelBase* record, bool useCache);
    // The first column of the last row as an int; 0 when there is no row or on an error.
    int findByAggregate(const std::string& sql, bool info, bool rank);
    int findByAggregate(const std::string& sql, const engine::ValueVector& params, bool info, bool rank);
    // One page, newest id first; not cached.
    ModelList* findByPageIndex(const std::string& className, int pageSize, int pageIndex);

    // Writes. `record` is borrowed (the queue and the cache retain it).
    bool saveOrUpdate(ModelBase* record, bool now, bool checkExisting);
    bool saveByAutoIncrement(ModelBase* record, bool now);
    bool commit();
    bool execSql(const std::string& sql, bool ignored, bool info, bool rank);
    bool execSql(const std::string& sql, const engine::ValueVector& params, bool info, bool rank);
    bool deleteModel(const std::string& className, ModelBase* record);
    bool delAll(const std::string& className);

    // Files (names in the writable folder).
    bool backupFile(const std::string& name);
    bool recoverFile(const std::string& name);
    bool deleteBackupFile(const std::string& name);
    bool copyFile(const std::string& from, const std::string& to);
    // Rebuilds the player database from the packaged copy and then runs `statements`; on any
    // failure the player database is restored from its backup.
    bool recoveryDataBase(const std::vector<std::string>& statements);
    std::string upDateSQLCallback(const std::string& value) { return value; }

    // The connection for a class name: "Rank" the rank one, a name with "Info" the static one,
    // else the player one (borrowed; null when closed).
    sqlite3* getConnet(const std::string& className) const;
    sqlite3* getConnet(const char* className) const { return getConnet(std::string(className ? className : "")); }
    sqlite3* getConnet(bool info) const { return info ? _infoDb : _playerDb; }
    static bool isInfo(const std::string& className) { return className.find("Info") != std::string::npos; }

    std::size_t queuedCount() const { return _queue.size(); }

private:
    using QueueKey = std::pair<std::string, int>;
    struct Queued {
        QueueKey key; // id -1: a new row, queued by instance
        ModelBase* record;
    };

    DataBaseService() = default;
    static void step(const char* point);
    static std::string writablePath(const std::string& name);

    bool openDataBase(const std::string& name, sqlite3** db, bool player);
    bool copyPackagedFile(const std::string& name);
    bool runPlayerPragmas();
    void closeConnection(sqlite3** db);
    bool checkpointPlayer();
    void removeJournalFiles(const std::string& name);

    // A prototype record of the class (release pool), or null with a log line.
    ModelBase* prototype(const std::string& className) const;
    ModelList* readRows(const std::string& className, DataBaseStatement& statement);
    bool fillRecord(ModelBase* record, DataBaseStatement& statement);
    ModelBase* readUnique(const std::string& className, const std::string& property, const std::string& value);
    void bindByKind(DataBaseStatement& statement, int index, ModelBase* record, const std::string& property,
                    const std::string& value) const;
    bool rowExists(const std::string& className, int id);
    bool writeNow(ModelBase* record, bool checkExisting);
    void enqueue(ModelBase* record);
    // With a record: its entries and the queued row (className, id). Without: the whole table.
    void dropFromQueue(const std::string& className, int id, const ModelBase* record);
    bool runScript(const std::string& text);
    bool runUpgradeStep(ModelBase* version);

    static DataBaseService* s_instance;
    static std::function<void(const char*)>& stepHook();
    // Reports "db_upgrade" (from, to) after each upgrade step and "db_restore" when init restored a
    // backup left by an interrupted step, through the host event tap (negative numbers are left out).
    static void notify(const char* event, int from, int to);

    sqlite3* _playerDb = nullptr;
    sqlite3* _infoDb = nullptr;
    sqlite3* _rankDb = nullptr;
    std::vector<Queued> _queue;
};
