/*
 * Drives the shared HttpClient through its whole path: a request goes in by send or sendImmediate,
 * a transport performs it, and its completion runs only when EngineThreadQueue is drained on the
 * test's own thread. Most tests install a transport with scripted replies or one that blocks the
 * worker, while the real-transfer tests at the end use sockets on 127.0.0.1. Client and queue are
 * singletons, so the fixture resets both around each test and compares the number of live Ref
 * objects. The usual order is transport, send, wait for idle, drain, then check what the
 * completion recorded.
 */
#include "support/engine/LoopbackHttpServer.h"

#include "engine/base/EngineThreadQueue.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/network/RecordingHttpTransport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <ostream>

namespace {

using engine::EngineThreadQueue;
using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::HttpTransfer;
using engine::HttpTransferResult;
using engine::RecordingHttpTransport;

// What a completion saw, copied out of the response during the callback.
struct Outcome {
    // A count and not a flag, so that a completion delivered twice shows up as 2.
    int calls = 0;
    bool succeeded = false;
    // Starts at -1 because 0 is a real result: a request that failed without any HTTP status
    // reports 0.
    long code = -1;
    std::string body;
    std::string error;
    std::string url;
};

// Shared fixture for tests that use the singleton client and queue. A test may leave work behind,
// but whatever it leaves has to be released by the resets in TearDown, or the live object count
// gives it away.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The client goes first: its reset waits for a running transfer, which may still post a
        // completion, and the queue reset then discards that completion.
        client()->resetForTest();
        EngineThreadQueue::getInstance()->resetForTest();
        // Read after both resets, so objects left over from an earlier test do not raise the
        // baseline.
        liveAtStart = engine::Ref::getLiveObjectCount();
    }
    void TearDown() override
    {
        client()->resetForTest();
        EngineThreadQueue::getInstance()->resetForTest();
        // A higher count means a request or response still has an owner; a lower one means
        // something counted in the baseline was released.
        EXPECT_EQ(engine::Ref::getLiveObjectCount(), liveAtStart);
    }

    static HttpClient* client() { return HttpClient::getInstance(); }

    // Sends a request whose completion records into `outcome`; the creator's reference is
    // dropped at once, so only the client keeps the request alive.
    static void sendRecorded(const std::string& url, Outcome& outcome, HttpRequest::Type type = HttpRequest::Type::POST,
                             const std::string& body = "", int timeoutMs = 0, bool immediate = false)
    {
        // The creator holds the first reference, which is given up by the release at the end.
        auto* request = new HttpRequest();
        request->setRequestType(type);
        request->setUrl(url);
        request->setRequestData(body.data(), body.size());
        request->setTimeoutMs(timeoutMs);
        // Captures `outcome` by reference, so the caller's Outcome has to stay in scope until the
        // drain that delivers the completion.
        request->setResponseCallback([&outcome](HttpClient*, HttpResponse* response) {
            ++outcome.calls;
            outcome.succeeded = response->isSucceed();
            outcome.code = response->getResponseCode();
            outcome.body = response->getResponseDataString();
            outcome.error = response->getErrorBuffer();
            outcome.url = response->getHttpRequest()->getUrl();
        });
        if (immediate) {
            client()->sendImmediate(request);
        } else {
            client()->send(request);
        }
        // Comes after the send, when the client has taken its own reference; released any earlier,
        // the request would be destroyed before it could be sent.
        request->release();
    }

    // One frame's hand-over, after the worker has finished what was sent.
    static void nextFrame()
    {
        // The wait must precede the drain, since a completion enters the queue only once its
        // transfer is finished. A failed ASSERT leaves this helper alone, not the calling test, so
        // callers still check the number of calls.
        ASSERT_TRUE(client()->waitForIdleForTest(10000));
        EngineThreadQueue::getInstance()->drain();
    }

    // Live Ref objects at the end of SetUp; tests also compare against it midway to see whether a
    // pending completion still owns its request.
    long liveAtStart = 0;
};

