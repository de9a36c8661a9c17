/*
 * Drives the achievement reward list through real touches and checks what it pays, shows and
 * rearranges. Each test first writes the user's rows through the dao, then opens the dialog, which
 * builds one cell per chain from them, so a row has to be placed before openList. A claim pays at
 * once, while replacing the cell by its next tier, or moving a finished chain to the bottom, takes
 * further frames that the test must run. The video button claims what is open in one go and
 * rebuilds the list.
 */
#include "ProgressScreensFixture.h"

#include "Dao/AchievementDao.h"
#include "GameUI/Layer/other/GetDialog.h"
#include "GameUI/Layer/other/RewardDialog.h"
#include "GameUI/Layer/other/RewardLayer.h"
#include "GameUI/Layer/other/ScreenOpener.h"
#include "Model/AchievementInfo.h"
#include "Model/ModelList.h"
#include "Model/UserAchievement.h"
#include "Service/DataBase/DataBaseService.h"

#include "engine/events/InputInjector.h"
#include "engine/layout/TimelineManager.h"
#include "engine/scene/Director.h"
#include "engine/widgets/Scale9Sprite.h"

#include <algorithm>
#include <jni.h>

extern "C" {
// Declared by hand so that a test can call the native entry point itself, playing the host that
// reports a finished video.
void Java_com_dolvek_service_JniService_playVideoSuccess(JNIEnv*, jclass);
}

namespace {

// JNI descriptor of a method that takes an int and a String and returns void; it has to match the
// showAD call whose result is supplied.
const char* const kShowAd = "(ILjava/lang/String;)V";
// Type 1 has the tiers 11, 12, 13 (targets 5, 20, 50; gold 50, 100, 150), type 3 the tiers 31 to 33
// (3, 10, 30), type 5 the one tier 51 (10; 50), type 6 the tiers 61, 62 (5, 20; 50, 100).
const int kThreeTiers = 1;
const int kOtherThree = 3;
const int kOneTier = 5;
const int kTwoTiers = 6;

class RewardDialogTest : public testsupport::ProgressScreensFixture {
protected:
    void SetUp() override
    {
        ProgressScreensFixture::SetUp();
        // Four chains: the rows of the list are one per type.
        changePackaged(DataBaseService::kInfoDataBase, "DELETE FROM \"AchievementInfo\" WHERE \"type\" NOT IN (1, 3, 5, 6);");
    }

