/*
 * Builds SQLite files from SQL text, reads single values back from them, and surrounds a test with
 * resets of the data singletons. SetUp points the file utilities at two temporary folders, and the
 * install helpers then fill the asset folder under "res/". The query helpers open the file by path
 * on their own connection and share nothing with the service. TearDown repeats the resets, so that
 * no state reaches the next test.
 */
#include "support/game/DataBaseFixture.h"

#include "Reflect/ClassFactory.h"
#include "Service/DataBase/DataBaseCache.h"
#include "Service/DataBase/DataBaseService.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/files/FileUtils.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>

namespace testsupport {

std::string fixturePlayerSql(int version)
{
    // The triggers are created after the three roles are inserted, so WriteLog starts empty and
    // records later writes only. Role 3 refers to hero 99, which fixtureInfoSql does not hold,
    // while roles 1 and 2 refer to heroes 2 and 1. A negative level breaks the CHECK rule and
    // makes a write fail.
    return "CREATE TABLE \"DataBase\" (id INTEGER PRIMARY KEY, version INTEGER);"
           "INSERT INTO \"DataBase\" VALUES (1, " +
           std::to_string(version) +
           ");"
           "CREATE TABLE FixtureRole (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, level INTEGER CHECK (level >= 0),"
           " power REAL, heroInfo_id INTEGER);"
           "INSERT INTO FixtureRole VALUES (1, 'first', 3, 1.5, 2);"
           "INSERT INTO FixtureRole VALUES (2, 'second', 5, 0.25, 1);"
           "INSERT INTO FixtureRole VALUES (3, 'third', 7, 0, 99);"
           "CREATE TABLE WriteLog (id INTEGER PRIMARY KEY AUTOINCREMENT, roleId INTEGER, level INTEGER);"
           "CREATE TRIGGER role_updated AFTER UPDATE ON FixtureRole BEGIN"
           " INSERT INTO WriteLog (roleId, level) VALUES (NEW.id, NEW.level); END;"
           "CREATE TRIGGER role_inserted AFTER INSERT ON FixtureRole BEGIN"
           " INSERT INTO WriteLog (roleId, level) VALUES (NEW.id, NEW.level); END;"
           "CREATE TABLE FixtureSetting (id INTEGER PRIMARY KEY AUTOINCREMENT, key TEXT, value TEXT);"
           "INSERT INTO FixtureSetting VALUES (1, 'music', 'on');"
           "INSERT INTO FixtureSetting VALUES (2, 'sound', 'off');"
           "CREATE TABLE Marker (id INTEGER PRIMARY KEY AUTOINCREMENT, step INTEGER);"
           // The key/value settings table, which the service reads ahead at start-up.
           "CREATE TABLE NavicatDictionary (id INTEGER PRIMARY KEY AUTOINCREMENT, value TEXT, key TEXT);";
}

std::string fixtureInfoSql()
{
    return "CREATE TABLE FixtureHeroInfo (id INTEGER PRIMARY KEY, name TEXT, hp INTEGER, speed REAL);"
           "INSERT INTO FixtureHeroInfo VALUES (1, 'knight', 100, 1.25);"
           "INSERT INTO FixtureHeroInfo VALUES (2, 'archer', 80, 2.5);"
           "INSERT INTO FixtureHeroInfo VALUES (3, 'mage', 60, 0.75);"
           "CREATE TABLE NavicatDictionaryInfo (id INTEGER PRIMARY KEY, des TEXT, value TEXT, key TEXT);";
}

bool buildDataBase(const std::string& path, const std::string& sql)
{
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    // An old file has to go first, because CREATE TABLE fails on a table that already exists.
    std::filesystem::remove(path, ignored);
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK;
    char* error = nullptr;
    // Nothing is run when opening failed. sqlite3_exec stops at the first failing statement, whose
    // message the test failure then prints.
    ok = ok && sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK;
    EXPECT_TRUE(ok) << (error ? error : "cannot open ") << path;
    sqlite3_free(error);
    // SQLite may hand out a handle even when opening fails, so it is closed in both cases; closing
    // null does nothing.
    sqlite3_close(db);
    return ok;
}

namespace {

// Calls `read` at most once, with the statement on its first row. A failed open, a failed prepare
// or an empty result skips the call, so the caller's preset value stays. `read` must copy text
// out, because finalizing the statement frees it.
template <typename Read>
void queryFirst(const std::string& path, const std::string& sql, Read read)
{
    sqlite3* db = nullptr;
    // Without the create flag a missing file is an error and no empty database is left behind.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            read(statement);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
}

} // namespace

long long queryInt(const std::string& path, const std::string& sql, long long fallback)
{
    long long value = fallback;
    // A NULL column reads as 0 and not as the fallback, which stands for no row or a failed query.
    queryFirst(path, sql, [&](sqlite3_stmt* statement) { value = sqlite3_column_int64(statement, 0); });
    return value;
}

std::string queryText(const std::string& path, const std::string& sql)
{
    std::string value;
    queryFirst(path, sql, [&](sqlite3_stmt* statement) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        // A NULL column gives a null pointer, which a std::string must not be built from; the
        // result stays empty, as it does without a row.
        if (text) value = reinterpret_cast<const char*>(text);
    });
    return value;
}

void DataBaseFixture::drainPool() { engine::AutoreleasePool::getInstance()->drain(); }

void DataBaseFixture::SetUp()
{
    DataBaseService::resetForTest();
    ClassFactory::getInstance()->resetForTest();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->resetForTest();
    files->setAssetRoot(_assets.path());
    files->setWritablePath(_writable.path());
    files->setSearchPaths({"res"});
    std::filesystem::create_directories(_assets.path() + "res");
}

void DataBaseFixture::TearDown()
{
    // The pool is drained before the service is reset and again after it, so that objects the
    // reset may leave in the pool are released too.
    drainPool();
    DataBaseService::resetForTest();
    drainPool();
    ClassFactory::getInstance()->resetForTest();
    engine::FileUtils::getInstance()->resetForTest();
}

void DataBaseFixture::closeService()
{
    drainPool();
    DataBaseService::resetForTest();
    drainPool();
}

void DataBaseFixture::installPackaged(const std::string& playerSql, const std::string& infoSql)
{
    buildDataBase(packagedPath(DataBaseService::kPlayerDataBase), playerSql);
    buildDataBase(packagedPath(DataBaseService::kInfoDataBase), infoSql);
}

void DataBaseFixture::writePackagedFile(const std::string& name, const std::string& text)
{
    const std::filesystem::path path(packagedPath(name));
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete on return.
    std::ofstream(path, std::ios::binary) << text;
}

} // namespace testsupport
