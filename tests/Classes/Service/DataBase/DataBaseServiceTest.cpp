/*
 * Runs the database service against real SQLite files, from the first start that copies the
 * packaged databases to closing and reopening them. Reads share one instance per row through the
 * cache, and saves either reach the table at once or wait in a queue for commit. Many tests
 * therefore look at a row twice: through the cache for the shared instance with its unsaved
 * values, and past the cache for what is stored. Rows in WriteLog show how often a role was really
 * written.
 */
#include "Service/DataBase/DataBaseService.h"

#include "Model/DataBase.h"
#include "Model/ModelList.h"
#include "Service/DataBase/DataBaseCache.h"
#include "engine/base/EventTap.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/files/FileUtils.h"
#include "support/game/DataBaseFixture.h"
#include "support/game/FixtureHeroInfo.h"
#include "support/game/FixtureRole.h"
#include "support/game/FixtureSetting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

using testsupport::queryInt;
using testsupport::queryText;

class DataBaseServiceTest : public testsupport::DataBaseFixture {
protected:
    // Uses EXPECT because the fatal ASSERT macros cannot be used in a function that returns a
    // value; callers that must stop on null assert it themselves.
    DataBaseService* open()
    {
        DataBaseService* service = DataBaseService::getInstance();
        EXPECT_NE(service, nullptr);
        return service;
    }

    // With useCache false the stored row is read into an instance other than the cached one, so
    // comparing the two tells unsaved changes from saved ones. The result is null for a missing
    // row as well as for a record of another type.
    FixtureRole* role(int id, bool useCache = true)
    {
        return dynamic_cast<FixtureRole*>(
            DataBaseService::getInstance()->findUniqueByProperty("FixtureRole", "id", id, nullptr, useCache));
    }

    // Counts the logged writes of one role, which shows whether a queued save has reached the
    // table and whether it did so more than once.
    long long writes(int roleId)
    {
        return DataBaseService::getInstance()->findByAggregate(
            "SELECT count(*) FROM WriteLog WHERE roleId = ?", {engine::Value(roleId)}, false, false);
    }
};

TEST_F(DataBaseServiceTest, FirstRunCopiesBothPackagedFilesAndASecondRunKeepsThePlayersChanges)
{
    installPackaged();
    DataBaseService* service = open();
    ASSERT_NE(service, nullptr);
    EXPECT_TRUE(std::filesystem::exists(writablePath("Quarrand.db")));
    EXPECT_TRUE(std::filesystem::exists(writablePath("Quarrand_info.db")));
    EXPECT_FALSE(std::filesystem::exists(writablePath("RankList.db")));
    // No rank database is packaged here. The service still opens, and only the rank connection is
    // null.
    EXPECT_EQ(service->getConnet("Rank"), nullptr);

    FixtureRole* first = role(1);
    ASSERT_NE(first, nullptr);
    first->level = 40;
    // The second argument writes at once instead of queueing; the third lets a record without a
    // stored row be inserted.
    EXPECT_TRUE(service->saveOrUpdate(first, true, true));
    closeService();

    // A second run opens the files it finds, even when the package changes meanwhile.
    installPackaged(testsupport::fixturePlayerSql() + "UPDATE FixtureRole SET level = 1;", testsupport::fixtureInfoSql());
    ASSERT_NE(open(), nullptr);
    // Level 40 is the saved change and 5 comes from the first copy. A fresh copy of the changed
    // package would give 1 for both.
    EXPECT_EQ(role(1)->level, 40);
    EXPECT_EQ(role(2)->level, 5);
}

