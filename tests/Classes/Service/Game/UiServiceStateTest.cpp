// Honor seeds and rank-ups, world experience, festival currency, the word filter, the network-wait
// pop-up, navigation flags, and the pause and restart of the frame loop.

#include "UiServiceFixture.h"

#include "Service/Game/SceneManager.h"

#include "engine/events/NotificationCenter.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "platform/HostValue.h"

#include <cmath>

namespace {

using UiServiceStateTest = UiServiceFixture;

// Name and signature are handed to `host.supply` together in HonorRankUp::SetUp. The signature is
// in JNI form: two Java strings go in and one comes back.
const char* const kRemoteMethod = "findTeaABTestStringValue";
const char* const kRemoteSignature = "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;";

engine::Director* director()
{
    return engine::Director::getInstance();
}

void runScene()
{
    director()->runWithScene(engine::Scene::create());
}

TEST_F(UiServiceStateTest, InitSeedsTheHonorRanksOfFreshSettings)
{
    ui()->init();
    EXPECT_EQ(dao()->findIntValue("honorLevel1"), 1);
    EXPECT_EQ(dao()->findIntValue("nextHonorLevelScore1"), 1999);
    EXPECT_EQ(dao()->findIntValue("honorLevel2"), 1);
    EXPECT_EQ(dao()->findIntValue("nextHonorLevelScore2"), 999);
    EXPECT_EQ(dao()->findIntValue("honorLevel3"), 1);
    EXPECT_EQ(dao()->findIntValue("nextHonorLevelScore3"), 999);
    // Exactly one matching event means the rank is written once, not once per mode, and with
    // immediate=true. That flag is what lets the values outlive the restart below.
    EXPECT_EQ(eventsStartingWith("setting key=honorLevel1 value=1 immediate=true").size(), 1u);

    restartProcess(); // stored at once: no commit needed
    EXPECT_EQ(dao()->findIntValue("nextHonorLevelScore3"), 999);
}

TEST_F(UiServiceStateTest, InitKeepsRanksAlreadyReachedAndOpensTheRooms)
{
    // Only mode 2 gets stored values beforehand. init() must leave that pair alone and still seed
    // the other modes, so honorLevel1 is expected to read 1 afterwards.
    dao()->setValue(4, "honorLevel2", true);
    dao()->setValue(3999, "nextHonorLevelScore2", true);
    int roomsOpened = 0;
    ui()->links().openClubDao = [&roomsOpened] { ++roomsOpened; };
    ui()->init();
    EXPECT_EQ(dao()->findIntValue("honorLevel2"), 4);
    EXPECT_EQ(dao()->findIntValue("nextHonorLevelScore2"), 3999);
    EXPECT_EQ(dao()->findIntValue("honorLevel1"), 1);
    EXPECT_EQ(roomsOpened, 1);
}

// Drives checkHonorScore() through replaceable links: `score` and `remote` are its inputs, and
// `shown` collects one entry per level-up dialog. The settings are fresh, so init() at the end of
// SetUp puts mode 1 at rank 1 with 1999 as its next threshold, and each test starts from there.
class HonorRankUp : public UiServiceFixture {
protected:
    void SetUp() override
    {
        UiServiceFixture::SetUp();
        runScene();
        remote = "B";
        // The lambda reads `remote` when it is called, so a test can change the answer after
        // SetUp. The service remembers a value it has already fetched, so such a change shows only
        // after DictionaryDao::resetForTest().
        host.supply(kRemoteMethod, kRemoteSignature, [this](const platform::HostCall&) {
            return platform::HostResult::answered(platform::HostValue::ofString(remote));
        });
        UiServiceLinks& links = ui()->links();
        links.gameMode = [] { return 1; };
        links.gameScore = [this] { return score; };
        links.createLevelupDialog = [] { return static_cast<engine::Node*>(engine::Layer::create()); };
        // The z order is read at the moment of this call. The 30000 expected later therefore also
        // shows that the dialog had its z order before it was initialised.
        links.initLevelupDialog = [this](engine::Node* dialog, int gold, int level) {
            shown.push_back({dialog->getLocalZOrder(), gold, level});
        };
        ui()->init();
    }

    struct Shown {
        int z;
        int gold;
        int level;
        // Lets a test compare the whole vector at once, which checks the number and order of
        // dialogs as well as their contents.
        bool operator==(const Shown& o) const { return z == o.z && gold == o.gold && level == o.level; }
    };

