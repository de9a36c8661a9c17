// The once-a-day gates on the network date and the once-a-second tick with the offline time.

#include "UiServiceFixture.h"

#include "engine/scheduler/Scheduler.h"

#include <ostream>

namespace {

using UiServiceDayGateTest = UiServiceFixture;

// Checks when todayIsDo answers true and what it stores, and how the one-second tick moves the
// network seconds and the offLineTime setting. A test gives the service a network time with
// deliverTime or a queued reply, calls the gate or runs frames, then reads the result from the
// dictionary dao or from the recorded setting events. A stamp takes its date from the network and
// its time of day from the device clock, so the two clocks are set apart. Tests that let the tick
// run by frames call init first; the last one calls timeToSave itself.
const int kDay = 86400;

// Finds the recorded writes of one key, in the order they happened. The space after the key keeps
// longer keys out: "SignIn" must not match a line for "SignInChristmas". Searching backwards from
// position 0 makes rfind a plain starts-with test.
std::vector<std::string> settingWritesOf(const std::vector<std::string>& events, const std::string& key)
{
    std::vector<std::string> found;
    for (const std::string& line : events)
        if (line.rfind("setting key=" + key + " ", 0) == 0) found.push_back(line);
    return found;
}

TEST_F(UiServiceDayGateTest, AnEmptyGateOpensOncePerNetworkDay)
{
    engine::Clock::getInstance()->setEpochMillis(kEpochMs + 5 * 60 * 1000); // the device says 00:05
    deliverTime(kNewYear2019 + 10 * 3600);                                  // the server says 10:00
    EXPECT_TRUE(ui()->todayIsDo("SignIn", true));
    EXPECT_EQ(dao()->findStringValue("SignIn"), "2019/1/1 0:5:0") << "network date, device time of day";
    EXPECT_FALSE(ui()->todayIsDo("SignIn", true)) << "already done today";
    EXPECT_FALSE(ui()->todayIsDo("SignIn", true));

    // Only 14 hours and 1 minute after the previous reply, so the gate goes by the calendar date
    // and not by 24 hours elapsed.
    deliverTime(kNewYear2019 + kDay + 60); // the next network day, one minute in
    EXPECT_TRUE(ui()->todayIsDo("SignIn", true));
    // The ninth character is the space after the day, so a stamp of 2019/1/20 would not pass.
    EXPECT_EQ(dao()->findStringValue("SignIn").substr(0, 9), "2019/1/2 ");
    EXPECT_FALSE(ui()->todayIsDo("SignIn", true));
}

TEST_F(UiServiceDayGateTest, TheStampSurvivesARestartOfTheProcess)
{
    deliverTime(kNewYear2019);
    EXPECT_TRUE(ui()->todayIsDo("duanwu", true));
    restartProcess();
    // The new service has no network date of its own, so it needs a reply before the gate can
    // answer. What shuts the gate afterwards can only be the stored stamp.
    UiService::resetForTest();
    deliverTime(kNewYear2019 + 20 * 3600); // later the same network day
    EXPECT_FALSE(ui()->todayIsDo("duanwu", true));
    deliverTime(kNewYear2019 + kDay);
    EXPECT_TRUE(ui()->todayIsDo("duanwu", true));
}

struct GateCase {
    const char* name;
    const char* stored; // the stamp under the key before the call
    bool dateKnown;     // network date 2019-01-02
    // Passed as the second argument of todayIsDo. With false the gate only answers and leaves the
    // stored stamp alone.
    bool write;
    bool expected;
    bool written; // a new stamp stored
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GateCase. Failure messages then show the case name instead of raw bytes.
void PrintTo(const GateCase& gate, std::ostream* out)
{
    *out << gate.name;
}

class UiServiceGateTable : public UiServiceFixture, public ::testing::WithParamInterface<GateCase> {};

TEST_P(UiServiceGateTable, AnswersAndWrites)
{
    const GateCase& gate = GetParam();
    dao()->setValue(gate.stored, "gateKey", true);
    if (gate.dateKnown) deliverTime(kNewYear2019 + kDay);
    // Drops what was recorded while the stamp was seeded and the time delivered, so that only
    // writes made by the gate call are counted.
    events.clear();
    EXPECT_EQ(ui()->todayIsDo("gateKey", gate.write), gate.expected);
    const std::vector<std::string> writes = settingWritesOf(events, "gateKey");
    if (gate.written) {
        ASSERT_EQ(writes.size(), 1u);
        // The device clock still stands at midnight on 1 January, which gives 0:0:0, while the
        // date part is the network's 2 January.
        EXPECT_EQ(writes[0], "setting key=gateKey value=2019/1/2 0:0:0 immediate=true");
    } else {
        EXPECT_TRUE(writes.empty());
        EXPECT_EQ(dao()->findStringValue("gateKey"), gate.stored);
    }
}

// The network date is 2019-01-02 where it is known. EarlierYear needs the year compared first,
// since month 12 and day 31 are both larger than 1 and 2. An unparsable stamp counts as no stamp
// and is replaced. Without a network date the gate stays shut even when nothing is stored.
INSTANTIATE_TEST_SUITE_P(Gates, UiServiceGateTable,
                         ::testing::Values(GateCase{"EmptyKnown", "", true, true, true, true},
                                           GateCase{"EmptyKnownNoWrite", "", true, false, true, false},
                                           GateCase{"EmptyUnknown", "", false, true, false, false},
                                           GateCase{"SameDay", "2019/1/2 23:59:59", true, true, false, false},
                                           GateCase{"EarlierDay", "2019/1/1 23:59:59", true, true, true, true},
                                           GateCase{"EarlierYear", "2018/12/31 8:0:0", true, true, true, true},
                                           GateCase{"EarlierNoWrite", "2019/1/1 8:0:0", true, false, true, false},
                                           GateCase{"StampLater", "2019/1/3 0:0:0", true, true, false, false},
                                           GateCase{"StampFarLater", "2020/6/1 12:0:0", true, true, false, false},
                                           GateCase{"StoredUnknownDate", "2019/1/1 8:0:0", false, true, false, false},
                                           GateCase{"Unparsable", "yesterday", true, true, true, true},
                                           GateCase{
                                               "LongStamp",
                                               "2019/1/2 1:2:3 and then a long tail of text that goes well past two "
                                               "hundred and fifty five characters of storage, which the gate reads "
                                               "whole: the date part is what counts and the time of day and anything "
                                               "after it are only information for whoever reads the stored settings",
                                               true, true, false, false}),
                         [](const ::testing::TestParamInfo<GateCase>& param) { return param.param.name; });

TEST_F(UiServiceDayGateTest, AStampAheadOfTheNetworkDateHoldsUntilThatDatePasses)
{
    dao()->setValue("2019/1/3 9:0:0", "ClubPush1", true); // written while the device clock ran ahead
    // The network days are 1, 2 and 3 January, and the last equals the stamp's own date. A refused
    // call must not write: a stamp moved back to 1 January would open the gate on day 2.
    for (int day = 0; day < 3; ++day) {
        deliverTime(kNewYear2019 + day * kDay);
        EXPECT_FALSE(ui()->todayIsDo("ClubPush1", true)) << "day " << day + 1;
    }
    deliverTime(kNewYear2019 + 3 * kDay);
    EXPECT_TRUE(ui()->todayIsDo("ClubPush1", true));
}

TEST_F(UiServiceDayGateTest, TheDayTurnsAtLocalMidnightOfTheTimeZone)
{
    engine::Clock::getInstance()->setTimeZone("Asia/Shanghai");
    // kNewYear2019 is 08:00 in Shanghai, so nine hours less gives 23:00 on the day before.
    deliverTime(kNewYear2019 - 9 * 3600); // 23:00 on 31 December in UTC+8
    EXPECT_TRUE(ui()->todayIsDo("SignIn", true));
    EXPECT_EQ(dao()->findStringValue("SignIn").substr(0, 11), "2018/12/31 ");
    deliverTime(kNewYear2019 - 8 * 3600 - 60); // 23:59
    EXPECT_FALSE(ui()->todayIsDo("SignIn", true));
    deliverTime(kNewYear2019 - 8 * 3600); // midnight in Shanghai, still 31 December in UTC
    EXPECT_TRUE(ui()->todayIsDo("SignIn", true));
}

TEST_F(UiServiceDayGateTest, ADeviceClockSetADayBackChangesNoGateDateOrCount)
{
    dao()->setValue(kNewYear2019 + 10 * 3600 - 3600, "offLineTime", true); // away an hour
    // Queued before init, because init sends its request at once and the inline transport takes
    // the reply then.
    queueTime(kNewYear2019 + 10 * 3600);
    ui()->init();
    frames(60);
    ASSERT_EQ(ui()->getDay(), 1);
    EXPECT_TRUE(ui()->todayIsDo("SignIn", true));
    const long long away = ui()->offlineSeconds();
    // The reply says 10:00:00, the tick on frame 60 makes it 10:00:01, and the stored time is
    // 09:00:00, hence 3600 + 1.
    EXPECT_EQ(away, 3601);

    engine::Clock* device = engine::Clock::getInstance();
    device->setEpochMillis(device->nowMillis() - static_cast<int64_t>(kDay) * 1000);
    events.clear();
    frames(2 * 60);
    EXPECT_EQ(ui()->getYear(), 2019);
    EXPECT_EQ(ui()->getMonth(), 1);
    EXPECT_EQ(ui()->getDay(), 1);
    // Asked with false, so the loop itself signs none of the gates.
    for (const char* key : {"SignIn", "SignInChristmas", "MarvelSignIn", "duanwu"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(ui()->todayIsDo(key, false), std::string(key) != "SignIn") << "only the signed gate is shut";
    }
    EXPECT_FALSE(ui()->todayIsDo("SignIn", true));
    EXPECT_EQ(ui()->offlineSeconds(), away + 2) << "the network seconds count on";
    EXPECT_EQ(settingWritesOf(events, "offLineTime").back(),
              "setting key=offLineTime value=" + std::to_string(kNewYear2019 + 10 * 3600 + 3) + " immediate=true");
}

TEST_F(UiServiceDayGateTest, TheTickDoesNothingBeforeTheTimeIsKnown)
{
    dao()->setValue(1546000000, "offLineTime", true);
    ui()->init();
    events.clear();
    frames(5 * 60);
    // The stored 1546000000 has to survive until a network time arrives, or the previous run's
    // last second would be lost before it is captured.
    EXPECT_TRUE(settingWritesOf(events, "offLineTime").empty());
    EXPECT_EQ(ui()->getOffLineTimeCount(), 0);
    EXPECT_EQ(ui()->getNetMillis(), 0);
}

TEST_F(UiServiceDayGateTest, TheFirstTickCapturesThePreviousRunsTimeThenEachTickRecordsTheNetworkSecond)
{
    dao()->setValue(1546000000, "offLineTime", true); // the last tick of the previous run
    queueTime(kNewYear2019);
    ui()->init();
    frames(1); // the reply
    EXPECT_EQ(ui()->getOffLineTimeCount(), 0);
    events.clear();
    // The first tick has to read the stored 1546000000 before it overwrites that setting with
    // 1546300801.
    frames(59); // 1 s since init
    EXPECT_EQ(ui()->getOffLineTimeCount(), 1546000000);
    EXPECT_EQ(ui()->getNetMillis(), kNewYear2019 + 1);
    EXPECT_EQ(dao()->findStringValue("offLineTime"), "1546300801");
    frames(2 * 60);
    EXPECT_EQ(ui()->getNetMillis(), kNewYear2019 + 3);
    EXPECT_EQ(ui()->getOffLineTimeCount(), 1546000000) << "captured once";
    EXPECT_EQ(settingWritesOf(events, "offLineTime"),
              (std::vector<std::string>{"setting key=offLineTime value=1546300801 immediate=true",
                                        "setting key=offLineTime value=1546300802 immediate=true",
                                        "setting key=offLineTime value=1546300803 immediate=true"}));
}

TEST_F(UiServiceDayGateTest, OnTheFirstRunTheOfflineCountIsTheFirstTickedSecond)
{
    queueTime(kNewYear2019);
    ui()->init();
    frames(60);
    EXPECT_EQ(dao()->findIntValue("offLineTime"), kNewYear2019 + 1);
    // With nothing stored, the captured value is the current second, so the time away starts from
    // 0 and not from the whole epoch value.
    EXPECT_EQ(ui()->getOffLineTimeCount(), kNewYear2019 + 1);
}

TEST_F(UiServiceDayGateTest, TheTickKeepsCountingUntilALaterReplyReplacesIt)
{
    deliverTime(kNewYear2019);
    // Direct calls need neither init nor the scheduler; each one adds a second.
    for (int i = 0; i < 5; ++i)
        ui()->timeToSave(1.0f);
    EXPECT_EQ(ui()->getNetMillis(), kNewYear2019 + 5);
    // A reply replaces the count instead of adding to it: 5 becomes 100, and the next tick gives
    // 101.
    deliverTime(kNewYear2019 + 100);
    ui()->timeToSave(1.0f);
    EXPECT_EQ(ui()->getNetMillis(), kNewYear2019 + 101);
    EXPECT_EQ(dao()->findIntValue("offLineTime"), kNewYear2019 + 101);
}

} // namespace
