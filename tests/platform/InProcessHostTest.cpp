/*
 * Exercises an in-process host whose methods exist only once a test supplies them, by name and JNI
 * signature. A call is first matched against its own signature; one that fits is recorded,
 * answered by the supplied result or handler, and reported to the observer with its outcome. The
 * status tells Answered, Missing and Threw apart. The fixture clears the process-wide choice of
 * current host around each test, while the calls themselves go straight to the fixture's host.
 */
#include "platform/InProcessHost.h"

#include "platform/AndroidLog.h"

#include <gtest/gtest.h>

#include <thread>

using platform::HostBridge;
using platform::HostCall;
using platform::HostResult;
using platform::HostStatus;
using platform::HostValue;
using platform::InProcessHost;
using platform::kHostServiceClass;

namespace {

// Builds a call on kHostServiceClass, the class that supply, supplyResult and withdraw work on
// although they are given no class name.
HostCall serviceCall(const std::string& method, const std::string& signature, std::vector<HostValue> args = {})
{
    return HostCall{kHostServiceClass, method, signature, std::move(args)};
}

class InProcessHostTest : public ::testing::Test {
protected:
    void SetUp() override { HostBridge::resetForTest(); }
    void TearDown() override { HostBridge::resetForTest(); }
    InProcessHost host;
};

TEST_F(InProcessHostTest, EveryMethodIsMissingByDefaultAndStillRecorded)
{
    const HostResult result =
        host.callStatic(serviceCall("submitScoreToGP", "(II)V", {HostValue::ofInt(1), HostValue::ofInt(500)}));
    EXPECT_EQ(result.status, HostStatus::Missing);
    EXPECT_FALSE(host.hasStaticMethod(kHostServiceClass, "submitScoreToGP", "(II)V"));
    ASSERT_EQ(host.records().size(), 1u);
    EXPECT_EQ(host.records()[0].status, HostStatus::Missing);
    EXPECT_EQ(host.records()[0].call.describe(), "submitScoreToGP (II)V (1, 500)");
}

TEST_F(InProcessHostTest, TheRecordKeepsTheMostRecentCallsOnly)
{
    host.supplyResult("rate", "()V");
    for (std::size_t i = 0; i <= InProcessHost::kRecordLimit; ++i) host.callStatic(serviceCall("rate", "()V"));
    host.callStatic(serviceCall("vibrate", "(I)V", {HostValue::ofInt(30)}));
    const std::vector<InProcessHost::Record> records = host.records();
    // The loop made kRecordLimit + 1 calls and vibrate one more, yet kRecordLimit / 2 + 2 are
    // left: going over the limit drops about half the record at once, not one entry per call. With
    // a limit of 100, 102 calls would leave 52.
    ASSERT_EQ(records.size(), InProcessHost::kRecordLimit / 2 + 2);
    EXPECT_EQ(records.front().status, HostStatus::Answered);
    EXPECT_EQ(records.back().call.describe(), "vibrate (I)V (30)");
    EXPECT_EQ(records.back().status, HostStatus::Missing);
}

TEST_F(InProcessHostTest, SuppliedMethodsAnswerAndCallsKeepTheirOrder)
{
    host.supplyResult("getMyDeviceId", "()Ljava/lang/String;", HostValue::ofString("device-7"));
    host.supplyResult("rate", "()V");
    EXPECT_TRUE(host.hasStaticMethod(kHostServiceClass, "getMyDeviceId", "()Ljava/lang/String;"));
    // The same name with another signature is another method.
    EXPECT_FALSE(host.hasStaticMethod(kHostServiceClass, "getMyDeviceId", "()I"));

    const HostResult id = host.callStatic(serviceCall("getMyDeviceId", "()Ljava/lang/String;"));
    const HostResult rate = host.callStatic(serviceCall("rate", "()V"));
    // vibrate is not supplied, so this call comes back Missing, yet it keeps its place as the
    // third entry.
    host.callStatic(serviceCall("vibrate", "(I)V", {HostValue::ofInt(30)}));

    EXPECT_EQ(id.status, HostStatus::Answered);
    EXPECT_EQ(id.value, HostValue::ofString("device-7"));
    EXPECT_EQ(rate.status, HostStatus::Answered);
    EXPECT_EQ(rate.value.type(), platform::HostType::Void);
    const std::vector<HostCall> calls = host.calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].method, "getMyDeviceId");
    EXPECT_EQ(calls[1].method, "rate");
    EXPECT_EQ(calls[2], serviceCall("vibrate", "(I)V", {HostValue::ofInt(30)}));
    EXPECT_EQ(host.callsTo("rate").size(), 1u);
    EXPECT_EQ(host.records()[2].status, HostStatus::Missing);
}

