/*
 * Stores and loads records in three SQLite databases: the player's, the static tables and the
 * ranking. init restores the player file from a leftover backup, then opens the player database
 * before the static one, whose opening depends on it. Reads can go through DataBaseCache and then
 * hand out the cached instance of a row; writes run at once or wait in _queue until commit. An
 * upgrade step backs up the player file, runs its script, commits the queue and writes the new
 * version last, so that an interrupted step can be undone at the next start.
 */
#include "Service/DataBase/DataBaseService.h"

#include "Model/DataBase.h"
#include "Model/ModelBase.h"
#include "Model/ModelList.h"
#include "Reflect/ClassFactory.h"
#include "Service/DataBase/DataBaseCache.h"
#include "Service/DataBase/DataBaseSql.h"
#include "Service/DataBase/DataBaseStatement.h"
#include "engine/base/EventTap.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

engine::FileUtils* files() { return engine::FileUtils::getInstance(); }

int recordId(const ModelBase* record) { return record->getPropertyValue<int>("id"); }

const char kSqliteHeader[] = "SQLite format 3";

} // namespace

DataBaseService* DataBaseService::s_instance = nullptr;

std::function<void(const char*)>& DataBaseService::stepHook()
{
    static std::function<void(const char*)> hook;
    return hook;
}

void DataBaseService::setStepHookForTest(std::function<void(const char* point)> hook) { stepHook() = std::move(hook); }

// A negative number leaves its field out: db_restore is sent without fields, an upgrade from
// version 3 with from = 3 and to = 4.
void DataBaseService::notify(const char* event, int from, int to)
{
    engine::EventFields fields;
    if (from >= 0) fields.emplace_back("from", engine::Value(from));
    if (to >= 0) fields.emplace_back("to", engine::Value(to));
    engine::EventTap::getInstance()->emit(event, fields);
}

void DataBaseService::step(const char* point)
{
    if (stepHook()) stepHook()(point);
}

// A service that fails to open is released and not remembered, so the next call tries again. The
// pointer is set only after init, so nothing run by init may call getInstance: it would start a
// second service on the same files.
DataBaseService* DataBaseService::getInstance()
{
    if (s_instance) return s_instance;
    auto* service = new DataBaseService();
    if (!service->init()) {
        ENGINE_TRACE("the databases cannot be opened");
        service->release();
        return nullptr;
    }
    s_instance = service;
    return s_instance;
}

void DataBaseService::resetForTest()
{
    DataBaseCache::resetForTest();
    engine::safeRelease(s_instance);
    stepHook() = nullptr;
}

// Queued writes are released, not written; commit has to run before the service goes.
DataBaseService::~DataBaseService()
{
    std::vector<Queued> queue;
    queue.swap(_queue);
    for (Queued& entry : queue) entry.record->release();
    closeConnection(&_playerDb);
    closeConnection(&_infoDb);
    closeConnection(&_rankDb);
}

// An empty result means that there is no writable folder. The opening and copying code tests for
// it, because a bare name would be taken relative to the working directory.
std::string DataBaseService::writablePath(const std::string& name)
{
    const std::string& folder = files()->getWritablePath();
    if (folder.empty()) return std::string();
    return folder + name;
}

// ---------------------------------------------------------------------------------------------
// Opening

bool DataBaseService::init()
{
    const std::string backup = writablePath(kPlayerDataBase) + ".backup";
    if (files()->isFileExist(backup)) {
        // A backup left by an interrupted upgrade step: the player database goes back to the
        // state before that step, which then runs again.
        if (!recoverFile(kPlayerDataBase)) return false;
        if (!deleteBackupFile(kPlayerDataBase)) {
            ENGINE_TRACE("the restored backup cannot be removed; the next start restores it again");
        }
        notify("db_restore", -1, -1);
    }
    if (!initDataBase()) return false;
    return initInfoDataBase();
}

bool DataBaseService::initDataBase() { return openDataBase(kPlayerDataBase, &_playerDb, true); }