TEST_F(DataBaseServiceTest, PlayerDatabaseUsesAWriteAheadLog)
{
    installPackaged();
    ASSERT_NE(open(), nullptr);
    closeService();
    // The mode is read after the service has closed. A write-ahead log setting is kept in the
    // database file itself, so a later connection still reports it, while the static database
    // stays in SQLite's default mode.
    EXPECT_EQ(queryText(writablePath("Quarrand.db"), "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(queryText(writablePath("Quarrand_info.db"), "PRAGMA journal_mode"), "delete");
}

TEST_F(DataBaseServiceTest, AMissingOrEmptyPackagedDatabaseMakesInitFail)
{
    {
        engine::LogCapture capture;
        // Nothing has been packaged yet, so there is no file to copy.
        EXPECT_EQ(DataBaseService::getInstance(), nullptr);
        EXPECT_TRUE(capture.contains("Quarrand.db is missing"));
    }
    // The player database exists but has no bytes, while the static one is valid, so the failure
    // can only come from the first. It must leave no file behind in the writable folder, because
    // the next start keeps whatever it finds there.
    writePackagedFile("Quarrand.db", "");
    testsupport::buildDataBase(packagedPath("Quarrand_info.db"), testsupport::fixtureInfoSql());
    {
        engine::LogCapture capture;
        EXPECT_EQ(DataBaseService::getInstance(), nullptr);
        EXPECT_TRUE(capture.contains("empty or not a database"));
        EXPECT_FALSE(std::filesystem::exists(writablePath("Quarrand.db")));
    }
    // The next call tries again.
    installPackaged();
    EXPECT_NE(DataBaseService::getInstance(), nullptr);
}

TEST_F(DataBaseServiceTest, ThePackagedStaticDatabaseIsNeverTakenFromTheWritableFolder)
{
    installPackaged();
    // A downloaded-resources folder inside the writable folder comes first in the search paths.
    testsupport::buildDataBase(writablePath("ResourcesAES/Quarrand_info.db"),
                               "CREATE TABLE FixtureHeroInfo (id INTEGER PRIMARY KEY, name TEXT, hp INTEGER, speed REAL);"
                               "INSERT INTO FixtureHeroInfo VALUES (1, 'impostor', 1, 0);");
    // With this order an ordinary search by file name would meet the impostor first. Finding
    // "knight" in row 1 shows that the packaged file was opened instead.
    engine::FileUtils::getInstance()->setSearchPaths({writableRoot() + "ResourcesAES", "res"});
    ASSERT_NE(open(), nullptr);
    auto* knight = dynamic_cast<FixtureHeroInfo*>(
        DataBaseService::getInstance()->findUniqueByProperty("FixtureHeroInfo", "id", 1, nullptr, true));
    ASSERT_NE(knight, nullptr);
    EXPECT_EQ(knight->name, "knight");
}

TEST_F(DataBaseServiceTest, EveryReadOfARowGivesTheSameInstanceWithItsUnsavedChanges)
{
    installPackaged();
    DataBaseService* service = open();
    FixtureRole* first = role(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "first");
    // This name is never saved. It stays visible through each cached read below because they all
    // return this same instance, whether the row is found by id, by level, by statement or by
    // page.
    first->name = "renamed in memory";
    EXPECT_EQ(role(1), first);

    ModelList* all = service->findAll("FixtureRole");
    ASSERT_NE(all, nullptr);
    ASSERT_EQ(all->size(), 3u);
    EXPECT_EQ(all->at(0), first);
    ModelList* byLevel = service->findByPropetry("FixtureRole", "level", 3);
    ASSERT_NE(byLevel, nullptr);
    ASSERT_EQ(byLevel->size(), 1u);
    EXPECT_EQ(byLevel->at(0), first);
    ModelList* bySql = service->findByPropetries("FixtureRole", "SELECT * FROM FixtureRole WHERE level > ?",
                                                 {engine::Value(2)}, true);
    ASSERT_NE(bySql, nullptr);
    EXPECT_EQ(bySql->size(), 3u);
    EXPECT_EQ(bySql->at(0), first);
    ModelList* page = service->findByPageIndex("FixtureRole", 2, 1);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->size(), 1u);
    EXPECT_EQ(page->at(0), first);
    // A read that bypasses the cache still sees the stored values.
    EXPECT_EQ(role(1, false)->name, "first");
}

TEST_F(DataBaseServiceTest, ANestedIdColumnLoadsTheNestedRecordWithoutSharingIt)
{
    installPackaged();
    DataBaseService* service = open();
    FixtureRole* first = role(1);
    ASSERT_NE(first, nullptr);
    // The role's column holds only the number 2; the name and speed come from that hero's row in
    // the static database.
    EXPECT_EQ(first->getHeroInfo()->id, 2);
    EXPECT_EQ(first->getHeroInfo()->name, "archer");
    EXPECT_FLOAT_EQ(first->getHeroInfo()->speed, 2.5f);

    auto* shared = dynamic_cast<FixtureHeroInfo*>(service->findUniqueByProperty("FixtureHeroInfo", "id", 2, nullptr, true));
    ASSERT_NE(shared, nullptr);
    // The role owns a separate copy of the hero, so changing it leaves the shared record alone.
    EXPECT_NE(shared, first->getHeroInfo());
    first->getHeroInfo()->name = "changed by its owner";
    EXPECT_EQ(shared->name, "archer");

    // Row 3 names hero 99, which does not exist: the nested record keeps its values, nothing is cached.
    const std::size_t cachedHeroes = DataBaseCache::getInstance()->cachedCount("FixtureHeroInfo");
    FixtureRole* third = role(3);
    ASSERT_NE(third, nullptr);
    // The nested id stays at -1 instead of taking the 99 from the column. Asking for hero 99
    // directly gives null too, with or without a record to fill.
    EXPECT_EQ(third->getHeroInfo()->id, -1);
    EXPECT_EQ(DataBaseCache::getInstance()->cachedCount("FixtureHeroInfo"), cachedHeroes);
    EXPECT_EQ(service->findUniqueByProperty("FixtureHeroInfo", "id", 99, nullptr, true), nullptr);
    EXPECT_EQ(service->findUniqueByProperty("FixtureHeroInfo", "id", 99, third->getHeroInfo(), true), nullptr);
}

TEST_F(DataBaseServiceTest, JsonReadOfANestedStaticRecordTakesOnlyItsIdFromTheMessage)
{
    installPackaged();
    ASSERT_NE(open(), nullptr);
    FixtureRole* message = FixtureRole::createInstance("");
    message->autorelease();
    message->deSerialize(std::string("{\"id\":8,\"heroInfo\":{\"id\":3,\"name\":\"forged\",\"hp\":9999}}"));
    // The message's id 3 picks the stored hero, and the name and hp sent along with it are
    // overridden: hp is 60, not 9999.
    EXPECT_EQ(message->getHeroInfo()->name, "mage");
    EXPECT_EQ(message->getHeroInfo()->hp, 60);
}

TEST_F(DataBaseServiceTest, CopyReReadsTheNestedRecordById)
{
    installPackaged();
    ASSERT_NE(open(), nullptr);
    FixtureRole* copy = FixtureRole::createInstance("");
    copy->autorelease();
    copy->copyWithOther(role(2));
    EXPECT_EQ(copy->name, "second");
    EXPECT_FLOAT_EQ(copy->power, 0.25f);
    // Plain fields are copied, but the hero is a new instance with the values of the same row, so
    // the two roles never share a nested record.
    EXPECT_EQ(copy->getHeroInfo()->name, "knight");
    EXPECT_NE(copy->getHeroInfo(), role(2)->getHeroInfo());
}

TEST_F(DataBaseServiceTest, SaveByAutoIncrementInsertsWithoutAnIdAndCachesNothing)
{
    installPackaged();
    DataBaseService* service = open();
    FixtureRole* fresh = FixtureRole::createInstance("");
    fresh->autorelease();
    fresh->id = 77;
    fresh->name = "newcomer";
    fresh->level = 2;
    const std::size_t cached = DataBaseCache::getInstance()->cachedCount("FixtureRole");
    EXPECT_TRUE(service->saveByAutoIncrement(fresh, true));
    // The id of 77 is ignored on insert and reset to -1. The record does not learn its new id, so
    // it cannot be cached under one.
    EXPECT_EQ(fresh->id, -1);
    EXPECT_EQ(DataBaseCache::getInstance()->cachedCount("FixtureRole"), cached);

    // The search value is passed inside double quotes here and still matches the name stored
    // without them.
    ModelList* found = service->findByPropetry("FixtureRole", "name", "\"newcomer\"");
    ASSERT_NE(found, nullptr);
    ASSERT_EQ(found->size(), 1u);
    EXPECT_NE(found->at(0), fresh);
    // Rows 1 to 3 exist already, so the counter gives 4.
    EXPECT_EQ(found->at(0)->getPropertyValue<int>("id"), 4);
    EXPECT_EQ(service->findUniqueByProperty("FixtureRole", "id", 77, nullptr, true), nullptr);
}

TEST_F(DataBaseServiceTest, TheSameRowQueuedTwiceIsWrittenOnceWithTheLatestValues)
{
    installPackaged();
    DataBaseService* service = open();
    FixtureRole* cached = role(2);
    FixtureRole* other = FixtureRole::createInstance("");
    other->autorelease();
    other->copyWithOther(cached);
    // Gives both instances the same row, so the queue has to recognise them by id and not by
    // pointer.
    other->id = 2;

    cached->level = 10;
    EXPECT_TRUE(service->saveOrUpdate(cached, false, true));
    EXPECT_TRUE(service->saveOrUpdate(cached, false, true));
    other->level = 11;
    EXPECT_TRUE(service->saveOrUpdate(other, false, true));
    // Three saves of row 2 leave one entry, and the last instance wins. Commit then writes once,
    // with level 11 and not 10.
    EXPECT_EQ(service->queuedCount(), 1u);
    // The latest instance of the row is the cached one now.
    EXPECT_EQ(role(2), other);
    EXPECT_EQ(writes(2), 0);

    EXPECT_TRUE(service->commit());
    EXPECT_EQ(service->queuedCount(), 0u);
    EXPECT_EQ(writes(2), 1);
    EXPECT_EQ(role(2, false)->level, 11);
}

TEST_F(DataBaseServiceTest, NewRowsStayQueuedOneByOne)
{
    installPackaged();
    DataBaseService* service = open();
    for (const char* name : {"a", "b"}) {
        FixtureRole* fresh = FixtureRole::createInstance("");
        fresh->name = name;
        EXPECT_TRUE(service->saveOrUpdate(fresh, false, true));
        // Without an id a record can only be told apart by its instance: saving the same one twice
        // keeps one entry, while "a" and "b" stay separate. Two entries on top of three stored
        // rows make five.
        EXPECT_TRUE(service->saveOrUpdate(fresh, false, true));
        // The test gives up its reference before the commit, so the service has to keep the record
        // alive while it is queued.
        fresh->release();
    }
    EXPECT_EQ(service->queuedCount(), 2u);
    EXPECT_TRUE(service->commit());
    EXPECT_EQ(service->findByAggregate("SELECT count(*) FROM FixtureRole", false, false), 5);
}

TEST_F(DataBaseServiceTest, AFailingWriteReturnsFalseLeavesTheCacheAndStaysQueued)
{
    installPackaged();
    DataBaseService* service = open();
    FixtureRole* stored = role(1);
    FixtureRole* bad = FixtureRole::createInstance("");
    bad->autorelease();
    bad->id = 1;
    bad->level = -5; // the table refuses negative levels
    {
        engine::LogCapture capture;
        EXPECT_FALSE(service->saveOrUpdate(bad, true, true));
        EXPECT_FALSE(capture.lines().empty());
    }
    // The refused record has the same id as the cached one. It must not take its place, or later
    // reads would show values the table never accepted.
    EXPECT_EQ(role(1), stored);

    FixtureRole* badNew = FixtureRole::createInstance("");
    badNew->autorelease();
    badNew->id = 50;
    badNew->level = -1;
    EXPECT_FALSE(service->saveOrUpdate(badNew, true, true));
    EXPECT_EQ(DataBaseCache::getInstance()->findUniqueByProperty("FixtureRole", "id", "50"), nullptr);

    stored->level = 9;
    EXPECT_TRUE(service->saveOrUpdate(stored, false, true));
    EXPECT_TRUE(service->saveOrUpdate(badNew, false, true));
    // One failing row makes commit return false but does not hold back the others: level 9 is
    // stored, and only the refused record stays queued for another try.
    EXPECT_FALSE(service->commit());
    EXPECT_EQ(service->queuedCount(), 1u);
    EXPECT_EQ(role(1, false)->level, 9);
    // Correcting the record in memory is enough. It is still queued, and its values are read when
    // commit runs, so it need not be saved again.
    badNew->level = 1;
    EXPECT_TRUE(service->commit());
    EXPECT_EQ(service->queuedCount(), 0u);
    EXPECT_EQ(role(50, false)->level, 1);
}

TEST_F(DataBaseServiceTest, EachCommitIsReportedOnceItsWritesAreInTheDatabase)
{
    installPackaged();
    DataBaseService* service = open();
    struct Report {
        bool ok;
        int rows;
        long long storedWrites; // rows of the write log when the line came
    };
    std::vector<Report> reports;
    // The sink queries the database while the event is being delivered, so storedWrites shows
    // whether the rows were already written when the commit was reported.
    engine::EventTap::getInstance()->setSink([&](const std::string& event, const engine::EventFields& fields) {
        if (event != "db_commit") return;
        ASSERT_EQ(fields.size(), 2u);
        EXPECT_EQ(fields[0].first, "ok");
        EXPECT_EQ(fields[1].first, "rows");
        reports.push_back({fields[0].second.asBool(), fields[1].second.asInt(),
                           service->findByAggregate("SELECT count(*) FROM WriteLog", false, false)});
    });
    // The change goes to the cached instance, and role(1) returns that same instance when it is
    // saved below.
    role(1)->level = 7;
    role(2)->level = 8;
    EXPECT_TRUE(service->saveOrUpdate(role(1), false, true));
    EXPECT_TRUE(service->saveOrUpdate(role(2), false, true));
    EXPECT_TRUE(service->commit());
    // A commit with an empty queue is reported as well, as a success with zero rows.
    EXPECT_TRUE(service->commit());
    FixtureRole* bad = FixtureRole::createInstance("");
    bad->autorelease();
    bad->id = 1;
    bad->level = -5; // the table refuses negative levels
    role(3)->level = 9;
    EXPECT_TRUE(service->saveOrUpdate(bad, false, true));
    EXPECT_TRUE(service->saveOrUpdate(role(3), false, true));
    {
        engine::LogCapture quiet;
        EXPECT_FALSE(service->commit());
    }
    // The sink refers to locals of this test, so it has to be removed before they go out of scope.
    engine::EventTap::getInstance()->setSink(nullptr);

    ASSERT_EQ(reports.size(), 3u);
    EXPECT_TRUE(reports[0].ok);
    EXPECT_EQ(reports[0].rows, 2);
    EXPECT_EQ(reports[0].storedWrites, 2);
    EXPECT_TRUE(reports[1].ok);
    EXPECT_EQ(reports[1].rows, 0);
    EXPECT_FALSE(reports[2].ok);
    EXPECT_EQ(reports[2].rows, 1);
    // Two writes from the first commit plus the one for role 3; the refused record adds none.
    EXPECT_EQ(reports[2].storedWrites, 3);
}

TEST_F(DataBaseServiceTest, AnUpdateThatChangesNoRowIsNotASuccess)
{
    installPackaged();
    DataBaseService* service = open();
    FixtureRole* ghost = FixtureRole::createInstance("");
    ghost->autorelease();
    ghost->id = 60;
    // With the third argument false only an existing row may be updated. Neither id 60 nor a
    // record without an id has one, so both calls fail and the table keeps its three rows.
    EXPECT_FALSE(service->saveOrUpdate(ghost, true, false));
    ghost->id = -1;
    EXPECT_FALSE(service->saveOrUpdate(ghost, true, false));
    EXPECT_EQ(service->findByAggregate("SELECT count(*) FROM FixtureRole", false, false), 3);
}

TEST_F(DataBaseServiceTest, TextsAreStoredAndFoundLiterally)
{
    installPackaged();
    DataBaseService* service = open();
    // Each text is stored both as key and as value. Some equal column names, others hold quotes or
    // a whole statement, so they survive only if they are treated as data and never as part of the
    // SQL.
    const char* texts[] = {"key", "a\"b", "value", "it's", "'); DROP TABLE FixtureSetting; --", "\"quoted\""};
    int id = 10;
    for (const char* text : texts) {
        FixtureSetting* setting = FixtureSetting::createInstance("");
        setting->id = id++;
        setting->key = text;
        setting->value = text;
        EXPECT_TRUE(service->saveOrUpdate(setting, true, true)) << text;
        setting->release();
    }
    // Reopening makes sure the texts are read back from the file and not from records still in
    // memory.
    closeService();
    ASSERT_NE(open(), nullptr);
    id = 10;
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        auto* byId = dynamic_cast<FixtureSetting*>(
            DataBaseService::getInstance()->findUniqueByProperty("FixtureSetting", "id", id, nullptr, false));
        ASSERT_NE(byId, nullptr);
        EXPECT_EQ(byId->key, text);
        EXPECT_EQ(byId->value, text);
        auto* byValue = DataBaseService::getInstance()->findUniqueByProperty("FixtureSetting", "value", text, nullptr, false);
        ASSERT_NE(byValue, nullptr);
        EXPECT_EQ(byValue->getPropertyValue<int>("id"), id);
        ++id;
    }
    // The six texts come on top of two packaged settings, which also shows that the table was not
    // dropped.
    EXPECT_EQ(DataBaseService::getInstance()->findByAggregate("SELECT count(*) FROM FixtureSetting", false, false), 8);
}

