/*
 * Checks how results of adverts and shares travel from the Java host back into the game service. A
 * request hands over a success and a failure callback, and a native report later picks one:
 * failures run at once, while successes go through a one-shot on the engine scheduler and wait for
 * a frame step. Natives called off the bound engine thread are first put in the engine thread
 * queue, which a frame empties before its scheduler step. The tests drive this by hand: set up the
 * fake host, make the request, send the report, call runFrame, then compare the recorded outcomes
 * and hook events.
 */
#include "JniServiceFixture.h"

#include <jni.h>

#include <algorithm>
#include <atomic>
#include <thread>

using platform::HostCall;
using platform::HostResult;
using platform::HostValue;

extern "C" {
// The exported natives are declared by hand. With C linkage the symbol carries no parameter types,
// so a signature that drifts from the definition would still link and then misread its arguments.
jint Java_com_dolvek_service_JniService_getUMengVersion(JNIEnv*, jclass);
void Java_com_dolvek_service_JniService_onVideoAdReward(JNIEnv*, jclass, jint);
void Java_com_dolvek_service_JniService_playVideoFail(JNIEnv*, jclass);
void Java_com_dolvek_service_JniService_playVideoSuccess(JNIEnv*, jclass);
void Java_com_dolvek_service_JniService_pauseGame(JNIEnv*, jclass);
void Java_com_dolvek_service_JniService_resumeGame(JNIEnv*, jclass);
void Java_com_dolvek_service_JniService_setSound(JNIEnv*, jclass, jboolean, jboolean);
void Java_com_dolvek_service_JniService_sendLocalLanguage(JNIEnv*, jclass, jint);
void Java_com_dolvek_service_JniService_shareFail(JNIEnv*, jclass);
void Java_com_dolvek_service_JniService_fixKestro(JNIEnv*, jclass);
}

namespace {

// Signatures under which the fake host is given its methods. They have to match what the service
// asks for, otherwise the method counts as missing and a type 4 advert is rewarded immediately.
const char* const kShowAd = "(ILjava/lang/String;)V";
const char* const kShare = "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

class JniServiceVideo : public JniServiceFixture {
protected:
    // Type 4 is the advert type whose callbacks are stored for a later report. The callbacks
    // capture the fixture, so they must not run after the test object is gone.
    void requestVideo(const char* place = "HuDun")
    {
        service()->showAD(
            4, place, [this] { outcomes.push_back("success"); }, [this] { outcomes.push_back("fail"); });
    }
    // Keeps the callbacks in the order they ran, so a comparison with the whole vector also
    // catches a second run or a run of the wrong one.
    std::vector<std::string> outcomes;
};

// A missing host method counts as a reward, not a failure, and needs no frame. The attempted
// showAD is still recorded, after the analytics event 20000 whose text is the four parts joined by
// commas. Both static callbacks end up empty, so a later report would have nothing to run.
TEST_F(JniServiceVideo, WithoutTheHostMethodTheRewardIsGrantedAtOnce)
{
    requestVideo("ResurrectionDialog");
    EXPECT_EQ(outcomes, std::vector<std::string>{"success"});
    EXPECT_EQ(events, (std::vector<std::string>{"timeCount 25", "resumeSound"}));
    const std::vector<HostCall> calls = host.calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].method, "onEventNew");
    EXPECT_EQ(calls[0].arguments, (std::vector<HostValue>{HostValue::ofInt(20000),
                                                          HostValue::ofString("type,4,placeID,ResurrectionDialog")}));
    EXPECT_EQ(calls[1].method, "showAD");
    EXPECT_EQ(calls[1].arguments,
              (std::vector<HostValue>{HostValue::ofInt(4), HostValue::ofString("ResurrectionDialog")}));
    EXPECT_FALSE(JniService::videoSuccess);
    EXPECT_FALSE(JniService::videoFail);
}

// The success is deferred through a named one-shot. The checks before and after runFrame pin down
// that the report merely schedules it and that the sound resumes with the callback.
TEST_F(JniServiceVideo, RewardReportRunsTheSuccessOnTheNextFrameAndNotBefore)
{
    host.supplyResult("showAD", kShowAd);
    requestVideo();
    EXPECT_TRUE(outcomes.empty());
    EXPECT_TRUE(JniService::videoSuccess);

    // Result 1 is the success value; the failure test below sends 0, 2 and -1 through the same
    // native.
    service()->nativeOnVideoAdReward(1);
    EXPECT_TRUE(outcomes.empty()) << "ran before the next frame";
    EXPECT_TRUE(isScheduled("JniService::videoSuccessCallback"));

    runFrame();
    EXPECT_EQ(outcomes, std::vector<std::string>{"success"});
    EXPECT_EQ(events.back(), "resumeSound");

    // Both of the pair were emptied: a late failure report runs nothing but the sound resume.
    service()->nativePlayVideoFail();
    runFrame();
    EXPECT_EQ(outcomes, std::vector<std::string>{"success"});
}