bool DataBaseService::initDataBaseRank()
{
    if (writablePath(kRankDataBase).empty() || !files()->isFileExist(writablePath(kRankDataBase))) {
        ENGINE_TRACE("the rank database is not present");
        return false;
    }
    closeConnection(&_rankDb);
    if (sqlite3_open_v2(writablePath(kRankDataBase).c_str(), &_rankDb, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        ENGINE_TRACE("cannot open %s", kRankDataBase);
        closeConnection(&_rankDb);
        return false;
    }
    return true;
}

bool DataBaseService::initInfoDataBase()
{
    if (!openDataBase(kInfoDataBase, &_infoDb, false)) return false;
    return runPlayerPragmas();
}

bool DataBaseService::openDataBase(const std::string& name, sqlite3** db, bool player)
{
    const std::string path = writablePath(name);
    if (path.empty()) {
        ENGINE_TRACE("no writable folder for %s", name.c_str());
        return false;
    }
    closeConnection(db);
    if (!files()->isFileExist(path) && !copyPackagedFile(name)) return false;
    // Without the create flag a missing file is an error; with it SQLite would make an empty
    // database.
    if (sqlite3_open_v2(path.c_str(), db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        ENGINE_TRACE("cannot open %s: %s", path.c_str(), *db ? sqlite3_errmsg(*db) : "out of memory");
        closeConnection(db);
        return false;
    }
    if (player && !runPlayerPragmas()) {
        closeConnection(db);
        return false;
    }
    return true;
}

// The packaged file of that name (never its writable copy) written into the writable folder.
bool DataBaseService::copyPackagedFile(const std::string& name)
{
    const std::string source = files()->fullPathForPackagedFilename(name);
    if (source.empty()) {
        ENGINE_TRACE("the packaged database %s is missing", name.c_str());
        return false;
    }
    std::vector<unsigned char> data;
    if (!files()->getDataFromFile(source, data)) return false;
    // The size is tested first, so the comparison has its 16 bytes (the text and its closing
    // zero), and a bad package file is refused before anything is written to the writable folder.
    if (data.size() < 100 || std::memcmp(data.data(), kSqliteHeader, sizeof(kSqliteHeader)) != 0) {
        ENGINE_TRACE("the packaged database %s is empty or not a database", name.c_str());
        return false;
    }
    step("copy");
    return files()->writeDataToFile(data, writablePath(name));
}

bool DataBaseService::runPlayerPragmas()
{
    if (!_playerDb) {
        ENGINE_TRACE("the player database is not open");
        return false;
    }
    DataBaseStatement journal(_playerDb, "PRAGMA journal_mode=WAL;");
    if (journal.step() != SQLITE_ROW || journal.columnText(0) != "wal") {
        ENGINE_TRACE("the player database cannot use a write-ahead log");
        return false;
    }
    return DataBaseStatement(_playerDb, "PRAGMA journal_size_limit=52428800;").run() &&
           DataBaseStatement(_playerDb, "PRAGMA locking_mode=EXCLUSIVE;").run();
}

bool DataBaseService::copyInfoDataBase() { return copyPackagedFile(kInfoDataBase); }

void DataBaseService::closeConnection(sqlite3** db)
{
    if (!*db) return;
    if (sqlite3_close(*db) != SQLITE_OK) ENGINE_TRACE("cannot close a database: %s", sqlite3_errmsg(*db));
    *db = nullptr;
}

// Unlike closeConnection, this keeps the handle when SQLite refuses to close, for example over an
// unfinished statement, so the connection remains usable.
bool DataBaseService::closeData()
{
    if (!_playerDb) return true;
    const bool closed = sqlite3_close(_playerDb) == SQLITE_OK;
    if (closed) {
        _playerDb = nullptr;
    } else {
        ENGINE_TRACE("cannot close the player database: %s", sqlite3_errmsg(_playerDb));
    }
    return closed;
}

void DataBaseService::openData() { initDataBase(); }

sqlite3* DataBaseService::getConnet(const std::string& className) const
{
    if (className == "Rank") return _rankDb;
    return isInfo(className) ? _infoDb : _playerDb;
}

// ---------------------------------------------------------------------------------------------
// Files

bool DataBaseService::checkpointPlayer()
{
    if (!_playerDb) return true;
    // Truncate mode moves the whole log into the main file and empties the log, so that a copy of
    // the main file alone is complete.
    const int result = sqlite3_wal_checkpoint_v2(_playerDb, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (result != SQLITE_OK) {
        ENGINE_TRACE("cannot checkpoint the player database: %s", sqlite3_errmsg(_playerDb));
        return false;
    }
    return true;
}

bool DataBaseService::backupFile(const std::string& name)
{
    const std::string path = writablePath(name);
    if (path.empty() || !files()->isFileExist(path)) {
        ENGINE_TRACE("no database %s to back up", name.c_str());
        return false;
    }
    // Everything committed must be in the main file before it is copied alone.
    if (name == kPlayerDataBase && !checkpointPlayer()) return false;
    step("backup");
    return copyFile(path, path + ".backup");
}

void DataBaseService::removeJournalFiles(const std::string& name)
{
    const std::string path = writablePath(name);
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        if (files()->isFileExist(path + suffix)) files()->removeFile(path + suffix);
    }
}

// Puts the backup over the database file. The connection is closed first, as its file is exchanged
// beneath it, and is not reopened: the caller has to do that. The backup itself stays until
// deleteBackupFile, so a failed or interrupted copy can be repeated.
bool DataBaseService::recoverFile(const std::string& name)
{
    const std::string path = writablePath(name);
    const std::string backup = path + ".backup";
    if (path.empty() || !files()->isFileExist(backup)) return false;
    if (name == kPlayerDataBase) closeConnection(&_playerDb);
    if (name == kInfoDataBase) closeConnection(&_infoDb);
    // A log left beside the database belongs to the state being discarded; replayed onto the
    // restored file it would mix the two.
    removeJournalFiles(name);
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        if (files()->isFileExist(path + suffix)) {
            ENGINE_TRACE("cannot remove %s%s before the restore", path.c_str(), suffix);
            return false;
        }
    }
    step("restore");
    if (!copyFile(backup, path)) {
        ENGINE_TRACE("cannot restore %s from its backup", name.c_str());
        return false;
    }
    return true;
}

bool DataBaseService::deleteBackupFile(const std::string& name)
{
    const std::string backup = writablePath(name) + ".backup";
    if (!files()->isFileExist(backup)) return false;
    return files()->removeFile(backup);
}

bool DataBaseService::copyFile(const std::string& from, const std::string& to)
{
    return files()->copyFile(from, to);
}

// ---------------------------------------------------------------------------------------------
// Upgrade

bool DataBaseService::checkVersion()
{
    // Once loaded, the row comes from the cache and is the same object a successful step has
    // raised and written. A database with no such row counts as out of date.
    const ModelBase* row = findUniqueByProperty(DataBase::CLAZZ, "id", 1, nullptr, true);
    return !row || row->getPropertyValue<int>("version") < kCurrentVersion;
}

// Raises the player database one version at a time until checkVersion is satisfied, a step fails
// or kMaxUpgradeSteps is reached. If the current version were 3, a database at 1 would take two
// steps, 1 to 2 and 2 to 3, and the third pass would end the loop.
void DataBaseService::upDateVersion()
{
    bool upgraded = false;
    int steps = 0;
    for (; steps < kMaxUpgradeSteps; ++steps) {
        ModelBase* version = findUniqueByProperty(DataBase::CLAZZ, "id", 1, nullptr, true);
        if (!checkVersion()) break;
        if (!version) {
            version = DataBase::createInstance(DataBase::CLAZZ);
            version->autorelease();
            version->setPropertyValue("id", 1);
            version->setPropertyValue("version", 0);
        }
        upgraded = true;
        if (!runUpgradeStep(version)) break;
    }
    if (steps == kMaxUpgradeSteps && checkVersion()) {
        ENGINE_TRACE("the player database is still below version %d after %d steps", kCurrentVersion, steps);
    }
    // A step may have replaced the static file, so rows and lists read from the old one must go,
    // even when that step failed.
    if (upgraded) DataBaseCache::getInstance()->reset();
}

// Reads the stored row past the cache, so a version changed only in memory does not show. The
// result is -1 for a negative id or a missing row.
int DataBaseService::findDataBaseVersion(int id)
{
    if (id < 0) return -1;
    ModelBase* row = findUniqueByProperty(DataBase::CLAZZ, "id", id, nullptr, false);
    return row ? row->getPropertyValue<int>("version") : -1;
}

// Carries the player database from version n to n + 1. Only a failed backup or an unwritten
// version number makes it fail; trouble with the static file, the script or queued writes is
// logged and the step goes on. The backup exists until the number is written, which lets init roll
// back a step that was cut short.
bool DataBaseService::runUpgradeStep(ModelBase* version)
{
    const int from = version->getPropertyValue<int>("version");
    if (!backupFile(kPlayerDataBase)) {
        ENGINE_TRACE("no backup of the player database: version %d is not upgraded", from);
        return false;
    }
    // The static file is removed so that initInfoDataBase copies the packaged one; its connection
    // has to be closed before that.
    closeConnection(&_infoDb);
    const std::string infoPath = writablePath(kInfoDataBase);
    if (!files()->removeFile(infoPath)) {
        engine::logTrace(__FILE__, "upDateVersion", 852, "remove %s shibai", infoPath.c_str());
    }
    if (!initInfoDataBase()) ENGINE_TRACE("the static tables cannot be opened during the upgrade from version %d", from);

    char script[64];
    // For from = 3 this is updateDB/version3.sql. A version without a script is allowed: the rest
    // of the step still runs and raises the number.
    std::snprintf(script, sizeof(script), "updateDB/version%d.sql", from);
    if (files()->isFileExist(script)) runScript(files()->getStringFromFile(script));
    if (!commit()) ENGINE_TRACE("queued writes failed during the upgrade from version %d", from);

    version->setPropertyValue("version", from + 1);
    step("version");
    if (!saveOrUpdate(version, true, true)) {
        ENGINE_TRACE("cannot write version %d: the player database goes back to version %d", from + 1, from);
        // The object may be the cached row that checkVersion reads, so it must not keep a number
        // the file does not have.
        version->setPropertyValue("version", from);
        if (recoverFile(kPlayerDataBase)) deleteBackupFile(kPlayerDataBase);
        // recoverFile closed the player connection, and the static one cannot be set up until it
        // is open again.
        initDataBase();
        initInfoDataBase();
        return false;
    }
    step("written");
    if (!deleteBackupFile(kPlayerDataBase)) {
        // The next start would take the backup for an interrupted step and go back to it.
        ENGINE_TRACE("the backup before version %d cannot be removed; the next start may restore it", from + 1);
    }
    step("cleaned");
    // The copy overwrites the whole file, so the connection is closed around it. Whatever the
    // queue wrote into static tables gives way to the packaged rows.
    closeConnection(&_infoDb);
    if (!copyInfoDataBase()) ENGINE_TRACE("the static tables could not be refreshed at version %d", from + 1);
    if (!initInfoDataBase()) ENGINE_TRACE("the static tables cannot be opened after version %d", from + 1);
    notify("db_upgrade", from, from + 1);
    return true;
}

// Cuts the script at each ";" that ends a complete statement and runs each piece; a failing
// piece is logged and skipped.
bool DataBaseService::runScript(const std::string& text)
{
    bool allRan = true;
    std::string piece;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find(';', start);
        const std::size_t stop = end == std::string::npos ? text.size() : end + 1;
        piece.append(text, start, stop - start);
        start = stop;
        // A semicolon inside a text literal or a trigger body ends no statement: in INSERT INTO t
        // VALUES('a;b'); the first cut falls after 'a; and the piece grows until SQLite calls it
        // complete. A last piece without a semicolon is run as it stands.
        if (end != std::string::npos && !sqlite3_complete(piece.c_str())) continue;
        if (piece.find_first_not_of(" \t\r\n;") != std::string::npos) {
            step("statement");
            // execSql stands left of && so that later pieces still run after one has failed.
            allRan = execSql(piece, false, false, false) && allRan;
        }
        piece.clear();
    }
    return allRan;
}