TEST_F(DataBaseServiceTest, UnknownClassesAndPropertiesAreRefused)
{
    installPackaged();
    DataBaseService* service = open();
    engine::LogCapture capture;
    // SQLite cannot bind table and column names as parameters, so these have to be checked before
    // they enter a statement. Each refusal returns null and logs one line, three in all.
    EXPECT_EQ(service->findAll("FixtureRole; DROP TABLE FixtureRole"), nullptr);
    EXPECT_EQ(service->findByPropetry("FixtureRole", "level = 3 OR 1", "1"), nullptr);
    EXPECT_EQ(service->findUniqueByProperty("FixtureRole", "nope", "1", nullptr, true), nullptr);
    EXPECT_EQ(capture.lines().size(), 3u);
    EXPECT_EQ(service->findByAggregate("SELECT count(*) FROM FixtureRole", false, false), 3);
}

TEST_F(DataBaseServiceTest, DeletesEvictFromTheCacheAndTheQueue)
{
    installPackaged();
    DataBaseService* service = open();
    FixtureRole* first = role(1);
    ASSERT_NE(service->findAll("FixtureRole"), nullptr);
    first->level = 30;
    EXPECT_TRUE(service->saveOrUpdate(first, false, true));
    EXPECT_TRUE(service->deleteModel("FixtureRole", first));
    // The queued change must go with the row, or the commit below could write the deleted role
    // back.
    EXPECT_EQ(service->queuedCount(), 0u);
    EXPECT_EQ(role(1), nullptr);
    // The table list is corrected too, from three records to two.
    EXPECT_EQ(service->findAll("FixtureRole")->size(), 2u);
    EXPECT_TRUE(service->commit());
    EXPECT_EQ(role(1, false), nullptr);

    auto* music = service->findUniqueByProperty("FixtureSetting", "key", "music", nullptr, true);
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(service->saveOrUpdate(music, false, true));
    // Emptying a table clears its queued records, keys and list in the same way as deleting a
    // single row.
    EXPECT_TRUE(service->delAll("FixtureSetting"));
    EXPECT_EQ(service->queuedCount(), 0u);
    EXPECT_EQ(service->findUniqueByProperty("FixtureSetting", "key", "music", nullptr, true), nullptr);
    EXPECT_EQ(service->findAll("FixtureSetting")->size(), 0u);

    // The autoincrement counter starts again.
    FixtureSetting* again = FixtureSetting::createInstance("");
    again->autorelease();
    EXPECT_TRUE(service->saveByAutoIncrement(again, true));
    EXPECT_EQ(service->findByAggregate("SELECT max(id) FROM FixtureSetting", false, false), 1);
}

