// The seven-day event over the sample days (day 1: ten ordinary kills and three levels; day 3:
// thirty kills and five levels; each day pays five pieces of hero 10602 or 10603).

#include "DaoFixture.h"

#include "Dao/DictionaryDao.h"
#include "Dao/MarvelDao.h"
#include "Dao/RoleDao.h"
#include "GameUI/Layer/other/GetDialog.h"
#include "Model/ModelList.h"
#include "Model/UserMarvel.h"
#include "Model/UserRole.h"
#include "Service/DataBase/DataBaseService.h"

#include "engine/base/EventTap.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/engine/EngineFrames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keeps a running scene alive for each test, because paying out a day adds its dialog to that
// scene's children. The helpers ask for the MarvelDao singleton on each call and keep no pointer,
// so they still work after a test restarts the process.
class MarvelDaoTest : public testsupport::DaoFixture {
protected:
    void SetUp() override
    {
        DaoFixture::SetUp();
        copySampleFolder("res/ui_CH");
        copySampleFolder("res/fonts");
        testsupport::resetEngine();
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
    }

    void TearDown() override
    {
        // The event's singleton is dropped before the base fixture is taken down, the reverse of
        // the order in which they came up.
        MarvelDao::resetForTest();
        testsupport::resetEngine();
        DaoFixture::TearDown();
    }

    static MarvelDao* marvel() { return MarvelDao::getInstance(); }
    static UserMarvel* day(int id) { return MarvelDao::getInstance()->getUserMarvelById(id); }

    // Sends one report per unit, since checkTask takes a kind but no amount. report(1, 10)
    // therefore moves a ten-kill task from 0 to 10 in ten separate calls.
    static void report(int taskType, int times)
    {
        for (int i = 0; i < times; ++i)
            marvel()->checkTask(taskType);
    }

    // Day 1 with both tasks finished.
    static UserMarvel* finishedDayOne()
    {
        // The day has to be opened before the reports, because reports for a closed day are
        // dropped. Kind 1 feeds day 1's first task (target 10) and kind 3 its second (target 3).
        marvel()->openUserMarvel(1);
        report(1, 10);
        report(3, 3);
        return day(1);
    }

    // Gives the event numbers only, in the order callsTo returns them, so a comparison also
    // catches an event sent twice.
    std::vector<std::string> analytics() const
    {
        std::vector<std::string> events;
        for (const platform::HostCall& call : host.callsTo("onEventNew"))
            events.push_back(std::to_string(call.arguments.at(0).asInt()));
        return events;
    }

    // Looks at the direct children of the running scene and returns the first GetDialog, or null
    // when no dialog was opened.
    static GetDialog* shownGetDialog()
    {
        for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren()) {
            if (auto* dialog = dynamic_cast<GetDialog*>(child)) return dialog;
        }
        return nullptr;
    }
};

TEST_F(MarvelDaoTest, ANewPlayerGetsOneZeroedRowPerDayOnce)
{
    ModelList* days = marvel()->getAllUserMarvel();
    ASSERT_EQ(days->size(), 7u);
    for (ModelBase* record : *days) {
        const auto* row = static_cast<UserMarvel*>(record);
        // One sum stands for five checks: it is 0 when every field is 0, given that none of them
        // goes negative.
        EXPECT_EQ(row->getTask1Progress() + row->getTask2Progress() + row->getMarvelRewardOpen() +
                      row->getMarvelRewardGet() + row->getMarvelRewardComplete(),
                  0);
    }
    EXPECT_EQ(day(7)->getId(), 7);
    // After a restart the rows come from the table. Seven rather than fourteen shows that the rows
    // are only made when they are not there yet.
    restartProcess();
    EXPECT_EQ(marvel()->getAllUserMarvel()->size(), 7u);
    EXPECT_EQ(storedInt("SELECT count(*) FROM \"UserMarvel\""), 7);
}