// Rebuilds the player database from the packaged file, the given statements and the queued writes,
// in that order. The first failing statement ends the rebuild, and a failure after the backup was
// made leads to the old file being restored.
bool DataBaseService::recoveryDataBase(const std::vector<std::string>& statements)
{
    if (!backupFile(kPlayerDataBase)) return false;
    closeConnection(&_playerDb);
    removeJournalFiles(kPlayerDataBase);
    bool ok = files()->removeFile(writablePath(kPlayerDataBase)) && initDataBase();
    for (std::size_t i = 0; ok && i < statements.size(); ++i) ok = execSql(statements[i], false, false, false);
    ok = ok && commit();
    if (ok) {
        deleteBackupFile(kPlayerDataBase);
    } else {
        ENGINE_TRACE("the player database could not be rebuilt; its backup is restored");
        closeConnection(&_playerDb);
        if (recoverFile(kPlayerDataBase)) deleteBackupFile(kPlayerDataBase);
        initDataBase();
    }
    DataBaseCache::getInstance()->reset();
    return ok;
}

// ---------------------------------------------------------------------------------------------
// Reading

ModelBase* DataBaseService::prototype(const std::string& className) const
{
    if (!ClassFactory::getInstance()->isRegistered(className)) {
        ENGINE_TRACE("%s is not a record class", className.c_str());
        return nullptr;
    }
    return ClassFactory::getInstance()->getClassByName<ModelBase>(className);
}

