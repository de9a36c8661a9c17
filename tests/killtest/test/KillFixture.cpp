/*
 * Makes player databases on disk and event lines as text for the tests. The constructor sends the
 * schema and the caller's statements through run, and snapshot reads the file back with
 * readPlayerSnapshot. run closes its connection before it returns, so a test can change the file
 * between calls. settingLine and commitLine write the fields RunStream looks for.
 */
#include "KillFixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace killfixture {

namespace {

// In "NavicatDictionary" the value comes before the key, so an INSERT that names no columns would
// swap them.
const char kSchema[] =
    "CREATE TABLE \"DataBase\" (\"id\" INTEGER PRIMARY KEY, \"version\" INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE \"NavicatDictionary\" (\"id\" INTEGER PRIMARY KEY AUTOINCREMENT,"
    " \"value\" TEXT NOT NULL DEFAULT '', \"key\" TEXT NOT NULL DEFAULT '');"
    "CREATE TABLE \"UserRole\" (\"id\" INTEGER PRIMARY KEY AUTOINCREMENT, \"userRoleInfo_id\" INTEGER DEFAULT 0,"
    " \"status\" INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE \"UserAchievement\" (\"id\" INTEGER PRIMARY KEY AUTOINCREMENT, \"achievement_id\" INTEGER DEFAULT 0,"
    " \"progress\" INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE \"UserMarvel\" (\"id\" INTEGER PRIMARY KEY AUTOINCREMENT,"
    " \"task1Progress\" INTEGER NOT NULL DEFAULT 0, \"task2Progress\" INTEGER NOT NULL DEFAULT 0);"
    "INSERT INTO \"DataBase\" VALUES (1, 15);";

} // namespace

// The path is built from `_folder`, which therefore has to be constructed before `_path`.
PlayerDataBase::PlayerDataBase(const std::string& statements) : _path(_folder.path() + "Quarrand.db")
{
    run(kSchema + statements);
}

void PlayerDataBase::run(const std::string& statements) const
{
    sqlite3* db = nullptr;
    // ASSERT_EQ needs a function that returns void, and it leaves only run; the caller carries on.
    ASSERT_EQ(sqlite3_open(_path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    // One transaction: a fixture of many rows is written at once.
    const std::string transaction = "BEGIN;" + statements + "COMMIT;";
    // Execution stops at the first failing statement, so COMMIT is not reached and closing the
    // connection rolls back what was still open.
    const int result = sqlite3_exec(db, transaction.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(result, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

PlayerSnapshot PlayerDataBase::snapshot() const
{
    PlayerSnapshot snapshot;
    std::string error;
    EXPECT_TRUE(readPlayerSnapshot(_path, snapshot, error)) << error;
    return snapshot;
}

std::string settingLine(long frame, const std::string& key, const std::string& value, bool immediate)
{
    // Nothing is escaped, so a quote or backslash in the key or value would spoil the JSON.
    return "{\"frame\":" + std::to_string(frame) + ",\"event\":\"setting\",\"key\":\"" + key + "\",\"value\":\"" +
           value + "\",\"immediate\":" + (immediate ? "true" : "false") + "}";
}

std::string commitLine(long frame, bool ok, int rows)
{
    return "{\"frame\":" + std::to_string(frame) + ",\"event\":\"db_commit\",\"ok\":" + (ok ? "true" : "false") +
           ",\"rows\":" + std::to_string(rows) + "}";
}

} // namespace killfixture
