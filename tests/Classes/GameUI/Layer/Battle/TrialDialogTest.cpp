/*
 * Tests the screen that offers a hero for trial against a watched video, inside a running battle
 * whose hero is a test double. The fixture starts the battle, open() shows the offer and keeps a
 * reference to it, and tap() calls a button handler directly, so the screen can be examined and
 * tapped even after it has left the scene. Outcomes are read from the recorded run flow, the
 * analytics, the settings, the hero rows and the double's own counters. The cases cover
 * successful, failed and late videos, declining, cleaning up the preview, and offers that cannot
 * be set up.
 */
#include "RunEndFixture.h"

#include "Classes/Sprite/HeroFixture.h"

#include "Dao/RoleDao.h"
#include "GameUI/Layer/Battle/TrialDialog.h"
#include "Model/RoleInfo.h"
#include "Model/UserRole.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/JniService.h"
#include "Service/Game/SceneManager.h"
#include "Sprite/ElementMoveSprite.h"
#include "support/game/TestRoleDouble.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/layout/TimelineManager.h"
#include "skeleton/display/ArmatureDisplay.h"
#include "skeleton/event/EventObject.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The sample hero unlocked by three videos, and the battle's own hero.
constexpr int kVideoHero = 10206;
constexpr int kBattleHero = 10001;

BattleService* battle()
{
    return BattleService::getInstance();
}

class TrialDialogTest : public testsupport::RunEndFixture {
protected:
    // Order matters here. The doubles are registered before the battle starts and before an offer
    // can switch heroes, and the records are cleared last so that the tests see only what the
    // offer itself does.
    void SetUp() override
    {
        RunEndFixture::SetUp();
        DragonBoneManager::getInstance()->loadRes("danke_ui/danke_ui", "danke_ui");
        registerDoubles();
        for (int id : {kVideoHero, 10802, TrialDialog::kDeathTryoutHero}) TestRoleDouble::registerId(id);
        initBattle(1, 3);
        runFrames(1); // the battle scene takes over
        hero()->setRoleInfo(RoleDao::getInstance()->getRoleInfoById(kBattleHero));
        clearRecords();
    }
    void TearDown() override
    {
        // Gives back the reference taken in open() while the engine is still up, before the base
        // fixture takes its turn.
        if (dialog) dialog->release();
        RunEndFixture::TearDown();
    }
    // Opened as the game opens it (a death offer as the death flow does); kept readable.
    TrialDialog* open(int roleId, bool afterDeath = false)
    {
        dialog = TrialDialog::show(roleId);
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return nullptr;
        // Paired with the release in TearDown, or with the one at the top of the loops that open
        // several offers in one test.
        dialog->retain();
        if (afterDeath) {
            // The flag and the timeline are set after show() returns, so an offer opened without
            // them counts as an ordinary one.
            dialog->setDeadTryout(true);
            dialog->runTimeline("tlTrial_resurrection");
        }
        return dialog;
    }
    void tap(void (TrialDialog::*handler)(engine::Ref*, engine::Control::EventType))
    {
        (dialog->*handler)(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    }
    // Having a parent is what counts as being on the scene. The question can be asked after the
    // screen has closed only because the fixture holds a reference.
    bool onScene() const { return dialog && dialog->getParent() != nullptr; }
    UserRole* row(int roleId) const { return RoleDao::getInstance()->getUserRoleByRoleId(roleId); }
    std::string analyticsText(int id) const
    {
        for (const testsupport::AnalyticsRecord& record : analytics()) {
            if (record.id == id) return record.text;
        }
        return "<none>";
    }
    // Tells a screen without a timeline manager ("<no timelines>") from one whose manager runs no
    // sequence (an empty name).
    std::string runningTimeline() const
    {
        engine::TimelineManager* manager = dialog->getCCBAnimationManager();
        return manager ? manager->getRunningSequenceName() : "<no timelines>";
    }
    // Asks whether the key was written, whatever the value. Reading the setting cannot tell a
    // stored 0 from one that was not touched.
    bool wrote(const std::string& key) const
    {
        const std::vector<testsupport::SettingEvent> written = settingsWritten();
        return std::any_of(written.begin(), written.end(),
                           [&key](const testsupport::SettingEvent& each) { return each.key == key; });
    }

    TrialDialog* dialog = nullptr;
};

// One watched video. `status` and `tryout` are the values expected in the stored hero row, and
// `flow` the exact calls that put the hero into the run.
struct VideoCase {
    const char* name;
    int videosBefore;
    bool afterDeath;
    int status;
    int tryout;
    bool keepsBattleHero; // "lastUserRole" written
    std::vector<std::string> flow;
};

class TrialVideoTest : public TrialDialogTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(TrialVideoTest, AWatchedVideoCountsTowardsOwningAndPutsTheHeroIn)
{
    const VideoCase& c = GetParam();
    row(kVideoHero)->setVideoNum(c.videosBefore);
    ASSERT_NE(open(kVideoHero, c.afterDeath), nullptr);
    // The video is answered within the tap here, so the results can be checked without running
    // frames.
    tap(&TrialDialog::onVideo);