TEST_F(InProcessHostTest, HandlerSeesTheArgumentsAndCanThrow)
{
    std::vector<HostValue> seen;
    host.supply("sendAdditionalPush", "(Ljava/lang/String;J)V", [&](const HostCall& call) {
        seen = call.arguments;
        return HostResult::answered();
    });
    host.supplyThrowing("share", "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");

    host.callStatic(serviceCall("sendAdditionalPush", "(Ljava/lang/String;J)V",
                                {HostValue::ofString("room ready"), HostValue::ofLong(-3600)}));
    // A throwing method shows up as a status; no C++ exception reaches the caller.
    const HostResult shared = host.callStatic(serviceCall(
        "share", "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
        {HostValue::ofInt(1), HostValue::ofString("a"), HostValue::ofString("b"), HostValue::ofString("c")}));
    EXPECT_EQ(seen, (std::vector<HostValue>{HostValue::ofString("room ready"), HostValue::ofLong(-3600)}));
    EXPECT_EQ(shared.status, HostStatus::Threw);
    EXPECT_EQ(host.records()[1].status, HostStatus::Threw);
}

TEST_F(InProcessHostTest, CallsNotMatchingTheirSignatureAreRejectedBeforeTheHost)
{
    bool reached = false;
    host.supply("vibrate", "(I)V", [&](const HostCall&) {
        reached = true;
        return HostResult::answered();
    });
    platform::AndroidLogCapture log;
    EXPECT_EQ(host.callStatic(serviceCall("vibrate", "(I)V", {HostValue::ofLong(30)})).status, HostStatus::Missing);
    EXPECT_EQ(host.callStatic(serviceCall("vibrate", "(I)V")).status, HostStatus::Missing);
    EXPECT_EQ(host.callStatic(serviceCall("vibrate", "(F)V", {HostValue::ofInt(1)})).status, HostStatus::Missing);
    EXPECT_FALSE(reached);
    EXPECT_TRUE(host.calls().empty());
    EXPECT_EQ(log.lines().size(), 3u);
}

