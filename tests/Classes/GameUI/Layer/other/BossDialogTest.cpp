/*
 * Tests the boss screen that shows a chapter's bosses and hands out the chapter reward. SetUp
 * shortens the packaged stage tables, so that chapter 3 is stages 13 to 15 and chapter 4 is stages
 * 16 and 17; each test then adds the player's UserCross row if it needs one. openBoss sets the
 * level, opens the dialog and calls initData, which settles the chapter, the boss slots, the
 * timeline and the state of the reward button. Pressing the reward stores the flags and either
 * closes the screen or goes on to the next battle.
 */
#include "support/game/ScreenKit.h"

#include "GameUI/Layer/other/BossDialog.h"
#include "Model/UserCross.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/BattleService.h"

#include "engine/layout/TimelineManager.h"
#include "engine/scene/Label.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/Scale9Sprite.h"

namespace {

class BossDialogTest : public testsupport::ScreenKit {
protected:
    void SetUp() override
    {
        ScreenKit::SetUp();
        // The two six-stage sample chapters, then two short ones in place of the repeats after them.
        changePackaged(DataBaseService::kInfoDataBase,
                       "DELETE FROM \"CrossInfo\" WHERE \"id\" > 12; DELETE FROM \"CrossmapInfo\" WHERE \"cross\" > 12;");
        addStages(13, 15, 3, 1, 4); // chapter 3: three stages
        addStages(16, 17, 4, 2, 4); // chapter 4: two stages
    }
    // The player's row of a chapter: reward taken, reward earned.
    void chapterRow(int chapter, int isGet, int isUnlock)
    {
        changePackaged(DataBaseService::kPlayerDataBase,
                       "INSERT INTO \"UserCross\" (\"isShow\", \"isGet\", \"isUnlock\", \"bCrossId\", \"mCrossId\") VALUES (0, " +
                           std::to_string(isGet) + ", " + std::to_string(isUnlock) + ", " + std::to_string(chapter) +
                           ", 1);");
    }
    BossDialog* openBoss(int level, bool nextLevel)
    {
        // The level has to be set before initData, which picks the chapter from it. The nextLevel
        // flag also affects that choice, as the edge cases below show.
        BattleService::getInstance()->setGameLevel(level);
        dialog = open<BossDialog>("BossDialog");
        if (dialog) dialog->initData(nextLevel);
        return dialog;
    }
    std::string timeline() const { return dialog->getCCBAnimationManager()->getRunningSequenceName(); }
    engine::Node* slot(const char* kind, int k, const char* suffix)
    {
        // Builds the layout path from its parts: slot("bg_", 2, "S9Sprite") gives
        // "BossDialog/bg_2S9Sprite".
        return find("BossDialog/" + std::string(kind) + std::to_string(k) + suffix);
    }
    bool rewardEnabled() { return dynamic_cast<engine::ControlButton*>(find("BossDialog/rewardControl"))->isEnabled(); }
    UserCross* storedRow(int chapter)
    {
        // Queried by chapter from the database service, so it shows what the reward handler
        // stored; null when the chapter has no row.
        return dynamic_cast<UserCross*>(
            DataBaseService::getInstance()->findUniqueByProperty(UserCross::CLAZZ, "bCrossId", chapter, nullptr, false));
    }