    static AchievementDao* dao() { return AchievementDao::getInstance(); }
    // Gives the first row of the type, or null when there is none. place uses the result
    // unchecked, so it needs one of the four types that SetUp keeps.
    static UserAchievement* rowOfType(int type)
    {
        ModelList* rows = dao()->getUserAchievementByType(type);
        return rows && !rows->empty() ? static_cast<UserAchievement*>(rows->at(0)) : nullptr;
    }
    // Puts the row of `type` on tier `tier` with that progress and state.
    static void place(int type, int tier, int progress, int complete, int claimed)
    {
        UserAchievement* row = rowOfType(type);
        row->setAchievementInfo(dao()->getAchievementInfoById(tier));
        row->setProgress(progress);
        row->setIsComplete(complete);
        row->setIsGetReward(claimed);
    }
    RewardDialog* openList()
    {
        list = open<RewardDialog>("RewardDialog");
        return list;
    }
    // The cells in the list, top first (by y, then by index).
    std::vector<RewardLayer*> cells() const
    {
        std::vector<RewardLayer*> found;
        // The container is walked afresh on each call, so cells that were replaced or moved since
        // the last call are seen as they now stand. Children of other types are skipped.
        for (engine::Node* child : list->getScrollView()->getContainer()->getChildren()) {
            if (auto* cell = dynamic_cast<RewardLayer*>(child)) found.push_back(cell);
        }
        std::sort(found.begin(), found.end(), [](RewardLayer* a, RewardLayer* b) {
            // Two cells can share a height while the list is moving; the index then decides, since
            // std::sort promises no order for equal elements.
            return a->getPositionY() != b->getPositionY() ? a->getPositionY() > b->getPositionY()
                                                          : a->getIndexNum() < b->getIndexNum();
        });
        return found;
    }
    // Null when no cell shows the type, as for a row without a tier.
    RewardLayer* cellOfType(int type) const
    {
        for (RewardLayer* cell : cells()) {
            if (cell->getRecord()->getAchievementInfo()->getType() == type) return cell;
        }
        return nullptr;
    }
    // "type@y#index" of every cell, top first.
    std::vector<std::string> layout() const
    {
        std::vector<std::string> rows;
        for (RewardLayer* cell : cells()) {
            rows.push_back(std::to_string(cell->getRecord()->getAchievementInfo()->getType()) + "@" +
                           std::to_string(static_cast<int>(cell->getPositionY())) + "#" +
                           std::to_string(cell->getIndexNum()));
        }
        return rows;
    }
    // A finger on the cell's receive button, moved by `drag`, lifted.
    static void pressReceive(RewardLayer* cell, const engine::Vec2& drag = engine::Vec2::ZERO)
    {
        engine::ControlButton* button = cell->getReceiveControl();
        // The middle is worked out in the button's own space and then converted, so the touch
        // still hits after the cell has moved or the list has scrolled.
        const engine::Vec2 centre =
            button->convertToWorldSpace(engine::Vec2(button->getContentSize().width / 2, button->getContentSize().height / 2));
        engine::InputInjector* input = engine::Director::getInstance()->getInputInjector();
        input->touchBegan(3, centre);
        // A plain tap sends no move at all. The touch id 3 is the same in the three events, which
        // makes them one finger.
        if (drag != engine::Vec2::ZERO) input->touchMoved(3, centre + drag);
        input->touchEnded(3, centre + drag);
    }
    static std::string frameOf(RewardLayer* cell)
    {
        engine::Scale9Sprite* background =
            cell->getReceiveControl()->getBackgroundSpriteForState(engine::Control::State::NORMAL);
        return background ? background->getSpriteFrameName() : "";
    }
    std::vector<std::string> achievementGold() const
    {
        std::vector<std::string> amounts;
        for (const platform::HostCall& call : host.callsTo("onEvent")) {
            // Keeps the gold events of this dialog: the first argument is the source and the third
            // must be 2. The second is the amount, so a claim of 50 gives "50".
            if (call.arguments.at(0).asInt() == RewardDialog::kGoldSource && call.arguments.at(2).asInt() == 2)
                amounts.push_back(call.arguments.at(1).asString());
        }
        return amounts;
    }
    std::string timeline() const { return list->getCCBAnimationManager()->getRunningSequenceName(); }
    void removeRewardPopUps()
    {
        // Loops over a copy, because removeFromParent changes the scene's own child list and would
        // upset an iteration over it.
        for (engine::Node* child : std::vector<engine::Node*>(scene()->getChildren().begin(), scene()->getChildren().end())) {
            if (dynamic_cast<GetDialog*>(child)) child->removeFromParent();
        }
    }

