/*
 * Tests the sound service against an audio engine that records its calls, with time moved on by
 * running director frames. Despite their names, the static flags mute and effectMute are true when
 * music or effects may be heard. They are filled from the setting reader when the service is
 * created, so a test installs the reader first. The service, the host bridge, the director, the
 * audio engine and the clock are shared singletons, which the fixture resets before and after each
 * test. It also checks that no engine object is left alive.
 */
#include "Service/Game/SoundService.h"

#include "Service/Game/JniService.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/EventTap.h"
#include "engine/base/Ref.h"
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::AudioCall;
using engine::AudioEngine;

// One frame at 60 per second, so 6 frames are 0.1 s and 12 frames are 0.2 s.
const float kFrame = 1.0f / 60.0f;

class SoundServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes before the count, so that leftovers of an earlier test are not taken as
        // the baseline.
        resetAll();
        liveAtStart = engine::Ref::getLiveObjectCount();
        // Keeps only sound events and joins their first two fields, giving texts such as
        // music:bgm_1 or effect:shot. The order of the fields matters here, as they are read by
        // position.
        engine::EventTap::getInstance()->setSink([this](const std::string& event, const engine::EventFields& fields) {
            if (event != "sound") return;
            events.push_back(fields.at(0).second.asString() + ":" + fields.at(1).second.asString());
        });
    }
    void TearDown() override
    {
        // The sink holds a pointer to this fixture, so it must be removed before the fixture is
        // destroyed.
        engine::EventTap::getInstance()->setSink(nullptr);
        resetAll();
        // Counted after the reset, when the singletons have let go of their objects; a difference
        // means that a reference was leaked.
        EXPECT_EQ(engine::Ref::getLiveObjectCount(), liveAtStart);
    }
    static void resetAll()
    {
        SoundService::resetForTest();
        JniService::resetForTest();
        engine::Director::getInstance()->resetForTest();
        AudioEngine::getInstance()->resetForTest();
        engine::Clock::getInstance()->resetForTest();
        // Drained last, so that objects put in the pool by the resets above are freed too.
        engine::AutoreleasePool::getInstance()->drain();
    }

    // Creates the service with both switches read from these setting values.
    static SoundService* serviceWith(int soundMute, int effectMute)
    {
        // The reader has to be in place before getInstance creates the service, because the
        // switches are not read again later. Other keys answer 0.
        SoundService::setSettingReader([soundMute, effectMute](const std::string& key) {
            if (key == "SoundMute") return soundMute;
            if (key == "EffectMute") return effectMute;
            return 0;
        });
        return SoundService::getInstance();
    }
    // Runs single frames rather than one long step, so that timers are checked at each frame as in
    // the running game.
    static void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            engine::Director::getInstance()->mainLoop(kFrame);
    }
    static std::vector<AudioCall> plays() { return AudioEngine::getInstance()->getCallsOfKind("play2d"); }
    static int playsOf(const std::string& file)
    {
        int count = 0;
        // Counts only plays that were started: a refused play is recorded with id -1 and is left
        // out.
        for (const AudioCall& call : plays())
            count += call.file == file && call.id != -1 ? 1 : 0;
        return count;
    }

    long liveAtStart = 0;
    std::vector<std::string> events;
};

// Three requests for the same track give a single play, as the service sees that it is already
// running. The 0.3 set beforehand does not survive resumeSound, which puts the volume back to 1.
TEST_F(SoundServiceTest, MusicStartsOnceWithVolumeOneAndTheDefaultProfile)
{
    SoundService* sound = serviceWith(1, 1);
    sound->setVolume(0.3f);
    sound->resumeSound();
    sound->playBackgroundMusic("bgm_1", true);
    frames(2);
    sound->resumeSound();

    const std::vector<AudioCall> started = plays();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].file, "soundeffect/bgm_1.ogg");
    EXPECT_TRUE(started[0].loop);
    EXPECT_FLOAT_EQ(started[0].volume, 1.0f);
    EXPECT_EQ(started[0].profile, "");
    EXPECT_EQ(sound->getBackgroundAudioId(), started[0].id);
    EXPECT_EQ(sound->getBackgroundName(), "bgm_1");
    EXPECT_EQ(events, (std::vector<std::string>{"music:bgm_1"}));
}

