/*
 * Feeds the kill checks with written-out event lines and small SQLite files, and compares whether
 * a check's answer is empty with what the case expects. Event lines pass through a RunStream into
 * a SettingLedger, which is the reported side; a PlayerDataBase turns SQL into a file, and its
 * snapshot is the stored side. The case tables build their ledger or changed database anew for
 * each case, so no case sees what another left behind.
 */
#include "KillChecks.h"
#include "KillFixture.h"
#include "RunStream.h"
#include "SettingLedger.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using killfixture::commitLine;
using killfixture::PlayerDataBase;
using killfixture::settingLine;

// The key and value are pasted in without escaping, so neither may hold a single quote. The id is
// left to SQLite, which numbers the rows in the order they are inserted.
std::string settingRow(const std::string& key, const std::string& value)
{
    return "INSERT INTO \"NavicatDictionary\" (\"key\", \"value\") VALUES ('" + key + "', '" + value + "');";
}

// A faulty line never reaches the ledger, so a mistyped test line could let a case pass for the
// wrong reason; the expectation at the end rules that out.
void feed(SettingLedger& ledger, const std::vector<std::string>& lines)
{
    RunStream stream(ledger);
    for (const std::string& line : lines) stream.read(line);
    EXPECT_TRUE(stream.faults().empty());
}

