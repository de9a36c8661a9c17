/*
 * Presses the settings screen's controls and checks what a tap leaves behind: the stored setting,
 * the static switch, the picture, the analytics, the host calls and the screens opened. The
 * fixture opens the screen and keeps it in `dialog`; settings, records and host calls come from
 * the inherited kit. Settings must be written before the screen opens, because loading takes its
 * pictures from them. Records are cleared after opening, so that a check sees the tap alone. The
 * static switches outlive a test, so the fixture sets them before and resets them after each one.
 */
#include "support/game/ScreenKit.h"

#include "Dao/DictionaryDao.h"
#include "GameUI/Layer/other/DeveloperAccess.h"
#include "GameUI/Layer/other/GMDialog.h"
#include "GameUI/Layer/other/ScoreDialog.h"
#include "GameUI/Layer/other/ScreenOpener.h"
#include "GameUI/Layer/other/SettingsDialog.h"
#include "GameUI/Layer/other/ShareDialog.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/JniService.h"
#include "Service/Game/SoundService.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "platform/AndroidLog.h"

#include <functional>

namespace {

using Event = engine::Control::EventType;

class SettingsDialogTest : public testsupport::ScreenKit {
protected:
    void SetUp() override
    {
        ScreenKit::SetUp();
        SoundService::getInstance();
        // The arguments are music, then effects, and true means on, although the static members
        // behind them are called `mute` and `effectMute`. Music starts off here, so a test that
        // needs it has to switch it on itself.
        SoundService::setSwitches(false, true);
    }
    void TearDown() override
    {
        // These are statics and would carry over into the next test. They are put back before the
        // base tears down its part.
        SoundService::setSwitches(false, false);
        DeveloperAccess::enabled = false;
        ScreenKit::TearDown();
    }

    SettingsDialog* openSettings()
    {
        // Each call overwrites `dialog`, so a test that opens the screen in a loop removes the old
        // one first and does not touch it afterwards.
        dialog = open<SettingsDialog>("SettingsDialog");
        return dialog;
    }
    std::string frameOf(const std::string& member)
    {
        // A member that is absent or is not a sprite gives an empty name, so the comparison fails
        // with a readable message instead of crashing on a null pointer.
        auto* sprite = dynamic_cast<engine::Sprite*>(find("SettingsDialog/" + member));
        return sprite ? sprite->getSpriteFrameName() : "";
    }
    void deleteSetting(const std::string& key)
    {
        // Removes the row rather than writing 0, so that the screen meets a setting that does not
        // exist.
        changePackaged(DataBaseService::kPlayerDataBase,
                       "DELETE FROM \"NavicatDictionary\" WHERE \"key\" = '" + key + "';");
    }
    // The analytics sent, as "id texts".
    std::vector<std::string> sent() const
    {
        std::vector<std::string> out;
        // A press that turns the sounds off gives "71001 sound,1,,", for example. Comparing the
        // whole list also catches a record sent twice.
        for (const auto& record : analytics()) out.push_back(std::to_string(record.id) + " " + record.text);
        return out;
    }