bool DataBaseService::fillRecord(ModelBase* record, DataBaseStatement& statement)
{
    const int columns = statement.columnCount();
    for (int column = 0; column < columns; ++column) {
        // A NULL column is skipped, so the property keeps the value it had before the fill. Other
        // columns are passed on as text, whatever their type.
        if (!statement.isNull(column)) record->setPropertyValue(statement.columnName(column), statement.columnText(column));
    }
    return true;
}

// Every row as a record; a row whose id is cached gives the cached instance. Null on an error.
ModelList* DataBaseService::readRows(const std::string& className, DataBaseStatement& statement)
{
    ModelList* list = ModelList::create();
    DataBaseCache* cache = DataBaseCache::getInstance();
    int result = statement.step();
    for (; result == SQLITE_ROW; result = statement.step()) {
        ModelBase* record = ClassFactory::getInstance()->getClassByName<ModelBase>(className);
        if (!record) return nullptr;
        fillRecord(record, statement);
        // When an instance with this id is cached, the new record is dropped in its favour: the
        // cached one may carry changes not yet written, and one row should not be handed out as
        // two objects.
        ModelBase* cached = cache->findUniqueByProperty(className, "id", std::to_string(recordId(record)));
        list->pushBack(cached ? cached : record);
    }
    return result == SQLITE_DONE ? list : nullptr;
}

