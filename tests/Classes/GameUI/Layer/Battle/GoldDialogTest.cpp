/*
 * Opens the gold pop-up over the running scene and checks what its buttons pay into "moneyNum",
 * which battle calls they set off and which screen follows. The pop-up takes its gold from the
 * battle service, so the mode and the gold are set before it opens. Three uses are covered: the
 * end of a balloon run, the first gift, and the claim with a drawn multiplier that initData()
 * prepares. The handlers are reached through the layout with press(), or called directly where a
 * tap on a closed dialog has to be imitated.
 */
#include "RunEndFixture.h"

#include "GameUI/Layer/Battle/GoldDialog.h"
#include "GameUI/Layer/other/ScreenOpener.h"
#include "Service/Game/BattleService.h"

#include "engine/base/Log.h"
#include <algorithm>
#include "engine/scene/Label.h"
#include "platform/AndroidLog.h"

namespace {

BattleService* battle()
{
    return BattleService::getInstance();
}

class GoldDialogTest : public testsupport::RunEndFixture {
protected:
    GoldDialog* openGold()
    {
        gold = open<GoldDialog>("GoldDialog");
        return gold;
    }
    int rebuilds() const { return static_cast<int>(eventsNamed("battle_init").size()); }

    GoldDialog* gold = nullptr;
};

TEST_F(GoldDialogTest, TheBalloonEndPaysTwiceTheGoldForAVideoAndGoesBackToStageMode)
{
    engine::LogCapture log;
    platform::AndroidLogCapture android;
    battle()->setGameMode(4);
    battle()->setGoldGet(15);
    // Without initData() the dialog is in its balloon form: 15 gold is shown as 15 * 2 = 30, and
    // the video pays that same 30.
    ASSERT_NE(openGold(), nullptr);
    EXPECT_TRUE(GoldDialog::ccbMembers().emptyMembers(gold).empty());
    EXPECT_TRUE(android.lines().empty());
    EXPECT_EQ(gold->getGoldLabel()->getString(), "30");
    const int money = setting("moneyNum");
    EXPECT_TRUE(press("GoldDialog/onVideo"));
    EXPECT_EQ(setting("moneyNum"), money + 30);
    EXPECT_EQ(battle()->getGameMode(), 1);
    EXPECT_EQ(runFlow().front(), "initWithNextCrossMap(false)");
    EXPECT_EQ(shown("GoldDialog"), nullptr);
    EXPECT_TRUE(sentAnalytics(20002));
}

TEST_F(GoldDialogTest, DecliningPaysNothingOnce)
{
    battle()->setGameMode(4);
    battle()->setGoldGet(15);
    ASSERT_NE(openGold(), nullptr);
    const int money = setting("moneyNum");
    // The first decline closes the dialog and may drop the last reference to it, so the test holds
    // its own until the repeated calls have returned.
    gold->retain();
    gold->onNothanks(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    gold->onNothanks(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    gold->onVideo(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    gold->release();
    EXPECT_EQ(setting("moneyNum"), money);
    EXPECT_EQ(battle()->getGameMode(), 1);
    const std::vector<std::string> flow = runFlow();
    EXPECT_EQ(std::count(flow.begin(), flow.end(), "initWithNextCrossMap(false)"), 1) << "one rebuild";
    EXPECT_EQ(hostCallCount("showAD"), 0) << "closed: later taps do nothing";
}

TEST_F(GoldDialogTest, TheFirstGiftPaysAHundredOnce)
{
    ScreenOpener::goldGift();
    gold = dynamic_cast<GoldDialog*>(shown("GoldDialog"));
    // The gift may hang in the scene without the name shown() looks for, so the children are then
    // searched by type.
    if (!gold) {
        for (engine::Node* child : scene()->getChildren()) {
            if (auto* found = dynamic_cast<GoldDialog*>(child)) gold = found;
        }
    }
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->getGoldLabel()->getString(), "100");
    const int money = setting("moneyNum");
    EXPECT_TRUE(press("GoldDialog/onOk"));
    EXPECT_EQ(setting("moneyNum"), money + 100);
    EXPECT_EQ(setting("SignInFirst2"), 1);
    EXPECT_FALSE(postsNamed("update_ui").empty());
    EXPECT_TRUE(runFlow().empty()) << "the gift does not touch the battle";
}

TEST_F(GoldDialogTest, TheClaimGoesOnASecondAfterTheDialogHasGone)
{
    battle()->setGoldGet(8);
    ASSERT_NE(openGold(), nullptr);
    gold->initData();
    ASSERT_EQ(draws().size(), 1u);
    // The label keeps the plain 8 while the claim gold carries the multiplier: a drawn 3 would
    // make it 24. The plain claim below pays the 8.
    EXPECT_EQ(gold->getClaimGold(), 8 * gold->getMultiplier());
    EXPECT_EQ(gold->getGoldLabel()->getString(), "8");
    const int money = setting("moneyNum");
    EXPECT_TRUE(press("GoldDialog/onClaim"));
    EXPECT_EQ(setting("moneyNum"), money + 8);
    EXPECT_EQ(shown("GoldDialog"), nullptr);
    closeRewardPopUps();
    // The next screen is still absent after 59 frames and present after 61, which brackets one
    // second at 60 frames a second.
    runFrames(59);
    EXPECT_EQ(screensAdded("Settlement_3Dialog"), 0);
    runFrames(2);
    EXPECT_EQ(screensAdded("Settlement_3Dialog"), 1) << "a lost level: the run-end screen";
}

TEST_F(GoldDialogTest, TheMultipliedClaimPaysTheDrawAndEndsASawRun)
{
    battle()->setGameMode(2);
    // A score other than 0 is needed to show that the end of the run clears it.
    battle()->setGameScore(40);
    battle()->setGoldGet(8);
    ASSERT_NE(openGold(), nullptr);
    gold->initData();
    const int money = setting("moneyNum");
    gold->onClaim2(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    EXPECT_EQ(setting("moneyNum"), money + gold->getClaimGold());
    // 62 frames outlast the one-second wait between the claim and the run-end screen.
    runFrames(62);
    EXPECT_EQ(screensAdded("Settlement_3Dialog"), 1);
    EXPECT_EQ(battle()->getGameScore(), 0);
}

} // namespace