TEST_F(DataBaseServiceTest, ADeletedRowLeavesTheTableListThatHoldsAnotherInstanceOfIt)
{
    installPackaged();
    // A first read and close, so process-wide objects made on first use are not counted.
    open()->findAll("FixtureRole");
    closeService();
    const long liveAtStart = engine::Ref::getLiveObjectCount();
    DataBaseService* service = open();
    ASSERT_EQ(service->findAll("FixtureRole")->size(), 3u); // the table list holds this instance of row 2
    FixtureRole* second = FixtureRole::createInstance("");
    second->autorelease();
    second->copyWithOther(role(2));
    second->id = 2;
    // Saving makes this copy the cached instance of row 2, while the table list read earlier still
    // holds the previous one.
    ASSERT_TRUE(service->saveOrUpdate(second, true, true));
    ASSERT_EQ(role(2), second);

    EXPECT_TRUE(service->deleteModel("FixtureRole", second));
    std::vector<int> ids;
    // The list has to lose row 2 by its id, since the deleted instance is not the one it holds. If
    // the previous instance stayed, saving each record in this loop would insert the row again.
    for (ModelBase* record : *service->findAll("FixtureRole")) {
        ids.push_back(record->getPropertyValue<int>("id"));
        EXPECT_TRUE(service->saveOrUpdate(record, true, true));
    }
    EXPECT_EQ(ids, (std::vector<int>{1, 3}));
    EXPECT_EQ(service->findByAggregate("SELECT count(*) FROM FixtureRole WHERE id = 2", false, false), 0);
    EXPECT_EQ(role(2, false), nullptr);

    closeService();
    // After closing, the live count is back at its start, so the replaced instance was released as
    // well.
    EXPECT_EQ(engine::Ref::getLiveObjectCount(), liveAtStart);
}

