/*
 * Runs the slot-machine dialog frame by frame, from the button press through the lever's pull and
 * the spin to the payment and what follows the run. The multiplier is drawn when the video is
 * done, before the reel moves; the reel then wraps through its faces and stops on the drawn one.
 * Later steps hang on the spin's frame count: the reel rests at 151, the gold is paid at 171 and
 * the dialog leaves at 230. Declining skips the spin and leads straight to the run-end screen or
 * the next level.
 */
#include "RunEndFixture.h"

#include "GameUI/Layer/Battle/GamblingDialog.h"
#include "GameUI/Layer/Battle/RunEndScreens.h"
#include "GameUI/Layer/Battle/Settlement_3Dialog.h"
#include "Service/Game/BattleService.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "platform/AndroidLog.h"

#include <algorithm>

namespace {

BattleService* battle()
{
    return BattleService::getInstance();
}

struct RollCase {
    int roll;
    int multiplier;
};

class MultiplierDrawTest : public ::testing::TestWithParam<RollCase> {};

TEST_P(MultiplierDrawTest, EachWeightBoundaryGivesTheNextMultiplier)
{
    EXPECT_EQ(RunEndScreens::multiplierOfRoll(GetParam().roll), GetParam().multiplier) << "r = " << GetParam().roll;
}

// Both ends of each range are listed. The widths are 1, 20, 35, 20, 15, 4, 3, 2 and 1 for
// multipliers 2 to 10, together 101, so a roll runs from 1 to 101 and a new weight shifts every
// boundary after it.
INSTANTIATE_TEST_SUITE_P(Boundaries, MultiplierDrawTest,
                         ::testing::Values(RollCase{1, 2}, RollCase{2, 3}, RollCase{21, 3}, RollCase{22, 4},
                                           RollCase{56, 4}, RollCase{57, 5}, RollCase{76, 5}, RollCase{77, 6},
                                           RollCase{91, 6}, RollCase{92, 7}, RollCase{95, 7}, RollCase{96, 8},
                                           RollCase{98, 8}, RollCase{99, 9}, RollCase{100, 9}, RollCase{101, 10}));

class GamblingDialogTest : public testsupport::RunEndFixture {
protected:
    // The helpers below read the stored slot, so a test opens it first and checks it for null.
    GamblingDialog* openSlot()
    {
        slot = open<GamblingDialog>("GamblingDialog");
        return slot;
    }
    // Frames until the lever's pull ends and the reel runs; false when it never does.
    bool untilSpinning()
    {
        // The limit of 120 frames turns a lever that never ends into a failed check instead of an
        // endless loop.
        for (int i = 0; i < 120 && !slot->isSpinning(); ++i) runFrames(1);
        return slot->isSpinning();
    }
    // Frames until the spin has counted `frames` frames.
    void untilFrame(int frames)
    {
        // The number is the spin's own count from its start, not further frames to run. Reaching
        // the 400-frame limit gives no sign, so the check after the call has to notice it.
        for (int i = 0; i < 400 && slot->getFrameCount() < frames; ++i) runFrames(1);
    }