// A different track replaces the running one. ERROR is what the engine answers for an id it no
// longer plays, so it serves here as the sign of a stopped sound.
TEST_F(SoundServiceTest, SwitchingTracksStopsThePreviousMusic)
{
    SoundService* sound = serviceWith(1, 0);
    sound->playBackgroundMusic("bgm_1", true);
    const int first = sound->getBackgroundAudioId();
    sound->playBackgroundMusic("bgm_2", false);

    EXPECT_EQ(AudioEngine::getInstance()->getState(first), AudioEngine::AudioState::ERROR);
    EXPECT_EQ(AudioEngine::getInstance()->getState(sound->getBackgroundAudioId()), AudioEngine::AudioState::PLAYING);
    EXPECT_EQ(playsOf("soundeffect/bgm_2.ogg"), 1);
}

TEST_F(SoundServiceTest, MusicOffPlaysNothingUntilTheSwitchIsTurnedOn)
{
    SoundService* sound = serviceWith(0, 1);
    EXPECT_FALSE(SoundService::mute);
    sound->resumeSound();
    EXPECT_TRUE(plays().empty());
    EXPECT_EQ(sound->getBackgroundName(), "");

    // The flag is public and is looked at on each resume, so changing it takes effect without
    // creating the service anew.
    SoundService::mute = true;
    sound->resumeSound();
    EXPECT_EQ(playsOf("soundeffect/bgm_1.ogg"), 1);
}

// Pausing clears the remembered track name and id. That matters for the resume: with the old name
// still stored, the track would count as already playing and would not be started again.
TEST_F(SoundServiceTest, PauseSoundStopsEverythingAndResumeStartsTheMusicAgain)
{
    SoundService* sound = serviceWith(1, 1);
    sound->resumeSound();
    // Looped, so it cannot have ended by itself before the check.
    const int effect = sound->playEffect("shot", true);
    sound->pauseSound();

    EXPECT_EQ(AudioEngine::getInstance()->getPlayingAudioCount(), 0u);
    EXPECT_EQ(sound->getBackgroundName(), "");
    EXPECT_EQ(sound->getBackgroundAudioId(), -1);
    EXPECT_TRUE(sound->getPlayingEffects().empty());
    EXPECT_EQ(AudioEngine::getInstance()->getState(effect), AudioEngine::AudioState::ERROR);

    sound->resumeSound();
    // One play from before the pause and one from after it.
    EXPECT_EQ(playsOf("soundeffect/bgm_1.ogg"), 2);
    EXPECT_TRUE(AudioEngine::getInstance()->getState(sound->getBackgroundAudioId()) ==
                AudioEngine::AudioState::PLAYING);
}

// The switches as the settings hold them, and what may then be heard.
struct SwitchCase {
    // Raw setting values, where 0 is off and other numbers are on.
    int soundMute;
    int effectMute;
    bool musicPlays;
    bool effectsPlay;
};

void PrintTo(const SwitchCase& c, std::ostream* os)
{
    *os << "SoundMute=" << c.soundMute << " EffectMute=" << c.effectMute;
}

// The parameter comes through WithParamInterface because the test base is already inherited from
// SoundServiceTest; TestWithParam would bring in a second one.
class SoundSwitchTest : public SoundServiceTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SoundSwitchTest, SwitchesOffMeanNothingIsPlayed)
{
    const SwitchCase& c = GetParam();
    SoundService* sound = serviceWith(c.soundMute, c.effectMute);
    EXPECT_EQ(SoundService::mute, c.musicPlays);
    EXPECT_EQ(SoundService::effectMute, c.effectsPlay);

    sound->resumeSound();
    const int id = sound->playEffect("shot", false);
    sound->checkAndPlayEffect("coin");

    EXPECT_EQ(playsOf("soundeffect/bgm_1.ogg"), c.musicPlays ? 1 : 0);
    EXPECT_EQ(playsOf("soundeffect/shot.ogg"), c.effectsPlay ? 1 : 0);
    EXPECT_EQ(playsOf("soundeffect/coin.ogg"), c.effectsPlay ? 1 : 0);
    // The id is -1 exactly when effects are off.
    EXPECT_EQ(id == -1, !c.effectsPlay);
    // The direct play and the guarded play are both recorded, hence two entries.
    EXPECT_EQ(sound->getPlayingEffects().size(), c.effectsPlay ? 2u : 0u);
    // With both switches off not even a refused play may reach the engine, so the unfiltered list
    // of calls must be empty too.
    if (!c.effectsPlay && !c.musicPlays) {
        EXPECT_TRUE(plays().empty());
        EXPECT_TRUE(events.empty());
    }
}