// Follows one POST through three moments: after send, after the worker is idle, and after the
// drain. Then it compares what the transport was handed with what was set on the request.
TEST_F(HttpClientTest, PostReachesTheTransportAndCompletesOnTheNextDrainOnly)
{
    // Shared with the client, so the test can still read the recorded transfers after the
    // exchange.
    auto transport = std::make_shared<RecordingHttpTransport>();
    transport->queueReply(200, "{\"ok\":1}");
    client()->setTransport(transport);

    Outcome outcome;
    auto* request = new HttpRequest();
    request->setRequestType(HttpRequest::Type::POST);
    request->setUrl("http://127.0.0.1:7001/game/time.action");
    request->setHeaders(
        {"Content-Type: application/x-www-form-urlencoded; charset=utf-8", "Accept-Encoding:gzip, deflate"});
    const std::string body = "channelId=1&deviceId=Dolvek&code=1";
    request->setRequestData(body.data(), body.size());
    request->setTimeoutMs(1500);
    request->setResponseCallback([&outcome](HttpClient* c, HttpResponse* response) {
        EXPECT_EQ(c, HttpClient::getInstance());
        ++outcome.calls;
        outcome.succeeded = response->isSucceed();
        outcome.code = response->getResponseCode();
        outcome.body = response->getResponseDataString();
        outcome.error = response->getErrorBuffer();
    });
    client()->send(request);
    request->release();

    // Holds however fast the worker is, because a completion cannot run before this thread drains
    // the queue.
    EXPECT_EQ(outcome.calls, 0);
    ASSERT_TRUE(client()->waitForIdleForTest(5000));
    EXPECT_EQ(outcome.calls, 0); // finished on the worker, not yet handed over
    EngineThreadQueue::getInstance()->drain();
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.succeeded);
    EXPECT_EQ(outcome.code, 200);
    EXPECT_EQ(outcome.body, "{\"ok\":1}");
    EXPECT_EQ(outcome.error, "");
    // A second drain shows that the first one took the completion out of the queue.
    EngineThreadQueue::getInstance()->drain();
    EXPECT_EQ(outcome.calls, 1);

    const std::vector<HttpTransfer> transfers = transport->transfers();
    // Stops the test here on a wrong count, as the lines below index the first element.
    ASSERT_EQ(transfers.size(), 1u);
    EXPECT_EQ(transfers[0].method, HttpTransfer::Method::POST);
    EXPECT_EQ(transfers[0].url, "http://127.0.0.1:7001/game/time.action");
    EXPECT_EQ(transfers[0].headers.size(), 2u);
    EXPECT_EQ(std::string(transfers[0].body.begin(), transfers[0].body.end()), body);
    EXPECT_EQ(transfers[0].timeoutMs, 1500);
    // The request sets only the overall timeout, so the connect timeout has to be the client's
    // default.
    EXPECT_EQ(transfers[0].connectTimeoutMs, HttpClient::kDefaultConnectTimeoutMs);
}

// One scripted transport result (transferred, code, body, transportError) and what the response
// must then report (succeeded, error).
struct OutcomeCase {
    const char* name;
    // False when no HTTP exchange took place; the error text is then the transport's own and the
    // code is 0.
    bool transferred;
    long code;
    const char* body;
    const char* transportError;
    bool succeeded;
    const char* error;
};

// gtest finds this by argument-dependent lookup and prints the case name in its messages in place
// of the raw bytes of the struct.
void PrintTo(const OutcomeCase& c, std::ostream* os)
{
    *os << c.name;
}

// Joins the fixture's resets and leak check with the table of cases.
class HttpOutcomeTest : public HttpClientTest, public ::testing::WithParamInterface<OutcomeCase> {};

// Plays one table row through the client. The code and body must arrive unchanged even for a
// failure; success and error text are derived from the result.
TEST_P(HttpOutcomeTest, ResponseReflectsTheTransferResult)
{
    const OutcomeCase& c = GetParam();
    auto transport = std::make_shared<RecordingHttpTransport>();
    HttpTransferResult result;
    result.transferred = c.transferred;
    result.code = c.code;
    // Copies the characters without the terminating zero: "oops" gives 4 bytes and "" gives an
    // empty body.
    result.body.assign(c.body, c.body + std::char_traits<char>::length(c.body));
    result.error = c.transportError;
    transport->queueResult(result);
    client()->setTransport(transport);

    engine::LogCapture capture;
    Outcome outcome;
    sendRecorded("http://127.0.0.1:9/x", outcome);
    nextFrame();
    ASSERT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.succeeded, c.succeeded);
    EXPECT_EQ(outcome.code, c.code);
    EXPECT_EQ(outcome.body, c.body);
    EXPECT_EQ(outcome.error, c.error);
    // A failed request logs exactly one line and a successful one logs nothing.
    EXPECT_EQ(capture.lines().size(), c.succeeded ? 0u : 1u);
}

