// Stage lookups over the sample stages and the player's chapter rows.

#include "DaoFixture.h"

#include "Dao/CrossDao.h"
#include "Model/CrossInfo.h"
#include "Model/CrossmapInfo.h"
#include "Model/ModelList.h"
#include "Model/UserCross.h"
#include "Service/DataBase/DataBaseService.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each test starts on fresh database files with a new CrossDao from DaoFixture, so lookups and the
// map index carry nothing over.
class CrossDaoTest : public testsupport::DaoFixture {
protected:
    static CrossDao* dao() { return CrossDao::getInstance(); }

    // Keeps the list's own order, so comparing the result checks the order of the rows as well as
    // which rows were found.
    static std::vector<int> ids(const ModelList* list)
    {
        std::vector<int> result;
        for (ModelBase* record : *list)
            result.push_back(record->getPropertyValue<int>("id"));
        return result;
    }

    // Player chapter rows, out of (chapter, stage) order: ids 1 (2, 1), 2 (1, 2), 3 (1, 1).
    void addUserStages()
    {
        // The rows go into the packaged file, so a test calls this before its first lookup, while
        // the service has not yet opened the database.
        changePackaged(
            DataBaseService::kPlayerDataBase,
            "INSERT INTO \"UserCross\" (\"id\", \"isShow\", \"isGet\", \"isUnlock\", \"bCrossId\", \"mCrossId\")"
            " VALUES (1, 0, 0, 0, 2, 1), (2, 1, 0, 1, 1, 2), (3, 1, 1, 1, 1, 1);");
    }
};

TEST_F(CrossDaoTest, TheStageOfALevelIsTheSameRecordEachTime)
{
    // A chapter holds six stages and levels count through them, so level 9 is chapter 2, stage 3:
    // (2 - 1) * 6 + 3.
    CrossInfo* stage = dao()->getCrossInfoByLevel(9);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->getBcrossId(), 2);
    EXPECT_EQ(stage->getMcrossId(), 3);
    EXPECT_EQ(stage->getBossId(), 50211);
    EXPECT_EQ(dao()->getCrossInfoByLevel(9), stage);
    EXPECT_EQ(dao()->getCrossInfoById(2, 3), stage); // the chapter and stage query finds the same row
}

TEST_F(CrossDaoTest, LevelsOutsideTheTableHaveNoStage)
{
    engine::LogCapture log;
    // 48 chapters of six stages end at level 288, which makes 289 the first level past the table;
    // 0 and -4 lie before its start.
    EXPECT_EQ(dao()->getCrossInfoByLevel(289), nullptr);
    EXPECT_EQ(dao()->getCrossInfoByLevel(0), nullptr);
    EXPECT_EQ(dao()->getCrossInfoByLevel(-4), nullptr);
    EXPECT_TRUE(log.contains("no stage for level 289"));
    // Chapter 2 exists but stops at stage 6; chapter 49 is one past the last.
    EXPECT_EQ(dao()->getCrossInfoById(2, 7), nullptr);
    EXPECT_EQ(dao()->getCrossInfoById(49, 1), nullptr);
}

TEST_F(CrossDaoTest, TheStagesOfAChapterInTableOrder)
{
    EXPECT_EQ(ids(dao()->getCrossInfoById(1)), std::vector<int>({1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(ids(dao()->getCrossInfoById(2)), std::vector<int>({7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(ids(dao()->getCrossInfoById(48)), std::vector<int>({283, 284, 285, 286, 287, 288}));
    // An unknown chapter gives an empty list and not null, unlike the single-stage lookups.
    EXPECT_TRUE(dao()->getCrossInfoById(49)->empty());
    // The rows of the chapter list are the records the level lookup gives.
    EXPECT_EQ(dao()->getCrossInfoById(1)->at(2), dao()->getCrossInfoByLevel(3));
}

TEST_F(CrossDaoTest, TheMapRowsOfAStage)
{
    ModelList* maps = dao()->getCrossmapInfoByIndex(7);
    ASSERT_EQ(maps->size(), 1u);
    // The cast is unchecked and relies on this lookup listing CrossmapInfo rows; the size
    // assertion above keeps at(0) in range.
    auto* map = static_cast<CrossmapInfo*>(maps->at(0));
    EXPECT_EQ(map->getCross(), 7);
    EXPECT_EQ(map->getFrontGround(), "front_2_1");
    EXPECT_EQ(map->getSound(), "bgm_2");
    EXPECT_TRUE(dao()->getCrossmapInfoByIndex(289)->empty());
}

TEST_F(CrossDaoTest, PlayerStagesAreFoundByChapterAndStageNumber)
{
    addUserStages();
    UserCross* second = dao()->getUserCrossByCrossId(1, 2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getId(), 2);
    EXPECT_EQ(second->getIsUnlock(), 1);
    EXPECT_EQ(dao()->getUserCrossByCrossId(1, 3), nullptr);
    // The ids come in the order 2, 3 although their stages are 2, 1: this list is not sorted by
    // stage number.
    EXPECT_EQ(ids(dao()->getUserCrossListByCrossId(1)), std::vector<int>({2, 3}));
    EXPECT_TRUE(dao()->getUserCrossListByCrossId(5)->empty());

    // Row 1 has the lowest id but the highest chapter, so only an ordering by chapter can put it
    // last.
    UserCross* last = dao()->getLastUserCrossInfo(); // ordered by chapter, then stage
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->getId(), 1);
}

TEST_F(CrossDaoTest, PlayerStagesAreReadAfreshAndShowARowSavedSinceTheLastRead)
{
    addUserStages();
    // This read comes before the save on purpose: a result kept from it would still give row 1
    // afterwards.
    ASSERT_NE(dao()->getLastUserCrossInfo(), nullptr);
    EXPECT_EQ(dao()->getLastUserCrossInfo()->getId(), 1);
    auto* reached = UserCross::createInstance("");
    reached->autorelease();
    // The stage number is left unset, which is why the new row is looked up as (3, 0) below.
    reached->setBCrossId(3);
    reached->setIsUnlock(1);
    ASSERT_TRUE(DataBaseService::getInstance()->saveByAutoIncrement(reached, true));

    UserCross* last = dao()->getLastUserCrossInfo();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->getBCrossId(), 3);
    EXPECT_NE(dao()->getUserCrossByCrossId(3, 0), nullptr);
}

TEST_F(CrossDaoTest, NoPlayerStagesGiveNone)
{
    // addUserStages is not called here, so the player's table is empty and both lookups give null.
    EXPECT_EQ(dao()->getLastUserCrossInfo(), nullptr);
    EXPECT_EQ(dao()->getUserCrossByCrossId(1, 1), nullptr);
}

TEST_F(CrossDaoTest, TheMapIndexStartsAtOne)
{
    EXPECT_EQ(dao()->getCurMapIndex(), 1);
    // The index belongs to the shared CrossDao: a value set through one getInstance call is seen
    // through the next, and lasts until the reset.
    dao()->setCurMapIndex(2);
    EXPECT_EQ(CrossDao::getInstance()->getCurMapIndex(), 2);
    CrossDao::resetForTest();
    EXPECT_EQ(dao()->getCurMapIndex(), 1);
}

} // namespace