// The last row shows that a switch need not be 1 to be on: 7 and -1 count as on as well.
INSTANTIATE_TEST_SUITE_P(Settings, SoundSwitchTest,
                         ::testing::Values(SwitchCase{0, 0, false, false}, SwitchCase{1, 0, true, false},
                                           SwitchCase{0, 1, false, true}, SwitchCase{1, 1, true, true},
                                           SwitchCase{7, -1, true, true}));

// A service created before a reader is installed stays silent instead of falling back to on.
TEST_F(SoundServiceTest, WithoutASettingReaderBothSwitchesAreOff)
{
    SoundService* sound = SoundService::getInstance();
    EXPECT_FALSE(SoundService::mute);
    EXPECT_FALSE(SoundService::effectMute);
    sound->resumeSound();
    EXPECT_EQ(sound->playEffect("shot", false), -1);
    EXPECT_TRUE(plays().empty());
}

// checkAndPlayEffect starts a guard of 0.2 s for the name it plays and skips the same name while
// the guard runs. At 6 frames the second shot is dropped; at 18 frames the guard is over and the
// third one plays.
TEST_F(SoundServiceTest, TheGuardRefusesAtATenthOfASecondAndAllowsAtThreeTenths)
{
    SoundService* sound = serviceWith(0, 1);
    sound->checkAndPlayEffect("shot");
    EXPECT_FALSE(sound->isPlayEffect("shot"));
    // Guards are kept per name, so shot does not hold back coin. A true result means that the
    // effect may be played now.
    EXPECT_TRUE(sound->isPlayEffect("coin"));

    frames(6); // 0.1 s
    sound->checkAndPlayEffect("shot");
    EXPECT_EQ(playsOf("soundeffect/shot.ogg"), 1);

    frames(12); // 0.3 s
    EXPECT_TRUE(sound->isPlayEffect("shot"));
    sound->checkAndPlayEffect("shot");
    EXPECT_EQ(playsOf("soundeffect/shot.ogg"), 2);
    const std::vector<AudioCall> started = plays();
    EXPECT_FALSE(started.back().loop);
    EXPECT_EQ(started.back().profile, "AudioProfile");
}

// Pins the edge: 11 frames are about 0.183 s and still refused, the 12th reaches 0.2 s.
TEST_F(SoundServiceTest, TheGuardEndsOnTheFrameItsTwoTenthsHavePassed)
{
    SoundService* sound = serviceWith(0, 1);
    sound->checkAndPlayEffect("shot");
    frames(11);
    EXPECT_FALSE(sound->isPlayEffect("shot"));
    frames(1); // 12 frames of 1/60 s: 0.2 s
    EXPECT_TRUE(sound->isPlayEffect("shot"));
}

// The two direct plays happen while the guard for shot is running, and both start with ids of
// their own. Code that wants to limit repeats must go through checkAndPlayEffect.
TEST_F(SoundServiceTest, PlayEffectItselfHasNoGuard)
{
    SoundService* sound = serviceWith(0, 1);
    sound->checkAndPlayEffect("shot");
    const int second = sound->playEffect("shot", false);
    const int third = sound->playEffect("shot", false);
    EXPECT_NE(second, -1);
    EXPECT_NE(third, -1);
    EXPECT_NE(second, third);
    EXPECT_EQ(playsOf("soundeffect/shot.ogg"), 3);
    EXPECT_FALSE(sound->isPlayEffect("shot")); // only checkAndPlayEffect starts a guard
    EXPECT_EQ(events, (std::vector<std::string>{"effect:shot", "effect:shot", "effect:shot"}));
}

// Counted in frames, the first guard would end at 12 and the second, begun at 6, ends at 18. The
// check at 15 fails if the first guard's timer is left running and clears the new one.
TEST_F(SoundServiceTest, AGuardReplacedBeforeItEndsIsNotEndedByTheOldOne)
{
    SoundService* sound = serviceWith(0, 1);
    sound->addEffectObject("shot");
    frames(6);
    sound->addEffectObject("shot"); // the first guard is dropped; the new one runs 0.2 s from here
    frames(9);                      // 0.25 s after the first, 0.15 s after the second
    EXPECT_FALSE(sound->isPlayEffect("shot"));
    frames(3);
    EXPECT_TRUE(sound->isPlayEffect("shot"));
}