// The row as a new record from the release pool, or null when there is none (or on an error).
ModelBase* DataBaseService::readUnique(const std::string& className, const std::string& property,
                                       const std::string& value)
{
    ModelBase* record = prototype(className);
    if (!record) return nullptr;
    const DataType kind = record->getPropertyType(property);
    if (kind == DataType::UNSET) {
        ENGINE_TRACE("%s has no property %s", className.c_str(), property.c_str());
        return nullptr;
    }
    DataBaseStatement statement(getConnet(className),
                                DataBaseSql::selectWhere(className, DataBaseSql::columnOf(property, kind), true));
    DataBaseSql::bindText(statement, 1, kind, value);
    // Set to -1 so that a row that brings no id can be recognised after the fill.
    record->setPropertyValue("id", -1);
    const int result = statement.step();
    if (result != SQLITE_ROW) return nullptr;
    fillRecord(record, statement);
    return recordId(record) == -1 ? nullptr : record;
}

// With useCache the order is cache, database, then the cache again by the id of the row found,
// since a search by another property can miss a row whose cached instance was changed. Without it
// the stored values are returned and the cache is left as it is.
ModelBase* DataBaseService::findUniqueByProperty(const std::string& className, const std::string& property,
                                                 const std::string& value, ModelBase* record, bool useCache)
{
    DataBaseCache* cache = DataBaseCache::getInstance();
    ModelBase* found = useCache ? cache->findUniqueByProperty(className, property, value) : nullptr;
    if (!found) {
        found = readUnique(className, property, value);
        if (!found) return nullptr;
        if (useCache) {
            // The instance already in memory wins over the stored values.
            ModelBase* cached = cache->findUniqueByProperty(className, "id", std::to_string(recordId(found)));
            if (cached) {
                found = cached;
            } else {
                cache->cache(found);
            }
        }
    }
    // A record handed in is filled by copy, so it never becomes the shared cached row.
    if (!record) return found;
    if (record != found) record->copyWithOther(found);
    return record;
}