    SettingsDialog* dialog = nullptr;
};

// One switch: its handler, its setting, its picture, its static switch and its analytics.
struct SwitchCase {
    const char* handler;
    const char* setting;
    const char* sprite;
    const char* onFrame;
    const char* offFrame;
    // A function and not a bool, because the table is built once while the static switch changes
    // with each press; the value has to be read at the time of the check.
    std::function<bool()> staticSwitch;
    // The id sent when the switch turns on. Turning it off sends the next id, so music uses 70000
    // for on and 70001 for off.
    int analyticsOn;
    const char* analyticsText;
};

const std::vector<SwitchCase>& switches()
{
    static const std::vector<SwitchCase> table = {
        {"onMusic", "SoundMute", "musicSprite", "home_yinyue_1.png", "home_yinyue_2.png", [] { return SoundService::mute; },
         70000, "music,1,,"},
        {"onSounds", "EffectMute", "soundsSprite", "home_yinxiao_1.png", "home_yinxiao_2.png",
         [] { return SoundService::effectMute; }, 71000, "sound,1,,"},
        {"onHaptic", "zhendong", "hapticSprite", "home_zhendong_1.png", "home_zhendong_2.png",
         [] { return JniService::zhendong; }, 72000, "zhendong,1,,"},
    };
    return table;
}

TEST_F(SettingsDialogTest, LoadsWithTheSwitchesFromTheSettingsAndTheShareButtonHidden)
{
    setSetting("EffectMute", 0);
    // 2 separates the two readings of this setting: the picture asks for exactly 1 and shows off,
    // while the static switch takes any non-zero value and is true.
    setSetting("zhendong", 2);
    // Both captures have to exist before the screen opens, since they are there to catch what
    // loading logs.
    engine::LogCapture log;
    platform::AndroidLogCapture android;
    ASSERT_NE(openSettings(), nullptr);
    EXPECT_EQ(SettingsDialog::ccbMembers().emptyMembers(dialog), std::vector<std::string>{});
    EXPECT_EQ(frameOf("musicSprite"), "home_yinyue_1.png");
    EXPECT_EQ(frameOf("soundsSprite"), "home_yinxiao_2.png");
    EXPECT_EQ(frameOf("hapticSprite"), "home_zhendong_2.png") << "only exactly 1 is on";
    EXPECT_TRUE(JniService::zhendong) << "the static switch takes any non-zero value";
    EXPECT_FALSE(find("SettingsDialog/shareControl")->isVisible());
    EXPECT_EQ(dialog->getTapCount(), 0);
    // Failing once per line puts the logged text itself into the test report.
    for (const std::string& line : log.lines()) ADD_FAILURE() << line;
    EXPECT_TRUE(android.lines().empty());
}

// Each press turns its switch once, from what the setting holds at the tap: `missing` deletes the
// three settings before anything reads them (a missing setting reads 0, which is off).
class SettingsSwitchTest : public SettingsDialogTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SettingsSwitchTest, EachSwitchTurnsOnceAPressFromTheSettingAtTheTap)
{
    const bool missing = GetParam();
    if (missing) {
        // All three rows go before the first screen opens. Deleting each one inside the loop below
        // would let an earlier opening read it while it was still there.
        for (const SwitchCase& c : switches()) deleteSetting(c.setting);
    }
    for (const SwitchCase& c : switches()) {
        SCOPED_TRACE(c.handler);
        ASSERT_NE(openSettings(), nullptr);
        EXPECT_EQ(frameOf(c.sprite), missing ? c.offFrame : c.onFrame);
        // Drops whatever opening the screen recorded, so the list compared below holds the press
        // alone.
        clearRecords();
        ASSERT_TRUE(press(std::string("SettingsDialog/") + c.handler));
        // The value after the press is the opposite of the one before: a missing setting counts as
        // 0 and becomes 1, a stored 1 becomes 0.
        const int now = missing ? 1 : 0;
        EXPECT_EQ(setting(c.setting), now);
        EXPECT_EQ(frameOf(c.sprite), missing ? c.onFrame : c.offFrame);
        EXPECT_EQ(c.staticSwitch(), missing);
        // With `now` 1 the id is analyticsOn itself; with `now` 0 it is one higher. For the sounds
        // that makes 71000 when turned on and 71001 when turned off.
        EXPECT_EQ(sent(), std::vector<std::string>{std::to_string(c.analyticsOn + 1 - now) + " " + c.analyticsText});
        dialog->removeFromParent();
    }
}

INSTANTIATE_TEST_SUITE_P(SettingsScreen, SettingsSwitchTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& test) { return std::string(test.param ? "Missing" : "On"); });

TEST_F(SettingsDialogTest, MusicSoundsAndRateIgnoreATouchThatHasNotEndedInside)
{
    ASSERT_NE(openSettings(), nullptr);
    clearRecords();
    for (const char* handler : {"onMusic", "onSounds", "onRate"}) {
        SCOPED_TRACE(handler);
        // Takes the bound handler itself, so that a lone touch-down can be sent to it without the
        // touch-up that would complete a tap.
        auto call = SettingsDialog::ccbMembers().resolveControl(dialog, dialog, handler);
        ASSERT_TRUE(call);
        call(senderButton(), Event::TOUCH_DOWN);
    }
    EXPECT_EQ(setting("SoundMute"), 1);
    EXPECT_EQ(setting("EffectMute"), 1);
    EXPECT_TRUE(SoundService::effectMute);
    EXPECT_TRUE(analytics().empty());
    EXPECT_EQ(screensAdded("ScoreDialog"), 0);
    // A full press opens the score screen once, not twice, even though the handler is also called
    // for the touch-down.
    EXPECT_TRUE(press("SettingsDialog/onRate")) << "the layout binds touch-down as well";
    EXPECT_EQ(screensAdded("ScoreDialog"), 1);
}