TEST_F(SoundServiceTest, EffectsStayRecordedUntilTheyFinish)
{
    // Half a second is 30 frames, so the effect is still recorded after 29 and gone after 31.
    AudioEngine::getInstance()->setDurationForFile("soundeffect/shot.ogg", 0.5f);
    SoundService* sound = serviceWith(0, 1);
    sound->setVolume(0.25f);
    const int id = sound->playEffect("shot", false);
    ASSERT_NE(id, -1);
    ASSERT_EQ(sound->getPlayingEffects().count(id), 1u);
    EXPECT_EQ(sound->getPlayingEffects().at(id).path, "soundeffect/shot.ogg");
    // The clock was reset in SetUp and no frame has run yet, so the start time is 0.
    EXPECT_EQ(sound->getPlayingEffects().at(id).startMillis, 0);
    // Effects use the stored volume, unlike the music, which resumeSound starts at 1.
    EXPECT_FLOAT_EQ(plays().back().volume, 0.25f);

    frames(29);
    EXPECT_EQ(sound->getPlayingEffects().count(id), 1u);
    frames(2); // the audio engine's time moves with the frames
    EXPECT_TRUE(sound->getPlayingEffects().empty());
}

TEST_F(SoundServiceTest, StopAllEffectStopsEveryEffectAndLeavesTheMusic)
{
    SoundService* sound = serviceWith(1, 1);
    sound->resumeSound();
    const int loopA = sound->playEffect("rain", true);
    // Records are keyed by audio id rather than by file, so the same file played twice has two
    // entries and both must be stopped.
    const int loopB = sound->playEffect("rain", true); // the same file twice
    const int shot = sound->playEffect("shot", false);
    sound->stopAllEffect();

    AudioEngine* audio = AudioEngine::getInstance();
    for (int id : {loopA, loopB, shot})
        EXPECT_EQ(audio->getState(id), AudioEngine::AudioState::ERROR) << id;
    EXPECT_EQ(audio->getState(sound->getBackgroundAudioId()), AudioEngine::AudioState::PLAYING);
    EXPECT_TRUE(sound->getPlayingEffects().empty());
}

// stopEffect acts only on ids in its own record of effects. The music's id and -1 are not there,
// so the engine must not receive a stop call for them.
TEST_F(SoundServiceTest, StopEffectLeavesTheMusicAlone)
{
    SoundService* sound = serviceWith(1, 1);
    sound->resumeSound();
    const int music = sound->getBackgroundAudioId();
    const int shot = sound->playEffect("shot", true);
    sound->stopEffect(music);
    sound->stopEffect(-1);
    EXPECT_EQ(AudioEngine::getInstance()->getState(music), AudioEngine::AudioState::PLAYING);
    EXPECT_TRUE(AudioEngine::getInstance()->getCallsOfKind("stop").empty());

    sound->stopEffect(shot);
    EXPECT_EQ(AudioEngine::getInstance()->getState(shot), AudioEngine::AudioState::ERROR);
    EXPECT_TRUE(sound->getPlayingEffects().empty());
}

TEST_F(SoundServiceTest, AnEmptyNameOrARefusedPlayGivesMinusOneAndRecordsNothing)
{
    SoundService* sound = serviceWith(0, 1);
    EXPECT_EQ(sound->playEffect("", false), -1);
    // Loops do not end by themselves, so the eight stay active. Their names differ, which shows
    // that the limit is shared by the files played under the profile rather than counted per file.
    for (int i = 0; i < 8; ++i)
        ASSERT_NE(sound->playEffect("loop" + std::to_string(i), true), -1);
    EXPECT_EQ(sound->playEffect("ninth", false), -1); // the profile allows 8 at once
    EXPECT_EQ(sound->getPlayingEffects().size(), 8u);

    sound->stopAllEffect();
    // Stopping the loops frees their places, so the name refused before is now accepted.
    EXPECT_NE(sound->playEffect("ninth", false), -1);
}

// The volume passed in and the one expected after limiting it to the range 0 to 1.
struct VolumeCase {
    float asked;
    float stored;
};

void PrintTo(const VolumeCase& c, std::ostream* os)
{
    *os << c.asked;
}

class SoundVolumeTest : public SoundServiceTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(SoundVolumeTest, VolumeIsClampedStoredAndAppliedToTheMusic)
{
    SoundService* sound = serviceWith(1, 0);
    // Music must be running before the volume is set, so that the engine has an id whose volume
    // can be read back.
    sound->resumeSound();
    sound->setVolume(GetParam().asked);
    EXPECT_FLOAT_EQ(sound->getVolume(), GetParam().stored);
    EXPECT_FLOAT_EQ(AudioEngine::getInstance()->getVolume(sound->getBackgroundAudioId()), GetParam().stored);
}

