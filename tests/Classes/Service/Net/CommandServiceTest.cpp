/*
 * Exercises CommandService from sending an HttpData request to the callback that ends it, with a
 * scripted transport in place of the network. Sending registers the request under its command
 * name, and reply texts, from the transport or from the host, go into a queue that a per-frame
 * dispatch works off. The dispatch finds the pending request by the command named in the reply, so
 * a test scripts its transport answers in order, sends, and then runs a frame. A reply that names
 * no pending command changes nothing, which leaves the request to a later reply or to the
 * time-out.
 */
#include "NetTestFixture.h"

#include "engine/base/Log.h"
#include "engine/scheduler/Scheduler.h"

#include <ostream>

namespace {

using engine::HttpTransferResult;

const char* const kTimeReply = "{\"responseMsg\":{\"command\":\"time\",\"data\":{\"value\":1546300800}}}";

class CommandServiceTest : public NetTestFixture {
protected:
    static CommandService* commands() { return CommandService::getInstance(); }
};

TEST_F(CommandServiceTest, AGzipReplyGivesTheTimeRecordOnTheNextFrame)
{
    transport->queueReply(200, gzip(kTimeReply));
    RequestOutcome outcome;
    HttpData* request = send("time", outcome);
    // The request is registered by the send itself, before any reply is looked at.
    EXPECT_EQ(commands()->getPendingCommand("time"), request);
    EXPECT_EQ(outcome.successes, 0); // nothing is delivered inside the send

    frame();
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(outcome.failures, 0);
    EXPECT_TRUE(outcome.hadReply);
    EXPECT_EQ(outcome.replyValue, 1546300800);
    EXPECT_EQ(commands()->getPendingCount(), 0u);
    EXPECT_EQ(events.back(), "net_reply command=time ok=true");

    frame(); // the request is gone: nothing runs twice
    EXPECT_EQ(outcome.successes, 1);
}

TEST_F(CommandServiceTest, ThePerFrameDispatchIsScheduledOnFirstUse)
{
    CommandService* service = commands();
    // The schedule entry belongs to the service object under this key. Fetching the instance is
    // enough to create it; no request has been sent yet.
    EXPECT_TRUE(engine::Director::getInstance()->getScheduler()->isScheduled("CommandService.executeCommand", service));
    commands()->addexecuteCommand(std::string(kTimeReply)); // nothing pending: dropped
    frame();
    EXPECT_EQ(commands()->getQueuedReplyCount(), 0u);
}

TEST_F(CommandServiceTest, APlainJsonReplyIsUsedUnchanged)
{
    transport->queueReply(200, kTimeReply);
    RequestOutcome outcome;
    send("time", outcome);
    frame();
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(outcome.replyValue, 1546300800);
}

TEST_F(CommandServiceTest, ARequestWithoutASuccessCallbackEndsSafely)
{
    transport->queueReply(200, gzip(kTimeReply));
    RequestOutcome outcome;
    engine::LogCapture log;
    // The last two arguments choose whether a success and a failure callback are attached; here
    // there is only the latter. The reply must still remove the request, and must not fall back to
    // the failure callback.
    send("time", outcome, nullptr, false, true);
    frame();
    EXPECT_EQ(outcome.failures, 0);
    EXPECT_EQ(commands()->getPendingCount(), 0u);
    EXPECT_TRUE(log.contains("has no success callback"));
}

TEST_F(CommandServiceTest, ASecondRequestWhileOneIsPendingIsSentButGetsNoCallback)
{
    // The first transfer brings nothing usable, so the request is still pending when the
    // duplicate's transfer delivers the time reply. Replies are matched by command name, not by
    // transfer, so that reply ends the first request while the duplicate hears nothing.
    transport->queueReply(200, "");
    transport->queueReply(200, kTimeReply);
    RequestOutcome first;
    RequestOutcome second;
    HttpData* pending = send("time", first);
    HttpData* duplicate = send("time", second);
    EXPECT_EQ(transport->transferCount(), 2u);
    EXPECT_EQ(commands()->getPendingCommand("time"), pending);

    commands()->removeCommand(duplicate); // not the pending object: nothing happens
    EXPECT_EQ(commands()->getPendingCommand("time"), pending);

    frame();
    EXPECT_EQ(first.successes, 1);
    EXPECT_EQ(second.successes + second.failures, 0);
    // The duplicate was released after sending (the fixture checks that nothing is left alive).
}

TEST_F(CommandServiceTest, TheTimeOutEndsARequestOnlyWhenOlderThanTenSeconds)
{
    transport->queueReply(200, ""); // an empty body names no command: only the time-out can end it
    RequestOutcome outcome;
    send("time", outcome);

    // The limit is strict: a request of exactly 10000 ms stays, and one more millisecond ends it
    // through the failure callback.
    frame(10.0f); // exactly 10000 ms old
    EXPECT_EQ(outcome.failures, 0);
    EXPECT_EQ(commands()->getPendingCount(), 1u);

    frame(0.001f); // 10001 ms old
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(commands()->getPendingCount(), 0u);
    EXPECT_EQ(events.back(), "net_reply command=time ok=false");

    // The time-out has already removed the request, so this reply finds nothing pending and
    // neither callback may run again.
    commands()->addexecuteCommand(std::string(kTimeReply)); // a late reply is dropped
    frame();
    EXPECT_EQ(outcome.successes, 0);
    EXPECT_EQ(outcome.failures, 1);
}

TEST_F(CommandServiceTest, AgeCountsFromSendingNotFromCreation)
{
    transport->queueReply(200, "");
    RequestOutcome outcome;
    auto* request = new HttpData(
        "time", nullptr, nullptr, [&outcome] { ++outcome.failures; }, false, false);
    frame(5.0f); // created 5 s before it is sent; the pool drops its reference meanwhile
    // Makes up for the reference the pool gave up during the frame above, so that the request
    // enters httpCommand with as many as a newly made one. The release after the send returns it.
    request->retain();
    CommandService::getInstance()->httpCommand(request);
    request->release();
    // The request is now 14 s old by creation but 9 s by sending. Counted from creation it would
    // have failed here; another 1.5 s makes 10.5 s since the send, and it does.
    frame(9.0f);
    EXPECT_EQ(outcome.failures, 0);
    frame(1.5f);
    EXPECT_EQ(outcome.failures, 1);
}

// How a reply to the pending time request ends, from the transport's answer.
struct ErrorCase {
    const char* name;
    // False means that no HTTP answer came at all; `code` and `body` then carry nothing useful.
    bool transferred;
    long code;
    const char* body;
    const char* expected; // "success", "failure" or "pending"
};

// GoogleTest finds this by argument lookup and prints the case name in its messages, where it
// would otherwise dump the raw bytes of the struct.
void PrintTo(const ErrorCase& c, std::ostream* os)
{
    *os << c.name;
}

class CommandErrorTest : public CommandServiceTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(CommandErrorTest, EachOutcomeEndsTheRequestAsItShould)
{
    const ErrorCase& c = GetParam();
    HttpTransferResult result;
    result.transferred = c.transferred;
    result.code = c.code;
    // The length is counted up to the terminating zero, which is left out of the body, so a case
    // in this table cannot contain a zero byte.
    result.body.assign(c.body, c.body + std::char_traits<char>::length(c.body));
    result.error = c.transferred ? "" : "connection refused";
    transport->queueResult(result);
    RequestOutcome outcome;
    send("time", outcome);
    frame();

