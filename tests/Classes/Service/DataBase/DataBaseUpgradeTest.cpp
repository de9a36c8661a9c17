/*
 * Takes a player database through opening, version upgrade, backup and restore, using real SQLite
 * files in a writable folder. A test installs packaged SQL and numbered scripts, lets the service
 * open and upgrade, and then mostly closes it and queries the database by path, so the checks see
 * what reached the disk. The backup file links the tests: one found at opening is restored over
 * the player database, so a finished upgrade has to remove its own. Rows in Marker record which
 * scripts ran and how many times.
 */
#include "Service/DataBase/DataBaseService.h"

#include "Model/ModelList.h"
#include "Service/DataBase/DataBaseCache.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "support/game/DataBaseFixture.h"
#include "support/game/FixtureHeroInfo.h"
#include "support/game/FixtureRole.h"

#include "engine/base/EventTap.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <map>

namespace {

using testsupport::queryInt;

class DataBaseUpgradeTest : public testsupport::DataBaseFixture {
protected:
    // The number is the version a script starts from: version13.sql runs in the step from 13 to
    // 14.
    void script(int version, const std::string& text)
    {
        writePackagedFile("updateDB/version" + std::to_string(version) + ".sql", text);
    }
    // One row is added per execution, so a count of 1 shows that the script ran and also that it
    // did not run twice.
    static std::string marker(int step) { return "INSERT INTO Marker (step) VALUES (" + std::to_string(step) + ");"; }