TEST_F(DataBaseServiceTest, AClosedConnectionAnswersNoneAndFalse)
{
    installPackaged();
    DataBaseService* service = open();
    FixtureRole* first = role(1);
    EXPECT_TRUE(service->closeData());
    // Closing a closed connection counts as success.
    EXPECT_TRUE(service->closeData());
    // Role 2 was never read before, so the cache cannot answer for it.
    EXPECT_EQ(role(2), nullptr);
    EXPECT_EQ(service->findAll("FixtureRole"), nullptr);
    EXPECT_EQ(service->findByPropetry("FixtureRole", "level", 5), nullptr);
    EXPECT_EQ(service->findByPageIndex("FixtureRole", 5, 0), nullptr);
    EXPECT_FALSE(service->saveOrUpdate(first, true, true));
    EXPECT_FALSE(service->execSql("DELETE FROM FixtureRole", false, false, false));
    EXPECT_FALSE(service->deleteModel("FixtureRole", first));
    // An aggregate has no null to return, so 0 also stands for a closed connection.
    EXPECT_EQ(service->findByAggregate("SELECT 1", false, true), 0);
    EXPECT_FALSE(service->execSql("SELECT 1", false, false, true));
    // The cached row is still answered; the static database is still open.
    EXPECT_EQ(role(1), first);
    EXPECT_NE(service->findAll("FixtureHeroInfo"), nullptr);
    service->openData();
    // The same service works again after openData; no new instance is needed.
    EXPECT_NE(role(2), nullptr);
}

TEST_F(DataBaseServiceTest, FloatsRoundTripExactly)
{
    installPackaged();
    DataBaseService* service = open();
    FixtureRole* first = role(1);
    first->power = 0.1f;
    EXPECT_TRUE(service->saveOrUpdate(first, true, true));
    EXPECT_FLOAT_EQ(role(1, false)->power, 0.1f);
    // 0.1f has no exact binary form, and the check above tolerates a small difference. This one
    // demands the identical float, so no digits may be lost on the way to the table and back.
    EXPECT_EQ(role(1, false)->power, 0.1f);
}

} // namespace
