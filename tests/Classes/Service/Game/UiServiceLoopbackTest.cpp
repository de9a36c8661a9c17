// The network time from a real server: the game launched as the host launches it asks a loopback
// server on frame 90 and reads its gzip reply.

#include "UiServiceFixture.h"

#include "AppDelegate.h"

#include "support/engine/GzipBytes.h"
#include "support/engine/LoopbackHttpServer.h"

namespace {

class UiServiceLoopbackTest : public UiServiceFixture {
protected:
    void SetUp() override
    {
        UiServiceFixture::SetUp();
        // The real libcurl transport on the client's worker thread.
        engine::HttpClient::getInstance()->setTransport(nullptr);
        engine::HttpClient::getInstance()->setRunTransfersInline(false);
    }
};

TEST_F(UiServiceLoopbackTest, TheLaunchedGameLearnsTheTimeFromTheServer)
{
    testsupport::LoopbackHttpServer server({{200, testsupport::gzipBytes(timeReply("1546387200")), 0}}); // 2019-01-02
    ASSERT_TRUE(server.listening());
    NetService::serverUrl = server.baseUrl() + "/tower/";

    copySampleFolder("res/ui_CH");
    AppDelegate delegate;
    ASSERT_TRUE(delegate.applicationDidFinishLaunching());
    frames(89);
    EXPECT_TRUE(server.requests().empty()) << "the service starts on frame 90";
    frames(1);
    ASSERT_TRUE(engine::HttpClient::getInstance()->waitForIdleForTest(10000));
    frames(1); // hands the reply over
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].path, "/tower/time.action");
    EXPECT_EQ(eventsStartingWith("net_time"), std::vector<std::string>{"net_time seconds=1546387200 date=2019-01-02"});
    EXPECT_EQ(ui()->getDay(), 2);
    EXPECT_TRUE(ui()->todayIsDo("SignIn", true));
}

} // namespace