    // Opens, upgrades and closes, as a start of the game does.
    void start()
    {
        DataBaseService* service = DataBaseService::getInstance();
        // A fatal assertion in a helper returns from the helper only; the calling test goes on to
        // its own checks.
        ASSERT_NE(service, nullptr);
        service->upDateVersion();
        // Closing ends this run, so the next getInstance opens the files again, which is the
        // moment a leftover backup is looked for.
        closeService();
    }
    long long version() { return queryInt(writablePath("Quarrand.db"), "SELECT version FROM DataBase WHERE id = 1"); }
    long long markers(int step)
    {
        return queryInt(writablePath("Quarrand.db"), "SELECT count(*) FROM Marker WHERE step = " + std::to_string(step));
    }
    // True after an upgrade would mean that the next opening puts the old data back over the
    // upgraded database.
    bool backupLeft() { return std::filesystem::exists(writablePath("Quarrand.db.backup")); }
};

// Scripts are keyed by the version they start from. Expected markers map a step to its row count,
// where 0 states that the step left no trace.
struct UpgradeCase {
    const char* title;
    int startVersion;
    std::map<int, std::string> scripts;
    std::map<int, int> expectedMarkers;
};

TEST_F(DataBaseUpgradeTest, ScriptsRunFromTheStoredVersionUpToFifteen)
{
    // Placed between marker(13) and marker(113) in one script: a 113 row shows that the statements
    // after the failing one still ran.
    const std::string bad = "INSERT INTO NoSuchTable VALUES (1);";
    // In the semicolon case length('a;b;c;d;e') is 9, which gives step 9. The trigger is created
    // after that insert, so it fires for marker(3) and adds step 4; step 4 does not meet its WHEN
    // condition. Cutting the script at every semicolon would break both the string and the trigger
    // body.
    const UpgradeCase cases[] = {
        {"two steps", 13, {{13, marker(13)}, {14, marker(14)}}, {{13, 1}, {14, 1}}},
        {"a failing statement mid-script is skipped", 13,
         {{13, marker(13) + bad + marker(113)}, {14, marker(14)}}, {{13, 1}, {113, 1}, {14, 1}}},
        {"a missing script still raises the version", 13, {{14, marker(14)}}, {{13, 0}, {14, 1}}},
        {"a current database runs nothing", 15, {{13, marker(13)}, {14, marker(14)}, {15, marker(15)}},
         {{13, 0}, {14, 0}, {15, 0}}},
        {"scripts with semicolons inside statements", 14,
         {{14, "INSERT INTO Marker (step) VALUES (length('a;b;c;d;e'));"
               "CREATE TRIGGER t AFTER INSERT ON Marker WHEN NEW.step = 3 BEGIN INSERT INTO Marker (step) VALUES (4); END;" +
                   marker(3)}},
         {{9, 1}, {3, 1}, {4, 1}}},
    };
    for (const UpgradeCase& c : cases) {
        SCOPED_TRACE(c.title);
        // The service has to let go of its database before the folder is deleted. Without a fresh
        // folder the next case would find a database already at version 15 and run nothing.
        closeService();
        std::filesystem::remove_all(writableRoot());
        std::filesystem::create_directories(writableRoot());
        // Scripts of the previous case would otherwise stay packaged, and the missing-script case
        // needs version13.sql to be absent.
        std::filesystem::remove_all(packagedPath("updateDB"));
        installPackaged(testsupport::fixturePlayerSql(c.startVersion), testsupport::fixtureInfoSql());
        for (const auto& entry : c.scripts) script(entry.first, entry.second);
        start();
        EXPECT_EQ(version(), 15);
        EXPECT_FALSE(backupLeft());
        for (const auto& entry : c.expectedMarkers) EXPECT_EQ(markers(entry.first), entry.second) << entry.first;
        // The three fixture roles are still there, so the upgrade kept the player's rows.
        EXPECT_EQ(queryInt(writablePath("Quarrand.db"), "SELECT count(*) FROM FixtureRole"), 3);
    }
}

TEST_F(DataBaseUpgradeTest, EachStepAndEachRestoreIsReportedToTheHost)
{
    std::vector<std::string> events;
    const auto listen = [&events] {
        engine::EventTap::getInstance()->setSink([&events](const std::string& event, const engine::EventFields& fields) {
            std::string line = event;
            for (const auto& field : fields) line += " " + field.first + "=" + field.second.asString();
            events.push_back(line);
        });
    };
    // No scripts are installed here, yet both steps are expected, since a step is reported even
    // when it has nothing to run.
    installPackaged(testsupport::fixturePlayerSql(13), testsupport::fixtureInfoSql());
    listen();
    start();
    // Each step commits the writes queued before it was done.
    EXPECT_EQ(events, (std::vector<std::string>{"db_commit ok=true rows=0", "db_upgrade from=13 to=14",
                                                "db_commit ok=true rows=0", "db_upgrade from=14 to=15"}));
    events.clear();
    // A copy of the finished database stands in for an interrupted upgrade. It already holds
    // version 15, so the restore is reported and no upgrade step follows it.
    std::filesystem::copy_file(writablePath("Quarrand.db"), writablePath("Quarrand.db.backup"));
    listen();
    start();
    EXPECT_EQ(events, (std::vector<std::string>{"db_restore"}));
    // The sink refers to the local events vector, so it has to be removed before the vector is
    // destroyed.
    engine::EventTap::getInstance()->setSink(nullptr);
}

TEST_F(DataBaseUpgradeTest, AMissingVersionRowStartsFromVersionZeroAndIsInserted)
{
    // The table stays but has no row, which counts as version 0. Scripts 0 and 9 both run although
    // the versions between them have none, and reading 15 under id 1 shows that the row was
    // inserted.
    installPackaged(testsupport::fixturePlayerSql() + "DELETE FROM DataBase;", testsupport::fixtureInfoSql());
    script(0, marker(0));
    script(9, marker(9));
    start();
    EXPECT_EQ(version(), 15);
    EXPECT_EQ(markers(0), 1);
    EXPECT_EQ(markers(9), 1);
}

TEST_F(DataBaseUpgradeTest, AMissingVersionTableEndsTheUpgradeAndRestoresTheBackup)
{
    installPackaged(testsupport::fixturePlayerSql() + "DROP TABLE DataBase;", testsupport::fixtureInfoSql());
    script(0, marker(0));
    engine::LogCapture capture;
    start();
    EXPECT_TRUE(capture.contains("cannot write version 1"));
    EXPECT_FALSE(backupLeft());
    // Script 0 belongs to the step whose version could not be written. Its row is gone because the
    // backup taken before the upgrade was put back.
    EXPECT_EQ(markers(0), 0);
    EXPECT_EQ(queryInt(writablePath("Quarrand.db"), "SELECT count(*) FROM FixtureRole"), 3);
}

TEST_F(DataBaseUpgradeTest, AfterAnUpgradeNoRowOfTheOldStaticFileSurvives)
{
    installPackaged(testsupport::fixturePlayerSql(14), testsupport::fixtureInfoSql());
    DataBaseService* service = DataBaseService::getInstance();
    ASSERT_NE(service, nullptr);
    // The static row is changed before the upgrade, so a later "stale" could come only from the
    // old file or from an object loaded from it.
    EXPECT_TRUE(service->execSql("UPDATE FixtureHeroInfo SET name = 'stale'", false, true, false));
    auto* before = dynamic_cast<FixtureHeroInfo*>(service->findUniqueByProperty("FixtureHeroInfo", "id", 1, nullptr, true));
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->name, "stale");
    // Holding a reference keeps the old object's address in use. If it were freed, a new object
    // could be given the same address and the pointer comparison below would prove nothing.
    before->retain();
    service->upDateVersion();
    auto* after = dynamic_cast<FixtureHeroInfo*>(service->findUniqueByProperty("FixtureHeroInfo", "id", 1, nullptr, true));
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    // "knight" is the packaged name, so the row was read from the newly installed static database.
    EXPECT_EQ(after->name, "knight");
    before->release();
}