    // Set by openBoss. timeline() and the direct checks need it, so openBoss comes first and its
    // result is asserted.
    BossDialog* dialog = nullptr;
};

struct OpenCase {
    int level;
    int chapter;
    int bosses;
    const char* timeline;
};

// The timeline number is one less than the number of bosses: three bosses run tlBoss_2 and two run
// tlBoss_1. The "_complete" form belongs to a reward that is earned but not yet taken.
class BossOpenRewardTest : public BossDialogTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(BossOpenRewardTest, AnOpenRewardRunsTheCompleteTimelineOfItsChapterSize)
{
    const OpenCase& c = GetParam();
    chapterRow(c.chapter, 0, 1);
    ASSERT_NE(openBoss(c.level, false), nullptr);
    EXPECT_EQ(dialog->getChapterId(), c.chapter);
    EXPECT_EQ(dialog->getBossCount(), c.bosses);
    EXPECT_EQ(timeline(), c.timeline);
    EXPECT_TRUE(rewardEnabled());
    EXPECT_EQ(dynamic_cast<engine::Scale9Sprite*>(find("BossDialog/continueS9Sprite"))->getSpriteFrameName(),
              "public_lvanniu_1.png");
}

// Levels 15 and 17 are the last stages of their chapters. The generator names the cases Chapter3
// and Chapter4.
INSTANTIATE_TEST_SUITE_P(Chapters, BossOpenRewardTest,
                         ::testing::Values(OpenCase{15, 3, 3, "tlBoss_2_complete"}, OpenCase{17, 4, 2, "tlBoss_1_complete"}),
                         [](const ::testing::TestParamInfo<OpenCase>& test) {
                             return "Chapter" + std::to_string(test.param.chapter);
                         });

TEST_F(BossDialogTest, BeatenBossesAreBadgedAndEverySlotShowsItsBoss)
{
    chapterRow(3, 0, 1);
    ASSERT_NE(openBoss(15, false), nullptr);
    EXPECT_EQ(BossDialog::ccbMembers().emptyMembers(dialog), std::vector<std::string>{});
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        // For level 15 the slots stand for stages 13, 14 and 15, so slots 1 and 2 are beaten and
        // slot 3 is the boss still to fight.
        const bool beaten = k < 3; // stages 13 and 14 lie below the level
        EXPECT_EQ(slot("eliminate_", k, "Sprite")->isVisible(), beaten);
        auto* face = dynamic_cast<engine::Scale9Sprite*>(slot("bg_", k, "S9Sprite"));
        EXPECT_EQ(face->getSpriteFrameName(), beaten ? "home_bossdi_2.png" : "home_bossdi_1.png");
        EXPECT_EQ(face->getCapInsets(), engine::Rect(130, 30, 30, 30));
        EXPECT_EQ(dynamic_cast<engine::Label*>(slot("name_", k, "Label"))->getString(), "boss_1");
        EXPECT_EQ(slot("role_", k, "Node")->getChildrenCount(), 1u);
    }
    // The layout has a fourth slot, which must stay empty for a chapter of three.
    EXPECT_EQ(slot("role_", 4, "Node")->getChildrenCount(), 0u);
}

TEST_F(BossDialogTest, ATakenRewardRunsTheChapterTimelineWithTheButtonDisabled)
{
    // The same chapter and level as before, but with the reward already taken: the plain timeline
    // runs, without "_complete".
    chapterRow(3, 1, 1);
    ASSERT_NE(openBoss(15, false), nullptr);
    EXPECT_EQ(dialog->getChapterId(), 3);
    EXPECT_EQ(timeline(), "tlBoss_2");
    EXPECT_FALSE(rewardEnabled());
}

// Level 13 opens chapter 3; the stage before it closes chapter 2 (six stages in the sample).
struct EdgeCase {
    const char* name;
    int previousIsGet; // the reward flag of chapter 2; -1: chapter 2 has no row
    bool nextLevel;
    int chapter;
    int bosses;
};

class BossEdgeTest : public BossDialogTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(BossEdgeTest, TheStageShownAtAChaptersEdgeFollowsThePreviousChaptersReward)
{
    const EdgeCase& c = GetParam();
    // A value of -1 inserts nothing, so the dialog meets a player without a row for chapter 2.
    if (c.previousIsGet >= 0) chapterRow(2, c.previousIsGet, 1);
    ASSERT_NE(openBoss(13, c.nextLevel), nullptr);
    EXPECT_EQ(dialog->getChapterId(), c.chapter);
    EXPECT_EQ(dialog->getBossCount(), c.bosses);
}