TEST_F(MarvelDaoTest, OnlyOpenDaysAdvanceTheEarliestFirstUntilComplete)
{
    report(3, 1);
    EXPECT_EQ(day(1)->getTask2Progress(), 0) << "a closed day is left alone";

    marvel()->openUserMarvel(1);
    marvel()->openUserMarvel(3);
    // Opening a day reaches the table at once, unlike task progress, which is still 0 there at the
    // end of this test.
    EXPECT_EQ(storedInt("SELECT \"marvelRewardOpen\" FROM \"UserMarvel\" WHERE \"id\" = 3"), 1);
    // Kind 3 belongs to the second task of both open days. Three reports fill day 1 to its target
    // of 3 and leave day 3 at 0; only the fourth report passes on to day 3.
    report(3, 3);
    EXPECT_EQ(day(1)->getTask2Progress(), 3);
    EXPECT_EQ(day(1)->getTask2Complete(), 1);
    EXPECT_EQ(day(3)->getTask2Progress(), 0);
    report(3, 1);
    EXPECT_EQ(day(1)->getTask2Progress(), 3);
    EXPECT_EQ(day(3)->getTask2Progress(), 1);
    // One finished task is not enough: day 1's first task still stands at 0 of 10.
    EXPECT_EQ(day(1)->getMarvelRewardComplete(), 0);
    report(2, 1); // day 2's kind, day 2 closed
    EXPECT_EQ(day(2)->getTask1Progress(), 0);
    EXPECT_EQ(storedInt("SELECT \"task2Progress\" FROM \"UserMarvel\" WHERE \"id\" = 1"), 0) << "queued";
}

TEST_F(MarvelDaoTest, BothTasksCompleteTheDay)
{
    UserMarvel* first = finishedDayOne();
    EXPECT_EQ(first->getTask1Complete(), 1);
    EXPECT_EQ(first->getTask1Progress(), 10);
    EXPECT_EQ(first->getMarvelRewardComplete(), 1);
    // An eleventh report finds the task complete and is dropped, so progress never runs past the
    // target of 10.
    report(1, 1); // nothing of that kind left open
    EXPECT_EQ(first->getTask1Progress(), 10);
}

TEST_F(MarvelDaoTest, EachAdvanceIsReportedToTheEventStream)
{
    std::vector<std::string> lines;
    engine::EventTap::getInstance()->setSink([&lines](const std::string& event, const engine::EventFields& fields) {
        if (event != "task") return;
        std::string line;
        // Fields are joined in the order they were sent, each with a space after it, which is why
        // the expected lines end in a space.
        for (const auto& field : fields)
            line += field.first + "=" + field.second.asString() + " ";
        lines.push_back(line);
    });
    marvel()->openUserMarvel(1);
    report(3, 3);
    // One event per report: progress runs 1, 2, 3, and complete turns true only in the event that
    // reaches the target.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "day=1 task=2 progress=1 target=3 complete=false ");
    EXPECT_EQ(lines[2], "day=1 task=2 progress=3 target=3 complete=true ");
}

TEST_F(MarvelDaoTest, TaskClaimsAreRefusedUnlessFinishedAndNotClaimed)
{
    marvel()->openUserMarvel(1);
    report(1, 10);
    UserMarvel* first = day(1);
    EXPECT_FALSE(marvel()->getMarvelTaskReward(first, 2)) << "task 2 is not finished";
    EXPECT_TRUE(marvel()->getMarvelTaskReward(first, 1));
    EXPECT_FALSE(marvel()->getMarvelTaskReward(first, 1)) << "claimed already";
    // This field counts the steps of payment: 1 after the first task claim, 2 after both, and 3
    // once the day's pieces are paid. The payout relies on it to tell whether it is due.
    EXPECT_EQ(first->getMarvelRewardGet(), 1);
    EXPECT_TRUE(analytics().empty());

    report(3, 3);
    EXPECT_TRUE(marvel()->getMarvelTaskReward(first, 7)); // any number but 1 is task 2
    EXPECT_EQ(first->getTask2GetReward(), 1);
    EXPECT_EQ(analytics(), std::vector<std::string>({"40026"}));
    // A refused claim must not send the event a second time; 40026 belongs to the claim that
    // completes the pair.
    EXPECT_FALSE(marvel()->getMarvelTaskReward(first, 2));
    EXPECT_EQ(analytics(), std::vector<std::string>({"40026"}));
    EXPECT_EQ(storedInt("SELECT \"marvelRewardGet\" FROM \"UserMarvel\" WHERE \"id\" = 1"), 2);
}