TEST_F(SettingsDialogTest, MusicOffStopsTheMusicAndOnPlaysItAgain)
{
    // Overrides the fixture's silent music; otherwise there would be no track for the first press
    // to stop.
    SoundService::setSwitches(true, true);
    ASSERT_NE(openSettings(), nullptr);
    SoundService* sound = SoundService::getInstance();
    sound->resumeSound();
    // Proves that the track is playing before the press, so the empty name afterwards is the work
    // of the handler.
    ASSERT_EQ(sound->getBackgroundName(), "bgm_1");
    ASSERT_TRUE(press("SettingsDialog/onMusic"));
    EXPECT_EQ(sound->getBackgroundName(), "");
    EXPECT_EQ(engine::AudioEngine::getInstance()->getPlayingAudioCount(), 0u);
    ASSERT_TRUE(press("SettingsDialog/onMusic"));
    EXPECT_EQ(sound->getBackgroundName(), "bgm_1");
    EXPECT_EQ(engine::AudioEngine::getInstance()->getState(sound->getBackgroundAudioId()), engine::AudioEngine::AudioState::PLAYING);
}

TEST_F(SettingsDialogTest, TurningSoundsOrVibrationOffStopsThePlayingEffects)
{
    for (const char* handler : {"onSounds", "onHaptic"}) {
        SCOPED_TRACE(handler);
        // The first round leaves the sounds off, in the setting and in the static switch. Both are
        // turned on again so that the vibration round has an effect to stop.
        setSetting("EffectMute", 1);
        SoundService::setSwitches(false, true);
        ASSERT_NE(openSettings(), nullptr);
        SoundService* sound = SoundService::getInstance();
        ASSERT_GE(sound->playEffect("ui_button_1", true), 0);
        ASSERT_EQ(sound->getPlayingEffects().size(), 1u);
        ASSERT_TRUE(press(std::string("SettingsDialog/") + handler));
        EXPECT_TRUE(sound->getPlayingEffects().empty());
        dialog->removeFromParent();
    }
}

TEST_F(SettingsDialogTest, RankingsSubmitTheFourBoardsInOrderUnlessTheTapLockIsSet)
{
    setSetting("bestScoreMode1", 500);
    setSetting("bestScoreMode2", 70);
    setSetting("bestScoreMode3", 9);
    BattleService::getInstance()->setGameLevel(12);
    ASSERT_NE(openSettings(), nullptr);
    // The tap lock is on for the first press, which must reach the host with nothing. The second
    // press, with the lock off, makes the whole series.
    dialog->setIsClick(true);
    clearRecords();
    ASSERT_TRUE(press("SettingsDialog/onRankings"));
    EXPECT_TRUE(host.calls().empty());
    dialog->setIsClick(false);
    ASSERT_TRUE(press("SettingsDialog/onRankings"));
    std::vector<std::string> calls;
    for (const platform::HostCall& call : host.calls()) calls.push_back(call.describe());
    // Board numbers do not follow mode numbers: mode 1 goes to board 1, the game level to board 2,
    // mode 2 to board 4 and mode 3 to board 3. The leaderboards open after the last score.
    EXPECT_EQ(calls, (std::vector<std::string>{"submitScoreToGP (II)V (1, 500)", "submitScoreToGP (II)V (2, 12)",
                                               "submitScoreToGP (II)V (4, 70)", "submitScoreToGP (II)V (3, 9)",
                                               "openGPLeaderboards ()V ()"}));
}

