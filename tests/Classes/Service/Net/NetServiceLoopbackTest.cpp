#include "NetTestFixture.h"

#include "support/engine/LoopbackHttpServer.h"

#include <algorithm>

namespace {

class NetServiceLoopbackTest : public NetTestFixture {
protected:
    void SetUp() override
    {
        // The base set-up must come first: it installs the recording transport and inline
        // transfers, which the next lines replace.
        NetTestFixture::SetUp();
        // The real libcurl transport on the client's worker thread.
        engine::HttpClient::getInstance()->setTransport(nullptr);
        engine::HttpClient::getInstance()->setRunTransfersInline(false);
    }

    // Waits for the transfer, then runs the frame that hands its completion over.
    static void deliver()
    {
        // A fatal failure here leaves only this helper, so the calling test still goes on to its
        // own checks.
        ASSERT_TRUE(engine::HttpClient::getInstance()->waitForIdleForTest(10000));
        frame();
    }
};

TEST_F(NetServiceLoopbackTest, ARealPostReachesTheServerAndItsGzipReplyIsRead)
{
    testsupport::LoopbackHttpServer server(
        {{200, gzip("{\"responseMsg\":{\"command\":\"time\",\"data\":{\"value\":1546300800}}}"), 0}});
    ASSERT_TRUE(server.listening());
    NetService::serverUrl = server.baseUrl() + "/game/";

    RequestOutcome outcome;
    send("time", outcome);
    deliver();

    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(outcome.replyValue, 1546300800);
    ASSERT_EQ(server.requests().size(), 1u);
    const testsupport::LoopbackHttpServer::Request seen = server.requests()[0];
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.path, "/game/time.action");
    EXPECT_EQ(seen.body, "channelId=1&deviceId=Dolvek&code=1");
    // Header lines are compared whole, so even the missing blank after "Accept-Encoding:" counts.
    const auto has = [&seen](const std::string& line) {
        return std::find(seen.headers.begin(), seen.headers.end(), line) != seen.headers.end();
    };
    EXPECT_TRUE(has("Content-Type: application/x-www-form-urlencoded; charset=utf-8"));
    EXPECT_TRUE(has("Accept-Encoding:gzip, deflate"));
}

TEST_F(NetServiceLoopbackTest, ARefusedConnectionEndsInTheFailureCallback)
{
    // With no listener on the port, the connection is refused and no reply can arrive.
    NetService::serverUrl = "http://127.0.0.1:" + std::to_string(testsupport::LoopbackHttpServer::unusedPort()) + "/g/";
    RequestOutcome outcome;
    send("time", outcome);
    deliver();
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.successes, 0);
}

} // namespace