TEST(KillChecksTest, EverySettingReportedWrittenHoldsItsLastReportedValueSaveOneInFlight)
{
    // Empty `rows` means a database with the tables but no settings. `passes` says whether
    // checkSettings must return empty, and `inFlight` whether it must fill its third argument.
    struct Case {
        const char* title;
        std::vector<std::string> stream;
        std::string rows;
        bool passes;
        bool inFlight;
    };
    // In the successful commit case "a" and "b" are durable as "1" with "2" queued; the commit
    // makes both "2", so the stored "1" is wrong for both. It takes two wrong keys to fail there,
    // because a single mismatch is let through as in flight, as the "7" stored for "a" shows. A
    // missing durable key gets no such allowance: one is enough to fail.
    const Case cases[] = {
        {"an immediate write holds", {settingLine(5, "moneyNum", "200", true)}, settingRow("moneyNum", "200"), true, false},
        {"a database missing a reported setting fails", {settingLine(5, "moneyNum", "200", true)}, "", false, false},
        {"the last of several reports is the one that holds",
         {settingLine(5, "gameLevel", "2", true), settingLine(9, "gameLevel", "3", true)},
         settingRow("gameLevel", "3"), true, false},
        {"two settings back at older reports fail",
         {settingLine(5, "gameLevel", "2", true), settingLine(9, "gameLevel", "3", true),
          settingLine(9, "moneyNum", "4", true), settingLine(9, "moneyNum", "5", true)},
         settingRow("gameLevel", "2") + settingRow("moneyNum", "4"), false, false},
        {"a queued write without a commit may be lost",
         {settingLine(5, "moneyNum", "100", true), settingLine(6, "moneyNum", "150", false)},
         settingRow("moneyNum", "100"), true, false},
        {"a queued write may also be in already",
         {settingLine(5, "moneyNum", "100", true), settingLine(6, "moneyNum", "150", false)},
         settingRow("moneyNum", "150"), true, false},
        {"a queued write of a new key may be lost whole", {settingLine(5, "unLockMode2", "1", false)}, "", true, false},
        {"queued writes followed by a successful commit must hold",
         {settingLine(1, "a", "1", true), settingLine(2, "a", "2", false), settingLine(2, "b", "1", true),
          settingLine(3, "b", "2", false), commitLine(4, true, 2)},
         settingRow("a", "1") + settingRow("b", "1"), false, false},
        {"a commit that failed proves nothing",
         {settingLine(1, "a", "1", true), settingLine(2, "a", "2", false), commitLine(4, false, 0)},
         settingRow("a", "1"), true, false},
        {"a committed key missing fails", {settingLine(2, "a", "2", false), commitLine(4, true, 1)}, "", false, false},
        {"one write in flight at the kill is allowed", {settingLine(1, "a", "1", true)}, settingRow("a", "7"), true, true},
        {"two are not", {settingLine(1, "a", "1", true), settingLine(1, "b", "1", true)},
         settingRow("a", "7") + settingRow("b", "8"), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        SettingLedger ledger;
        feed(ledger, c.stream);
        const PlayerDataBase db(c.rows);
        std::string inFlight;
        // This call fills `inFlight`, so it has to come before the expectation on it.
        EXPECT_EQ(checkSettings(ledger, db.snapshot(), inFlight).empty(), c.passes);
        EXPECT_EQ(!inFlight.empty(), c.inFlight) << inFlight;
    }
}

TEST(KillChecksTest, WhatAKillLostIsNoLongerExpectedByTheNextRun)
{
    SettingLedger ledger;
    // The ledger now holds "1" as durable and "2" as queued, and the stored "1" agrees with the
    // durable value.
    feed(ledger, {settingLine(1, "a", "1", true), settingLine(2, "a", "2", false)});
    const PlayerDataBase db(settingRow("a", "1"));
    std::string inFlight;
    ASSERT_TRUE(checkSettings(ledger, db.snapshot(), inFlight).empty());
    // settle drops the queued "2" and keeps the stored "1" as the durable value.
    ledger.settle(db.snapshot().settings);

    // The next run starts from the stored "1": its queued "2" was lost with the kill.
    db.run("UPDATE \"NavicatDictionary\" SET \"value\" = '2';");
    // Without settle the stored "2" would have matched the queued write. Now it contradicts the
    // durable "1", and as the only mismatch it is expected to come back through `inFlight` instead
    // of failing the check.
    EXPECT_TRUE(checkSettings(ledger, db.snapshot(), inFlight).empty());
    EXPECT_FALSE(inFlight.empty());
}

TEST(KillChecksTest, ProgressThatGoesBackFromOneKillToTheNextFails)
{
    // Hero 10001 is owned and 10101 is not. Achievements 1 and 2 stand at 6 and 29, and the task
    // pairs are (10, 2) and (0, 0). These INSERTs name no columns, so their values must follow the
    // column order of the fixture's schema.
    const std::string before = settingRow("gameLevel", "3") + settingRow("moneyNum", "230") +
                               "INSERT INTO \"UserRole\" VALUES (1, 10001, 1), (2, 10101, 0);"
                               "INSERT INTO \"UserAchievement\" VALUES (1, 11, 6), (2, 21, 29);"
                               "INSERT INTO \"UserMarvel\" VALUES (1, 10, 2), (2, 0, 0);";
    struct Case {
        const char* title;
        std::string change;
        bool passes;
    };
    // The failing number cases go back by just one step, such as 230 to 229 or 29 to 28, so a
    // check that tolerated small losses would be caught. In the passing case SQLite adds 1 to the
    // text "3" as a number and the TEXT column stores "4".
    const Case cases[] = {
        {"nothing changed", "", true},
        {"everything went on",
         "UPDATE \"NavicatDictionary\" SET \"value\" = \"value\" + 1; UPDATE \"UserRole\" SET \"status\" = 1;"
         "UPDATE \"UserAchievement\" SET \"progress\" = \"progress\" + 1; UPDATE \"UserMarvel\" SET \"task2Progress\" = 3;",
         true},
        {"a level that goes back", "UPDATE \"NavicatDictionary\" SET \"value\" = '2' WHERE \"key\" = 'gameLevel';", false},
        {"gold that goes back", "UPDATE \"NavicatDictionary\" SET \"value\" = '229' WHERE \"key\" = 'moneyNum';", false},
        {"a level whose row is gone", "DELETE FROM \"NavicatDictionary\" WHERE \"key\" = 'gameLevel';", false},
        {"a hero no longer owned", "UPDATE \"UserRole\" SET \"status\" = 0 WHERE \"id\" = 1;", false},
        {"achievement progress that goes back", "UPDATE \"UserAchievement\" SET \"progress\" = 28 WHERE \"id\" = 2;", false},
        {"task progress that goes back", "UPDATE \"UserMarvel\" SET \"task2Progress\" = 1 WHERE \"id\" = 1;", false},
        {"a task day that is gone", "DELETE FROM \"UserMarvel\" WHERE \"id\" = 1;", false},
    };
    const PlayerDataBase first(before);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // The same rows are written again before the change, so the two snapshots differ only by
        // what `change` does.
        const PlayerDataBase second(before + c.change);
        EXPECT_EQ(checkProgress(first.snapshot(), second.snapshot()).empty(), c.passes);
    }
}