ModelBase* DataBaseService::findUniqueByProperty(const std::string& className, const std::string& property, int value,
                                                 ModelBase* record, bool useCache)
{
    // The hot path of every lookup by id: a cached row without a text round trip.
    if (useCache && !record && std::string_view(property) == "id" && std::string_view(className) != "Rank") {
        ModelBase* cached = DataBaseCache::getInstance()->findById(className, value);
        if (cached) return cached;
    }
    return findUniqueByProperty(className, property, std::to_string(value), record, useCache);
}

ModelList* DataBaseService::findAll(const std::string& className)
{
    DataBaseCache* cache = DataBaseCache::getInstance();
    ModelList* cached = cache->findAll(className);
    if (cached && !cached->empty()) return cached;
    if (!prototype(className)) return nullptr;
    DataBaseStatement statement(getConnet(className), DataBaseSql::selectAll(className));
    ModelList* list = readRows(className, statement);
    if (list) cache->cacheAll(className, list);
    return list;
}

ModelList* DataBaseService::findByPropetry(const std::string& className, const std::string& property,
                                           const std::string& value)
{
    DataBaseCache* cache = DataBaseCache::getInstance();
    ModelList* cached = cache->findByProperty(className, property, value);
    if (cached && !cached->empty()) return cached;
    ModelBase* record = prototype(className);
    if (!record) return nullptr;
    const DataType kind = record->getPropertyType(property);
    if (kind == DataType::UNSET) {
        ENGINE_TRACE("%s has no property %s", className.c_str(), property.c_str());
        return nullptr;
    }
    // Callers may quote a text value as a literal; the quotes are not part of the value.
    std::string bound = value;
    // A value of abc between double quotes, five characters, becomes the three characters inside,
    // and a pair of quotes alone becomes empty text. The length test spares a single quote mark,
    // which is front and back at once.
    if (kind == DataType::TEXT && bound.size() >= 2 && bound.front() == '"' && bound.back() == '"') {
        bound = bound.substr(1, bound.size() - 2);
    }
    DataBaseStatement statement(getConnet(className),
                                DataBaseSql::selectWhere(className, DataBaseSql::columnOf(property, kind), false));
    DataBaseSql::bindText(statement, 1, kind, bound);
    ModelList* list = readRows(className, statement);
    if (!list) return nullptr;
    // The rows become shared instances but the list is not kept, so the same search reads the
    // database again unless the cache can answer it by itself.
    for (ModelBase* row : *list) cache->cache(row);
    return list;
}

ModelList* DataBaseService::findByPropetry(const std::string& className, const std::string& property, int value)
{
    return findByPropetry(className, property, std::to_string(value));
}

ModelList* DataBaseService::findByPropetries(const std::string& className, const std::string& sql, bool useCache)
{
    return findByPropetries(className, sql, engine::ValueVector(), useCache);
}

ModelList* DataBaseService::findByPropetries(const std::string& className, const std::string& sql,
                                             const engine::ValueVector& params, bool useCache)
{
    DataBaseCache* cache = DataBaseCache::getInstance();
    // Only results on static tables are kept: player rows change during play, and a kept list
    // could then miss rows or hold ones that no longer match.
    const bool cacheable = useCache && isInfo(className);
    const std::string key = DataBaseSql::statementKey(sql, params);
    if (cacheable) {
        ModelList* cached = cache->findByPropetries(className, key);
        if (cached) return cached;
    }
    if (!prototype(className)) return nullptr;
    DataBaseStatement statement(getConnet(className), sql);
    statement.bindValues(params);
    ModelList* list = readRows(className, statement);
    if (!list) return nullptr;
    if (cacheable) {
        cache->cachePropetries(key, list);
        for (ModelBase* row : *list) cache->cache(row);
    }
    return list;
}

int DataBaseService::findByAggregate(const std::string& sql, bool info, bool rank)
{
    return findByAggregate(sql, engine::ValueVector(), info, rank);
}

// Returns the first column of the last row, clamped to int: 3000000000 comes back as 2147483647.
// No rows and an error both give 0, so a caller cannot tell them from a real 0.
int DataBaseService::findByAggregate(const std::string& sql, const engine::ValueVector& params, bool info, bool rank)
{
    DataBaseStatement statement(rank ? _rankDb : getConnet(info), sql);
    statement.bindValues(params);
    long long last = 0;
    int result = statement.step();
    for (; result == SQLITE_ROW; result = statement.step()) {
        if (statement.columnCount() > 0) last = statement.columnInt(0);
    }
    if (result != SQLITE_DONE) return 0;
    return last > INT_MAX ? INT_MAX : (last < INT_MIN ? INT_MIN : static_cast<int>(last));
}