    const std::string ended = outcome.successes ? "success" : outcome.failures ? "failure" : "pending";
    EXPECT_EQ(ended, c.expected);
    // `ended` looks at successes first and would hide a failure reported as well. The sum catches
    // both callbacks running, or one running twice.
    EXPECT_EQ(outcome.successes + outcome.failures, ended == "pending" ? 0 : 1);
    EXPECT_EQ(commands()->getPendingCount(), ended == "pending" ? 1u : 0u);
}

// A failed transfer or an HTTP error status ends the request without help from the body, whereas
// status 200 needs a body naming the command. A data value of "error" makes it a failure, even
// nested below a data object whose own value is 1. The corrupt case opens with the two gzip magic
// bytes, so it is taken for compressed data but cannot be unpacked, and the request waits on.
INSTANTIATE_TEST_SUITE_P(
    Replies, CommandErrorTest,
    ::testing::Values(
        ErrorCase{"TransferFailure", false, 0, "", "failure"},
        ErrorCase{"ServerError500", true, 500, "oops", "failure"}, ErrorCase{"NotFound404", true, 404, "", "failure"},
        ErrorCase{"ErrorReply", true, 200, "{\"responseMsg\":{\"command\":\"time\",\"data\":{\"value\":\"error\"}}}",
                  "failure"},
        ErrorCase{
            "ErrorSequenceInsideOtherData", true, 200,
            "{\"responseMsg\":{\"command\":\"time\",\"data\":{\"value\":1,\"x\":{\"data\":{\"value\":\"error\"}}}}}",
            "failure"},
        ErrorCase{"EmptyBody", true, 200, "", "pending"}, ErrorCase{"NotJson", true, 200, "{not json", "pending"},
        ErrorCase{"CorruptGzip", true, 200, "\x1f\x8b garbage", "pending"},
        ErrorCase{"AnotherCommand", true, 200, "{\"responseMsg\":{\"command\":\"other\",\"data\":{}}}", "pending"},
        ErrorCase{"ErrorForAnotherCommand", true, 200,
                  "{\"responseMsg\":{\"command\":\"x\",\"data\":{\"value\":\"error\"}}}", "pending"},
        ErrorCase{"Success", true, 200, "{\"responseMsg\":{\"command\":\"time\",\"data\":{\"value\":5}}}", "success"}),
    [](const ::testing::TestParamInfo<ErrorCase>& param) { return std::string(param.param.name); });

TEST_F(CommandServiceTest, AnErrorReplyWithoutAFailureCallbackOnlyRemovesTheRequest)
{
    transport->queueFailure("refused");
    RequestOutcome outcome;
    // Here the failure callback is the one left out, so removal of the request is the only visible
    // effect.
    send("time", outcome, nullptr, true, false);
    frame();
    EXPECT_EQ(outcome.successes, 0);
    EXPECT_EQ(commands()->getPendingCount(), 0u);
}

// Reply texts handed in as the host would; `value` is the reply record's value on success.
struct ShapeCase {
    const char* name;
    // A std::string instead of a char pointer, because one case holds a zero byte in the middle.
    std::string text;
    // Whether the success callback is expected. When false, `value` is not looked at.
    bool answered;
    int value;
};

void PrintTo(const ShapeCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReplyShapeTest : public CommandServiceTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ReplyShapeTest, HostileShapesNeverCrashAndAbsentValuesReadAsMinusOne)
{
    // The empty body leaves the request pending, so the text handed in afterwards alone decides
    // the outcome. An unusable text must leave it pending too, without counting as a failure.
    transport->queueReply(200, "");
    RequestOutcome outcome;
    send("time", outcome);
    frame();
    commands()->addexecuteCommand(GetParam().text);
    frame();

    EXPECT_EQ(outcome.successes, GetParam().answered ? 1 : 0);
    EXPECT_EQ(outcome.failures, 0);
    if (GetParam().answered) {
        EXPECT_TRUE(outcome.hadReply);
        EXPECT_EQ(outcome.replyValue, GetParam().value);
    }
}

// The brackets balance, so this is well-formed JSON and only its depth of 200000 arrays is
// unusual. A parser that recurses once per level could run out of stack on it.
std::string deepNesting()
{
    return "{\"responseMsg\":" + std::string(200000, '[') + std::string(200000, ']') + "}";
}

// Once the command is recognised the request is answered, and a value that is missing or not a
// whole number reads as -1; the digits in quotes are not converted. One array element without a
// command drops the whole array, including the usable element before it. When an array names the
// command twice, the first element wins with 7, since nothing is pending for the second. The
// embedded zero needs the explicit length of 19, or the text would end at that byte.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ReplyShapeTest,
    ::testing::Values(
        ShapeCase{"RootArray", "[1,2,3]", false, 0}, ShapeCase{"RootNull", "null", false, 0},
        ShapeCase{"RootString", "\"time\"", false, 0},
        ShapeCase{"ResponseMsgText", "{\"responseMsg\":\"time\"}", false, 0},
        ShapeCase{"NoResponseMsg", "{\"command\":\"time\",\"data\":{\"value\":1}}", false, 0},
        ShapeCase{"CommandNumber", "{\"responseMsg\":{\"command\":5,\"data\":{}}}", false, 0},
        ShapeCase{"CommandEmpty", "{\"responseMsg\":{\"command\":\"\",\"data\":{}}}", false, 0},
        ShapeCase{"NoData", "{\"responseMsg\":{\"command\":\"time\"}}", true, -1},
        ShapeCase{"DataArray", "{\"responseMsg\":{\"command\":\"time\",\"data\":[1,2]}}", true, -1},
        ShapeCase{"ValueText", "{\"responseMsg\":{\"command\":\"time\",\"data\":{\"value\":\"1546300800\"}}}", true,
                  -1},
        ShapeCase{"ValueFraction", "{\"responseMsg\":{\"command\":\"time\",\"data\":{\"value\":1.5}}}", true, -1},
        ShapeCase{"ValueNull", "{\"responseMsg\":{\"command\":\"time\",\"data\":{\"value\":null}}}", true, -1},
        ShapeCase{"ArrayEmpty", "{\"responseMsg\":[]}", false, 0},
        ShapeCase{"ArrayOfNumbers", "{\"responseMsg\":[5]}", false, 0},
        ShapeCase{"ArrayWithAnElementWithoutCommand",
                  "{\"responseMsg\":[{\"command\":\"time\",\"data\":{\"value\":7}},{\"data\":{}}]}", false, 0},
        ShapeCase{"ArrayAnsweringTwice",
                  "{\"responseMsg\":[{\"command\":\"time\",\"data\":{\"value\":7}},"
                  "{\"command\":\"time\",\"data\":{\"value\":8}}]}",
                  true, 7},
        ShapeCase{"TrailingGarbage", std::string(kTimeReply) + "xyz", false, 0},
        ShapeCase{"EmbeddedZero", std::string("{\"responseMsg\":\0{}}", 19), false, 0},
        ShapeCase{"DeepNesting", deepNesting(), false, 0}),
    [](const ::testing::TestParamInfo<ShapeCase>& param) { return std::string(param.param.name); });

