// Every reader of JSON the game did not write refuses numbers whose exponent the JSON library
// cannot read safely: the input a fuzzer found in the server reply path, and a clean form of it.
#include "NetTestFixture.h"

#include "Model/ModelBase.h"
#include "support/game/FixtureRole.h"

#include "engine/base/Log.h"
#include "engine/layout/LayoutDocument.h"
#include "skeleton/parser/SkeletonDataParser.h"
#include "skeleton/parser/TextureAtlasDataParser.h"

#include <functional>
#include <string>

namespace {

// {"resta":{"value":15469223.7203685477580e-2147483639fi"4le followed by 0xFF 0xFF 0xFF 0x03 and }
std::string fuzzFound()
{
    // The text is broken after the number too, so a null or false result alone could come from an
    // ordinary parse failure. The log line checked for each reader shows that the number itself
    // was refused.
    return std::string("{\"resta\":{\"value\":15469223.7203685477580e-2147483639fi\"4le") + "\xff\xff\xff\x03" + "}";
}

// Here the braces and quotes are well formed, which leaves the number as the one reason to refuse.
// Its exponent is 9 above the lowest 32-bit int, so lowering it by the ten fraction digits gives
// -2147483649, which no longer fits.
const char* const kCleanForm = "{\"a\":1.5555555555e-2147483639}";

// One row of the table: logName must begin the refusal message, and read makes the call and checks
// that reader's own failure result.
struct Reader {
    const char* logName;
    std::function<void(const std::string&)> read;
};

class HugeExponentReadersTest : public NetTestFixture {};

TEST_F(HugeExponentReadersTest, EveryOutsideReaderRefusesTheNumberWithALogLine)
{
    const Reader readers[] = {
        {"the server reply reader",
         [](const std::string& text) { EXPECT_EQ(CommandService::getInstance()->getHttpDateFromList(text), nullptr); }},
        {"the server reply reader",
         [](const std::string& text) { EXPECT_FALSE(CommandService::getInstance()->checkIsArray(text)); }},
        {"the command reply reader", [](const std::string& text) { EXPECT_EQ(HttpData::deSerializeCommand(text), nullptr); }},
        {"FixtureRole record JSON",
         [](const std::string& text) {
             // The power of 2 is a marker that a partly applied record would overwrite.
             FixtureRole* role = FixtureRole::createInstance("");
             role->power = 2.0f;
             role->deSerialize(text);
             EXPECT_EQ(role->power, 2.0f); // read as text that is not JSON: nothing changes
             role->release();
         }},
        {"the skeleton file reader",
         [](const std::string& text) {
             std::string error;
             EXPECT_EQ(skeleton::SkeletonDataParser::parse(text, 1.0f, error), nullptr);
         }},
        {"the texture file reader",
         [](const std::string& text) {
             std::string error;
             EXPECT_EQ(skeleton::TextureAtlasDataParser::parse(text, 1.0f, error), nullptr);
         }},
        {"the layout reader",
         [](const std::string& text) {
             engine::LayoutDocument document;
             std::string error;
             EXPECT_FALSE(engine::LayoutDocument::parse(text, document, error));
             EXPECT_NE(error.find("exponent"), std::string::npos) << error;
         }},
    };
    for (const std::string& text : {fuzzFound(), std::string(kCleanForm)}) {
        for (const Reader& reader : readers) {
            SCOPED_TRACE(std::string(reader.logName) + " <- " + text.substr(0, 24));
            // A fresh capture for each run keeps one reader's message from satisfying the next
            // check, which matters because the first two rows share a log name.
            engine::LogCapture log;
            reader.read(text);
            EXPECT_TRUE(log.contains(std::string(reader.logName) + " refused a JSON number"));
        }
    }
}

TEST_F(HugeExponentReadersTest, AHostReplyWithTheNumberLeavesThePendingRequestToItsTimeOut)
{
    // The empty HTTP reply answers nothing, so the request is still pending when the host text
    // arrives.
    transport->queueReply(200, "");
    RequestOutcome outcome;
    send("time", outcome);
    frame();
    engine::LogCapture log;
    JniService::getInstance()->nativeHttpResponseMsg(
        "{\"responseMsg\":{\"command\":\"time\",\"data\":{\"value\":1.5e-2147483639}}}");
    frame();
    EXPECT_TRUE(log.contains("the server reply reader refused a JSON number"));
    EXPECT_EQ(outcome.successes, 0);
    // Only two short frames have run, far less than the time-out, so the request must still be
    // waiting.
    EXPECT_NE(CommandService::getInstance()->getPendingCommand("time"), nullptr);
}

} // namespace