ModelList* DataBaseService::findByPageIndex(const std::string& className, int pageSize, int pageIndex)
{
    if (pageSize <= 0 || pageIndex < 0) {
        ENGINE_TRACE("no page %d of size %d", pageIndex, pageSize);
        return ModelList::create();
    }
    if (!prototype(className)) return nullptr;
    DataBaseStatement statement(getConnet(className), DataBaseSql::selectPage(className));
    statement.bindInt(1, pageSize);
    // Pages count from 0: size 20 and index 2 skip 40 rows. The product is widened first so that
    // it cannot overflow an int.
    statement.bindInt(2, static_cast<long long>(pageSize) * pageIndex);
    return readRows(className, statement);
}

// ---------------------------------------------------------------------------------------------
// Writing

bool DataBaseService::rowExists(const std::string& className, int id)
{
    if (id == -1) return false;
    DataBaseStatement statement(getConnet(className), DataBaseSql::rowExists(className));
    statement.bindInt(1, id);
    return statement.step() == SQLITE_ROW;
}

// With now set, the record is written before returning; otherwise it is queued, and true says only
// that. checkExisting matters for direct writes alone, as commit looks for the row itself.
bool DataBaseService::saveOrUpdate(ModelBase* record, bool now, bool checkExisting)
{
    if (!record) {
        ENGINE_TRACE("no record to save");
        return false;
    }
    const std::string className = record->getClassName();
    if (!ClassFactory::getInstance()->isRegistered(className)) {
        ENGINE_TRACE("%s is not a record class", className.c_str());
        return false;
    }
    if (now) return writeNow(record, checkExisting);
    enqueue(record);
    // A queued change to a stored row is cached at once, so lookups by id see it before commit. A
    // new row is left to writeNow, which caches it once it is stored.
    if (rowExists(className, recordId(record))) DataBaseCache::getInstance()->cache(record);
    return true;
}

// Updates or inserts one record. With checkExisting, the presence of its id in the table decides;
// without it the row is taken to exist, and the call fails if it does not.
bool DataBaseService::writeNow(ModelBase* record, bool checkExisting)
{
    const std::string className = record->getClassName();
    sqlite3* db = getConnet(className);
    if (!db) {
        ENGINE_TRACE("no open database for %s", className.c_str());
        return false;
    }
    const int id = recordId(record);
    const bool update = checkExisting ? rowExists(className, id) : true;
    if (update && id == -1) {
        ENGINE_TRACE("%s without an id cannot be updated", className.c_str());
        return false;
    }
    const std::vector<DataBaseSql::Column> columns = DataBaseSql::writableColumns(record);
    DataBaseStatement statement(db, update ? DataBaseSql::update(className, columns)
                                           : DataBaseSql::insert(className, columns));
    // Parameters count from 1 in column order, and an update's id comes last: three columns take 1
    // to 3, the id 4.
    int index = 1;
    for (const DataBaseSql::Column& column : columns) DataBaseSql::bindColumn(statement, index++, column);
    if (update) statement.bindInt(index, id);
    if (!statement.run()) return false;
    // SQLite treats an update that matches no row as a success, so the count has to be checked.
    if (update && sqlite3_changes(db) == 0) {
        ENGINE_TRACE("no row %d of %s to update", id, className.c_str());
        return false;
    }
    DataBaseCache::getInstance()->cache(record);
    return true;
}

bool DataBaseService::saveByAutoIncrement(ModelBase* record, bool now)
{
    if (!record) return false;
    // rowExists finds nothing for -1, so the record is inserted even if it had an id before.
    record->setPropertyValue("id", "-1");
    return saveOrUpdate(record, now, true);
}

// Keeps one entry per object or stored row, with the newest save at the end: A, B and then A again
// leaves B, A. Records with id -1 are matched by address only, since several new rows share that
// number.
void DataBaseService::enqueue(ModelBase* record)
{
    const QueueKey key(record->getClassName(), recordId(record));
    // Retained before the loop, because releasing an earlier entry of the same object could
    // otherwise destroy it.
    record->retain();
    for (auto it = _queue.begin(); it != _queue.end();) {
        const bool sameRow = key.second != -1 && it->key == key;
        if (it->record == record || sameRow) {
            it->record->release();
            it = _queue.erase(it);
        } else {
            ++it;
        }
    }
    _queue.push_back({key, record});
}

