/*
 * Follows the start-up from the logo through the loading screen to the battle, frame by frame.
 * Adding the loading layer to the scene enters it and logs its first "boot" events; after that its
 * work is counted in frames, with resource steps at 20 and 90, a full bar at 200 and the handover
 * at 300. The tests match those events to frame numbers, or run frames and inspect the scene that
 * results. Others remove databases, table rows or layout members first to see which parts of the
 * start-up still run.
 */
#include "PopupFixture.h"

#include "Dao/MarvelDao.h"
#include "GameUI/Layer/Battle/GameLayer.h"
#include "GameUI/Layer/other/LoadingLayer.h"
#include "GameUI/Layer/other/LogoLayer.h"
#include "Model/UserMarvel.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/BattleService.h"
#include "Util/UtilMath.h"

#include "engine/base/Log.h"
#include "platform/AndroidLog.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// The sample game with its layouts and skeletons, the loading screen alone in the running scene.
class LoadingLayerTest : public testsupport::PopupFixture {
protected:
    // The base set-up goes first, since the copy below writes into the packaged directory it
    // prepares.
    void SetUp() override
    {
        PopupFixture::SetUp();
        std::filesystem::copy_file(testsupport::sampleAssetsRoot() + "res/box1.plist", packagedPath("box1.plist"));
        MarvelDao::installServiceHooks();
        registerDoubles();
    }

    // Adding the layer to the running scene is what enters it, so the "loaded" and "entered"
    // events exist when this returns. The null check is an EXPECT because ASSERT macros work only
    // in functions returning void; callers assert the result themselves.
    LoadingLayer* enterLoading()
    {
        LoadingLayer* loading = LoadingLayer::createInstance();
        EXPECT_NE(loading, nullptr);
        if (loading) scene()->addChild(loading);
        return loading;
    }

    // Runs `count` frames, recording the frame of each "boot" step.
    void runBootFrames(int count)
    {
        // Frames run one at a time, and the events appended during each are labelled with its
        // number. The count carries on over calls, so 199 + 1 + 99 + 1 ends at 300. Frames run
        // through plain runFrames() are not counted and would shift the later numbers.
        for (int i = 0; i < count; ++i) {
            ++_frame;
            const size_t before = events.size();
            runFrames(1);
            for (size_t e = before; e < events.size(); ++e) {
                if (events[e].first == "boot") bootSteps.emplace_back(_frame, field(events[e].second, "step").asString());
                // The battle's own event joins the same list, so its order against the boot steps
                // can be compared even within one frame.
                if (events[e].first == "battle_init") bootSteps.emplace_back(_frame, "battle_init");
            }
        }
    }
    // Returns each frame on which the step was logged, so comparing with a one-element vector
    // checks the frame and the single run together.
    std::vector<int> framesOf(const std::string& step) const
    {
        std::vector<int> frames;
        for (const auto& [frame, name] : bootSteps) {
            if (name == step) frames.push_back(frame);
        }
        return frames;
    }

    std::vector<std::pair<int, std::string>> bootSteps;

private:
    int _frame = 0;
};

TEST_F(LoadingLayerTest, BarFillsByFrame200AndTheBattleTakesOverAfterExactly300Updates)
{
    engine::Scene* first = scene();
    LoadingLayer* loading = enterLoading();
    ASSERT_NE(loading, nullptr);
    ASSERT_NE(loading->getProgressBar(), nullptr);
    EXPECT_EQ(loading->getLoadingLabel()->getLocalZOrder(), LoadingLayer::kLabelZOrder);

    // Each frame adds half a percent: 199 frames give 99.5 and the 200th gives 100. From there the
    // bar stands still while the frame count goes on.
    runBootFrames(199);
    EXPECT_FLOAT_EQ(loading->getProgressBar()->getPercentage(), 99.5f);
    runBootFrames(1);
    EXPECT_FLOAT_EQ(loading->getProgressBar()->getPercentage(), 100.0f);
    runBootFrames(99);
    EXPECT_FLOAT_EQ(loading->getProgressBar()->getPercentage(), 100.0f) << "the timer stops at 100";
    EXPECT_EQ(loading->getFrameCount(), 299);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), first);
    EXPECT_TRUE(eventsNamed("battle_init").empty());

    // The 300th update replaces the scene. `loading` belonged to the old one and is not used
    // again, and `first` serves from here on only as an address to compare with.
    runBootFrames(1);
    engine::Scene* battle = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(battle, first);
    EXPECT_NE(battle->getPhysicsWorld(), nullptr);
    EXPECT_NE(dynamic_cast<GameLayer*>(battle->getChildByName("GameLayer")), nullptr);
    EXPECT_EQ(MarvelDao::getInstance()->getUserMarvelById(1)->getMarvelRewardOpen(), 1);
    // Further frames show that the handover does not repeat and build a second battle.
    runBootFrames(30);
    EXPECT_EQ(eventsNamed("battle_init").size(), 1u);
}