TEST_F(CommandServiceTest, AnArrayReplyAnswersEveryPendingCommandItNames)
{
    transport->queueReply(200, "");
    transport->queueReply(200, "");
    RequestOutcome time;
    RequestOutcome other;
    send("time", time);
    send("other", other);
    frame();
    // The order differs from the sending order and the middle element has no pending request. It
    // must be passed over without stopping the walk, or "time" would not get its 42.
    commands()->addexecuteCommand(std::string("{\"responseMsg\":[{\"command\":\"other\",\"data\":{}},"
                                              "{\"command\":\"unknown\",\"data\":{}},"
                                              "{\"command\":\"time\",\"data\":{\"value\":42}}]}"));
    // The test is on the type of responseMsg, so an empty array counts as one.
    EXPECT_TRUE(commands()->checkIsArray("{\"responseMsg\":[]}"));
    EXPECT_FALSE(commands()->checkIsArray(kTimeReply));
    frame();
    EXPECT_EQ(time.successes, 1);
    EXPECT_EQ(time.replyValue, 42);
    EXPECT_EQ(other.successes, 1);
    EXPECT_FALSE(other.hadReply); // only "time" has a reply record
    EXPECT_EQ(commands()->getPendingCount(), 0u);
}

TEST_F(CommandServiceTest, AHostReplyTakesTheSameRoad)
{
    transport->queueReply(200, "");
    RequestOutcome outcome;
    send("time", outcome);
    frame();
    // The native only queues the text. Delivery waits for the dispatch of the next frame, as with
    // a reply from the transport.
    JniService::getInstance()->nativeHttpResponseMsg(kTimeReply);
    EXPECT_EQ(outcome.successes, 0);
    frame();
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(outcome.replyValue, 1546300800);
}