    std::string remote;
    int score = 0;
    std::vector<Shown> shown;
};

TEST_F(HonorRankUp, AScorePastSeveralThresholdsPaysEachRankLeft)
{
    // The sample ranks of mode 1 are left at 1999, 4999, 7999, 11999, ... and pay 50, 100, 150, 200, ...
    score = 8500;
    // 8500 is above 1999, 4999 and 7999 but not 11999, so one call climbs from rank 1 to 4. The
    // three ranks left behind pay 50 + 100 + 150 = 300, reported in a single dialog instead of
    // three.
    ui()->checkHonorScore();
    EXPECT_EQ(dao()->findIntValue("honorLevel1"), 4);
    EXPECT_EQ(dao()->findIntValue("nextHonorLevelScore1"), 11999);
    EXPECT_EQ(shown, (std::vector<Shown>{{30000, 300, 4}}));
    ui()->checkHonorScore();
    EXPECT_EQ(shown.size(), 1u) << "8500 does not pass 11999";
}

TEST_F(HonorRankUp, NothingWhileTheRemoteSwitchHoldsAOrTheScoreIsNotAbove)
{
    // The A sits between other letters on purpose: the switch blocks when the value contains it,
    // not just when it equals it. The score of 100000 is far above 1999, so only the switch can be
    // what stops the rank-up.
    remote = "xAx";
    score = 100000;
    ui()->checkHonorScore();
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(dao()->findIntValue("honorLevel1"), 1);

    DictionaryDao::resetForTest(); // forget the remembered remote value
    remote = "B";
    // Equal to the seeded threshold: the comparison is strict, so 2000 would be the first score to
    // rank up.
    score = 1999;
    ui()->checkHonorScore();
    EXPECT_TRUE(shown.empty()) << "the score must be above the next threshold";
    // 100000 is above 0, so a plain comparison would pass here. The zero has to be treated as a
    // stop of its own.
    dao()->setValue(0, "nextHonorLevelScore1", true);
    score = 100000;
    ui()->checkHonorScore();
    EXPECT_TRUE(shown.empty()) << "a zero threshold stops the check";
}

TEST_F(UiServiceStateTest, HonorSubLevelTexts)
{
    EXPECT_EQ(UiService::getHonorSmallLevel(1), "I");
    EXPECT_EQ(UiService::getHonorSmallLevel(2), "II");
    EXPECT_EQ(UiService::getHonorSmallLevel(3), "III");
    // Outside 1 to 3 the answer is an empty text, not a clamped numeral.
    EXPECT_EQ(UiService::getHonorSmallLevel(0), "");
    EXPECT_EQ(UiService::getHonorSmallLevel(4), "");
}

TEST_F(UiServiceStateTest, FestivalCurrencyIsStoredAtOnceAndTheLabelsAreTold)
{
    dao()->setValue(7, "yuanbaoNum", true);
    engine::Node* observer = engine::Node::create();
    int updates = 0;
    engine::NotificationCenter::getInstance()->addObserver(
        observer, [&updates](engine::Ref*) { ++updates; }, "update_ui");
    // Drops the event of the preset write of 7, so the list checked below holds just the write
    // made by addZongzi: 7 + 5 = 12.
    events.clear();
    ui()->addZongzi(5);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(eventsStartingWith("setting key=yuanbaoNum"),
              std::vector<std::string>{"setting key=yuanbaoNum value=12 immediate=true"});
    // The observer's lambda holds a reference to the local `updates`, so it must be gone before
    // this test returns.
    engine::NotificationCenter::getInstance()->removeObserver(observer, "update_ui");
    restartProcess();
    EXPECT_EQ(dao()->findIntValue("yuanbaoNum"), 12);
}

TEST_F(UiServiceStateTest, WorldExperienceGoesUpAndDownAtOnce)
{
    // 30 - 12 = 18 must be found after the restart with no commit in between, so both calls have
    // to store their result themselves.
    ui()->addWorldExp(30);
    ui()->consumeWorldExp(12);
    restartProcess();
    EXPECT_EQ(dao()->findIntValue("worldExp"), 18);
}

TEST_F(UiServiceStateTest, TheWordFilter)
{
    // A word is ended by its carriage return, and line feeds are not part of it: "ugly" counts
    // although no line feed follows. The doubled \r encloses an empty word, which would be found
    // in every text; "fine" passing shows that it is not matched.
    writePackagedFile("filterword.txt", "bad\r\nworse\r\r\nugly\rlast");
    EXPECT_TRUE(ui()->checkWord("fine"));
    EXPECT_FALSE(ui()->checkWord("nobadhere")) << "a word anywhere in the text";
    EXPECT_FALSE(ui()->checkWord("worse"));
    EXPECT_FALSE(ui()->checkWord("ugly"));
    EXPECT_TRUE(ui()->checkWord("last")) << "a last word without its carriage return is never compared";
    // Neither this text nor the next two contain a listed word. The space, the line feed and the
    // carriage return are each enough to refuse them.
    EXPECT_FALSE(ui()->checkWord("two words"));
    EXPECT_FALSE(ui()->checkWord("line\nbreak"));
    EXPECT_FALSE(ui()->checkWord("line\rbreak"));
}

TEST_F(UiServiceStateTest, WithoutAWordListEveryTextWithoutBlanksPasses)
{
    // No filterword.txt is written in this test. The missing list refuses nothing, yet the check
    // for blanks still applies.
    EXPECT_TRUE(ui()->checkWord("anything"));
    EXPECT_TRUE(ui()->checkWord(""));
    EXPECT_FALSE(ui()->checkWord("a b"));
}

TEST_F(UiServiceStateTest, TheNetworkWaitPopUpIsShownAndRemovedByItsTag)
{
    runScene();
    engine::Scene* scene = director()->getRunningScene();
    ui()->hideNetLoadingDialog(); // nothing showing: nothing happens
    ui()->showNetLoadingDialog();
    EXPECT_EQ(scene->getChildrenCount(), 0u) << "no pop-up without its screen";

    // With this link set the service has a dialog to add. Before, showNetLoadingDialog() had to
    // leave the scene untouched.
    ui()->links().createLoadingDialog = [] { return static_cast<engine::Node*>(engine::Layer::create()); };
    ui()->showNetLoadingDialog();
    engine::Node* dialog = scene->getChildByTag(UiService::kNetLoadingTag);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLocalZOrder(), 30000);
    EXPECT_EQ(eventsStartingWith("screen_added").size(), 1u);
    ui()->hideNetLoadingDialog();
    EXPECT_EQ(scene->getChildByTag(UiService::kNetLoadingTag), nullptr);
    // Hiding a second time, when the tag is no longer in the scene, must be harmless.
    ui()->hideNetLoadingDialog();
}