TEST_F(SettingsDialogTest, RateShareAndCloseOpenTheirScreensAndFeedbackDoesNothing)
{
    ASSERT_NE(openSettings(), nullptr);
    // The screen loads with this button hidden, so the test shows it before pressing it.
    find("SettingsDialog/shareControl")->setVisible(true);
    ASSERT_TRUE(press("SettingsDialog/onShare"));
    EXPECT_NE(dynamic_cast<ShareDialog*>(find("ShareDialog")), nullptr);
    ASSERT_TRUE(press("ShareDialog/onClose"));
    ASSERT_TRUE(press("SettingsDialog/onRate"));
    EXPECT_NE(dynamic_cast<ScoreDialog*>(find("ScoreDialog")), nullptr);
    ASSERT_TRUE(press("ScoreDialog/onThanks"));
    // Forgets the two screens opened above, so that the empty lists below speak for the feedback
    // button.
    clearRecords();
    ASSERT_TRUE(press("SettingsDialog/onFeedback"));
    EXPECT_TRUE(screens().empty());
    EXPECT_TRUE(host.calls().empty());
    ASSERT_TRUE(press("SettingsDialog/onClose"));
    EXPECT_EQ(ScreenPath::find("SettingsDialog").node, nullptr);
}

TEST_F(SettingsDialogTest, TheHubOpensTheBuiltSettingsAndShareScreens)
{
    ScreenOpener::settingsDialog();
    EXPECT_NE(dynamic_cast<SettingsDialog*>(find("SettingsDialog")), nullptr);
    ScreenOpener::shareDialog();
    EXPECT_NE(dynamic_cast<ShareDialog*>(find("ShareDialog")), nullptr);
}

// The knock's cases: the local date of the clock, the switch, and the panels after each tap.
struct KnockCase {
    const char* name;
    long long epochSeconds;
    bool enabled;
    // Its length also decides how many times the test taps. The counts are running totals, so 0,
    // 1, 2 means one more panel with each of the last two taps.
    std::vector<int> panelsAfterTap; // the count of GMDialogs after taps 1, 2, ...
};

TEST_F(SettingsDialogTest, TheKnockOpensAPanelATapPastTheCountInsideTheDateWindowWithTheSwitchOn)
{
    // Noon UTC falls on the same calendar day in zones from UTC-12 to just short of UTC+12, which
    // keeps the local date steady on most machines.
    const long long inWindow = 1547553600;     // 2019-01-15 12:00 UTC
    const long long afterWindow = 1549022400;  // 2019-02-01 12:00 UTC
    const long long beforeWindow = 1546257600; // 2018-12-31 12:00 UTC
    // The first kTapsToPass taps open nothing, the next tap opens one panel and the one after it a
    // second. `never` has the same length, so every case taps kTapsToPass + 2 times.
    std::vector<int> opening(DeveloperAccess::kTapsToPass, 0);
    opening.push_back(1);
    opening.push_back(2);
    const std::vector<int> never(DeveloperAccess::kTapsToPass + 2, 0);
    for (const KnockCase& c : {KnockCase{"inside", inWindow, true, opening}, KnockCase{"after", afterWindow, true, never},
                               KnockCase{"before", beforeWindow, true, never},
                               KnockCase{"switchOff", inWindow, false, never}}) {
        SCOPED_TRACE(c.name);
        engine::Clock::getInstance()->setEpochMillis(c.epochSeconds * 1000);
        DeveloperAccess::enabled = c.enabled;
        ASSERT_NE(openSettings(), nullptr);
        clearRecords();
        std::vector<int> panels;
        // The first tap through the layout; the panel then covers the screen, so the later taps
        // reach the handler directly.
        ASSERT_TRUE(press("SettingsDialog/onGMTest"));
        panels.push_back(screensAdded("GMDialog"));
        auto tap = SettingsDialog::ccbMembers().resolveControl(dialog, dialog, "onGMTest");
        while (panels.size() < c.panelsAfterTap.size()) {
            tap(senderButton(), Event::TOUCH_UP_INSIDE);
            panels.push_back(screensAdded("GMDialog"));
        }
        EXPECT_EQ(panels, c.panelsAfterTap);
        // Taps are counted even when the date or the switch keeps the panel shut. The count starts
        // from 0 in each newly opened screen, so the cases do not add up.
        EXPECT_EQ(dialog->getTapCount(), static_cast<int>(c.panelsAfterTap.size()));
        while (engine::Node* panel = ScreenPath::find("GMDialog").node) panel->removeFromParent();
        dialog->removeFromParent();
    }
}

} // namespace