TEST_F(CommandServiceTest, ACallbackMaySendTheNextRequestOfItsCommand)
{
    transport->queueFailure("refused");
    transport->queueReply(200, kTimeReply);
    RequestOutcome retry;
    int failures = 0;
    auto* first = new HttpData(
        "time", nullptr, nullptr,
        [&] {
            ++failures;
            send("time", retry);
        },
        false, false);
    commands()->httpCommand(first);
    // The retry goes out inside this frame's dispatch and takes the second scripted answer. It is
    // still pending afterwards, and its reply is delivered one frame later.
    frame(); // the failure sends the retry, which is registered
    EXPECT_EQ(failures, 1);
    ASSERT_NE(commands()->getPendingCommand("time"), nullptr);
    frame();
    EXPECT_EQ(retry.successes, 1);
    EXPECT_EQ(retry.replyValue, 1546300800);
}

TEST_F(CommandServiceTest, RepliesQueuedDuringTheWalkAreHandledInTheSameFrame)
{
    transport->queueReply(200, "");
    transport->queueReply(200, "");
    RequestOutcome time;
    RequestOutcome other;
    // The success callback adds a reply to the queue while the dispatch is walking it. The walk
    // has to cope with the queue growing and go on to the new entry, so one frame answers "other"
    // and then "time".
    auto* first = new HttpData(
        "other", nullptr,
        [&](void*) {
            ++other.successes;
            commands()->addexecuteCommand(std::string(kTimeReply));
        },
        nullptr, false, false);
    commands()->httpCommand(first);
    send("time", time);
    frame();
    commands()->addexecuteCommand(std::string("{\"responseMsg\":{\"command\":\"other\",\"data\":{}}}"));
    frame();
    EXPECT_EQ(other.successes, 1);
    EXPECT_EQ(time.successes, 1);
    EXPECT_EQ(commands()->getQueuedReplyCount(), 0u);
}

