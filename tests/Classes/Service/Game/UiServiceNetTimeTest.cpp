// The network time: the "time" request at start and every 30 s until a usable reply, the date it
// sets, the replies that are no answer, and the check again after a return from the background.

#include "UiServiceFixture.h"

#include "AppDelegate.h"

#include "engine/base/Log.h"
#include "engine/scheduler/Scheduler.h"

#include <ostream>

namespace {

using UiServiceNetTimeTest = UiServiceFixture;

// Follows the "time" request from sending, through the reply handed over a frame later, to the
// date it sets and the end of the retries. The frames helper moves simulated time at 60 frames a
// second, so 1800 frames make 30 s. Replies are queued before the call that sends the request,
// since transfers run inline. A net time and year of 0 mean that no usable reply has come yet, and
// requests are counted from the recorded transfers.
const int kFramesPer30s = 1800;

// The scheduler looks the entry up by key and target together. The key text must match the one the
// service schedules under, otherwise the checks that expect false would pass without proving
// anything.
bool retrying()
{
    return engine::Director::getInstance()->getScheduler()->isScheduled("UiService::getNetToUpdate",
                                                                        UiService::getInstance());
}

TEST_F(UiServiceNetTimeTest, InitAsksAtOnceThenEveryThirtySecondsWhileNoTimeComes)
{
    ui()->init();
    EXPECT_EQ(timeRequests(), 1u) << "the first request goes out inside init";
    // One frame short of 30 s, so the next single frame pins the retry to frame 1800 exactly.
    frames(kFramesPer30s - 1);
    EXPECT_EQ(timeRequests(), 1u);
    frames(1);
    EXPECT_EQ(timeRequests(), 2u) << "at 30 s";
    frames(kFramesPer30s);
    EXPECT_EQ(timeRequests(), 3u) << "at 60 s";
    EXPECT_EQ(ui()->getNetMillis(), 0);
    EXPECT_EQ(ui()->getYear(), 0);
}

TEST_F(UiServiceNetTimeTest, AFailingServerSeesExactlyThreeRequestsIn3700Frames)
{
    engine::LogCapture log;
    ui()->init();
    // 3700 frames are about 61.7 s: requests go out at the start, at frame 1800 and at frame 3600,
    // and the fourth would be due at 5400.
    frames(3700);
    EXPECT_EQ(timeRequests(), 3u);
    EXPECT_TRUE(log.contains("time fail"));
    EXPECT_TRUE(retrying()) << "failures never stop the retries";
    EXPECT_TRUE(eventsStartingWith("net_time").empty());
}

TEST_F(UiServiceNetTimeTest, AReplySetsTheDateAndStopsTheRetries)
{
    queueTime(kNewYear2019);
    ui()->init();
    EXPECT_EQ(ui()->getYear(), 0) << "the reply is handled on the next frame";
    frames(1);
    EXPECT_EQ(ui()->getNetMillis(), kNewYear2019);
    EXPECT_EQ(ui()->getYear(), 2019);
    EXPECT_EQ(ui()->getMonth(), 1);
    EXPECT_EQ(ui()->getDay(), 1);
    EXPECT_FALSE(retrying());
    EXPECT_EQ(eventsStartingWith("net_time"), std::vector<std::string>{"net_time seconds=1546300800 date=2019-01-01"});
    // Long enough for two more requests if the retry were still scheduled.
    frames(2 * kFramesPer30s);
    EXPECT_EQ(timeRequests(), 1u);
}

TEST_F(UiServiceNetTimeTest, TheDateIsTheLocalDateOfTheServerTime)
{
    engine::Clock::getInstance()->setTimeZone("Asia/Shanghai");
    deliverTime(kNewYear2019 - 3600); // 2018-12-31 23:00 UTC is 07:00 on 1 January in UTC+8
    EXPECT_EQ(ui()->getYear(), 2019);
    EXPECT_EQ(ui()->getMonth(), 1);
    EXPECT_EQ(ui()->getDay(), 1);

    // Drops the date from Shanghai, so the checks below can only see what the New York delivery
    // sets.
    UiService::resetForTest();
    engine::Clock::getInstance()->setTimeZone("America/New_York");
    deliverTime(kNewYear2019); // 19:00 on 31 December in UTC-5
    EXPECT_EQ(ui()->getYear(), 2018);
    EXPECT_EQ(ui()->getMonth(), 12);
    EXPECT_EQ(ui()->getDay(), 31);
}

struct UnusableReply {
    const char* name;
    // Pasted into the reply as it stands, so a JSON string has to bring its own quotes.
    const char* value; // the JSON text of "value"
};

void PrintTo(const UnusableReply& reply, std::ostream* out)
{
    *out << reply.name;
}

class UnusableTimeReply : public UiServiceFixture, public ::testing::WithParamInterface<UnusableReply> {};

TEST_P(UnusableTimeReply, ChangesNothingAndTheRetriesGoOn)
{
    // Replies are used in the order queued: the unusable one answers the first request and the
    // good one answers the retry.
    transport->queueReply(200, timeReply(GetParam().value));
    queueTime(kNewYear2019);
    ui()->checkNetTime();
    frames(1);
    EXPECT_EQ(ui()->getNetMillis(), 0);
    EXPECT_EQ(ui()->getYear(), 0);
    EXPECT_TRUE(retrying());
    frames(kFramesPer30s);
    EXPECT_EQ(timeRequests(), 2u);
    frames(1);
    EXPECT_EQ(ui()->getNetMillis(), kNewYear2019) << "the next usable reply is taken";
    EXPECT_FALSE(retrying());
}

// The text case is refused although its digits are a valid time, because it is a JSON string.
// 1.5e9 equals the whole number 1500000000 but is written in floating form, and is refused too.
INSTANTIATE_TEST_SUITE_P(Replies, UnusableTimeReply,
                         ::testing::Values(UnusableReply{"zero", "0"}, UnusableReply{"negative", "-1"},
                                           UnusableReply{"text", "\"1546300800\""}, UnusableReply{"missing", "null"},
                                           UnusableReply{"fraction", "1.5e9"}),
                         [](const ::testing::TestParamInfo<UnusableReply>& param) { return param.param.name; });

TEST_F(UiServiceNetTimeTest, TheServiceStaysQuietUntilInit)
{
    // Creates the service and nothing more. With init, the same 3600 frames would have seen three
    // requests.
    ui();
    frames(2 * kFramesPer30s);
    EXPECT_EQ(timeRequests(), 0u);
}

TEST_F(UiServiceNetTimeTest, ComparisonWithTheDeviceDate)
{
    int successes = 0;
    int failures = 0;
    auto success = [&successes](void*) { ++successes; };
    auto failure = [&failures] { ++failures; };

    // Not known: asks with the caller's callbacks and answers false.
    queueTime(kNewYear2019);
    EXPECT_FALSE(ui()->timeComparison(success, failure, false));
    EXPECT_EQ(timeRequests(), 1u);
    frames(1);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(ui()->getYear(), 0) << "the caller's callback runs instead of the service's";

    // Goes through the service's own handler, which is what stores the date that timeComparison
    // needs.
    deliverTime(kNewYear2019);
    EXPECT_TRUE(ui()->timeComparison(success, failure, false)) << "the device clock is on 2019-01-01 too";
    // Moves only the device a day ahead. The false answer now means that the dates differ, not
    // that the date is unknown.
    engine::Clock::getInstance()->setEpochMillis(kEpochMs + 86400000LL);
    EXPECT_FALSE(ui()->timeComparison(success, failure, false));
    EXPECT_EQ(timeRequests(), 1u) << "a known date sends nothing";
    EXPECT_EQ(failures, 0);
}

TEST_F(UiServiceNetTimeTest, ForegroundAsksAgainOnlyWhenTheTimeWasKnown)
{
    AppDelegate delegate; // the game's own services
    delegate.applicationDidEnterBackground();
    delegate.applicationWillEnterForeground();
    EXPECT_EQ(timeRequests(), 0u) << "the time was not known";

    deliverTime(kNewYear2019);
    delegate.applicationDidEnterBackground();
    frames(60);
    // Queued before the return to the foreground, because that call sends the request itself.
    queueTime(kNewYear2019 + 7200);
    delegate.applicationWillEnterForeground();
    EXPECT_EQ(timeRequests(), 1u);
    // The retry runs again although an older time is still held, so a lost reply would be asked
    // for again.
    EXPECT_TRUE(retrying());
    frames(1);
    EXPECT_EQ(ui()->getNetMillis(), kNewYear2019 + 7200);
    EXPECT_FALSE(retrying());
    EXPECT_EQ(delegate.getBackgroundTime(), 0);
}

} // namespace