// 200 and 204 succeed, with or without a body. 302, 404 and 500 were transferred but count as
// failures, with the text built from the code, so 302 gives "HTTP status 302". The names become
// test name suffixes, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Table, HttpOutcomeTest,
    ::testing::Values(OutcomeCase{"ok", true, 200, "body", "", true, ""},
                      OutcomeCase{"noContent", true, 204, "", "", true, ""},
                      OutcomeCase{"serverError", true, 500, "oops", "", false, "HTTP status 500"},
                      OutcomeCase{"notFound", true, 404, "", "", false, "HTTP status 404"},
                      OutcomeCase{"redirect", true, 302, "", "", false, "HTTP status 302"},
                      OutcomeCase{"refused", false, 0, "", "Connection refused", false, "Connection refused"}),
    [](const ::testing::TestParamInfo<OutcomeCase>& param) { return std::string(param.param.name); });

// A URL that is empty or has no http scheme fails before it gets to the transport, yet is reported
// through the queue like any other completion.
TEST_F(HttpClientTest, UnsendableRequestsFailCleanlyOnTheNextDrain)
{
    auto transport = std::make_shared<RecordingHttpTransport>();
    client()->setTransport(transport);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "empty URL"},
        {"ftp://127.0.0.1/file", "unsupported URL: ftp://127.0.0.1/file"},
        {"file:///etc/passwd", "unsupported URL: file:///etc/passwd"},
        {"time.action", "unsupported URL: time.action"}};
    for (const auto& [url, error] : cases) {
        // A fresh Outcome for each URL; the drain in the same iteration delivers the completion
        // before this object goes out of scope.
        Outcome outcome;
        sendRecorded(url, outcome);
        EXPECT_EQ(outcome.calls, 0) << url;
        nextFrame();
        EXPECT_EQ(outcome.calls, 1) << url;
        EXPECT_FALSE(outcome.succeeded) << url;
        EXPECT_EQ(outcome.code, 0) << url;
        EXPECT_EQ(outcome.error, error);
    }
    // Checked once after the loop: none of the four URLs led to a transfer.
    EXPECT_EQ(transport->transferCount(), 0u);
}

// A drain must not run work that was queued while it is running. Otherwise a completion that sends
// again could keep a single drain going without end.
TEST_F(HttpClientTest, ARequestSentFromACompletionWaitsForTheFollowingDrain)
{
    auto transport = std::make_shared<RecordingHttpTransport>();
    transport->queueReply(200, "first");
    transport->queueReply(200, "second");
    client()->setTransport(transport);
    // Transfers now run inside send on the calling thread, so no wait is needed and the second
    // completion is already queued while the first drain is still running. That is the case under
    // test.
    client()->setRunTransfersInline(true);

    Outcome second;
    int firstCalls = 0;
    auto* request = new HttpRequest();
    request->setUrl("http://127.0.0.1:9/a");
    // Sends the second request from within the first completion; replies are used in order, so it
    // receives "second".
    request->setResponseCallback([&](HttpClient*, HttpResponse*) {
        ++firstCalls;
        sendRecorded("http://127.0.0.1:9/b", second);
    });
    client()->send(request);
    request->release();
    EXPECT_EQ(transport->transferCount(), 1u); // inline: performed during send
    EXPECT_EQ(firstCalls, 0);                  // but never completed inside it

    EngineThreadQueue::getInstance()->drain();
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(second.calls, 0);
    EngineThreadQueue::getInstance()->drain();
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(second.body, "second");
}