// Here the report itself comes from a scheduler callback. A one-shot registered while the
// scheduler is stepping must wait for the next step: frame one delivers the report, frame two runs
// the success, and frame three shows that it is not repeated.
TEST_F(JniServiceVideo, AReportDuringAFrameStepRunsTheSuccessInTheFollowingFrame)
{
    host.supplyResult("showAD", kShowAd);
    requestVideo();
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    scheduler->scheduleOnce([this](float) { service()->nativeOnVideoAdReward(1); }, nullptr, 0.0f, "report");
    runFrame();
    EXPECT_TRUE(outcomes.empty()) << "ran in the frame of the report";
    runFrame();
    EXPECT_EQ(outcomes, std::vector<std::string>{"success"});
    runFrame();
    EXPECT_EQ(outcomes, std::vector<std::string>{"success"}) << "the one-shot ran again";
}

// Both natives lead to the same pending success, so reporting through each of them in one frame
// must not grant the reward twice. The count of resumeSound shows that the sound is not resumed
// twice either.
TEST_F(JniServiceVideo, TwoSuccessReportsInOneFrameRunTheCallbackOnce)
{
    host.supplyResult("showAD", kShowAd);
    requestVideo();
    service()->nativePlayVideoSuccess();
    service()->nativeOnVideoAdReward(1);
    runFrame();
    runFrame();
    EXPECT_EQ(outcomes, std::vector<std::string>{"success"});
    EXPECT_EQ(std::count(events.begin(), events.end(), "resumeSound"), 1);
}

// Failures skip the scheduler: the callback has run by the time the native returns, without
// runFrame. Each round makes a new request because a report uses up the stored pair.
TEST_F(JniServiceVideo, FailureReportsRunTheFailureAtOnce)
{
    host.supplyResult("showAD", kShowAd);
    for (int result : {0, 2, -1}) {
        outcomes.clear();
        requestVideo();
        service()->nativeOnVideoAdReward(result);
        EXPECT_EQ(outcomes, std::vector<std::string>{"fail"}) << result;
        EXPECT_FALSE(isScheduled("JniService::videoSuccessCallback"));
    }
    outcomes.clear();
    requestVideo();
    service()->nativePlayVideoFail();
    EXPECT_EQ(outcomes, std::vector<std::string>{"fail"});
    // The success that arrives after the failure finds nothing to run.
    service()->nativePlayVideoSuccess();
    runFrame();
    EXPECT_EQ(outcomes, std::vector<std::string>{"fail"});
}

// A throwing host differs from a missing method: the method exists but the advert did not play, so
// the failure runs, and it does so before showAD returns.
TEST_F(JniServiceVideo, AHostThatThrowsGrantsNothing)
{
    host.supplyThrowing("showAD", kShowAd);
    requestVideo();
    EXPECT_EQ(outcomes, std::vector<std::string>{"fail"});
}

// The first success callback stores a new pair while the service is still finishing the old one.
// If the clean-up emptied the statics after running the callback, the second request would be
// lost. The first callback records nothing itself, so the single "success" comes from the second
// video.
TEST_F(JniServiceVideo, ASuccessCallbackMayAskForTheNextVideo)
{
    host.supplyResult("showAD", kShowAd);
    service()->showAD(
        4, "first", [this] { requestVideo("second"); }, [] {});
    service()->nativePlayVideoSuccess();
    runFrame();
    // The second request's callbacks survive the first one's clean-up.
    ASSERT_TRUE(JniService::videoSuccess);
    service()->nativePlayVideoSuccess();
    runFrame();
    EXPECT_EQ(outcomes, std::vector<std::string>{"success"});
    EXPECT_EQ(host.callsTo("showAD").size(), 2u);
}

// The host answers before showAD has returned. This works because the callbacks are stored before
// the host is called; stored afterwards, the report would find nothing and the pair would wait
// forever.
TEST_F(JniServiceVideo, AHostReportingFromInsideShowAdIsHandled)
{
    host.supply("showAD", kShowAd, [this](const HostCall&) {
        service()->nativeOnVideoAdReward(0);
        return HostResult::answered();
    });
    requestVideo();
    EXPECT_EQ(outcomes, std::vector<std::string>{"fail"});
}