TEST(KillChecksTest, ATornDatabaseFileFailsItsIntegrityCheck)
{
    std::string rows;
    // The values alone come to 400 * 40 = 16000 bytes, so the file is longer than the 8192 bytes
    // overwritten below.
    for (int i = 0; i < 400; ++i) rows += settingRow("key" + std::to_string(i), std::string(40, 'v'));
    const PlayerDataBase db(rows);
    // The file must pass before it is damaged, or the failure below would prove nothing.
    EXPECT_TRUE(checkIntegrity(db.snapshot()).empty());

    {
        // The last two pages overwritten, as writes cut short might leave them.
        std::fstream file(db.path(), std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(-2 * 4096, std::ios::end);
        const std::string garbage(2 * 4096, '\x5a');
        file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
    // The stream went out of scope above, which flushed and closed it, so the garbage is in the
    // file before SQLite opens it.
    PlayerSnapshot torn;
    std::string error;
    const bool read = readPlayerSnapshot(db.path(), torn, error);
    // Either outcome will do: SQLite may refuse to read the file at all, or the integrity check
    // may answer with something other than "ok".
    EXPECT_TRUE(!read || !checkIntegrity(torn).empty()) << torn.integrity;
}

TEST(KillChecksTest, AnEarlyKillReadsAsEmptyAndAnUnknownSchemaIsAnError)
{
    // Killed before the upgrade made the player tables: nothing to compare yet.
    const PlayerDataBase early;
    // The "DataBase" table stays, so the version still reads as 15 while the dropped tables leave
    // their maps empty.
    early.run("DROP TABLE \"UserMarvel\"; DROP TABLE \"UserAchievement\";");
    const PlayerSnapshot snapshot = early.snapshot();
    EXPECT_EQ(snapshot.version, 15);
    EXPECT_TRUE(snapshot.tasks.empty());

    const PlayerDataBase renamed;
    renamed.run("ALTER TABLE \"UserRole\" RENAME COLUMN \"status\" TO \"state\";");
    PlayerSnapshot unread;
    std::string error;
    // The table exists, so it is not skipped as missing; preparing its query fails on the unknown
    // column. The error quotes the statement, which is why it contains "status".
    EXPECT_FALSE(readPlayerSnapshot(renamed.path(), unread, error));
    EXPECT_NE(error.find("status"), std::string::npos) << error;
}

TEST(KillChecksTest, TheNextLaunchOpensTheDatabaseWithoutRestoreOrError)
{
    const std::string launch = "{\"frame\":0,\"event\":\"launch\"}";
    const std::string restore = "{\"frame\":0,\"event\":\"db_restore\"}";
    const std::string fatal = "{\"frame\":0,\"event\":\"boot\",\"step\":\"fatal\",\"reason\":\"databases\"}";
    // Both log samples share one layout and differ in message and source path, so the cases show
    // whether checkLaunch can tell a database error from ordinary output.
    const std::string dbError = "A:cannot run \"UPDATE ...\": disk I/O error ==>\n"
                                "Velto2d: B:Note:(in ../Classes/Service/DataBase/DataBaseStatement.cpp step 78)\n";
    const std::string otherLog = "A:enemy pool id: enemy_50111 ==>\n"
                                 "Velto2d: B:Note:(in ../Classes/Sprite/EnemyBaseSprite.cpp getForPool 137)\n";
    struct Case {
        const char* title;
        std::vector<std::string> stream;
        bool restoreAllowed;
        std::string log;
        bool passes;
    };
    // The restore cases use the same stream and differ only in `restoreAllowed`. In the last case
    // the second line breaks off inside a name, so it does not parse and RunStream records a
    // fault.
    const Case cases[] = {
        {"a clean launch", {launch}, false, otherLog, true},
        {"a restore after a kill outside an upgrade", {restore, launch}, false, "", false},
        {"a restore after a kill inside the upgrade", {restore, launch}, true, "", true},
        {"a database error in the log", {launch}, false, otherLog + dbError, false},
        {"databases that cannot be opened", {fatal, launch}, false, "", false},
        {"a line that is not an event", {launch, "{\"frame\":3,\"ev"}, false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        SettingLedger ledger;
        RunStream stream(ledger);
        // The lines are read directly and not through feed, which would fail the test on the fault
        // the last case needs.
        for (const std::string& line : c.stream) stream.read(line);
        EXPECT_EQ(checkLaunch(stream, c.restoreAllowed, c.log).empty(), c.passes);
    }
}

} // namespace