// A transport that holds every transfer until the test opens its gate.
class GatedTransport : public engine::HttpTransport {
public:
    // Notes the URL before it blocks, so a test can learn that the worker has arrived while the
    // transfer is still held. The ten-second limit lets the worker go on if a test ends without
    // opening the gate; the result is a 200 either way.
    HttpTransferResult perform(const HttpTransfer& transfer) override
    {
        std::unique_lock<std::mutex> lock(_mutex);
        _order.push_back(transfer.url);
        _changed.notify_all();
        // Waiting releases the mutex, so open, waitForTransfers and order can run meanwhile. The
        // predicate is needed because an arriving transfer notifies the same condition variable.
        _changed.wait_for(lock, std::chrono::seconds(10), [this] { return _open; });
        HttpTransferResult result;
        result.transferred = true;
        result.code = 200;
        return result;
    }
    // The gate stays open afterwards, so later transfers pass straight through.
    void open()
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _open = true;
        _changed.notify_all();
    }
    // Returns true once at least `count` transfers have started, finished or not, and false after
    // ten seconds.
    bool waitForTransfers(size_t count)
    {
        std::unique_lock<std::mutex> lock(_mutex);
        return _changed.wait_for(lock, std::chrono::seconds(10), [&] { return _order.size() >= count; });
    }
    // Returns a copy made under the lock, so the caller can compare it while the worker may still
    // be adding to the list.
    std::vector<std::string> order()
    {
        std::lock_guard<std::mutex> lock(_mutex);
        return _order;
    }

private:
    std::mutex _mutex;
    // Signals both a transfer's arrival and the opening of the gate, hence notify_all and a
    // predicate in each wait.
    std::condition_variable _changed;
    bool _open = false;
    std::vector<std::string> _order;
};

// With a on the worker, b is queued first and c is sent as immediate; the transport must then see
// a, c, b.
TEST_F(HttpClientTest, SendImmediateGoesAheadOfWaitingRequests)
{
    auto transport = std::make_shared<GatedTransport>();
    client()->setTransport(transport);
    Outcome a, b, c;
    sendRecorded("http://127.0.0.1:9/a", a);
    // Without this wait the worker might not have taken a yet, and c could go ahead of it too.
    ASSERT_TRUE(transport->waitForTransfers(1)); // the worker holds a
    sendRecorded("http://127.0.0.1:9/b", b);
    sendRecorded("http://127.0.0.1:9/c", c, HttpRequest::Type::POST, "", 0, true);
    // Counts the running transfer as well as the two waiting ones.
    EXPECT_EQ(client()->getTransfersInProgress(), 3u);
    transport->open();
    nextFrame();
    const std::vector<std::string> expected = {"http://127.0.0.1:9/a", "http://127.0.0.1:9/c", "http://127.0.0.1:9/b"};
    EXPECT_EQ(transport->order(), expected);
    EXPECT_EQ(a.calls + b.calls + c.calls, 3);
}

// Once the gate opens, the worker and the reset race for b, so the test accepts either result for
// it. What is fixed is that a completes and nothing leaks.
TEST_F(HttpClientTest, ResetDropsWaitingRequestsWithoutLeaks)
{
    auto transport = std::make_shared<GatedTransport>();
    client()->setTransport(transport);
    Outcome a, b;
    sendRecorded("http://127.0.0.1:9/a", a);
    ASSERT_TRUE(transport->waitForTransfers(1));
    sendRecorded("http://127.0.0.1:9/b", b);
    transport->open();
    client()->resetForTest(); // waits for a, drops b if still waiting
    // The reset waits for a but does not deliver it; its completion stays in the queue until this
    // drain.
    EngineThreadQueue::getInstance()->drain();
    EXPECT_EQ(a.calls, 1);
    // b gives 0 if the reset dropped it and 1 if the worker had already taken it.
    EXPECT_LE(b.calls, 1);
    EXPECT_EQ(client()->getTransfersInProgress(), 0u);
    // TearDown checks that no request or response is left alive.
}

// Discards a finished request before its completion is handed over. The queued entry owns the
// request, so throwing the entry away has to release it without calling the callback.
TEST_F(HttpClientTest, UndeliveredCompletionsReleaseTheirRequestWhenTheQueueIsReset)
{
    auto transport = std::make_shared<RecordingHttpTransport>();
    transport->queueReply(200, "x");
    client()->setTransport(transport);
    Outcome outcome;
    sendRecorded("http://127.0.0.1:9/a", outcome);
    ASSERT_TRUE(client()->waitForIdleForTest(5000));
    EXPECT_EQ(EngineThreadQueue::getInstance()->pendingCount(), 1u);
    // Shows that the pending entry really keeps objects alive; otherwise the equal count after the
    // reset would prove nothing.
    EXPECT_GT(engine::Ref::getLiveObjectCount(), liveAtStart);
    EngineThreadQueue::getInstance()->resetForTest();
    EXPECT_EQ(engine::Ref::getLiveObjectCount(), liveAtStart);
    EXPECT_EQ(outcome.calls, 0);
}

