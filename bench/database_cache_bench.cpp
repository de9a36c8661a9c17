// A cached row lookup by id through the persistence service against a prepared SQLite query of
// the same row (reset, bind, step, read every column) on its own connection.
#include "Model/ModelBase.h"
#include "Service/DataBase/DataBaseCache.h"
#include "Service/DataBase/DataBaseService.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/files/FileUtils.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Times three ways to fetch one row by id: through the persistence service, straight from its
// cache, and with a prepared SQLite statement. All three share one Setup, which writes the tables,
// lets the service load them and then opens a second connection for SQLite. It is built before the
// first timed loop and destroyed at program exit, so neither step is measured. Each benchmark
// checks its ok flag first, because the service and statement pointers may be null after a failed
// set-up.
constexpr int kRows = 1000;

// A static-table row (its name holds "Info"), so a second connection may read the same file.
class BenchRoleInfo : public ModelBase {
    MODEL_CLASS_DECLARE(BenchRoleInfo)

    BenchRoleInfo()
    {
        // Ties a column name to the address of this object's field. The names have to match the
        // CREATE TABLE text below, and each DataType its field's C++ type.
        setProperty("id", DataType::INT, &id);
        setProperty("name", DataType::TEXT, &name);
        setProperty("hp", DataType::INT, &hp);
        setProperty("speed", DataType::FLOAT, &speed);
    }

    int id = -1;
    std::string name;
    int hp = 0;
    float speed = 0;
};

MODEL_CLASS_DEFINE(BenchRoleInfo);

bool build(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    const bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
                    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    // Runs after a failure too, since sqlite3_open usually hands out a handle even when it fails;
    // closing a null handle does nothing.
    sqlite3_close(db);
    return ok;
}

// The databases in a fresh folder, opened by the service, every row cached.
struct Setup {
    Setup()
    {
        char pattern[] = "/tmp/tower-bench-XXXXXX";
        root = mkdtemp(pattern);
        std::filesystem::create_directories(root + "/res");
        std::filesystem::create_directories(root + "/writable");
        // One transaction around all the inserts; without it SQLite would commit each of the 1000
        // rows separately, which is far slower.
        std::string rows = "BEGIN; CREATE TABLE BenchRoleInfo (id INTEGER PRIMARY KEY, name TEXT, hp INTEGER, speed REAL);";
        for (int i = 1; i <= kRows; ++i) {
            // For i = 7 this adds the row (7, 'hero 7', 70, 1.5).
            rows += "INSERT INTO BenchRoleInfo VALUES (" + std::to_string(i) + ", 'hero " + std::to_string(i) + "', " +
                    std::to_string(i * 10) + ", 1.5);";
        }
        rows += "COMMIT;";
        ok = build(root + "/res/Quarrand_info.db", rows) &&
             build(root + "/res/Quarrand.db", "CREATE TABLE DataBase (id INTEGER PRIMARY KEY, version INTEGER);"
                                              "INSERT INTO DataBase VALUES (1, 15);");
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setAssetRoot(root);
        files->setWritablePath(root + "/writable");
        files->setSearchPaths({"res"});
        service = ok ? DataBaseService::getInstance() : nullptr;
        // findAll reads the whole table, and the row count confirms that before any lookup is
        // timed.
        ok = service && service->findAll("BenchRoleInfo") && service->findAll("BenchRoleInfo")->size() == kRows;
        // The tables were written under res, but this opens the file under writable, which appears
        // there only through the service, so the service has to be opened first.
        ok = ok && sqlite3_open_v2((root + "/writable/Quarrand_info.db").c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) ==
                       SQLITE_OK;
        // Held locks, as the game's player connection holds them: the fairest case for SQLite.
        ok = ok && sqlite3_exec(raw, "PRAGMA locking_mode=EXCLUSIVE;", nullptr, nullptr, nullptr) == SQLITE_OK;
        ok = ok && sqlite3_prepare_v2(raw, "SELECT * FROM BenchRoleInfo WHERE id = ?", -1, &byId, nullptr) == SQLITE_OK;
    }
    ~Setup()
    {
        // The statement goes before its connection, because sqlite3_close refuses to close while a
        // statement is open. Both calls accept null, so a set-up that stopped early is torn down
        // the same way.
        sqlite3_finalize(byId);
        sqlite3_close(raw);
        engine::AutoreleasePool::getInstance()->drain();
        DataBaseService::resetForTest();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    std::string root;
    bool ok = false;
    DataBaseService* service = nullptr;
    sqlite3* raw = nullptr;
    sqlite3_stmt* byId = nullptr;
};

Setup& setup()
{
    static Setup instance;
    return instance;
}

void BM_CachedLookupById(benchmark::State& state)
{
    Setup& s = setup();
    if (!s.ok) {
        state.SkipWithError("set-up failed");
        return;
    }
    int id = 1;
    for (auto _ : state) {
        ModelBase* row = s.service->findUniqueByProperty("BenchRoleInfo", "id", id, nullptr, true);
        benchmark::DoNotOptimize(row);
        // Walks the ids 1 to 1000 and starts again at 1, so the lookups don't keep hitting one
        // row.
        id = id == kRows ? 1 : id + 1;
    }
}
BENCHMARK(BM_CachedLookupById);

void BM_CacheMapLookupById(benchmark::State& state)
{
    Setup& s = setup();
    if (!s.ok) {
        state.SkipWithError("set-up failed");
        return;
    }
    DataBaseCache* cache = DataBaseCache::getInstance();
    // The key is made once outside the loop, so no number-to-text conversion is timed.
    const std::string id = "500";
    for (auto _ : state) benchmark::DoNotOptimize(cache->findUniqueByProperty("BenchRoleInfo", "id", id));
}
BENCHMARK(BM_CacheMapLookupById);

void BM_PreparedSqliteLookupById(benchmark::State& state)
{
    Setup& s = setup();
    if (!s.ok) {
        state.SkipWithError("set-up failed");
        return;
    }
    int id = 1;
    for (auto _ : state) {
        // A stepped statement has to be reset before it takes a new binding; otherwise the bind
        // fails and the old id stays.
        sqlite3_reset(s.byId);
        sqlite3_bind_int(s.byId, 1, id);
        // The id is the primary key, so there is at most one row and a single step finds it.
        if (sqlite3_step(s.byId) == SQLITE_ROW) {
            for (int column = 0; column < sqlite3_column_count(s.byId); ++column) {
                benchmark::DoNotOptimize(sqlite3_column_text(s.byId, column));
            }
        }
        id = id == kRows ? 1 : id + 1;
    }
}
BENCHMARK(BM_PreparedSqliteLookupById);

} // namespace

BENCHMARK_MAIN();