// One value above the range, one below it and one inside it, which must pass unchanged.
INSTANTIATE_TEST_SUITE_P(Values, SoundVolumeTest,
                         ::testing::Values(VolumeCase{1.5f, 1.0f}, VolumeCase{-2.0f, 0.0f}, VolumeCase{0.4f, 0.4f}));

// No setting reader is installed, so both switches are off, yet the file is still preloaded.
// getSoundName turns a bare name into a path by adding the folder and the .ogg ending.
TEST_F(SoundServiceTest, LoadSoundPreloadsTheMusicFile)
{
    SoundService::getInstance()->loadSound();
    const std::vector<AudioCall> preloads = AudioEngine::getInstance()->getCallsOfKind("preload");
    ASSERT_EQ(preloads.size(), 1u);
    EXPECT_EQ(preloads[0].file, "soundeffect/bgm_1.ogg");
    EXPECT_EQ(SoundService::getSoundName("getExp_2"), "soundeffect/getExp_2.ogg");
}

// The second getInstance returns the same service and must not ask the reader again. A changed
// setting is therefore not noticed by a service that already exists.
TEST_F(SoundServiceTest, SwitchesAreReadOnceWhenTheServiceIsCreated)
{
    int reads = 0;
    SoundService::setSettingReader([&reads](const std::string&) {
        ++reads;
        return 1;
    });
    SoundService::getInstance();
    SoundService::getInstance();
    EXPECT_EQ(reads, 2); // "SoundMute" and "EffectMute", once each
    // The reader refers to the local counter, so the service is reset while that counter still
    // exists.
    SoundService::resetForTest();
}

// Goes through the host bridge instead of calling the service, to show that the hooks between the
// two are connected.
TEST_F(SoundServiceTest, TheHostsSoundNativesReachTheService)
{
    SoundService* sound = serviceWith(1, 1);
    JniService* bridge = JniService::getInstance();
    bridge->nativeResumeSound(); // music on: volume 1 and the music starts
    EXPECT_EQ(playsOf("soundeffect/bgm_1.ogg"), 1);

    bridge->nativeSetSound(false, true); // both switches off, all sound paused, volume 0
    EXPECT_FALSE(SoundService::mute);
    EXPECT_FALSE(SoundService::effectMute);
    EXPECT_EQ(sound->getBackgroundName(), "");
    EXPECT_FLOAT_EQ(sound->getVolume(), 0.0f);
    EXPECT_EQ(sound->playEffect("shot", false), -1);

    // Turning sound on again restores both switches and the volume and restarts the music, which
    // makes the second play of the track.
    bridge->nativeSetSound(true, true);
    EXPECT_TRUE(SoundService::mute);
    EXPECT_TRUE(SoundService::effectMute);
    EXPECT_EQ(playsOf("soundeffect/bgm_1.ogg"), 2);
    EXPECT_FLOAT_EQ(sound->getVolume(), 1.0f);
}

// Here the host's call is what creates the service, so the switch must be read from the settings
// before deciding whether to play.
TEST_F(SoundServiceTest, ResumeSoundAsTheFirstCallReadsTheSwitchFromTheSettings)
{
    struct Case {
        int soundMute;
        int musicPlays;
        float volume;
    };
    for (const Case& c : {Case{1, 1, 1.0f}, Case{0, 0, 0.0f}}) {
        // Each case needs a fresh service, as the switch is read only when one is created.
        resetAll();
        SoundService::setSettingReader([c](const std::string& key) { return key == "SoundMute" ? c.soundMute : 0; });
        SoundService::installHostHooks(); // as the launch does: hooks in place, no service yet
        JniService::getInstance()->nativeResumeSound();

        EXPECT_EQ(SoundService::mute, c.soundMute != 0) << c.soundMute;
        EXPECT_EQ(playsOf("soundeffect/bgm_1.ogg"), c.musicPlays) << c.soundMute;
        EXPECT_FLOAT_EQ(SoundService::getInstance()->getVolume(), c.volume) << c.soundMute;
        const bool playing = SoundService::getInstance()->getBackgroundName() == SoundService::kMusicTrack;
        EXPECT_EQ(playing, c.soundMute != 0) << c.soundMute;
        // With music off the resume call ends in stopping all sound once, which also explains the
        // volume of 0; with music on nothing is stopped.
        EXPECT_EQ(AudioEngine::getInstance()->getCallsOfKind("stopAll").size(), c.soundMute != 0 ? 0u : 1u)
            << c.soundMute;
    }
}

} // namespace