    RewardDialog* list = nullptr;
};

TEST_F(RewardDialogTest, TheListStacksOneCellPerChainFromTheTop)
{
    place(kOtherThree, 31, 3, 1, 0);
    ASSERT_NE(openList(), nullptr);
    // Rows are 100 apart and y counts from the bottom, so four cells start at 300 and end at 0.
    // Type 3 comes first because it is claimable; types 1, 5 and 6 keep their order, and indexes
    // count from 1.
    EXPECT_EQ(layout(), (std::vector<std::string>{"3@300#1", "1@200#2", "5@100#3", "6@0#4"}))
        << "claimable first, then table order";
    engine::ScrollView* view = list->getScrollView();
    EXPECT_EQ(view->getParent(), find("RewardDialog/contentLayer"));
    EXPECT_EQ(view->getViewSize(), engine::Size(640, 800));
    EXPECT_EQ(view->getDirection(), engine::ScrollView::Direction::VERTICAL);
    EXPECT_EQ(view->getContentSize(), engine::Size(640, 400));
    // The content is 400 high in a view of 800, so an offset of 400 lifts it until its top edge
    // meets the top of the view.
    EXPECT_EQ(view->getContentOffset(), engine::Vec2(0, 800 - 400)) << "the top of the list";
    EXPECT_EQ(list->getTotalIndex(), 4);
    EXPECT_FALSE(list->isGrey());
    EXPECT_EQ(dynamic_cast<engine::Scale9Sprite*>(find("RewardDialog/videoS9Sprite"))->getCapInsets(), engine::Rect::ZERO);

    RewardLayer* claimable = cellOfType(kOtherThree);
    EXPECT_EQ(frameOf(claimable), "home_lingqu_1.png");
    EXPECT_EQ(claimable->getNumberLabel()->getColor(), engine::Color3B(0, 255, 41));
    EXPECT_EQ(claimable->getNumberLabel()->getString(), "3/3");
    // The button lets its touches pass on and knows its scroll view, so a drag that begins on the
    // button can still move the list.
    EXPECT_FALSE(claimable->getReceiveControl()->isSwallowTouches());
    EXPECT_EQ(claimable->getReceiveControl()->getScrollView(), view);
    RewardLayer* open = cellOfType(kThreeTiers);
    EXPECT_EQ(open->getNumberLabel()->getString(), "0/5");
    EXPECT_EQ(open->getNumberLabel()->getColor(), engine::Color3B::WHITE) << "the layout's look";
    EXPECT_TRUE(open->getReceiveControl()->isVisible());
}

TEST_F(RewardDialogTest, AClaimedChainShowsRedWithoutItsButtonAndARowWithoutATierGetsNoCell)
{
    place(kOneTier, 51, 10, 1, 1);
    AchievementInfo* none = AchievementInfo::createInstance("");
    // Gives the creator's reference to the autorelease pool, so the test has nothing to release
    // itself.
    none->autorelease();
    rowOfType(kTwoTiers)->setAchievementInfo(none);
    ASSERT_NE(openList(), nullptr);
    // Type 6 has lost its tier and takes up neither a place nor an index: three cells make 300,
    // which puts the first at 200.
    EXPECT_EQ(layout(), (std::vector<std::string>{"1@200#1", "3@100#2", "5@0#3"}));
    EXPECT_FALSE(cellOfType(kOneTier)->getReceiveControl()->isVisible());
    EXPECT_EQ(cellOfType(kOneTier)->getNumberLabel()->getColor(), engine::Color3B(255, 0, 0));
    EXPECT_EQ(list->getTotalIndex(), 3);
}

TEST_F(RewardDialogTest, AClaimPaysTheTierAndItsNextTierTakesTheSamePlace)
{
    setSetting("moneyNum", 1000);
    place(kThreeTiers, 11, 6, 1, 0);
    ASSERT_NE(openList(), nullptr);
    RewardLayer* first = cellOfType(kThreeTiers);
    // The claim takes this cell out of the list, and the test still asks for its parent
    // afterwards. Without its own reference the pointer could be dangling by then.
    first->retain();
    pressReceive(first);
    EXPECT_EQ(setting("moneyNum"), 1050);
    EXPECT_EQ(goldShown(), std::vector<std::string>{"+50"});
    EXPECT_EQ(achievementGold(), std::vector<std::string>{"50"});
    EXPECT_TRUE(sentAnalytics(50000));
    EXPECT_EQ(postsNamed("get_ach_reward").size(), 1u);
    EXPECT_EQ(frameOf(first), "home_lingqu_2.png");
    EXPECT_FALSE(first->getReceiveControl()->isEnabled());
    EXPECT_EQ(first->getCCBAnimationManager()->getRunningSequenceName(), "tlReceive");
    EXPECT_TRUE(list->isGrey()) << "nothing left to claim";
    EXPECT_EQ(timeline(), "tlReward_gray");
    // The button is disabled while the receive animation runs, so a second tap in that time must
    // not pay the 50 again.
    pressReceive(first);
    EXPECT_EQ(setting("moneyNum"), 1050) << "once";
    runFrames(31);
    EXPECT_EQ(first->getParent(), nullptr) << "replaced";
    first->release();
    RewardLayer* next = cellOfType(kThreeTiers);
    ASSERT_NE(next, nullptr);
    // The new cell was created while the old one was still retained, so differing addresses really
    // mean two cells. The old pointer is only compared here, not followed.
    EXPECT_NE(next, first);
    EXPECT_EQ(layout().front(), "1@300#1") << "the same place and index";
    EXPECT_EQ(next->getRecord()->getAchievementInfo()->getId(), 12);
    // Progress carries over to the next tier: 6 steps met the target of 5 and now count towards
    // 20. That is not enough, so the list stays grey.
    EXPECT_EQ(next->getNumberLabel()->getString(), "6/20");
    EXPECT_EQ(next->getCCBAnimationManager()->getRunningSequenceName(), "tlAppear");
}

TEST_F(RewardDialogTest, ANextTierAlreadyReachedIsClaimableAtOnceUpToTheLastTier)
{
    setSetting("moneyNum", 0);
    // A progress of 25 is past both targets, 5 and 20, so claiming tier 61 leads straight to a
    // claimable tier 62.
    place(kTwoTiers, 61, 25, 1, 0);
    ASSERT_NE(openList(), nullptr);
    pressReceive(cellOfType(kTwoTiers));
    runFrames(31);
    RewardLayer* second = cellOfType(kTwoTiers);
    EXPECT_EQ(second->getRecord()->getAchievementInfo()->getId(), 62);
    EXPECT_EQ(frameOf(second), "home_lingqu_1.png") << "the last tier, reached, is claimable";
    EXPECT_FALSE(list->isGrey());
    removeRewardPopUps();
    pressReceive(second);
    EXPECT_EQ(setting("moneyNum"), 50 + 100);
    runFrames(31);
    // Tier 62 has no successor, so no new cell is made: the same one hides its button and goes to
    // the bottom. It gets index 5 because 1 to 4 were given out when the list was built.
    EXPECT_EQ(cellOfType(kTwoTiers), second) << "a finished chain keeps its cell";
    EXPECT_FALSE(second->getReceiveControl()->isVisible());
    EXPECT_EQ(layout().back(), "6@0#5") << "at the bottom";
}

TEST_F(RewardDialogTest, FinishedChainsGoToTheBottomOneAfterTheOther)
{
    // Both rows stand on the last tier of their chain, so each claim finishes a chain and starts a
    // move instead of a swap.
    place(kOneTier, 51, 10, 1, 0);
    place(kTwoTiers, 62, 20, 1, 0);
    ASSERT_NE(openList(), nullptr);
    ASSERT_EQ(layout(), (std::vector<std::string>{"5@300#1", "6@200#2", "1@100#3", "3@0#4"}));
    pressReceive(cellOfType(kTwoTiers));
    runFrames(31);
    EXPECT_EQ(postsNamed("move_reward_cell").size(), 1u);
    // The payload is the index of the finished cell, which was #2 when the list was built.
    EXPECT_EQ(postsNamed("move_reward_cell")[0].payload, 2);
    EXPECT_EQ(layout().back(), "6@0#5") << "at the bottom with a new index";
    runFrames(15);
    // The cells below the gap glide up by one row in about 30 frames. After 15 of them type 1 must
    // be strictly between its old height 100 and its new height 200; a jump would fail here.
    const float halfWay = cellOfType(kThreeTiers)->getPositionY();
    EXPECT_GT(halfWay, 100.0f);
    EXPECT_LT(halfWay, 200.0f);
    runFrames(15);
    // Cells that move up keep their index, so 2 is now unused. The total therefore counts the
    // indexes given out, 5, and not the four cells.
    EXPECT_EQ(layout(), (std::vector<std::string>{"5@300#1", "1@200#3", "3@100#4", "6@0#5"}));
    EXPECT_EQ(list->getTotalIndex(), 5);

    removeRewardPopUps();
    pressReceive(cellOfType(kOneTier));
    // Covers both phases in one run: 31 frames for the claim and 30 for the move. Type 5 was on
    // top, so the three other cells each rise by 100 and it lands at 0 with index 6.
    runFrames(61);
    EXPECT_EQ(layout(), (std::vector<std::string>{"1@300#3", "3@200#4", "6@100#5", "5@0#6"}))
        << "the one finished last lowest, the others in their order";
    EXPECT_TRUE(list->isGrey());
}

TEST_F(RewardDialogTest, DraggingTheListClaimsNothing)
{
    setSetting("moneyNum", 0);
    place(kOneTier, 51, 10, 1, 0);
    ASSERT_NE(openList(), nullptr);
    // The two drags lie on either side of the limit. The first must leave the tier unclaimed, or
    // the second would have nothing to pay.
    pressReceive(cellOfType(kOneTier), engine::Vec2(0, 11));
    EXPECT_EQ(setting("moneyNum"), 0);
    pressReceive(cellOfType(kOneTier), engine::Vec2(0, 9));
    EXPECT_EQ(setting("moneyNum"), 50) << "a move of up to 10 units is still a tap";
}

TEST_F(RewardDialogTest, NothingToClaimGreysTheVideoAtOnce)
{
    ASSERT_NE(openList(), nullptr);
    EXPECT_TRUE(list->isGrey());
    // A list that opens grey runs this timeline, while one that turns grey after a claim runs
    // "tlReward_gray". The button still takes the press but neither asks for a video nor records
    // one.
    EXPECT_EQ(timeline(), "tlReward_gray_in");
    EXPECT_TRUE(press("RewardDialog/onVideo"));
    EXPECT_EQ(hostCallCount("showAD"), 0);
    EXPECT_FALSE(sentAnalytics(20000));
}

TEST_F(RewardDialogTest, TheReceiveAllVideoPaysTwiceTheSumAndRebuilds)
{
    setSetting("moneyNum", 1000);
    place(kThreeTiers, 11, 25, 1, 0); // tiers of 5 and 20 reached: 50 + 100
    place(kOneTier, 51, 10, 1, 0);    // 50, claimed by hand below
    ASSERT_NE(openList(), nullptr);
    engine::ScrollView* before = list->getScrollView();
    // A claim under way when the list is rebuilt: its cell goes and nothing reaches it.
    pressReceive(cellOfType(kOneTier));
    removeRewardPopUps();
    // Drops the records of the claim by hand, so the lists below hold just the video's reward.
    clearRecords();
    EXPECT_TRUE(press("RewardDialog/onVideo"));
    // The claim by hand made 1050 of 1000. The video adds twice the two reached tiers of type 1, 2
    // * (50 + 100) = 300, for 1350; the 50 already claimed is not paid again.
    EXPECT_EQ(setting("moneyNum"), 1050 + 2 * 150);
    EXPECT_EQ(goldShown(), std::vector<std::string>{"+300"});
    EXPECT_EQ(achievementGold(), std::vector<std::string>{"300"});
    EXPECT_TRUE(sentAnalytics(20002));
    EXPECT_FALSE(postsNamed("update_ui").empty());
    EXPECT_NE(list->getScrollView(), before) << "rebuilt";
    EXPECT_EQ(before->getParent(), nullptr);
    EXPECT_TRUE(list->isGrey());
    EXPECT_EQ(timeline(), "tlReward_gray");
    // The rebuild numbers the cells from 1 again and puts the finished type 5 last. Type 1 has
    // gone two tiers up and is not claimable at 25 of 50.
    EXPECT_EQ(layout(), (std::vector<std::string>{"1@300#1", "3@200#2", "6@100#3", "5@0#4"}));
    // In a list that stays, a finished chain posts its move within 31 frames, so 60 are enough to
    // show that the dropped cell posts nothing.
    runFrames(60);
    EXPECT_EQ(cells().size(), 4u) << "the dropped cell's claim ended nowhere";
    EXPECT_TRUE(postsNamed("move_reward_cell").empty());
}

TEST_F(RewardDialogTest, TheVideoIgnoresTapsWhilePendingAndALateResultPaysNothing)
{
    // With this result supplied the video stays pending after the press; in the test above, which
    // supplies none, the reward was there as soon as the press returned.
    host.supplyResult("showAD", kShowAd);
    setSetting("moneyNum", 0);
    place(kOneTier, 51, 10, 1, 0);
    ASSERT_NE(openList(), nullptr);
    EXPECT_TRUE(press("RewardDialog/onVideo"));
    EXPECT_TRUE(list->isVideoPending());
    EXPECT_TRUE(press("RewardDialog/onVideo"));
    EXPECT_EQ(hostCallCount("showAD"), 1);
    EXPECT_TRUE(press("RewardDialog/onClose"));
    runFrames(2);
    // The result comes after the dialog was closed and two frames have passed, so it must neither
    // pay nor touch the closed list.
    Java_com_dolvek_service_JniService_playVideoSuccess(nullptr, nullptr);
    runFrames(2);
    EXPECT_EQ(setting("moneyNum"), 0);
    EXPECT_TRUE(dao()->isAchievementCanReward(0)) << "nothing was claimed";
}

TEST_F(RewardDialogTest, TheHubsAchievementButtonOpensIt)
{
    // The link has to be installed first: ScreenOpener opens the dialog through it.
    RewardDialog::installScreenLink();
    ScreenOpener::rewardDialog();
    ASSERT_NE(shown<RewardDialog>(), nullptr);
    EXPECT_EQ(shown<RewardDialog>()->getLocalZOrder(), 9999);
}

} // namespace