TEST_F(DataBaseUpgradeTest, ALeftoverBackupReplacesThePlayerDatabaseAtInit)
{
    installPackaged();
    start();
    // The interrupted state: a row committed into the write-ahead log and not checkpointed.
    const std::string db = writablePath("Quarrand.db");
    sqlite3* connection = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &connection), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(connection,
                           "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                           "INSERT INTO FixtureRole (id, name, level) VALUES (50, 'interrupted', 1);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The copy must be taken while the connection is open: closing the last connection checkpoints
    // the log into the database and deletes it.
    std::filesystem::copy_file(db + "-wal", writablePath("stale-wal"));
    sqlite3_close(connection);
    testsupport::buildDataBase(writablePath("Quarrand.db.backup"), "PRAGMA journal_mode=WAL;" +
                                                                       testsupport::fixturePlayerSql() +
                                                                       "UPDATE FixtureRole SET name = 'from backup';");
    // The old log is put back beside the database. A restore that replaced only the main file
    // would leave SQLite a log belonging to other contents.
    std::filesystem::copy_file(writablePath("stale-wal"), db + "-wal");

    DataBaseService* service = DataBaseService::getInstance();
    ASSERT_NE(service, nullptr);
    auto* first = dynamic_cast<FixtureRole*>(service->findUniqueByProperty("FixtureRole", "id", 1, nullptr, true));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "from backup");
    // Row 50 exists in the old database and its log but not in the backup, so finding it would
    // mean that old data survived the restore.
    EXPECT_EQ(service->findUniqueByProperty("FixtureRole", "id", 50, nullptr, true), nullptr);
    EXPECT_FALSE(backupLeft());
    closeService();
    // Checks the page structure too, as pages from a foreign log can damage a file whose queried
    // rows still look right.
    EXPECT_EQ(testsupport::queryText(db, "PRAGMA integrity_check"), "ok");
}

TEST_F(DataBaseUpgradeTest, ACommittedRowStillInTheLogSurvivesBackupAndRestore)
{
    installPackaged();
    DataBaseService* service = DataBaseService::getInstance();
    ASSERT_NE(service, nullptr);
    auto* fresh = FixtureRole::createInstance("");
    fresh->autorelease();
    fresh->id = 40;
    fresh->name = "in the log";
    ASSERT_TRUE(service->saveOrUpdate(fresh, true, true));
    // Confirms the premise that the log holds data; with an empty log, a backup of the main file
    // alone would pass as well.
    ASSERT_GT(std::filesystem::file_size(writablePath("Quarrand.db-wal")), 0u);

    ASSERT_TRUE(service->backupFile("Quarrand.db"));
    EXPECT_EQ(queryInt(writablePath("Quarrand.db.backup"), "SELECT count(*) FROM FixtureRole WHERE id = 40"), 1);
    // Emptying the table makes the restore visible: any role found after reopening must come from
    // the backup.
    EXPECT_TRUE(service->execSql("DELETE FROM FixtureRole", false, false, false));
    closeService();

    service = DataBaseService::getInstance();
    ASSERT_NE(service, nullptr);
    // The three fixture roles plus row 40.
    EXPECT_EQ(service->findByAggregate("SELECT count(*) FROM FixtureRole", false, false), 4);
    auto* restored = service->findUniqueByProperty("FixtureRole", "id", 40, nullptr, true);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->getPropertyValue<std::string>("name"), "in the log");
}

TEST_F(DataBaseUpgradeTest, ShippedDatabasesUpgradeWithTheShippedScripts)
{
    engine::FileUtils::getInstance()->setAssetRoot(testsupport::sampleAssetsRoot());
    engine::FileUtils::getInstance()->setSearchPaths({"res"});
    // The starting version fixes the expected log: from 12 there are three steps to 15, each
    // logged under the version it started from.
    ASSERT_EQ(queryInt(testsupport::sampleAssetsRoot() + "res/Quarrand.db", "SELECT version FROM DataBase"), 12);
    start();
    EXPECT_EQ(version(), 15);
    EXPECT_EQ(testsupport::queryText(writablePath("Quarrand.db"), "SELECT group_concat(version) FROM DataBaseLog"),
              "12,13,14");
    EXPECT_FALSE(backupLeft());
}

} // namespace