TEST_F(LoadingLayerTest, EachStepRunsOnceOnItsFrameAndTheStagingEndsBeforeTheHandover)
{
    // The host answers with a string; the checks at the end expect it as the number 29, both in
    // the handover event and in the battle service.
    host.supplyResult("getSDKVersion", "()Ljava/lang/String;", platform::HostValue::ofString("29"));
    ASSERT_NE(enterLoading(), nullptr);
    // Both events come from entering alone, before a frame has run, which is why they are read
    // here and do not appear in bootSteps.
    const auto atEntry = eventsNamed("boot");
    ASSERT_EQ(atEntry.size(), 2u);
    EXPECT_EQ(field(atEntry[0], "step").asString(), "loaded");
    EXPECT_GT(field(atEntry[0], "registered").asInt(), 0);
    EXPECT_EQ(field(atEntry[1], "step").asString(), "entered");
    runBootFrames(330);

    EXPECT_EQ(framesOf("res2"), std::vector<int>{20});
    EXPECT_EQ(framesOf("ui"), std::vector<int>{90});
    EXPECT_EQ(framesOf("res"), std::vector<int>{90});
    // Queuing follows each resource step by one to seven frames: 21 to 27 after the step at 20,
    // and 91 to 97 after the one at 90.
    const std::vector<int> queued = framesOf("queued");
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_GT(queued[0], 20);
    EXPECT_LE(queued[0], 27);
    EXPECT_GT(queued[1], 90);
    EXPECT_LE(queued[1], 97);
    const std::vector<int> staged = framesOf("staged");
    ASSERT_EQ(staged.size(), 1u);
    EXPECT_LT(staged[0], 300);
    EXPECT_EQ(framesOf("handover"), std::vector<int>{300});
    EXPECT_EQ(framesOf("battle_init"), std::vector<int>{300});
    // Both steps fall on frame 300, so frame numbers cannot order them. bootSteps keeps the order
    // of logging, and comparing the two positions shows the handover is reported before the battle
    // is built.
    const auto handover = std::find(bootSteps.begin(), bootSteps.end(), std::make_pair(300, std::string("handover")));
    const auto built = std::find(bootSteps.begin(), bootSteps.end(), std::make_pair(300, std::string("battle_init")));
    EXPECT_LT(handover, built);

    const auto boots = eventsNamed("boot");
    for (const engine::EventFields& fields : boots) {
        if (field(fields, "step").asString() == "handover") {
            EXPECT_EQ(field(fields, "sdkVersion").asInt(), 29);
            EXPECT_EQ(field(fields, "firstLogin").asInt(), 1);
        }
        if (field(fields, "step").asString() == "staged") {
            EXPECT_GT(field(fields, "skeletons").asInt(), 60);
        }
    }
    EXPECT_EQ(BattleService::getInstance()->getSdkVersion(), 29);
}