TEST_F(CommandServiceTest, TheBatchQueueSendsItsRequestsAsOneFindInfosRequest)
{
    RequestOutcome outcome;
    // The fifth argument marks the request for the batch queue, so httpCommand stores it instead
    // of transferring it.
    auto* queued = new HttpData(
        "time", nullptr, nullptr, [&outcome] { ++outcome.failures; }, true, false);
    commands()->httpCommand(queued);
    EXPECT_EQ(transport->transferCount(), 0u);
    EXPECT_EQ(commands()->getBatchQueueSize(), 1u);

    // Called by hand so that the test need not wait for a schedule.
    commands()->executeCommandQueue(0.0f);
    EXPECT_EQ(commands()->getBatchQueueSize(), 0u);
    ASSERT_EQ(transport->transferCount(), 1u);
    EXPECT_EQ(transport->transfers()[0].url, std::string(kBase) + "findInfos.action");
    // Percent-decoded, requestMsg is {"value":"time"}: the batch carries the command name of the
    // queued request as its value.
    EXPECT_EQ(bodyOf(transport->transfers()[0]),
              "channelId=1&deviceId=Dolvek&code=1&requestMsg=%7B%22value%22%3A%22time%22%7D");
    // The request is pending under its own command and not under findInfos, so a reply that names
    // "time" can still find it.
    EXPECT_EQ(commands()->getPendingCommand("time"), queued);
}

// Builds a request from a reply text: only the command is filled in, there is no request data, and
// it is not marked for the batch queue. An empty array or a text that is not JSON names no command
// and gives null, so callers must check before using the result.
TEST_F(CommandServiceTest, DeSerializeCommandReadsTheReplysCommand)
{
    HttpData* made = HttpData::deSerializeCommand(kTimeReply);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getCommand(), "time");
    EXPECT_EQ(made->getRequestData(), nullptr);
    EXPECT_FALSE(made->getQueue());
    made->release(); // the client's reference; the pool drops the other
    EXPECT_EQ(HttpData::deSerializeCommand("{\"responseMsg\":[]}"), nullptr);
    EXPECT_EQ(HttpData::deSerializeCommand("nope"), nullptr);
}

} // namespace