// A type 9 request drops its callbacks and leaves the pending type 4 pair alone. Had it
// overwritten them, the success report would reach FAIL.
TEST_F(JniServiceVideo, OtherAdvertTypesStoreNothing)
{
    host.supplyResult("showAD", kShowAd);
    requestVideo();
    service()->showAD(
        9, "Other", [] { FAIL(); }, [] { FAIL(); });
    service()->nativePlayVideoSuccess();
    runFrame();
    EXPECT_EQ(outcomes, std::vector<std::string>{"success"});
}

using JniServiceShare = JniServiceFixture;

// A share without a host method is not treated as shared, unlike the type 4 advert. Success again
// waits for a frame and failure does not. Once the success has run, the late nativeShareFail adds
// nothing, which shows that the partner callback was dropped too.
TEST_F(JniServiceShare, ShareCallbacksWaitForTheHostsReport)
{
    std::vector<std::string> outcomes;
    service()->share(
        1, "t", "c", "u", [&] { outcomes.push_back("shared"); }, [&] { outcomes.push_back("not shared"); });
    // Missing method: the callbacks stay stored and nothing runs.
    EXPECT_TRUE(outcomes.empty());
    service()->nativeShareSuccess();
    EXPECT_TRUE(outcomes.empty());
    runFrame();
    EXPECT_EQ(outcomes, std::vector<std::string>{"shared"});
    service()->nativeShareFail();
    EXPECT_EQ(outcomes, std::vector<std::string>{"shared"});

    service()->share(
        1, "t", "c", "u", [&] { outcomes.push_back("shared"); }, [&] { outcomes.push_back("not shared"); });
    service()->nativeShareFail();
    EXPECT_EQ(outcomes, (std::vector<std::string>{"shared", "not shared"}));
    // Plain shares leave the sound alone.
    EXPECT_TRUE(events.empty());
}

// The failure runs inside share itself, so neither a report nor a frame is needed.
TEST_F(JniServiceShare, AThrowingShareRunsTheFailure)
{
    host.supplyThrowing("share", kShare);
    bool failed = false;
    service()->share(
        1, "t", "c", "u", [] { FAIL(); }, [&] { failed = true; });
    EXPECT_TRUE(failed);
}

// Recording shares have their own static pair and, unlike plain shares, resume the sound when they
// finish. The success empties both callbacks, and the second round shows that a new request fills
// them again and that its failure runs without a frame.
TEST_F(JniServiceShare, RecordingShareUsesTheStaticPairAndResumesSound)
{
    std::vector<std::string> outcomes;
    service()->shareReCorder([&] { outcomes.push_back("ok"); }, [&] { outcomes.push_back("no"); });
    EXPECT_EQ(host.callsTo("shareReCorder").size(), 1u);
    EXPECT_TRUE(JniService::shareVideoSuccess);
    service()->nativeShareVideoSuccess();
    EXPECT_TRUE(outcomes.empty());
    runFrame();
    EXPECT_EQ(outcomes, std::vector<std::string>{"ok"});
    EXPECT_EQ(events, std::vector<std::string>{"resumeSound"});
    EXPECT_FALSE(JniService::shareVideoFail);

    service()->shareReCorder([&] { outcomes.push_back("ok"); }, [&] { outcomes.push_back("no"); });
    service()->nativeShareVideoFail();
    EXPECT_EQ(outcomes, (std::vector<std::string>{"ok", "no"}));
}

using JniServiceNatives = JniServiceFixture;

// No runFrame here: these natives call their hooks directly and in call order. The response text
// is passed on unparsed.
TEST_F(JniServiceNatives, ServiceNativesReachTheirHooksAtOnce)
{
    service()->nativeSendLocalLanguage(3);
    service()->nativeFixKestro();
    service()->nativePauseGame();
    service()->nativeResumeGame();
    service()->nativeHttpResponseMsg("{\"responseMsg\":{}}");
    EXPECT_EQ(events, (std::vector<std::string>{"language 3", "fixKestro", "pauseUI 0", "resumeUI 0",
                                                "command {\"responseMsg\":{}}"}));
}

// The switch decides both steps, and the volume is set before the sound is resumed or paused.
TEST_F(JniServiceNatives, ResumeSoundFollowsTheMusicSwitch)
{
    musicSwitch = true;
    service()->nativeResumeSound();
    EXPECT_EQ(events, (std::vector<std::string>{"volume 1", "resumeSound"}));
    events.clear();
    musicSwitch = false;
    service()->nativeResumeSound();
    EXPECT_EQ(events, (std::vector<std::string>{"volume 0", "pauseSound"}));
}