    GamblingDialog* slot = nullptr;
};

TEST_F(GamblingDialogTest, TheLeversEndStartsTheReelWhichWrapsAndStopsOnTheDraw)
{
    engine::LogCapture log;
    platform::AndroidLogCapture android;
    battle()->setGoldGet(12);
    ASSERT_NE(openSlot(), nullptr);
    EXPECT_TRUE(GamblingDialog::ccbMembers().emptyMembers(slot).empty());
    EXPECT_TRUE(android.lines().empty());
    engine::Sprite* reel = slot->getReel();
    ASSERT_NE(reel, nullptr);
    EXPECT_EQ(reel->getSpriteFrameName(), "game_labashuzi_9.png");
    EXPECT_EQ(reel->getPositionY(), 50.0f) << "the middle of a window 100 high";

    EXPECT_TRUE(press("GamblingDialog/onVideo"));
    EXPECT_TRUE(slot->isVideoDone());
    EXPECT_FALSE(slot->isSpinning()) << "the reel waits for the lever";
    const int multiplier = slot->getMultiplier();
    ASSERT_GE(multiplier, 2);
    ASSERT_LE(multiplier, 10);
    ASSERT_EQ(draws().size(), 1u);
    // The first 26 characters are the draw's name and a space; the value behind them is random and
    // is left out.
    EXPECT_EQ(draws()[0].substr(0, 26), "GamblingDialog/multiplier ");

    ASSERT_TRUE(untilSpinning());
    untilFrame(1);
    EXPECT_EQ(reel->getPositionY(), 30.0f);
    untilFrame(2);
    EXPECT_EQ(reel->getPositionY(), 10.0f);
    untilFrame(3);
    // The reel falls 20 a frame, 50, 30, 10, and the next step would give -10. It goes to the
    // window's top at 100 instead and shows the next lower face, 8 after 9.
    EXPECT_EQ(reel->getPositionY(), 100.0f) << "below the window: back to its top";
    EXPECT_EQ(slot->getFace(), 8);
    EXPECT_EQ(reel->getSpriteFrameName(), "game_labashuzi_8.png");

    const int gold = setting("moneyNum");
    untilFrame(151);
    // Faces are numbered one below the multiplier: 2 stops on face 1 and 10 on face 9.
    EXPECT_EQ(reel->getSpriteFrameName(), "game_labashuzi_" + std::to_string(multiplier - 1) + ".png");
    EXPECT_EQ(reel->getPositionY(), 50.0f);
    untilFrame(170);
    EXPECT_EQ(setting("moneyNum"), gold) << "not before frame 170";
    // Clearing here limits the last check to frame 171: the payment itself must post no
    // "update_ui".
    clearRecords();
    untilFrame(171);
    EXPECT_EQ(setting("moneyNum"), gold + 12 * multiplier);
    EXPECT_TRUE(postsNamed("update_ui").empty());
}

struct EndCase {
    int mode;
    bool runEnd;
};

// The base fixture is already a GoogleTest test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class GamblingDialogEndTest : public GamblingDialogTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(GamblingDialogEndTest, AtFrame230TheRunEndsOrGoesOn)
{
    battle()->setGameMode(GetParam().mode);
    battle()->setGameLevel(6);
    battle()->setGameScore(90);
    ASSERT_NE(openSlot(), nullptr);
    // The dialog removes itself during the loop, which goes on asking for its parent. The extra
    // reference keeps the pointer valid until the release below.
    slot->retain();
    EXPECT_TRUE(press("GamblingDialog/onVideo"));
    ASSERT_TRUE(untilSpinning());
    for (int i = 0; i < 300 && slot->getParent(); ++i) runFrames(1);
    EXPECT_EQ(slot->getParent(), nullptr);
    slot->release();
    EXPECT_EQ(setting("gameLevel"), 6);
    const std::vector<std::string> flow = runFlow();
    const bool rebuilt = std::find(flow.begin(), flow.end(), "initWithNextCrossMap(false)") != flow.end();
    EXPECT_EQ(rebuilt, !GetParam().runEnd);
    EXPECT_EQ(shown("Settlement_3Dialog") != nullptr, GetParam().runEnd);
    if (GetParam().runEnd) {
        EXPECT_EQ(battle()->getGameScore(), 0);
    }
}

// Modes 2 and 3 end the run and clear the score; modes 1 and 4 build the next map instead.
INSTANTIATE_TEST_SUITE_P(Modes, GamblingDialogEndTest,
                         ::testing::Values(EndCase{1, false}, EndCase{2, true}, EndCase{3, true}, EndCase{4, false}));

TEST_F(GamblingDialogTest, DecliningTwiceActsOnce)
{
    ASSERT_NE(openSlot(), nullptr);
    slot->retain();
    slot->onNothanks(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    // The first call has already removed the dialog, and the retained reference makes this second
    // one possible. It must not add another run-end screen.
    slot->onNothanks(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    slot->release();
    EXPECT_EQ(screensAdded("Settlement_3Dialog"), 1) << "a death leads to the run-end screen";
    EXPECT_EQ(shown("GamblingDialog"), nullptr);
}

TEST_F(GamblingDialogTest, AWonLevelDeclinedGoesOnToTheNextLevel)
{
    battle()->setIsWin(true);
    battle()->setGameLevel(4);
    ASSERT_NE(openSlot(), nullptr);
    EXPECT_TRUE(press("GamblingDialog/onNothanks"));
    EXPECT_EQ(setting("gameLevel"), 4);
    EXPECT_EQ(runFlow().front(), "initWithNextCrossMap(false)");
}

TEST_F(GamblingDialogTest, WithoutALeverTheReelStartsAtOnceAndWithoutAWindowThePayStands)
{
    // The layout has to be replaced before the dialog is opened, as its members are bound while it
    // loads.
    useLayout("GamblingDialog.ccbi", rootOnlyLayout("GamblingDialog"));
    battle()->setGoldGet(5);
    ASSERT_NE(openSlot(), nullptr);
    // Capturing starts after the load, so the line about the lever has to come from onVideo.
    engine::LogCapture log;
    EXPECT_EQ(slot->getReel(), nullptr);
    // The bare root has no button to press, so the handler is called directly.
    slot->onVideo(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    EXPECT_TRUE(slot->isSpinning());
    bool logged = false;
    for (const std::string& line : log.lines()) logged = logged || line.find("lever") != std::string::npos;
    EXPECT_TRUE(logged);
    const int gold = setting("moneyNum");
    // The spin counts its frames without a reel to move, so the payment still arrives at frame
    // 171.
    untilFrame(171);
    EXPECT_EQ(setting("moneyNum"), gold + 5 * slot->getMultiplier());
}

TEST_F(GamblingDialogTest, AFailedVideoLeavesItWaiting)
{
    // The host's ad call throws from here on, so the failure occurs inside the button's handler.
    host.supplyThrowing("showAD", "(ILjava/lang/String;)V");
    ASSERT_NE(openSlot(), nullptr);
    EXPECT_TRUE(press("GamblingDialog/onVideo"));
    EXPECT_FALSE(slot->isVideoDone());
    EXPECT_EQ(screensAdded("PromptDialog"), 1);
    EXPECT_TRUE(sentAnalytics(20001));
    // Nothing is drawn until a video is done, so a failed attempt does not use up or reveal a
    // multiplier.
    EXPECT_TRUE(draws().empty());
}

} // namespace
