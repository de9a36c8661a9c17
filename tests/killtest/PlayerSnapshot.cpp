/*
 * Copies a player database into a PlayerSnapshot over one SQLite connection. readPlayerSnapshot
 * opens the file and hands the connection to readAll, which asks for the integrity first and goes
 * on to the tables only when the answer is "ok". A table is read through readTable, which looks it
 * up with hasTable and then lets query step the statement and pass the rows to a lambda filling
 * one field. The first failure ends the reading and comes back as false with its text in `error`.
 */
#include "PlayerSnapshot.h"

#include <sqlite3.h>

#include <cstdlib>
#include <functional>

namespace {

using Row = std::function<void(sqlite3_stmt*)>;

std::string columnText(sqlite3_stmt* statement, int column)
{
    const unsigned char* text = sqlite3_column_text(statement, column);
    // SQLite returns a null pointer for an SQL NULL, and a std::string must not be built from one,
    // so NULL reads as empty text.
    return text ? reinterpret_cast<const char*>(text) : std::string();
}

// Runs `sql` (with one text parameter when `parameter` is given) and hands each row to `row`.
bool query(sqlite3* db, const std::string& sql, const Row& row, std::string& error, const char* parameter = nullptr)
{
    sqlite3_stmt* statement = nullptr;
    // A failed prepare leaves the statement null, so this early return has nothing to finalize.
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        error = "cannot prepare \"" + sql + "\": " + sqlite3_errmsg(db);
        return false;
    }
    if (parameter) sqlite3_bind_text(statement, 1, parameter, -1, SQLITE_TRANSIENT);
    int result = sqlite3_step(statement);
    for (; result == SQLITE_ROW; result = sqlite3_step(statement)) row(statement);
    // The message is fetched before the finalize, since a later SQLite call on the connection may
    // replace it.
    if (result != SQLITE_DONE) error = "cannot run \"" + sql + "\": " + sqlite3_errmsg(db);
    sqlite3_finalize(statement);
    return result == SQLITE_DONE;
}

bool hasTable(sqlite3* db, const char* table, bool& found, std::string& error)
{
    found = false;
    return query(
        db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", [&found](sqlite3_stmt*) { found = true; },
        error, table);
}

// Reads `sql` over `table` unless the table is not there yet.
bool readTable(sqlite3* db, const char* table, const std::string& sql, const Row& row, std::string& error)
{
    bool found = false;
    if (!hasTable(db, table, found, error)) return false;
    // A missing table counts as success and `row` is not called, so the snapshot field keeps its
    // default.
    return !found || query(db, sql, row, error);
}

// Names in brackets, not double quotes: SQLite takes a double-quoted name it does not know for a
// text, and a renamed column would read as no rows instead of an error.
bool readAll(sqlite3* db, PlayerSnapshot& out, std::string& error)
{
    out.integrity.clear();
    if (!query(
            db, "PRAGMA integrity_check",
            [&out](sqlite3_stmt* s) { out.integrity += (out.integrity.empty() ? "" : "; ") + columnText(s, 0); }, error)) {
        return false;
    }
    // A damaged file is still a successful read: the other fields stay at their defaults, and the
    // caller has to look at `integrity` to notice.
    if (out.integrity != "ok") return true;
    // The && chain stops at the first table that cannot be read. For the settings, emplace ignores
    // a key it already has, so with ORDER BY [id] the rows (1, "a", "5") and (2, "a", "7") give
    // "a" the value "5".
    return readTable(db, "DataBase", "SELECT [version] FROM [DataBase] WHERE [id] = 1",
                     [&out](sqlite3_stmt* s) { out.version = sqlite3_column_int(s, 0); }, error) &&
           readTable(db, "NavicatDictionary", "SELECT [key], [value] FROM [NavicatDictionary] ORDER BY [id]",
                     [&out](sqlite3_stmt* s) { out.settings.emplace(columnText(s, 0), columnText(s, 1)); }, error) &&
           readTable(db, "UserRole", "SELECT [userRoleInfo_id] FROM [UserRole] WHERE [status] = 1",
                     [&out](sqlite3_stmt* s) { out.ownedHeroes.insert(sqlite3_column_int(s, 0)); }, error) &&
           readTable(db, "UserAchievement", "SELECT [id], [progress] FROM [UserAchievement]",
                     [&out](sqlite3_stmt* s) { out.achievements[sqlite3_column_int(s, 0)] = sqlite3_column_int(s, 1); },
                     error) &&
           readTable(db, "UserMarvel", "SELECT [id], [task1Progress], [task2Progress] FROM [UserMarvel]",
                     [&out](sqlite3_stmt* s) {
                         out.tasks[sqlite3_column_int(s, 0)] = {sqlite3_column_int(s, 1), sqlite3_column_int(s, 2)};
                     },
                     error);
}

} // namespace

long long PlayerSnapshot::number(const std::string& key) const
{
    const auto found = settings.find(key);
    // strtoll stops at the first character that is no digit: "12x" gives 12, "x" gives 0.
    return found == settings.end() ? 0 : std::strtoll(found->second.c_str(), nullptr, 10);
}

bool readPlayerSnapshot(const std::string& path, PlayerSnapshot& out, std::string& error)
{
    out = PlayerSnapshot();
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file is an error; with it, SQLite would make an empty
    // database that reads as one without tables.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        error = "cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
        // SQLite can hand out a connection even when opening fails, and it must be closed; closing
        // null does nothing.
        sqlite3_close(db);
        return false;
    }
    const bool read = readAll(db, out, error);
    sqlite3_close(db);
    return read;
}