// Without persist just the volume changes. With it the switches are also stored, both digits
// following the on flag, and the sound is then resumed or paused: off with persist gives volume 0,
// switches 00, pauseSound.
TEST_F(JniServiceNatives, SetSoundTable)
{
    struct Case {
        bool on;
        bool persist;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {true, false, {"volume 1"}},
        {true, true, {"volume 1", "switches 11", "resumeSound"}},
        {false, false, {"volume 0"}},
        {false, true, {"volume 0", "switches 00", "pauseSound"}},
    };
    for (const Case& c : cases) {
        events.clear();
        service()->nativeSetSound(c.on, c.persist);
        EXPECT_EQ(events, c.expected) << c.on << c.persist;
    }
}

// A default JniServiceHooks has no callable entries, and calling an empty std::function would
// throw, so each hook has to be tested before use.
TEST_F(JniServiceNatives, EmptyHooksAreSkipped)
{
    service()->hooks() = JniServiceHooks();
    service()->nativeSetSound(true, true);
    service()->nativeResumeSound();
    service()->nativePauseGame();
    service()->nativeHttpResponseMsg("x");
    // Without the timer and sound entries the advert's own path still runs to its reward.
    bool rewarded = false;
    service()->showAD(4, "HuDun", [&] { rewarded = true; }, nullptr);
    EXPECT_TRUE(rewarded);
    EXPECT_TRUE(events.empty());
}

// Reads -1 until a version is published, and a negative one such as -4 also reads back as -1.
TEST_F(JniServiceNatives, UMengVersionIsThePublishedDatabaseVersion)
{
    EXPECT_EQ(Java_com_dolvek_service_JniService_getUMengVersion(nullptr, nullptr), -1);
    JniService::setDataBaseVersion(15);
    EXPECT_EQ(Java_com_dolvek_service_JniService_getUMengVersion(nullptr, nullptr), 15);
    JniService::setDataBaseVersion(-4);
    EXPECT_EQ(JniService::getUMengVersion(), -1);
}

// Makes the test thread the engine thread and supplies showAD, so that a video request stays
// pending until a native reports on it.
class JniServiceThreads : public JniServiceFixture {
protected:
    void SetUp() override
    {
        JniServiceFixture::SetUp();
        JniService::bindEngineThread();
        host.supplyResult("showAD", kShowAd);
    }
    // Joins before returning, so the work is finished when the checks start and locals captured by
    // reference outlive the thread.
    template <typename F> void fromOtherThread(F work)
    {
        std::thread other(work);
        other.join();
    }
};

// Result 0 is a failure, which would run at once on the engine thread. From another thread it must
// sit in the queue as one entry until the frame, then run on the engine thread.
TEST_F(JniServiceThreads, ANativeFromAnotherThreadRunsOnTheEngineThreadAtTheNextFrame)
{
    const std::thread::id engine = std::this_thread::get_id();
    std::vector<std::thread::id> ranOn;
    service()->showAD(
        4, "HuDun", [] { FAIL(); }, [&] { ranOn.push_back(std::this_thread::get_id()); });
    // Starts as true so that reading false proves the other thread really stored its answer.
    std::atomic<bool> otherIsEngine{true};
    fromOtherThread([&] {
        otherIsEngine = JniService::isEngineThread();
        Java_com_dolvek_service_JniService_onVideoAdReward(nullptr, nullptr, 0);
    });
    EXPECT_FALSE(otherIsEngine);
    EXPECT_TRUE(ranOn.empty()) << "a native from another thread ran off the engine thread";
    EXPECT_EQ(engine::EngineThreadQueue::getInstance()->pendingCount(), 1u);
    runFrame();
    ASSERT_EQ(ranOn.size(), 1u);
    EXPECT_EQ(ranOn[0], engine);
}

// Right after the native nothing is scheduled yet, since the native itself is still queued. One
// frame is enough, in contrast to a report sent from within the scheduler step.
TEST_F(JniServiceThreads, QueuedSuccessRunsInTheFrameThatHandsItOver)
{
    std::vector<std::string> outcomes;
    service()->showAD(
        4, "HuDun", [&] { outcomes.push_back("success"); }, [] {});
    fromOtherThread([] { Java_com_dolvek_service_JniService_playVideoSuccess(nullptr, nullptr); });
    EXPECT_FALSE(isScheduled("JniService::videoSuccessCallback"));
    EXPECT_TRUE(outcomes.empty());
    // The hand-over at the start of the frame registers the one-shot before the scheduler step.
    runFrame();
    EXPECT_EQ(outcomes, std::vector<std::string>{"success"});
}