// The real libcurl path against a server of the test's own on 127.0.0.1.
TEST_F(HttpClientTest, RealPostToLoopbackServer)
{
    // No transport is installed in this test, so the client uses its own. The server is scripted
    // with a single reply.
    testsupport::LoopbackHttpServer server({{200, "{\"responseMsg\":{}}", 0}});
    ASSERT_TRUE(server.listening());
    Outcome outcome;
    auto* request = new HttpRequest();
    request->setRequestType(HttpRequest::Type::POST);
    request->setUrl(server.baseUrl() + "/game/time.action");
    request->setHeaders(
        {"Content-Type: application/x-www-form-urlencoded; charset=utf-8", "Accept-Encoding:gzip, deflate"});
    const std::string body = "channelId=1&deviceId=Dolvek&code=1";
    request->setRequestData(body.data(), body.size());
    request->setResponseCallback([&outcome](HttpClient*, HttpResponse* response) {
        ++outcome.calls;
        outcome.succeeded = response->isSucceed();
        outcome.code = response->getResponseCode();
        outcome.body = response->getResponseDataString();
        outcome.error = response->getErrorBuffer();
    });
    client()->send(request);
    request->release();
    nextFrame();

    ASSERT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.succeeded) << outcome.error;
    EXPECT_EQ(outcome.code, 200);
    EXPECT_EQ(outcome.body, "{\"responseMsg\":{}}");
    // Taken once as a copy for all the checks that follow.
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/game/time.action");
    EXPECT_EQ(requests[0].body, body);
    const auto& headers = requests[0].headers;
    // Headers are compared as whole lines, so each must go out exactly as given, including the
    // missing space after "Accept-Encoding:".
    EXPECT_NE(
        std::find(headers.begin(), headers.end(), "Content-Type: application/x-www-form-urlencoded; charset=utf-8"),
        headers.end());
    EXPECT_NE(std::find(headers.begin(), headers.end(), "Accept-Encoding:gzip, deflate"), headers.end());
}

// The exchange itself works, but the 404 makes it a failure. The body must survive so that callers
// can read what the server said.
TEST_F(HttpClientTest, RealGetWithErrorStatusIsAFailureThatKeepsTheBody)
{
    testsupport::LoopbackHttpServer server({{404, "missing", 0}});
    ASSERT_TRUE(server.listening());
    Outcome outcome;
    sendRecorded(server.baseUrl() + "/nothing", outcome, HttpRequest::Type::GET);
    nextFrame();
    ASSERT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_EQ(outcome.code, 404);
    EXPECT_EQ(outcome.body, "missing");
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].method, "GET");
}

// A 200 ms limit against a reply scripted with 3000. A timeout counts as no HTTP result, so the
// code is 0 and not the 200 the server would have sent.
TEST_F(HttpClientTest, RealTransferTimesOut)
{
    testsupport::LoopbackHttpServer server({{200, "late", 3000}});
    ASSERT_TRUE(server.listening());
    Outcome outcome;
    const auto start = std::chrono::steady_clock::now();
    sendRecorded(server.baseUrl() + "/slow", outcome, HttpRequest::Type::POST, "x", 200);
    nextFrame();
    // Measured before the server is destroyed, so its shutdown does not count.
    const auto elapsed = std::chrono::steady_clock::now() - start;
    ASSERT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_EQ(outcome.code, 0);
    // Only the presence of a text is checked, as its wording comes from the transfer library.
    EXPECT_FALSE(outcome.error.empty());
    // Well above the 200 ms limit to allow for a slow machine, but below 3000, so waiting for the
    // late reply would fail.
    EXPECT_LT(elapsed, std::chrono::milliseconds(2500));
}

// The real counterpart of the "refused" row: with no listener on the port, the completion still
// arrives once, with code 0 and an error text.
TEST_F(HttpClientTest, RealConnectionRefused)
{
    const int port = testsupport::LoopbackHttpServer::unusedPort();
    ASSERT_GT(port, 0);
    Outcome outcome;
    sendRecorded("http://127.0.0.1:" + std::to_string(port) + "/x", outcome);
    nextFrame();
    ASSERT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_EQ(outcome.code, 0);
    EXPECT_FALSE(outcome.error.empty());
}

} // namespace
