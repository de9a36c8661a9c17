// Server replies past the client's caps, by HTTP and from the host: they are refused unread and
// the request they would answer ends by its time-out, as for any unreadable reply.
#include "NetTestFixture.h"

#include "Util/StringUtil.h"

#include "engine/base/Log.h"

namespace {

const std::string kTimeReply = "{\"responseMsg\":{\"command\":\"time\",\"data\":{\"value\":1546300800}}}";

std::string padded(const std::string& text, std::size_t size) { return text + std::string(size - text.size(), ' '); }

class ReplyLimitsTest : public NetTestFixture {
protected:
    // Sends "time" answered over HTTP by `body`, then hands in `hostText` as the host would (when
    // not empty), and runs a frame and, unless answered, a frame past the time-out.
    RequestOutcome answer(const std::string& body, const std::string& hostText = "")
    {
        transport->queueReply(200, body);
        RequestOutcome outcome;
        send("time", outcome);
        if (!hostText.empty()) JniService::getInstance()->nativeHttpResponseMsg(hostText);
        frame();
        if (outcome.successes == 0) frame(static_cast<float>(CommandService::kTimeoutMillis) / 1000.0f + 0.5f);
        EXPECT_EQ(CommandService::getInstance()->getPendingCount(), 0u);
        return outcome;
    }
};

TEST_F(ReplyLimitsTest, AHostTextAtTheCapIsReadAndOnePastItIsDroppedUnread)
{
    const RequestOutcome atCap = answer("", padded(kTimeReply, CommandService::kMaxReplyBytes));
    EXPECT_EQ(atCap.successes, 1);
    EXPECT_EQ(atCap.replyValue, 1546300800);

    engine::LogCapture log;
    const RequestOutcome past = answer("", padded(kTimeReply, CommandService::kMaxReplyBytes + 1));
    EXPECT_EQ(past.successes, 0);
    EXPECT_EQ(past.failures, 1);
    EXPECT_TRUE(log.contains("was dropped (more than"));
}

TEST_F(ReplyLimitsTest, HttpBodiesPastTheCapPlainOrInflatedAreRefused)
{
    EXPECT_EQ(answer(padded(kTimeReply, StringUtil::kMaxInflatedBytes)).successes, 1);
    EXPECT_EQ(answer(gzip(padded(kTimeReply, StringUtil::kMaxInflatedBytes))).successes, 1);

    engine::LogCapture log;
    EXPECT_EQ(answer(padded(kTimeReply, StringUtil::kMaxInflatedBytes + 1)).failures, 1);
    EXPECT_TRUE(log.contains("plain reply of"));
    // A small stream that inflates without end stops at the cap.
    EXPECT_EQ(answer(gzip(std::string(64 * StringUtil::kMaxInflatedBytes, ' '))).failures, 1);
    EXPECT_TRUE(log.contains("exceeds"));
}

TEST_F(ReplyLimitsTest, AReplyNestedWithoutEndEndsByTheTimeOut)
{
    std::string deep;
    while (deep.size() + 16 < CommandService::kMaxReplyBytes) deep += "{\"responseMsg\":";
    const RequestOutcome outcome = answer(gzip(deep), deep);
    EXPECT_EQ(outcome.successes, 0);
    EXPECT_EQ(outcome.failures, 1);
}

} // namespace