// Five natives give seven events, because setSound with off and persist produces three. Their
// place in the middle shows that the queue keeps call order and does not mix the hooks of
// neighbouring natives.
TEST_F(JniServiceThreads, NativesFromAnotherThreadKeepTheirOrderAndArguments)
{
    fromOtherThread([] {
        Java_com_dolvek_service_JniService_pauseGame(nullptr, nullptr);
        Java_com_dolvek_service_JniService_sendLocalLanguage(nullptr, nullptr, 2);
        Java_com_dolvek_service_JniService_setSound(nullptr, nullptr, JNI_FALSE, JNI_TRUE);
        Java_com_dolvek_service_JniService_fixKestro(nullptr, nullptr);
        Java_com_dolvek_service_JniService_resumeGame(nullptr, nullptr);
    });
    EXPECT_TRUE(events.empty());
    runFrame();
    EXPECT_EQ(events, (std::vector<std::string>{"pauseUI 0", "language 2", "volume 0", "switches 00", "pauseSound",
                                                "fixKestro", "resumeUI 0"}));
}

TEST_F(JniServiceThreads, NativesOnTheEngineThreadActAtOnce)
{
    bool failed = false;
    service()->share(
        1, "a", "b", "c", [] {}, [&] { failed = true; });
    Java_com_dolvek_service_JniService_shareFail(nullptr, nullptr);
    EXPECT_TRUE(failed);
    EXPECT_EQ(engine::EngineThreadQueue::getInstance()->pendingCount(), 0u);
}

// The queue must be emptied even while the loop is stopped, because the native that restarts the
// loop arrives through that same queue. Scheduler callbacks do stay paused.
TEST_F(JniServiceThreads, QueuedNativesAreHandedOverWhileTheFrameLoopIsStopped)
{
    engine::Director* director = engine::Director::getInstance();
    service()->hooks().resumeUI = [&](int) {
        events.push_back("resumeUI");
        director->startAnimation();
    };
    std::vector<std::string> outcomes;
    service()->showAD(
        4, "HuDun", [&] { outcomes.push_back("success"); }, [] {});
    director->stopAnimation();
    fromOtherThread([] { Java_com_dolvek_service_JniService_playVideoSuccess(nullptr, nullptr); });
    runFrame();
    EXPECT_TRUE(outcomes.empty()) << "a scheduler callback ran while the frame loop was stopped";
    EXPECT_TRUE(isScheduled("JniService::videoSuccessCallback"));

    // The hand-over runs the resumeUI hook, which restarts the loop before the scheduler step of
    // the same frame, so the success left waiting runs here as well.
    fromOtherThread([] { Java_com_dolvek_service_JniService_resumeGame(nullptr, nullptr); });
    runFrame();
    EXPECT_NE(std::find(events.begin(), events.end(), "resumeUI"), events.end());
    EXPECT_TRUE(director->isAnimating());
    EXPECT_EQ(outcomes, std::vector<std::string>{"success"});
}

// After the reset no thread counts as the engine thread, not even this one, so a native called
// here is queued too. The hook is set again after the reset and is reached by the hand-over in
// runFrame.
TEST_F(JniServiceThreads, BeforeTheEngineThreadIsBoundEveryNativeIsQueued)
{
    JniService::resetForTest();
    service()->hooks().pauseUI = [this](int kind) { events.push_back("pauseUI " + std::to_string(kind)); };
    EXPECT_FALSE(JniService::isEngineThread());
    Java_com_dolvek_service_JniService_pauseGame(nullptr, nullptr);
    EXPECT_TRUE(events.empty());
    runFrame();
    EXPECT_EQ(events, std::vector<std::string>{"pauseUI 0"});
}

// The caller needs the number as a return value, so this native cannot be queued; it reads the
// published version directly on the calling thread.
TEST_F(JniServiceThreads, UMengVersionAnswersAtOnceFromAnotherThread)
{
    JniService::setDataBaseVersion(15);
    std::atomic<int> seen{0};
    fromOtherThread([&] { seen = Java_com_dolvek_service_JniService_getUMengVersion(nullptr, nullptr); });
    EXPECT_EQ(seen, 15);
    EXPECT_EQ(engine::EngineThreadQueue::getInstance()->pendingCount(), 0u);
}

} // namespace