TEST_F(UiServiceStateTest, NavigationFlagsAndCounters)
{
    EXPECT_FALSE(ui()->getPushGoods1());
    EXPECT_FALSE(ui()->getPushGoods2());
    EXPECT_FALSE(ui()->getHomeGotoRole());
    EXPECT_TRUE(ui()->getCanShowInter());
    EXPECT_TRUE(ui()->getIsShowTaskTalk());
    // 4 stands for a push id the service does not act on: none of the flags may change.
    ui()->sendPushReward(static_cast<EM_PUSH_GOODS_ID>(4));
    EXPECT_FALSE(ui()->getPushGoods1() || ui()->getPushGoods2() || ui()->getHomeGotoRole());
    ui()->sendPushReward(EM_PUSH_GOODS_2);
    EXPECT_TRUE(ui()->getPushGoods2());
    EXPECT_FALSE(ui()->getPushGoods1());
    ui()->sendPushReward(EM_PUSH_GOODS_ROLE);
    EXPECT_TRUE(ui()->getHomeGotoRole());
    ui()->sendPushReward(EM_PUSH_GOODS_1);
    EXPECT_TRUE(ui()->getPushGoods1());

    ui()->setCanShowInter(false);
    // Called directly with a zero time step. It turns the flag on again after
    // setCanShowInter(false).
    ui()->changeInterState(0.0f);
    EXPECT_TRUE(ui()->getCanShowInter());

    // Ids 3 and 6 are counted, with 3 reaching 2. Id 7 is ignored and reads 0, and the call with 0
    // must not spill into the count of id 1.
    ui()->saveFunctionClickNum(3);
    ui()->saveFunctionClickNum(3);
    ui()->saveFunctionClickNum(6);
    ui()->saveFunctionClickNum(7);
    ui()->saveFunctionClickNum(0);
    EXPECT_EQ(ui()->getFunctionClickNum(3), 2);
    EXPECT_EQ(ui()->getFunctionClickNum(6), 1);
    EXPECT_EQ(ui()->getFunctionClickNum(7), 0);
    EXPECT_EQ(ui()->getFunctionClickNum(1), 0);
}

TEST_F(UiServiceStateTest, RoomRemindersArePlannedFromLevel46)
{
    int level = 45;
    int planned = 0;
    ui()->links().gameLevel = [&level] { return level; };
    ui()->links().checkClubPush = [&planned] { ++planned; };
    // `level` is captured by reference, so the same link answers 45 now and 46 at the second call;
    // 45 is the last level that plans nothing.
    ui()->checkForAdditionalPush(0.0f);
    EXPECT_EQ(planned, 0);
    level = 46;
    ui()->checkForAdditionalPush(0.0f);
    EXPECT_EQ(planned, 1);
}