// At level 13 an untaken reward keeps chapter 2 on screen with its five bosses, while a taken one
// or a missing row moves on to chapter 3. With nextLevel set, chapter 2 is shown although its
// reward was taken.
INSTANTIATE_TEST_SUITE_P(Edge, BossEdgeTest,
                         ::testing::Values(EdgeCase{"untaken", 0, false, 2, 5}, EdgeCase{"taken", 1, false, 3, 3},
                                           EdgeCase{"noRow", -1, false, 3, 3}, EdgeCase{"nextLevel", 1, true, 2, 5}),
                         [](const ::testing::TestParamInfo<EdgeCase>& test) { return std::string(test.param.name); });

TEST_F(BossDialogTest, TakingTheRewardOutsideAWonRunStoresTheFlagsAndCloses)
{
    chapterRow(3, 0, 1);
    // A battle is running but not marked as won. As nextLevel is true below, the missing win is
    // what keeps the screen from going on.
    initBattle(1, 3);
    ASSERT_NE(openBoss(15, true), nullptr);
    // initBattle comes before this, so its records are dropped and an empty battle_init list means
    // that the reward started no battle.
    events.clear();
    ASSERT_TRUE(press("BossDialog/onReward"));
    EXPECT_EQ(ScreenPath::find("BossDialog").node, nullptr);
    UserCross* row = storedRow(3);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getIsGet(), 1);
    EXPECT_EQ(row->getIsShow(), 1);
    EXPECT_EQ(row->getIsUnlock(), 1);
    EXPECT_TRUE(eventsNamed("battle_init").empty());
}

TEST_F(BossDialogTest, TakingTheRewardInAWonRunWithTheNextLevelFlagGoesOn)
{
    chapterRow(3, 0, 1);
    initBattle(1, 3);
    // The win is the one difference in setup from the test above, and together with nextLevel it
    // makes the reward start the next battle.
    BattleService::getInstance()->setIsWin(true);
    ASSERT_NE(openBoss(15, true), nullptr);
    events.clear();
    ASSERT_TRUE(press("BossDialog/onReward"));
    EXPECT_EQ(setting("gameLevel"), 15);
    EXPECT_EQ(eventsNamed("battle_init").size(), 1u);
}

TEST_F(BossDialogTest, WithoutItsRowTheRewardIsDisabledAndOnlyCloses)
{
    // No chapterRow call here: win and nextLevel are both given, so only the missing row can hold
    // the reward back.
    initBattle(1, 3);
    BattleService::getInstance()->setIsWin(true);
    ASSERT_NE(openBoss(15, true), nullptr);
    EXPECT_FALSE(rewardEnabled());
    events.clear();
    // The handler takes the dialog off its parent, which could free it. The extra reference keeps
    // it alive until its parent has been checked.
    dialog->retain();
    // Called directly, because the button is disabled and a press would not show what the handler
    // does.
    dialog->onReward(senderButton(), touchUpInside());
    EXPECT_EQ(dialog->getParent(), nullptr);
    dialog->release();
    // The handler must not create a row for a chapter that had none.
    EXPECT_EQ(storedRow(3), nullptr);
    EXPECT_TRUE(eventsNamed("battle_init").empty());
}

TEST_F(BossDialogTest, ABossWithoutARowLeavesItsSlotEmpty)
{
    // Points stage 14 to a boss id without a row. Chapter 3 starts at stage 13, so this is slot 2.
    changePackaged(DataBaseService::kInfoDataBase, "UPDATE \"CrossInfo\" SET \"bossId\" = 99999 WHERE \"id\" = 14;");
    ASSERT_NE(openBoss(15, false), nullptr);
    EXPECT_EQ(dynamic_cast<engine::Label*>(slot("name_", 2, "Label"))->getString(), "");
    EXPECT_EQ(slot("role_", 2, "Node")->getChildrenCount(), 0u);
    // The slot after the gap is still filled, so one missing boss does not stop the others.
    EXPECT_EQ(slot("role_", 3, "Node")->getChildrenCount(), 1u);
}

} // namespace