TEST_F(MarvelDaoTest, TheDaysPiecesArePaidOnceAfterBothClaims)
{
    UserMarvel* first = finishedDayOne();
    marvel()->getMarvelTaskReward(first, 1);
    // With marvelRewardGet at 1 the payout is not due yet, so the call returns without opening a
    // dialog.
    marvel()->getMarvelDebris(1); // one claim only
    EXPECT_EQ(shownGetDialog(), nullptr);

    marvel()->getMarvelTaskReward(first, 2);
    marvel()->getMarvelDebris(1);
    GetDialog* dialog = shownGetDialog();
    ASSERT_NE(dialog, nullptr);
    // The label carries the number of pieces paid. Hero 10602 starts at 0 and needs 5, so this
    // single payout also makes it owned.
    EXPECT_EQ(dialog->getGoldLabel()->getString(), "+5");
    EXPECT_EQ(RoleDao::getInstance()->getUserRoleByRoleId(10602)->getStatus(), 1) << "five pieces unlock it";
    EXPECT_EQ(first->getMarvelRewardGet(), 3);
    EXPECT_EQ(DictionaryDao::getInstance()->findIntValue("marvelReward"), 1);
    EXPECT_EQ(analytics(), std::vector<std::string>({"40026", "40027"}));

    // The step is now 3, so a repeated call pays nothing: the payout counter stays at 1 and 40027
    // is not sent again.
    marvel()->getMarvelDebris(1);
    EXPECT_EQ(DictionaryDao::getInstance()->findIntValue("marvelReward"), 1);
    EXPECT_EQ(analytics(), std::vector<std::string>({"40026", "40027"}));
    EXPECT_EQ(storedInt("SELECT \"marvelRewardGet\" FROM \"UserMarvel\" WHERE \"id\" = 1"), 3);
}

TEST_F(MarvelDaoTest, MissingRowsAreLoggedAndChangeNothing)
{
    // Gives day 1 a first task that the task table lacks. The change comes before the event is
    // first used in this test.
    changePackaged(DataBaseService::kInfoDataBase, "UPDATE \"MarvelInfo\" SET \"task1_id\" = 99 WHERE \"id\" = 1");
    engine::LogCapture log;
    marvel()->openUserMarvel(99);
    EXPECT_TRUE(log.contains("no event day 99 to open"));
    marvel()->getMarvelDebris(99);
    EXPECT_TRUE(log.contains("event day 99 has no row"));
    EXPECT_FALSE(marvel()->getMarvelTaskReward(nullptr, 1));

    marvel()->openUserMarvel(1);
    report(1, 1);
    EXPECT_TRUE(log.contains("event day 1 has no task 1"));
    EXPECT_EQ(day(1)->getTask1Progress(), 0);
    // The missing first task is skipped without giving up on the day, so a kind 3 report still
    // reaches the second task.
    report(3, 1);
    EXPECT_EQ(day(1)->getTask2Progress(), 1) << "the day's other task still counts";
}

TEST_F(MarvelDaoTest, DaysPairWithTheirTasksOnlyAsFarAsBothTablesGo)
{
    // Days 1 to 7 are closed and the eighth row, which has no event day to match, is the only open
    // one. A report could land only there, and it must not. Since rows already exist, no further
    // ones are added.
    changePackaged(DataBaseService::kPlayerDataBase,
                   "INSERT INTO \"UserMarvel\" (\"id\", \"marvelRewardOpen\") VALUES (1, 0), (2, 0), (3, 0), "
                   "(4, 0), (5, 0), (6, 0), (7, 0), (8, 1)");
    report(1, 1);
    EXPECT_EQ(day(8)->getTask1Progress(), 0);
    EXPECT_EQ(marvel()->getAllUserMarvel()->size(), 8u);
}

} // namespace