TEST_F(LoadingLayerTest, FirstLaunchAloneSendsItsAnalyticsEvent)
{
    ASSERT_NE(enterLoading(), nullptr);
    runBootFrames(300);
    EXPECT_EQ(analytics("onEventNew", LoadingLayer::kFirstLaunchEvent), 1);
    // The home hub's first entry over the new battle takes the first launch on to its next step.
    EXPECT_EQ(analytics("onEventNew", 10602), 1);
    // The handover itself reports 1; the value is already 3 by now because the hub's entry has
    // moved it on.
    EXPECT_EQ(BattleService::getInstance()->getFirstLogin(), 3);
    EXPECT_EQ(setting("FirstLogin"), 1);

    // The next launch of the same player.
    host.clearCalls();
    // Together these drop the running battle and the process's state, while the stored FirstLogin
    // setting remains and marks the player as known.
    restartBattle();
    restartProcess();
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    // The scene change needs a frame to take effect before the new loading screen is added to
    // scene().
    runFrames(1);
    ASSERT_NE(enterLoading(), nullptr);
    runFrames(300);
    EXPECT_EQ(analytics("onEventNew", LoadingLayer::kFirstLaunchEvent), 0);
    EXPECT_EQ(BattleService::getInstance()->getFirstLogin(), 0);
}

// `rows` is how many tips are left in the table, `highestId` the largest one that may be drawn.
struct TipCase {
    int rows;
    int highestId; // 0: no tip
};

class LoadingTipTest : public LoadingLayerTest, public ::testing::WithParamInterface<TipCase> {};

TEST_P(LoadingTipTest, TipIsDrawnFromTheFirstSevenRowsBelowTheLabel)
{
    // Keeps ids 1 to `rows`. With 0 the table is emptied before the first screen opens.
    changePackaged(DataBaseService::kInfoDataBase,
                   "DELETE FROM \"TipInfo\" WHERE \"id\" > " + std::to_string(GetParam().rows) + ";");
    std::map<int, int> seen;
    // Fixed seeds make the draws repeatable. 24 of them are enough for each of up to seven tips to
    // turn up at least once, as the count at the end demands.
    for (uint32_t seed = 1; seed <= 24; ++seed) {
        engine::Random::getInstance()->seed(seed);
        LoadingLayer* loading = enterLoading();
        ASSERT_NE(loading, nullptr);
        // Events pile up over the passes, so the last "boot" entry is the one from the screen just
        // entered.
        const engine::EventFields entered = eventsNamed("boot").back();
        ASSERT_EQ(field(entered, "step").asString(), "entered");
        const int tip = field(entered, "tip").asInt();
        engine::Label* label = loading->getTipLabel();
        if (GetParam().highestId == 0) {
            EXPECT_EQ(tip, 0);
            EXPECT_EQ(label, nullptr);
            // No draw was made: the generator continues the seed's sequence from its start.
            const int next = UtilMath::getRandNumber(1000, 0);
            // Seeding again and drawing once gives the sequence's first number. It equals the
            // number drawn before only if the loading screen took none in between.
            engine::Random::getInstance()->seed(seed);
            EXPECT_EQ(next, UtilMath::getRandNumber(1000, 0));
        } else {
            ASSERT_NE(label, nullptr);
            EXPECT_GE(tip, 1);
            EXPECT_LE(tip, GetParam().highestId);
            ++seen[tip];
            EXPECT_EQ(label->getParent(), loading->getLoadingLabel()->getParent());
            EXPECT_FLOAT_EQ(label->getPositionX(), loading->getLoadingLabel()->getPositionX());
            EXPECT_FLOAT_EQ(label->getPositionY(), loading->getLoadingLabel()->getPositionY() - 50.0f);
            EXPECT_FLOAT_EQ(label->getSystemFontSize(), 25.0f);
        }
        loading->removeFromParent();
    }
    if (GetParam().highestId > 0) {
        EXPECT_EQ(static_cast<int>(seen.size()), GetParam().highestId) << "every row drawn";
    }
}

// Eight rows with a highest id of 7 is the case that shows the cap: the eighth row exists but is
// not drawn. The row count becomes the test's name, such as 8Rows.
INSTANTIATE_TEST_SUITE_P(Rows, LoadingTipTest, ::testing::Values(TipCase{0, 0}, TipCase{3, 3}, TipCase{8, 7}),
                         [](const auto& test) { return std::to_string(test.param.rows) + "Rows"; });

