// dbbuild OUTPUT.db INPUT.sql...
//
// Builds a fresh SQLite database from SQL text files, run in order inside one transaction. The
// database is written under a temporary name and renamed over OUTPUT only when every
// statement succeeded, so a failed build never leaves a half-built file behind.

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace {

// An empty file counts as read and gives an empty string, which then runs as SQL that does
// nothing.
bool readText(const std::string& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return static_cast<bool>(in) || in.eof();
}

bool exec(sqlite3* db, const std::string& sql, const std::string& source)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK) return true;
    std::fprintf(stderr, "dbbuild: %s: %s\n", source.c_str(), error ? error : "unknown error");
    sqlite3_free(error);
    return false;
}

bool build(const std::string& temporary, int count, char** inputs)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(temporary.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "dbbuild: cannot create %s\n", temporary.c_str());
        // SQLite usually hands out a handle even when opening fails, and it must still be closed.
        sqlite3_close(db);
        return false;
    }
    // Inputs must not hold their own BEGIN or COMMIT: a nested BEGIN fails, and an early COMMIT
    // leaves none for the final one to end.
    bool ok = exec(db, "BEGIN", temporary);
    for (int i = 0; ok && i < count; ++i) {
        std::string sql;
        if (!readText(inputs[i], sql)) {
            std::fprintf(stderr, "dbbuild: cannot read %s\n", inputs[i]);
            ok = false;
            break;
        }
        ok = exec(db, sql, inputs[i]);
    }
    ok = ok && exec(db, "COMMIT", temporary);
    // Closing comes before main renames the file; after a failure it also rolls back the open
    // transaction.
    if (sqlite3_close(db) != SQLITE_OK) ok = false;
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: dbbuild OUTPUT.db INPUT.sql...\n");
        return 2;
    }
    const std::filesystem::path output(argv[1]);
    std::error_code error;
    if (output.has_parent_path()) std::filesystem::create_directories(output.parent_path(), error);
    // A sibling of the output, so the rename stays within one directory: "out/a.db" is built as
    // "out/a.db.building".
    const std::string temporary = output.string() + ".building";
    // A leftover from an interrupted run would otherwise be opened with its old tables.
    std::filesystem::remove(temporary, error);
    if (!build(temporary, argc - 2, argv + 2)) {
        std::filesystem::remove(temporary, error);
        return 1;
    }
    // Replaces an existing output, which stays untouched until this point.
    std::filesystem::rename(temporary, output, error);
    if (error) {
        std::fprintf(stderr, "dbbuild: cannot rename %s: %s\n", temporary.c_str(), error.message().c_str());
        std::filesystem::remove(temporary, error);
        return 1;
    }
    return 0;
}