TEST_F(UiServiceStateTest, TheQualityColours)
{
    const float expected[5][4] = {{1, 1, 1, 1}, {0.39f, 1, 0, 1}, {0, 0.59f, 1, 1}, {0.78f, 0, 1, 1}, {1, 0.9f, 0, 1}};
    for (int i = 0; i < 5; ++i) {
        const UiService::LevelColor& colour = UiService::SSLevelColor[i];
        EXPECT_FLOAT_EQ(colour.r, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(colour.g, expected[i][1]) << i;
        EXPECT_FLOAT_EQ(colour.b, expected[i][2]) << i;
        EXPECT_FLOAT_EQ(colour.a, expected[i][3]) << i;
    }
}

// ---- the frame loop

class UiServiceFrameLoop : public UiServiceFixture {
protected:
    // A running scene and the thread binding come first, because the tests call natives and expect
    // their effect without a further step. The host hooks connect those natives to the UI service.
    void SetUp() override
    {
        UiServiceFixture::SetUp();
        runScene();
        JniService::bindEngineThread(); // the natives act at once
        UiService::installHostHooks();  // as the launch does
    }
    // Counts frames that really ran, which is fewer than the ticks asked for through frames()
    // while the loop is stopped. Tests compare it with an earlier reading.
    static unsigned int ran() { return director()->getTotalFrames(); }
};

TEST_F(UiServiceFrameLoop, FixKestroStopsOnTheNextTickAndRestartsATenthOfASecondLater)
{
    const unsigned int start = ran();
    JniService::getInstance()->nativeFixKestro();
    EXPECT_TRUE(director()->isAnimating()) << "nothing stops before the next tick";
    // This tick still runs its frame, giving start + 1, and the pause takes effect during it.
    frames(1);
    EXPECT_FALSE(director()->isAnimating());
    EXPECT_EQ(ran(), start + 1);
    frames(4); // 5/60 s since the call
    EXPECT_FALSE(director()->isAnimating());
    EXPECT_EQ(ran(), start + 1) << "no frame runs while stopped";
    // The sixth tick since the call makes 6/60 = 0.1 s. The loop restarts and runs a frame in that
    // same tick, hence start + 2; the 60 ticks after it give start + 62.
    frames(1); // 0.1 s
    EXPECT_TRUE(director()->isAnimating());
    EXPECT_EQ(ran(), start + 2);
    frames(60);
    EXPECT_TRUE(director()->isAnimating()) << "it stays running";
    EXPECT_EQ(ran(), start + 62);
}

TEST_F(UiServiceFrameLoop, FixKestroComesBackEvenWhenTheLoopWasAlreadyStopped)
{
    JniService::getInstance()->nativePauseGame();
    EXPECT_FALSE(director()->isAnimating());
    // With the loop already stopped, the pause requested here has no frame to run in and stays
    // pending. The restart must still come due, so its delay has to advance while no frames run.
    ui()->fixKestro();
    frames(6);
    // The restart ran the pending pause, which stops the loop again, and a new restart follows.
    frames(6);
    EXPECT_TRUE(director()->isAnimating());
    const unsigned int start = ran();
    frames(30);
    EXPECT_EQ(ran(), start + 30);
}

// The pause and the restart are separate steps, and a resume in between cancels only the restart.
// If the pause did not arm a restart of its own when it finally runs, the loop would stay stopped
// for good.
TEST_F(UiServiceFrameLoop, AResumeDuringTheFixLeavesTheLoopRunning)
{
    ui()->fixKestro();
    JniService::getInstance()->nativeResumeGame(); // cancels the armed restart
    frames(1);                                     // the pause runs and arms its own restart
    EXPECT_FALSE(director()->isAnimating());
    frames(6);
    EXPECT_TRUE(director()->isAnimating());
}

TEST_F(UiServiceFrameLoop, PauseAndResumeGameStopAndRestartTheFrames)
{
    int ticks = 0;
    // Interval 0 means once per frame, so `ticks` equals the frames that ran: 0 of the 10 ticks
    // while paused, then 10 of 10.
    director()->getScheduler()->schedule([&ticks](float) { ++ticks; }, nullptr, 0.0f, false, "count");
    JniService::getInstance()->nativePauseGame();
    frames(10);
    EXPECT_EQ(ticks, 0);
    JniService::getInstance()->nativeResumeGame();
    frames(10);
    EXPECT_EQ(ticks, 10);
    // The scheduled lambda refers to the local `ticks`, so it must not outlive this test.
    director()->getScheduler()->unschedule("count", nullptr);
}

} // namespace