TEST_F(LoadingLayerTest, WithoutDatabasesTheScreenReportsAFatalBootAndDoesNoFrameWork)
{
    // The service is closed before its files are deleted. Both the packaged database and the
    // writable copy go, so that neither can serve as a source for the other.
    closeService();
    std::filesystem::remove(packagedPath(DataBaseService::kPlayerDataBase));
    std::filesystem::remove(writablePath(DataBaseService::kPlayerDataBase));
    engine::LogCapture log;
    LoadingLayer* loading = enterLoading();
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(log.contains("the databases could not be opened"));
    EXPECT_FALSE(loading->getStarted());
    const auto boots = eventsNamed("boot");
    ASSERT_EQ(boots.size(), 1u);
    EXPECT_EQ(field(boots[0], "step").asString(), "fatal");
    EXPECT_EQ(field(boots[0], "reason").asString(), "databases");
    // 320 frames go past the handover at 300, so a screen that had started would have built the
    // battle by now.
    runFrames(320);
    EXPECT_EQ(eventsNamed("boot").size(), 1u);
    EXPECT_TRUE(eventsNamed("battle_init").empty());
    EXPECT_EQ(loading->getParent(), scene());
}

TEST_F(LoadingLayerTest, MembersOfAnotherKindAreReportedAndTheirStepsSkipped)
{
    // The two members swap kinds, a label where the sprite is expected and a sprite where the
    // label is. The layout is written before the screen is created, since that is when it is read.
    writeLayout("LoadingLayer", R"({
  "rootClass": "LoadingLayer",
  "root": {"type": "layer", "children": [
    {"type": "label", "member": "loadingSprite", "properties": {"text": ""}},
    {"type": "sprite", "member": "loadingLabel"}
  ]}
})");
    platform::AndroidLogCapture android;
    LoadingLayer* loading = enterLoading();
    ASSERT_NE(loading, nullptr) << "the load goes on";
    int assertions = 0;
    for (const platform::AndroidLogLine& line : android.lines())
        assertions += line.text.find("onAssignCCBMemberVariable") != std::string::npos ? 1 : 0;
    // One report for each mismatched member; the load itself carries on.
    EXPECT_EQ(assertions, 2);
    // Both stay null because they depend on the mismatched nodes: the bar on the sprite, the tip
    // on the label it is placed under.
    EXPECT_EQ(loading->getProgressBar(), nullptr);
    EXPECT_EQ(loading->getTipLabel(), nullptr);
    runFrames(300);
    EXPECT_EQ(eventsNamed("battle_init").size(), 1u) << "the frame work runs without them";
}

TEST_F(LoadingLayerTest, LogoRunsTheStartUpOnItsCallbackAndOpensTheLoadingScreenAtItsEnd)
{
    LogoLayer* logo = LogoLayer::createInstance();
    ASSERT_NE(logo, nullptr);
    scene()->addChild(logo);
    // 20 frames are a third of a second, before the callback at 0.5 s; the next 20 bring the time
    // to two thirds of a second, after it.
    runFrames(20);
    EXPECT_FALSE(logo->getStartedUp());
    EXPECT_TRUE(eventsNamed("boot").empty());
    runFrames(20);
    EXPECT_TRUE(logo->getStartedUp()) << "cb1 at 0.5 s";
    ASSERT_EQ(eventsNamed("boot").size(), 0u) << "the logo's start-up reports no screen step";
    // Brings the total to 120 frames, two seconds, by which time the logo has ended and a new
    // scene is running.
    runFrames(80);
    engine::Scene* next = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next->getPhysicsWorld(), nullptr);
    ASSERT_EQ(next->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<LoadingLayer*>(next->getChildren().at(0)), nullptr);
    // Just "loaded" and "entered": the count is still short of the new screen's step at frame 20.
    EXPECT_EQ(eventsNamed("boot").size(), 2u) << "the new loading screen loaded and entered";
}

} // namespace