    EXPECT_EQ(runFlow(), c.flow);
    EXPECT_EQ(battle()->getUserRole()->getClassName(), "role_10206");
    EXPECT_EQ(hero()->getRelives(), c.afterDeath ? std::vector<int>{1} : std::vector<int>{});
    EXPECT_FALSE(onScene());
    EXPECT_EQ(setting("usedRoleProbation"), kVideoHero);
    EXPECT_EQ(RoleDao::getInstance()->getUsedRoleId(), kVideoHero);
    // When the hero is only lent, the battle's own hero is noted under "lastUserRole"; when it
    // becomes owned, the key must not be written.
    EXPECT_EQ(wrote("lastUserRole"), c.keepsBattleHero);
    EXPECT_EQ(setting("lastUserRole"), c.keepsBattleHero ? kBattleHero : 0);
    EXPECT_EQ(analyticsText(40015), "id,10206,,");
    EXPECT_EQ(analyticsText(20002), "PlayVideo,Trial,,");
    const std::vector<int> ids = analyticsIds();
    // If the 40015 record were missing, find would return end(), which is not less than another
    // position, so the check would fail.
    EXPECT_LT(std::find(ids.begin(), ids.end(), 40015), std::find(ids.begin(), ids.end(), 20002))
        << "the hero goes in before the video is reported";
    // Saved at once: the player file itself holds the row.
    const std::string select = "FROM \"UserRole\" WHERE \"userRoleInfo_id\" = 10206";
    // Read with SQL from the stored file, not from the row in memory, so a change that was not
    // saved would be caught.
    EXPECT_EQ(storedInt("SELECT \"videoNum\" " + select), c.videosBefore + 1);
    EXPECT_EQ(storedInt("SELECT \"status\" " + select), c.status);
    EXPECT_EQ(storedInt("SELECT \"tryout\" " + select), c.tryout);
}

// The hero needs three videos. From 2, one more owns it: status 1, tryout 0. From 0, the count
// becomes 1 and the hero is lent: status 0, tryout 1. After a death the lent hero goes in by the
// reviving call, followed by relive(1), which is why the flow has two entries.
INSTANTIATE_TEST_SUITE_P(
    Table, TrialVideoTest,
    ::testing::Values(VideoCase{"lastVideoOwns", 2, false, 1, 0, false, {"changeRoleById(10206)"}},
                      VideoCase{"firstVideoLends", 0, false, 0, 1, true, {"changeRoleById(10206)"}},
                      VideoCase{"deathOfferRevives", 0, true, 0, 1, true, {"changeRoleByIdToRelive(10206)", "relive(1)"}}),
    [](const ::testing::TestParamInfo<VideoCase>& c) { return std::string(c.param.name); });

TEST_F(TrialDialogTest, WhileTheVideoIsPendingNothingActsAndAFailureKeepsTheOffer)
{
    // Keeps the request unanswered until videoFails() below, so that the taps in between meet a
    // pending video.
    videosWait();
    battle()->setClickCrossVideo(1);
    ASSERT_NE(open(kVideoHero), nullptr);
    (dialog->*(&TrialDialog::onVideo))(nullptr, engine::Control::EventType::TOUCH_DOWN);
    EXPECT_EQ(hostCallCount("showAD"), 0) << "touch-up-inside only";
    tap(&TrialDialog::onVideo);
    EXPECT_TRUE(dialog->isVideoPending());
    EXPECT_EQ(battle()->getClickCrossVideo(), 0);
    EXPECT_EQ(analyticsText(17002), "ClickCrossVideo,ClickCrossVideo,,");
    // All three buttons are tried while the answer is outstanding. None may send a second request
    // or close the offer, which would leave the answer without a screen to act on.
    tap(&TrialDialog::onVideo);
    tap(&TrialDialog::onOk);
    tap(&TrialDialog::onClose);
    EXPECT_EQ(hostCallCount("showAD"), 1);
    EXPECT_TRUE(onScene()) << "neither button acts while the video is pending";

    videoFails();
    EXPECT_FALSE(dialog->isVideoPending());
    EXPECT_TRUE(onScene());
    EXPECT_EQ(screensAdded("PromptDialog"), 1) << "videoFail";
    EXPECT_EQ(analyticsText(20001), "PlayVideo,Trial,,");
    EXPECT_EQ(row(kVideoHero)->getVideoNum(), 0);
    EXPECT_TRUE(runFlow().empty());

    // Starts the counts afresh, so the single showAD call below is the new request. It also shows
    // that the failure lifted the block.
    clearRecords();
    tap(&TrialDialog::onVideo);
    EXPECT_EQ(hostCallCount("showAD"), 1) << "asked again once the first answer came";
    EXPECT_FALSE(sentAnalytics(17002)) << "the cross-video click is spent";
}

TEST_F(TrialDialogTest, ASuccessAfterTheOfferWentSwitchesNoHero)
{
    videosWait();
    ASSERT_NE(open(kVideoHero, true), nullptr);
    tap(&TrialDialog::onVideo);
    // The fixture's reference keeps the object alive, so the success finds it in memory but off
    // the scene. Being off the scene must be enough for the answer to be ignored.
    dialog->removeFromParent();
    runFrames(1);
    videoSucceeds();
    EXPECT_TRUE(runFlow().empty());
    EXPECT_EQ(battle()->getUserRole()->getClassName(), "role_10001");
    EXPECT_EQ(row(kVideoHero)->getVideoNum(), 0);
    EXPECT_FALSE(sentAnalytics(40015));
}

TEST_F(TrialDialogTest, EveryWayOutEndsThePreviewsShellsAndItsSound)
{
    // A named local, so that it lasts for the whole test; the sound has to be playing before its
    // end can be checked.
    const testsupport::EffectsOn effects;
    using Button = void (TrialDialog::*)(engine::Ref*, engine::Control::EventType);
    // Each button gets a newly opened offer with its own shell and sound, and the reference to the
    // previous offer is given back first.
    for (Button button : {&TrialDialog::onOk, &TrialDialog::onClose, &TrialDialog::onVideo}) {
        if (dialog) dialog->release();
        ASSERT_NE(open(kVideoHero), nullptr);
        skeleton::ArmatureDisplay* display = dialog->getPreview().getDisplay();
        ASSERT_NE(display, nullptr);
        // The events are fired by hand, so the test need not wait for the animation to reach the
        // frames that carry them.
        fireSkeletonEvent(display, skeleton::EventObject::FRAME_EVENT, "addBullet");
        fireSkeletonEvent(display, skeleton::EventObject::SOUND_EVENT, "sound_hit_1");
        ASSERT_FALSE(battle()->getElementMoveSprites()->empty());
        // The newest element is the shell the preview has just added. It is retained because
        // closing the offer may drop the other references, and its state is read after that.
        ElementMoveSprite* shell = battle()->getElementMoveSprites()->back();
        ASSERT_TRUE(shell->getIsUI());
        shell->retain();
        // The id is taken before the tap, while the preview still has its sound.
        const int sound = dialog->getPreview().getSoundId();
        ASSERT_EQ(engine::AudioEngine::getInstance()->getState(sound), engine::AudioEngine::AudioState::PLAYING);

        tap(button);
        EXPECT_FALSE(onScene());
        EXPECT_TRUE(shell->isOutOfPlay()) << "destroyUIShell";
        EXPECT_NE(engine::AudioEngine::getInstance()->getState(sound), engine::AudioEngine::AudioState::PLAYING);
        shell->release();
    }
}

TEST_F(TrialDialogTest, OkActsOnceUnderTheTapLock)
{
    ASSERT_NE(open(kVideoHero), nullptr);
    tap(&TrialDialog::onOk);
    EXPECT_FALSE(onScene());
    // A second tap while the lock holds does nothing, wherever the screen stands.
    SceneManager::getInstance()->addNodeToScene("TrialDialog", dialog);
    // The dialog was put back on the scene so that a tap that still acted would show by removing
    // it again. No frames run in between, so the lock from the first tap still holds.
    tap(&TrialDialog::onOk);
    EXPECT_TRUE(onScene());
    EXPECT_TRUE(runFlow().empty()) << "no hero switched";
}

// One declined offer. The death runs again only when the hero matches and the offer followed a
// death, so the table also tries each condition alone.
struct DeclineCase {
    int roleId;
    bool afterDeath;
    bool runsDeathAgain;
};

TEST_F(TrialDialogTest, DecliningRunsOnlyTheDeathOfHero10803Again)
{
    for (const DeclineCase& c : {DeclineCase{TrialDialog::kDeathTryoutHero, true, true},
                                 DeclineCase{TrialDialog::kDeathTryoutHero, false, false},
                                 DeclineCase{10802, true, false}}) {
        SCOPED_TRACE(std::to_string(c.roleId) + (c.afterDeath ? " after a death" : ""));
        // Set anew for each case, since a death that runs again clears the dead flag and sets the
        // count to 0, which would spoil the next case.
        hero()->setDeadth(true);
        battle()->setDeadCount(3);
        // The double's hits add up over the loop, so each case compares against its own starting
        // value.
        const int hits = hero()->getHits();
        if (dialog) dialog->release();
        ASSERT_NE(open(c.roleId, c.afterDeath), nullptr);
        tap(&TrialDialog::onClose);
        EXPECT_FALSE(onScene());
        EXPECT_EQ(hero()->getHits(), hits + (c.runsDeathAgain ? 1 : 0));
        EXPECT_EQ(hero()->getDeadth(), !c.runsDeathAgain);
        EXPECT_EQ(battle()->getDeadCount(), c.runsDeathAgain ? 0 : 3);
        EXPECT_TRUE(runFlow().empty());
    }
}

TEST_F(TrialDialogTest, WithoutAReadyVideoTheOfferLeavesAtOnce)
{
    // Has to be set before the offer opens, because readiness is checked while it is being shown.
    // show() still returns the dialog, which by then has been added once and has left the scene,
    // with role id 0 and no preview.
    JniService::getInstance()->setRewardReadyForTest(false);
    ASSERT_NE(open(kVideoHero), nullptr);
    EXPECT_EQ(screensAdded("TrialDialog"), 1);
    EXPECT_FALSE(onScene());
    EXPECT_EQ(dialog->getRoleId(), 0) << "nothing set up";
    EXPECT_EQ(dialog->getPreview().getDisplay(), nullptr);
    EXPECT_EQ(runningTimeline(), "");
}

// Expected look of a newly opened offer. An empty timeline means that none runs, and `preview`
// tells whether a figure stands in roleNode.
struct SetUpCase {
    int roleId;
    const char* timeline;
    bool preview;
};

TEST_F(TrialDialogTest, ThePreviewStandsInRoleNodeAndVideoHeroesRunTheirTimeline)
{
    // The three cases separate the steps of setting up: a video hero gets figure and timeline,
    // 10802 only the figure, and 99999, an id without a hero, neither of them.
    for (const SetUpCase& c : {SetUpCase{kVideoHero, "tlTrial_video", true}, SetUpCase{10802, "", true},
                               SetUpCase{99999, "", false}}) {
        SCOPED_TRACE(c.roleId);
        // Created inside the loop, so the lines counted below come from this case alone.
        engine::LogCapture log;
        if (dialog) {
            // The earlier offer has to leave the scene first, or the lookup of
            // "TrialDialog/roleNode" could find its node instead of the new one.
            dialog->removeFromParent();
            dialog->release();
        }
        ASSERT_NE(open(c.roleId), nullptr);
        EXPECT_EQ(dialog->getRoleId(), c.roleId);
        EXPECT_FALSE(dialog->getDeadTryout());
        EXPECT_EQ(runningTimeline(), c.timeline);
        skeleton::ArmatureDisplay* display = dialog->getPreview().getDisplay();
        engine::Node* roleNode = find("TrialDialog/roleNode");
        EXPECT_EQ(roleNode->getChildrenCount(), c.preview ? 1u : 0u);
        if (!c.preview) {
            const std::vector<std::string>& lines = log.lines();
            // The dialog keeps the unknown id and stays open, and the problem must be reported in
            // exactly one line that names the id.
            EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                    [](const std::string& line) { return line.find("99999") != std::string::npos; }),
                      1)
                << "logged once";
            continue;
        }
        ASSERT_NE(display, nullptr);
        EXPECT_EQ(display->getParent(), roleNode);
        EXPECT_FLOAT_EQ(display->getScaleX(), 2.0f);
        // This screen's one difference from the wheel's preview: the 1020 particle is tagged 100.
        fireSkeletonEvent(display, skeleton::EventObject::FRAME_EVENT, "playParticle1020");
        EXPECT_NE(display->getChildByTag(TrialDialog::kParticle1020Tag), nullptr);
        // Removal is checked through the same tag. If playing and removing used different tags,
        // the particle would stay on the figure.
        fireSkeletonEvent(display, skeleton::EventObject::FRAME_EVENT, "removeParticle1020");
        EXPECT_EQ(display->getChildByTag(TrialDialog::kParticle1020Tag), nullptr);
    }
}

} // namespace
