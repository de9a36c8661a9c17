/*
 * Checks the exact URL, headers and body that a request puts on the wire, and the way back from a
 * URL to its command. Most tests send through the fixture and read the recorded transfer at once,
 * since transfers run inline; a frame is run only where a callback is expected. Others call the
 * URL and text helpers directly, without a client.
 */
#include "NetTestFixture.h"

#include "Model/StringBaseNet.h"
#include "platform/HostValue.h"

#include "engine/base/Log.h"
#include "support/engine/TempDir.h"

#include <fstream>
#include <ostream>

namespace {

using engine::HttpTransfer;

class NetServiceWireTest : public NetTestFixture {};

TEST_F(NetServiceWireTest, TheTimeRequestGoesOutWithTheFixedHeadersAndBody)
{
    RequestOutcome outcome;
    send("time", outcome);

    ASSERT_EQ(transport->transferCount(), 1u);
    const HttpTransfer transfer = transport->transfers()[0];
    EXPECT_EQ(transfer.method, HttpTransfer::Method::POST);
    EXPECT_EQ(transfer.url, "http://game.test:7001/tower/time.action");
    EXPECT_EQ(transfer.headers,
              (std::vector<std::string>{"Content-Type: application/x-www-form-urlencoded; charset=utf-8",
                                        "Accept-Encoding:gzip, deflate"}));
    EXPECT_EQ(bodyOf(transfer), "channelId=1&deviceId=Dolvek&code=1");
    // No frame has run since the send, so the request event stands alone, without a reply event.
    EXPECT_EQ(events,
              (std::vector<std::string>{"net_request command=time url=http://game.test:7001/tower/time.action"}));
    // The device id was asked of the host, which lacks the method.
    ASSERT_EQ(host.callsTo("getMyDeviceId").size(), 1u);
    EXPECT_EQ(host.callsTo("getMyDeviceId")[0].signature, "()Ljava/lang/String;");
}

// Pairs the raw text the host returns with the text expected after "deviceId=" in the body.
struct DeviceIdCase {
    const char* hostAnswer;
    const char* bodyField;
};

// GoogleTest finds this by argument lookup and uses it to print the parameter; otherwise it would
// show the struct's raw pointer bytes.
void PrintTo(const DeviceIdCase& c, std::ostream* os)
{
    *os << '[' << c.hostAnswer << ']';
}

// The base fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class DeviceIdWireTest : public NetServiceWireTest, public ::testing::WithParamInterface<DeviceIdCase> {};

TEST_P(DeviceIdWireTest, TheDeviceIdArrivesPercentEncoded)
{
    // The answer must be in place before the send, which is when the body is built.
    host.supplyResult("getMyDeviceId", "()Ljava/lang/String;", platform::HostValue::ofString(GetParam().hostAnswer));
    RequestOutcome outcome;
    send("time", outcome);
    ASSERT_EQ(transport->transferCount(), 1u);
    EXPECT_EQ(bodyOf(transport->transfers()[0]),
              std::string("channelId=1&deviceId=") + GetParam().bodyField + "&code=1");
}

// In "id 1+2/3?#" the blank becomes %20 and the plus %2B, so the two stay distinct when the form
// is decoded.
INSTANTIATE_TEST_SUITE_P(HostAnswers, DeviceIdWireTest,
                         ::testing::Values(DeviceIdCase{"a&code=2", "a%26code%3D2"}, // cannot add or replace a field
                                           DeviceIdCase{"id 1+2/3?#", "id%201%2B2%2F3%3F%23"}, // blanks and URL syntax
                                           DeviceIdCase{"\xC3\xA9t\xC3\xA9", "%C3%A9t%C3%A9"}, // UTF-8 bytes one by one
                                           DeviceIdCase{"Ab-9._~", "Ab-9._~"}, // unreserved characters stay
                                           DeviceIdCase{"", "Dolvek"}));       // an empty answer gives the default

TEST_F(NetServiceWireTest, ARequestRecordTravelsLastAsEncodedJson)
{
    auto* record = new StringBaseNet("x y&z");
    RequestOutcome outcome;
    HttpData* request = send("find", outcome, record);
    // The same pointer comes back, so the request refers to the record itself and not to a copy.
    EXPECT_EQ(request->getRequestData(), record);
    record->release(); // the request holds its own reference

    ASSERT_EQ(transport->transferCount(), 1u);
    EXPECT_EQ(transport->transfers()[0].url, "http://game.test:7001/tower/find.action");
    EXPECT_EQ(bodyOf(transport->transfers()[0]),
              "channelId=1&deviceId=Dolvek&code=1&requestMsg=%7B%22value%22%3A%22x%20y%26z%22%7D");
    // The internal form joins action and JSON with a hash and leaves the JSON unencoded; percent
    // encoding belongs to the body alone, where the ampersand of "x y&z" turns into %26 and cannot
    // start a new field.
    EXPECT_EQ(request->serialize(), "find.action#{\"value\":\"x y&z\"}");
}

TEST_F(NetServiceWireTest, HttpUrlSplitsTheInternalFormAtTheFirstHash)
{
    // The second hash lies inside the JSON value, so it must stay in the record and travel as %23.
    NetService::getInstance()->httpUrl("a.action#{\"v\":\"#\"}");
    // A hash with nothing after it gives the same body as no record: the requestMsg field is left
    // out, not sent empty.
    NetService::getInstance()->httpUrl("b.action#");
    NetService::getInstance()->httpUrl("c.action");
    const std::vector<HttpTransfer> sent = transport->transfers();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].url, std::string(kBase) + "a.action");
    EXPECT_EQ(bodyOf(sent[0]), "channelId=1&deviceId=Dolvek&code=1&requestMsg=%7B%22v%22%3A%22%23%22%7D");
    EXPECT_EQ(bodyOf(sent[1]), "channelId=1&deviceId=Dolvek&code=1");
    EXPECT_EQ(sent[2].url, std::string(kBase) + "c.action");
}

