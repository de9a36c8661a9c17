/*
 * Drives the shared AudioEngine through plays, pauses, stops and time steps, then checks instance
 * states, the call record and the log. Time passes through update(), so a test decides exactly
 * when a sound reaches its duration, which is 1 s unless set otherwise. A play returns an id; once
 * that instance finishes or is stopped, looking up the id gives State::ERROR. The engine outlives
 * each test, so the fixture resets it on both sides, which also drops callbacks and listeners that
 * captured a test's locals.
 */
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using engine::AudioCall;
using engine::AudioEngine;
using engine::AudioProfile;
using State = engine::AudioEngine::AudioState;

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override { audio()->resetForTest(); }
    void TearDown() override { audio()->resetForTest(); }
    static AudioEngine* audio() { return AudioEngine::getInstance(); }

    // Runs frames of 1/60 s.
    static void frames(int count)
    {
        // The engine gets count separate small steps, not one large one, so a duration must also
        // be met by a sum of rounded floats.
        for (int i = 0; i < count; ++i)
            audio()->update(1.0f / 60.0f);
    }
};

TEST_F(AudioEngineTest, PlayHandsOutDistinctIdsAndRecordsTheCall)
{
    const int first = audio()->play2d("soundeffect/shot.ogg", false, 0.5f);
    const int second = audio()->play2d("soundeffect/shot.ogg", true, 2.0f);
    // Valid ids are positive, which keeps them apart from the -1 of a refused play.
    EXPECT_GT(first, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(audio()->getState(first), State::PLAYING);
    EXPECT_FLOAT_EQ(audio()->getVolume(second), 1.0f); // clamped
    EXPECT_TRUE(audio()->isLoop(second));
    ASSERT_EQ(audio()->getCalls().size(), 2u);
    const AudioCall& call = audio()->getCalls()[0];
    EXPECT_EQ(call.kind, "play2d");
    EXPECT_EQ(call.file, "soundeffect/shot.ogg");
    EXPECT_FALSE(call.loop);
    EXPECT_FLOAT_EQ(call.volume, 0.5f);
    EXPECT_EQ(call.id, first);
}

// The engine records for the whole life of the game: an hour's play must not grow the record.
TEST_F(AudioEngineTest, TheRecordKeepsTheMostRecentCallsOnly)
{
    // The loop makes one call more than the limit. The size expected below fits a record that
    // sheds its older half on overflow: with a limit of 100, 101 calls would leave 51 entries, and
    // the play after them makes 52.
    for (std::size_t i = 0; i <= AudioEngine::kRecordLimit; ++i) audio()->setEffectsVolume(0.5f);
    const int last = audio()->play2d("soundeffect/shot.ogg");
    const std::vector<AudioCall>& calls = audio()->getCalls();
    EXPECT_EQ(calls.size(), AudioEngine::kRecordLimit / 2 + 2);
    EXPECT_EQ(calls.back().kind, "play2d");
    EXPECT_EQ(calls.back().id, last);
}

TEST_F(AudioEngineTest, InvalidFileNamesAreRefused)
{
    engine::LogCapture capture;
    // An empty name, a path that climbs out with ".." and an absolute path each stand for one kind
    // of refusal.
    for (const char* name : {"", "../secret.ogg", "/abs/path.ogg"}) {
        EXPECT_EQ(audio()->play2d(name), AudioEngine::kInvalidAudioId) << name;
    }
    // Each refusal writes one log line, so a missing sound leaves a trace.
    EXPECT_EQ(capture.lines().size(), 3u);
    EXPECT_EQ(audio()->getPlayingAudioCount(), 0u);
    const auto plays = audio()->getCallsOfKind("play2d");
    ASSERT_EQ(plays.size(), 3u);
    // A refused play still enters the record, with the invalid id in place of a real one.
    EXPECT_EQ(plays[0].id, -1);
}

TEST_F(AudioEngineTest, EffectFinishesAfterItsDurationAndRunsItsCallbackOnce)
{
    audio()->setDurationForFile("soundeffect/boom.ogg", 0.5f);
    const int boom = audio()->play2d("soundeffect/boom.ogg");
    const int other = audio()->play2d("soundeffect/other.ogg"); // default 1 s
    int calls = 0;
    std::string finishedFile;
    // The callback receives the file name as an argument because the instance can no longer be
    // looked up by its id at that point.
    audio()->setFinishCallback(boom, [&](int id, const std::string& file) {
        ++calls;
        finishedFile = file;
        EXPECT_EQ(id, boom);
        EXPECT_EQ(audio()->getState(id), State::ERROR); // already gone when told
    });
    // 29 frames are about 0.483 s, just short of the 0.5 s set for this file.
    frames(29);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(audio()->getState(boom), State::PLAYING);
    frames(1); // 30 frames = 0.5 s
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(finishedFile, "soundeffect/boom.ogg");
    EXPECT_EQ(audio()->getState(boom), State::ERROR);
    EXPECT_EQ(audio()->getState(other), State::PLAYING);
    // The total is now 90 frames, or 1.5 s: past the default 1 s of the other effect, and long
    // enough to show that the first callback is not run again.
    frames(60);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(audio()->getState(other), State::ERROR);
    // A finish is recorded for both effects, although just one of them had a callback.
    EXPECT_EQ(audio()->getCallsOfKind("finish").size(), 2u);
}

TEST_F(AudioEngineTest, LoopNeverFinishesAndPausedTimeDoesNotCount)
{
    const int loop = audio()->play2d("bgm.ogg", true);
    const int effect = audio()->play2d("a.ogg");
    int finished = 0;
    audio()->setFinishCallback(loop, [&](int, const std::string&) { ++finished; });
    audio()->pause(effect);
    // Five times the default duration in one step: the effect would be gone if time counted while
    // it was paused.
    audio()->update(5.0f);
    EXPECT_EQ(audio()->getState(loop), State::PLAYING);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(audio()->getState(effect), State::PAUSED);
    EXPECT_FLOAT_EQ(audio()->getCurrentTime(effect), 0.0f);
    audio()->resume(effect);
    // Two steps of 0.5 s add up to exactly 1 s in floating point, so the effect is still playing
    // after the first and finishes on the second.
    audio()->update(0.5f);
    EXPECT_EQ(audio()->getState(effect), State::PLAYING);
    audio()->update(0.5f);
    EXPECT_EQ(audio()->getState(effect), State::ERROR);
}

TEST_F(AudioEngineTest, StopRunsNoCallbackAndStopAllClearsEverything)
{
    int finished = 0;
    const int a = audio()->play2d("a.ogg");
    const int b = audio()->play2d("b.ogg", true);
    audio()->setFinishCallback(a, [&](int, const std::string&) { ++finished; });
    audio()->stop(a);
    // 120 frames are 2 s, twice the default duration, so a callback that survived the stop would
    // have run by now.
    frames(120);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(audio()->getState(a), State::ERROR);
    EXPECT_EQ(audio()->getState(b), State::PLAYING);
    audio()->stop(a); // unknown id: recorded, no effect
    audio()->stopAll();
    EXPECT_EQ(audio()->getPlayingAudioCount(), 0u);
    const auto stops = audio()->getCallsOfKind("stop");
    // The two entries are the two explicit stop(a) calls. stopAll() ended the looping sound
    // without adding a stop for it and is recorded under its own kind.
    ASSERT_EQ(stops.size(), 2u);
    EXPECT_EQ(stops[0].file, "a.ogg");
    // The id was already unknown at the second stop, so there was no file name left to record.
    EXPECT_EQ(stops[1].file, "");
    EXPECT_EQ(audio()->getCallsOfKind("stopAll").size(), 1u);
}

TEST_F(AudioEngineTest, PauseAllAndResumeAll)
{
    const int a = audio()->play2d("a.ogg");
    const int b = audio()->play2d("b.ogg");
    audio()->pauseAll();
    EXPECT_EQ(audio()->getState(a), State::PAUSED);
    EXPECT_EQ(audio()->getState(b), State::PAUSED);
    audio()->resumeAll();
    EXPECT_EQ(audio()->getState(a), State::PLAYING);
    EXPECT_EQ(audio()->getState(b), State::PLAYING);
}

// One row of the profile table: the limits, the rhythm of the attempted starts and how many of
// them must be accepted.
struct ProfileCase {
    const char* name;
    // 0 means no limit on the number of instances.
    unsigned int maxInstances;
    // Least time in seconds between accepted starts under the profile; 0 means no delay.
    double minDelay;
    float gap; // seconds between the starts
    int starts;
    int expectedPlaying;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of ProfileCase. Failures then show the row's name instead of its raw bytes.
void PrintTo(const ProfileCase& c, std::ostream* os)
{
    *os << c.name;
}

// Deriving from AudioEngineTest keeps the reset around each row; WithParamInterface adds the
// parameter without bringing in a second Test base.
class AudioProfileTest : public AudioEngineTest, public ::testing::WithParamInterface<ProfileCase> {};

TEST_P(AudioProfileTest, ProfileLimitsStarts)
{
    const ProfileCase& c = GetParam();
    // No instance may finish during the loop, since that would free a slot and raise the count.
    // The longest row lasts 4 * 0.3 = 1.2 s, already more than the default 1 s.
    audio()->setDefaultDuration(100.0f);
    AudioProfile profile{"AudioProfile", c.maxInstances, c.minDelay};
    int playing = 0;
    for (int i = 0; i < c.starts; ++i) {
        if (audio()->play2d("e.ogg", false, 1.0f, &profile) != AudioEngine::kInvalidAudioId) ++playing;
        audio()->update(c.gap);
    }
    EXPECT_EQ(playing, c.expectedPlaying);
    // Plays without the profile are not limited by it.
    EXPECT_NE(audio()->play2d("e.ogg"), AudioEngine::kInvalidAudioId);
}

// The delay runs from the last accepted start, not from the last attempt: with 0.2 s and a gap of
// 0.1 s, the starts at 0 and 0.2 s pass while those at 0.1 and 0.3 s are refused, giving 2. In
// eightAtOnce the delay of 0.000001 s is too small to hold back starts in the same frame, so the
// instance limit alone decides.
INSTANTIATE_TEST_SUITE_P(Table, AudioProfileTest,
                         ::testing::Values(ProfileCase{"unlimited", 0, 0.0, 0.0f, 20, 20},
                                           ProfileCase{"eightAtOnce", 8, 0.000001, 0.0f, 12, 8},
                                           ProfileCase{"delayRefusesSameFrame", 0, 0.2, 0.0f, 5, 1},
                                           ProfileCase{"delayRefusesShortGap", 0, 0.2, 0.1f, 4, 2},
                                           ProfileCase{"delayAllowsLongGap", 0, 0.2, 0.3f, 4, 4}),
                         [](const ::testing::TestParamInfo<ProfileCase>& param) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must be unique within the suite.
                             return std::string(param.param.name);
                         });

TEST_F(AudioEngineTest, AFinishedInstanceFreesItsProfileSlot)
{
    AudioProfile profile{"one", 1, 0.0};
    const int first = audio()->play2d("e.ogg", false, 1.0f, &profile);
    ASSERT_NE(first, -1);
    EXPECT_EQ(audio()->play2d("e.ogg", false, 1.0f, &profile), -1);
    // One default duration ends the first instance, and its slot must be free for the very next
    // play.
    audio()->update(1.0f);
    EXPECT_NE(audio()->play2d("e.ogg", false, 1.0f, &profile), -1);
}

TEST_F(AudioEngineTest, CallbackMayStopALaterFinisherOrPlayAgain)
{
    // Both sounds have the default duration, so both fall due in the single update below and the
    // first callback acts while the second is still waiting its turn.
    const int a = audio()->play2d("a.ogg");
    const int b = audio()->play2d("b.ogg");
    int bCalls = 0;
    int replay = -1;
    audio()->setFinishCallback(a, [&](int, const std::string&) {
        // Stopping b here must cancel its pending callback, although its time has already run out.
        audio()->stop(b);
        // This starts an instance in the middle of update(). It must neither disturb the pass over
        // the finished sounds nor be charged with the step that is under way.
        replay = audio()->play2d("a.ogg");
    });
    audio()->setFinishCallback(b, [&](int, const std::string&) { ++bCalls; });
    audio()->update(1.0f);
    EXPECT_EQ(bCalls, 0);
    EXPECT_EQ(audio()->getState(replay), State::PLAYING);
}

TEST_F(AudioEngineTest, BackgroundMusicSwitchesAndReportsItsState)
{
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    audio()->preloadBackgroundMusic("bgm_1.ogg");
    audio()->playBackgroundMusic("bgm_1.ogg", true);
    const int firstId = audio()->getBackgroundMusicId();
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    // Starting new music ends the previous track, so the count of playing sounds stays at 1.
    audio()->playBackgroundMusic("bgm_2.ogg", true);
    EXPECT_EQ(audio()->getState(firstId), State::ERROR);
    EXPECT_EQ(audio()->getBackgroundMusicFile(), "bgm_2.ogg");
    EXPECT_EQ(audio()->getPlayingAudioCount(), 1u);

    audio()->pauseBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    audio()->resumeBackgroundMusic();
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    // Volumes are clamped at the lower end too: -3 becomes 0.
    audio()->setBackgroundMusicVolume(-3.0f);
    EXPECT_FLOAT_EQ(audio()->getVolume(audio()->getBackgroundMusicId()), 0.0f);
    // stopAll() covers the music as well and forgets its file name.
    audio()->stopAll();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_EQ(audio()->getBackgroundMusicFile(), "");

    // Music that does not loop ends by itself after the default 1 s, like an effect.
    audio()->playBackgroundMusic("jingle.ogg", false);
    audio()->update(1.0f);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    audio()->setEffectsVolume(0.25f);
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 0.25f);

    std::vector<std::string> kinds;
    for (const AudioCall& call : audio()->getCalls())
        kinds.push_back(call.kind);
    // Switching tracks records no stop of its own, the queries leave no entry, and the finish of
    // the jingle comes from update(), not from a call made by the test.
    const std::vector<std::string> expected = {"preloadBackgroundMusic",
                                               "playBackgroundMusic",
                                               "playBackgroundMusic",
                                               "pauseBackgroundMusic",
                                               "resumeBackgroundMusic",
                                               "setBackgroundMusicVolume",
                                               "stopAll",
                                               "playBackgroundMusic",
                                               "finish",
                                               "setEffectsVolume"};
    EXPECT_EQ(kinds, expected);
}

TEST_F(AudioEngineTest, ListenerSeesEveryCallAndResetClearsState)
{
    std::vector<std::string> heard;
    // The listener holds a reference to a local vector, so it must be gone before that vector is.
    audio()->setCallListener([&](const AudioCall& call) { heard.push_back(call.kind + ":" + call.file); });
    audio()->preload("a.ogg");
    audio()->play2d("a.ogg");
    EXPECT_EQ(heard, (std::vector<std::string>{"preload:a.ogg", "play2d:a.ogg"}));
    audio()->update(0.3f);
    audio()->resetForTest();
    EXPECT_TRUE(audio()->getCalls().empty());
    EXPECT_EQ(audio()->getPlayingAudioCount(), 0u);
    EXPECT_DOUBLE_EQ(audio()->getTime(), 0.0);
    // The reset restarts the id counter too, so the first play gets id 1 again.
    EXPECT_EQ(audio()->play2d("b.ogg"), 1);
    EXPECT_EQ(heard.size(), 2u); // the listener went with the reset
}

} // namespace