TEST_F(InProcessHostTest, AnAnswerOfTheWrongKindCountsAsMissing)
{
    // The signature promises a String but the answer is an Int. The caller gets Missing with a
    // Void value, so the wrongly typed answer does not reach it.
    host.supplyResult("getSDKVersion", "()Ljava/lang/String;", HostValue::ofInt(30));
    platform::AndroidLogCapture log;
    const HostResult result = host.callStatic(serviceCall("getSDKVersion", "()Ljava/lang/String;"));
    EXPECT_EQ(result.status, HostStatus::Missing);
    EXPECT_EQ(result.value.type(), platform::HostType::Void);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(InProcessHostTest, CallsMadeByAHandlerAreListedAfterTheirCaller)
{
    // The handler calls the same host again before it returns, so callStatic must not hold a
    // non-recursive lock while it runs a handler.
    host.supply("showAD", "(ILjava/lang/String;)V", [&](const HostCall&) {
        host.callStatic(serviceCall("rate", "()V"));
        return HostResult::answered();
    });
    host.callStatic(
        serviceCall("showAD", "(ILjava/lang/String;)V", {HostValue::ofInt(4), HostValue::ofString("HuDun")}));
    const auto records = host.records();
    ASSERT_EQ(records.size(), 2u);
    // showAD comes first though rate finished earlier: an entry takes its place when its call
    // starts, and its final status is known only once the handler returns.
    EXPECT_EQ(records[0].call.method, "showAD");
    EXPECT_EQ(records[0].status, HostStatus::Answered);
    EXPECT_EQ(records[1].call.method, "rate");
}

TEST_F(InProcessHostTest, ObserverSeesEachCallWithItsOutcome)
{
    std::vector<std::string> seen;
    host.setObserver([&](const InProcessHost::Record& record) {
        seen.push_back(record.call.describe() + " " + platform::hostStatusName(record.status));
    });
    host.supplyResult("rate", "()V");
    host.callStatic(serviceCall("rate", "()V"));
    host.callStatic(serviceCall("httpUrl", "(Ljava/lang/String;)V", {HostValue::ofString("say \"hi\"")}));
    EXPECT_EQ(seen, (std::vector<std::string>{"rate ()V () answered",
                                              "httpUrl (Ljava/lang/String;)V (\"say \\\"hi\\\"\") missing"}));
}

TEST_F(InProcessHostTest, WithdrawAndResetForgetMethods)
{
    host.supplyResult("rate", "()V");
    host.withdraw("rate", "()V");
    EXPECT_EQ(host.callStatic(serviceCall("rate", "()V")).status, HostStatus::Missing);
    host.supplyResult("rate", "()V");
    // Unlike withdraw, which takes away one method, reset drops the recorded calls as well as the
    // supplied methods.
    host.reset();
    EXPECT_TRUE(host.calls().empty());
    EXPECT_EQ(host.callStatic(serviceCall("rate", "()V")).status, HostStatus::Missing);
}

TEST_F(InProcessHostTest, CurrentHostIsTheInstalledOneUntilItGoesAway)
{
    // After the reset in SetUp nothing is installed, and getCurrent still gives a non-null
    // fallback. Constructing an InProcessHost does not install it.
    HostBridge* fallback = HostBridge::getCurrent();
    ASSERT_NE(fallback, nullptr);
    EXPECT_NE(fallback, &host);
    {
        InProcessHost scoped;
        HostBridge::setCurrent(&scoped);
        EXPECT_EQ(HostBridge::getCurrent(), &scoped);
    }
    // A destroyed host uninstalls itself, so nothing calls into freed memory.
    EXPECT_EQ(HostBridge::getCurrent(), fallback);
    HostBridge::setCurrent(&host);
    EXPECT_EQ(HostBridge::getCurrent(), &host);
    HostBridge::setCurrent(nullptr);
    EXPECT_EQ(HostBridge::getCurrent(), fallback);
}

TEST_F(InProcessHostTest, CallsFromSeveralThreadsAreAllRecorded)
{
    // All 1000 calls must fit within kRecordLimit, or trimming would spoil the count below.
    host.supplyResult("vibrate", "(I)V");
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([this, t] {
            // The argument encodes thread and sequence: thread 2, call 17 sends 2017, which splits
            // back into 2017 / 1000 = 2 and 2017 % 1000 = 17. This needs at most 1000 calls per
            // thread.
            for (int i = 0; i < 250; ++i)
                host.callStatic(serviceCall("vibrate", "(I)V", {HostValue::ofInt(t * 1000 + i)}));
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    const auto calls = host.calls();
    ASSERT_EQ(calls.size(), 1000u);
    // Each thread's calls keep their own order.
    std::vector<int> last(4, -1);
    for (const HostCall& call : calls) {
        const int value = call.arguments[0].asInt();
        // The entries of last start at -1 so that a thread's first value, 0, counts as an
        // increase.
        EXPECT_GT(value % 1000, last[value / 1000]);
        last[value / 1000] = value % 1000;
    }
}

} // namespace