TEST_F(NetServiceWireTest, AnHttpsBaseAddressWorksBothWays)
{
    NetService::serverUrl = "https://secure.test/api/";
    // A failed transfer has no reply text to name its command, so the failure callback can be
    // reached only if the command is recovered from the URL.
    transport->queueFailure("TLS handshake failed");
    RequestOutcome outcome;
    send("time", outcome);
    ASSERT_EQ(transport->transferCount(), 1u);
    EXPECT_EQ(transport->transfers()[0].url, "https://secure.test/api/time.action");
    frame();
    EXPECT_EQ(outcome.failures, 1); // the command was cut from the https URL
}

TEST_F(NetServiceWireTest, TheBaseAddressComesFromTheSettingsFileWhenTheHostGivesNone)
{
    testsupport::TempDir assets;
    {
        // The inner block closes the stream, so the settings are flushed to disk before anything
        // reads them.
        std::ofstream settings(assets.path() + "property_game.properties");
        // The address ends in a blank before the line break; the expected URL has none, so the
        // value must be trimmed.
        settings << "useEncImage=0\ngameServerUrl=http://from.settings:7001/g/ \n";
    }
    engine::FileUtils::getInstance()->setAssetRoot(assets.path());
    // Drops settings that may already be loaded, so that the next look-up reads the new file.
    PropertiesService::resetForTest();
    NetService::serverUrl.clear();

    RequestOutcome outcome;
    send("time", outcome);
    ASSERT_EQ(transport->transferCount(), 1u);
    EXPECT_EQ(transport->transfers()[0].url, "http://from.settings:7001/g/time.action");
    // The fixture's common reset does not cover FileUtils, so the asset root is put back here,
    // before the temporary directory goes away.
    engine::FileUtils::getInstance()->resetForTest();
}

TEST_F(NetServiceWireTest, WithoutABaseAddressARequestFailsThroughItsFailurePath)
{
    NetService::serverUrl.clear();
    engine::LogCapture log;
    RequestOutcome outcome;
    send("time", outcome);
    EXPECT_EQ(transport->transferCount(), 0u); // the client refuses "time.action" before any transfer
    EXPECT_TRUE(log.contains("no game server address"));
    // The failure is not reported from inside the send; the callback waits for the next frame, as
    // with a real transfer.
    EXPECT_EQ(outcome.failures, 0);

    frame();
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.successes, 0);
    // The failed request must also leave the pending list, or its time-out could report it again.
    EXPECT_EQ(CommandService::getInstance()->getPendingCount(), 0u);
}

// An empty command means that the URL does not yield one for this base.
struct UrlCutCase {
    const char* url;
    const char* base;
    const char* command;
};

void PrintTo(const UrlCutCase& c, std::ostream* os)
{
    *os << c.url << " - " << c.base;
}

// The cut is a static function of two strings, so this suite needs no client, host or clock.
class UrlCutTest : public ::testing::TestWithParam<UrlCutCase> {};

TEST_P(UrlCutTest, TheCommandIsTheUrlBetweenTheBaseAndTheActionEnding)
{
    EXPECT_EQ(NetService::commandFromUrl(GetParam().url, GetParam().base), GetParam().command);
}

INSTANTIATE_TEST_SUITE_P(Urls, UrlCutTest,
                         ::testing::Values(UrlCutCase{"http://h:7001/p/time.action", "http://h:7001/p/", "time"},
                                           UrlCutCase{"https://h/p/time.action", "https://h/p/", "time"},
                                           UrlCutCase{"time.action", "", "time"},
                                           UrlCutCase{"http://other/p/time.action", "http://h:7001/p/",
                                                      ""},                                             // another base
                                           UrlCutCase{"http://h:7001/p/time", "http://h:7001/p/", ""}, // no ".action"
                                           UrlCutCase{"http://h/.action", "http://h/", ""}, // nothing between
                                           UrlCutCase{"http://h/", "http://h/p/", ""}));    // shorter than the base

// An error reply has the shape of a normal one, but its value is the text "error" where a time
// reply has a number.
TEST(NetServiceTextTest, ErrorRepliesCarryTheirCommand)
{
    EXPECT_EQ(NetService::errorReply("time"),
              "{\"responseMsg\":{\"command\":\"time\",\"data\":{\"value\":\"error\"}}}");
    EXPECT_NE(std::string(NetService::errorStr).find("%s"), std::string::npos);
    EXPECT_EQ(NetService::buildBody("d", ""), "channelId=1&deviceId=d&code=1");
}

} // namespace