// With a record, drops that object and any entry for the same stored row; with null, the entries
// of the whole class.
void DataBaseService::dropFromQueue(const std::string& className, int id, const ModelBase* record)
{
    for (auto it = _queue.begin(); it != _queue.end();) {
        const bool sameTable = it->key.first == className;
        const bool match = record ? (it->record == record || (sameTable && id != -1 && it->key.second == id)) : sameTable;
        if (match) {
            it->record->release();
            it = _queue.erase(it);
        } else {
            ++it;
        }
    }
}

// Writes the queue in order, without a transaction of its own, so records already written stay
// written when another fails. Failed ones keep their reference and wait for the next call.
bool DataBaseService::commit()
{
    std::vector<Queued> pending;
    // The queue is taken over first, so a record queued while this runs goes into a fresh queue
    // and not into the one being walked.
    pending.swap(_queue);
    std::vector<Queued> failed;
    int written = 0;
    for (Queued& entry : pending) {
        if (writeNow(entry.record, true)) {
            entry.record->release();
            ++written;
        } else {
            failed.push_back(entry);
        }
    }
    const bool ok = failed.empty();
    if (!ok) {
        ENGINE_TRACE("%zu queued writes failed and stay queued", failed.size());
        // Failed entries go before newer ones, so that the older write is still tried first.
        failed.insert(failed.end(), _queue.begin(), _queue.end());
        _queue.swap(failed);
    }
    // Only now, with every write returned: the host takes the line as the proof of the writes.
    engine::EventTap::getInstance()->emit("db_commit", {{"ok", engine::Value(ok)}, {"rows", engine::Value(written)}});
    return ok;
}

bool DataBaseService::execSql(const std::string& sql, bool, bool info, bool rank)
{
    sqlite3* db = rank ? _rankDb : getConnet(info);
    if (!db) {
        ENGINE_TRACE("no open database for: %s", sql.c_str());
        return false;
    }
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        ENGINE_TRACE("cannot run \"%s\": %s", sql.c_str(), error ? error : "");
        // SQLite allocated the message, so it has to be freed through SQLite as well.
        sqlite3_free(error);
        return false;
    }
    return true;
}

bool DataBaseService::execSql(const std::string& sql, const engine::ValueVector& params, bool info, bool rank)
{
    DataBaseStatement statement(rank ? _rankDb : getConnet(info), sql);
    statement.bindValues(params);
    return statement.run();
}

bool DataBaseService::deleteModel(const std::string& className, ModelBase* record)
{
    if (!record || !prototype(className)) return false;
    // The id is read before anything is dropped, since the cache or the queue may hold the last
    // reference; afterwards only the record's address is compared.
    const int id = recordId(record);
    DataBaseStatement statement(getConnet(className), DataBaseSql::deleteById(className));
    statement.bindInt(1, id);
    if (!statement.run()) return false;
    DataBaseCache::getInstance()->delCache(className, id);
    // A queued write left here would insert the row again at the next commit.
    dropFromQueue(className, id, record);
    return true;
}

bool DataBaseService::delAll(const std::string& className)
{
    if (!prototype(className)) return false;
    sqlite3* db = getConnet(className);
    if (!DataBaseStatement(db, DataBaseSql::deleteAll(className)).run()) return false;
    // The rows are gone from here on, whatever becomes of the counter.
    DataBaseCache::getInstance()->delCache(className);
    dropFromQueue(className, -1, nullptr);
    // SQLite creates this table only once a table with an AUTOINCREMENT column has been made, so
    // its presence is checked before a delete names it.
    DataBaseStatement sequence(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'sqlite_sequence'");
    if (sequence.step() == SQLITE_ROW) {
        DataBaseStatement reset(db, "DELETE FROM sqlite_sequence WHERE name = ?");
        reset.bindText(1, className);
        if (!reset.run()) {
            ENGINE_TRACE("the rows of %s are deleted but its id counter could not be reset", className.c_str());
            return false;
        }
    }
    return true;
}
