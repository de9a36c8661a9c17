/*
 * Checks what the game service sends to the Java host and what it returns when the host is
 * missing, throws or replies oddly. A parameterised table drives the service methods against a
 * host that has no methods supplied, and compares the one recorded call with the expected name,
 * signature and arguments. The tests after it supply replies to cover fallbacks, number parsing,
 * the level rule for network checks, and log lines. The last part tests the joining of analytics
 * texts on its own, without the fixture, including where a long text is cut.
 */
#include "JniServiceFixture.h"

#include "engine/base/Log.h"

#include <climits>

using platform::HostCall;
using platform::HostValue;

namespace {

// Short builders for the table rows. Rows that need a Java long spell out HostValue::ofLong, which
// goes with J in the signature.
HostValue I(int value)
{
    return HostValue::ofInt(value);
}
HostValue S(const std::string& value)
{
    return HostValue::ofString(value);
}

// One row of the table: what to call on the service and the single host call that must result.
struct CallCase {
    // Becomes the suffix of the test name, so it has to be unique and made of letters and digits.
    // That is why a second row for the same method gets its own name, such as shareNullTexts.
    const char* name;
    std::function<void(JniService*)> invoke;
    // Can differ from the C++ name: getRemoteConfigStringValue asks for findTeaABTestStringValue,
    // getNation for getLocalCountry and playAD for playAd.
    const char* method;
    // JNI descriptor of the Java method. Java finds a static method by name and descriptor
    // together, so a changed parameter or return type means a different method.
    const char* signature;
    // Expected values in parameter order. Null texts arrive as empty strings, so share with a null
    // title and link sends 1, "", "b", "".
    std::vector<HostValue> arguments;
};

// GoogleTest finds this overload by argument type and prints the row's name in failure messages in
// place of the raw bytes of the struct.
void PrintTo(const CallCase& c, std::ostream* out)
{
    *out << c.name;
}

class JniServiceCallTable : public JniServiceFixture, public ::testing::WithParamInterface<CallCase> {};

// Works without supplying a method, because the host records an attempted call even when it lacks
// the method. The size is asserted first: a second call fails the test, and with no call the
// indexing below is never reached.
TEST_P(JniServiceCallTable, SendsTheMethodSignatureAndArgumentsInOrder)
{
    const CallCase& c = GetParam();
    c.invoke(service());
    const std::vector<HostCall> calls = host.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].className, "com/dolvek/service/JniService");
    EXPECT_EQ(calls[0].method, c.method);
    EXPECT_EQ(calls[0].signature, c.signature);
    EXPECT_EQ(calls[0].arguments, c.arguments);
}

// Event ids given as floats are cut toward zero: 1002.9 is sent as 1002 and -7.8 as -7. The last
// onEvent argument tells the kinds apart, 5 for level, 0 for cross, 3 for cost.
// onEventDiamondByOther branches on the amount: 100 goes to onEvent with 2, while 0 and -5 go to
// onEventNew with id 17004 and a text such as "id,12,,". The push delay 5000000000 exceeds 32
// bits, so it shows that the value is not narrowed on the way.
const CallCase kCallTable[] = {
    {"openGPLeaderboards", [](JniService* s) { s->openGPLeaderboards(); }, "openGPLeaderboards", "()V", {}},
    {"submitScoreToGP", [](JniService* s) { s->submitScoreToGP(1, 500); }, "submitScoreToGP", "(II)V", {I(1), I(500)}},
    {"vibrate", [](JniService* s) { s->vibrate(40); }, "vibrate", "(I)V", {I(40)}},
    {"rate", [](JniService* s) { s->rate(); }, "rate", "()V", {}},
    {"noticeCloseLogo", [](JniService* s) { s->noticeCloseLogo(); }, "noticeCloseLogo", "()V", {}},
    {"sendAdditionalPush",
     [](JniService* s) { s->sendAdditionalPush("Room full", -7200L); },
     "sendAdditionalPush",
     "(Ljava/lang/String;J)V",
     {S("Room full"), HostValue::ofLong(-7200)}},
    {"sendAdditionalPushWide",
     [](JniService* s) { s->sendAdditionalPush("later", 5000000000L); },
     "sendAdditionalPush",
     "(Ljava/lang/String;J)V",
     {S("later"), HostValue::ofLong(5000000000LL)}},
    {"cancelAdditionalPush", [](JniService* s) { s->cancelAdditionalPush(); }, "cancelAdditionalPush", "()V", {}},
    {"unlockAchievement", [](JniService* s) { s->unlockAchievement(12); }, "unlockAchievement", "(I)V", {I(12)}},
    {"getMyDeviceId", [](JniService* s) { s->getMyDeviceId(); }, "getMyDeviceId", "()Ljava/lang/String;", {}},
    {"getSDKVersion", [](JniService* s) { s->getSDKVersion(); }, "getSDKVersion", "()Ljava/lang/String;", {}},
    {"getRemoteConfigStringValue",
     [](JniService* s) { s->getRemoteConfigStringValue("flag120", "B"); },
     "findTeaABTestStringValue",
     "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;",
     {S("flag120"), S("B")}},
    {"startReCorder", [](JniService* s) { s->startReCorder(); }, "startReCorder", "()V", {}},
    {"stopReCorder", [](JniService* s) { s->stopReCorder(); }, "stopReCorder", "()V", {}},
    {"share",
     [](JniService* s) { s->share(2, "title", "content", "http://x", nullptr, nullptr); },
     "share",
     "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
     {I(2), S("title"), S("content"), S("http://x")}},
    {"shareNullTexts",
     [](JniService* s) { s->share(1, nullptr, "b", nullptr, nullptr, nullptr); },
     "share",
     "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
     {I(1), S(""), S("b"), S("")}},
    {"shareReCorder", [](JniService* s) { s->shareReCorder(nullptr, nullptr); }, "shareReCorder", "()V", {}},
    {"showADAboveFive",
     [](JniService* s) { s->showAD(7, "Test", nullptr, nullptr); },
     "showAD",
     "(ILjava/lang/String;)V",
     {I(7), S("Test")}},
    {"closeAD", [](JniService* s) { s->closeAD(2); }, "closeAD", "(I)V", {I(2)}},
    {"onEventOneByOne",
     [](JniService* s) { s->onEventOneByOne(20002, "PlayVideo", "HuDun", "", ""); },
     "onEventNew",
     "(ILjava/lang/String;)V",
     {I(20002), S("PlayVideo,HuDun,,")}},
    {"onEventOneByOneNulls",
     [](JniService* s) { s->onEventOneByOne(1, nullptr, "x", nullptr, nullptr); },
     "onEventNew",
     "(ILjava/lang/String;)V",
     {I(1), S(",x,,")}},
    {"onEventNum",
     [](JniService* s) { s->onEventNum(30001, 9, "a", "b", "c", "d"); },
     "onEventNewValue",
     "(IILjava/lang/String;)V",
     {I(30001), I(9), S("a,b,c,d")}},
    {"onEventLevel",
     [](JniService* s) { s->onEventLevel(1002.9f, 17); },
     "onEvent",
     "(ILjava/lang/String;I)V",
     {I(1002), S("17"), I(5)}},
    {"onEventCross",
     [](JniService* s) { s->onEventCross(1004.0f, -3); },
     "onEvent",
     "(ILjava/lang/String;I)V",
     {I(1004), S("-3"), I(0)}},
    {"onEventDiamond",
     [](JniService* s) { s->onEventDiamond(-7.8f, 250, 4); },
     "onEvent",
     "(ILjava/lang/String;I)V",
     {I(-7), S("250"), I(4)}},
    {"onEventDiamondByCost",
     [](JniService* s) { s->onEventDiamondByCost(3001, 1200); },
     "onEvent",
     "(ILjava/lang/String;I)V",
     {I(3001), S("1200"), I(3)}},
    {"onEventDiamondByOtherGain",
     [](JniService* s) { s->onEventDiamondByOther(5, 100); },
     "onEvent",
     "(ILjava/lang/String;I)V",
     {I(5), S("100"), I(2)}},
    {"onEventDiamondByOtherNone",
     [](JniService* s) { s->onEventDiamondByOther(12, 0); },
     "onEventNew",
     "(ILjava/lang/String;)V",
     {I(17004), S("id,12,,")}},
    {"onEventDiamondByOtherNegative",
     [](JniService* s) { s->onEventDiamondByOther(6, -5); },
     "onEventNew",
     "(ILjava/lang/String;)V",
     {I(17004), S("id,6,,")}},
    {"checkNetWorkConnected", [](JniService* s) { s->checkNetWorkConnected(); }, "checkNetWorkConnected", "()Z", {}},
    {"checkForceNetWork", [](JniService* s) { s->checkForceNetWork(); }, "checkForceNetWork", "()Z", {}},
    {"signInSilently", [](JniService* s) { s->signInSilently(); }, "signInSilently", "()V", {}},
    {"playAD", [](JniService* s) { s->playAD(); }, "playAd", "()V", {}},
    {"openGoogleAchievement", [](JniService* s) { s->openGoogleAchievement(); }, "openGoogleAchievement", "()V", {}},
    {"queryIsTodayVideoOver", [](JniService* s) { s->queryIsTodayVideoOver(); }, "isTodayVideoOver", "()V", {}},
    {"httpUrl",
     [](JniService* s) { s->httpUrl("https://example.org/a?b=c"); },
     "httpUrl",
     "(Ljava/lang/String;)V",
     {S("https://example.org/a?b=c")}},
    {"bbs", [](JniService* s) { s->bbs(); }, "bbs", "()V", {}},
    {"moreGame", [](JniService* s) { s->moreGame(); }, "moreGame", "()V", {}},
    {"customerDial", [](JniService* s) { s->customerDial(); }, "customerDial", "()V", {}},
    {"getLanguage", [](JniService* s) { s->getLanguage(); }, "getLocalLanguage", "()V", {}},
    {"getNation", [](JniService* s) { s->getNation(); }, "getLocalCountry", "()V", {}},
    {"getRemoteConfigIntValue",
     [](JniService* s) { s->getRemoteConfigIntValue("flag121"); },
     "getRemoteConfigIntValue",
     "(Ljava/lang/String;)I",
     {S("flag121")}},
};

// Names each test after its row instead of its index, so adding a row in the middle does not
// rename the others.
INSTANTIATE_TEST_SUITE_P(HostMethods, JniServiceCallTable, ::testing::ValuesIn(kCallTable),
                         [](const ::testing::TestParamInfo<CallCase>& param) { return std::string(param.param.name); });

using JniServiceDefaults = JniServiceFixture;

// These calls must end inside the service. With zhendong off, vibrate sends nothing, although the
// table shows it does send otherwise. The advert types listed neither run nor store their
// callbacks and send no analytics event, unlike type 4, and unlike type 7, which does reach the
// host. isRewardReady and getVersionCode give fixed answers here without asking.
TEST_F(JniServiceDefaults, CallsThatAskTheHostNothingReachNoHost)
{
    JniService::zhendong = false;
    service()->vibrate(40);
    for (int type : {-1, 0, 1, 2, 3, 5})
        service()->showAD(
            type, "GamblingDialog", [] { FAIL(); }, [] { FAIL(); });
    service()->appLogOnEvent("a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k");
    service()->showBanner();
    service()->removeBanner();
    EXPECT_TRUE(service()->isRewardReady());
    EXPECT_EQ(service()->getVersionCode(), "");
    EXPECT_TRUE(host.calls().empty());
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(JniService::videoSuccess);
}

// A missing method, an empty reply and an exception all give the same fallback id. Any other reply
// must come through byte for byte, which the ampersand and the multi-byte character check.
TEST_F(JniServiceDefaults, DeviceIdFallsBackWhenMissingOrEmpty)
{
    EXPECT_EQ(service()->getMyDeviceId(), "Dolvek");
    host.supplyResult("getMyDeviceId", "()Ljava/lang/String;", S(""));
    EXPECT_EQ(service()->getMyDeviceId(), "Dolvek");
    host.supplyResult("getMyDeviceId", "()Ljava/lang/String;", S("a&b \xE4\xB8\xAD"));
    EXPECT_EQ(service()->getMyDeviceId(), "a&b \xE4\xB8\xAD");
    host.supplyThrowing("getMyDeviceId", "()Ljava/lang/String;");
    EXPECT_EQ(service()->getMyDeviceId(), "Dolvek");
}

// The reply is text but the result is a number. Leading blanks are skipped and reading stops at
// the first character that does not fit, so "12abc" gives 12 and "x9" gives 0. Values outside the
// int range are clamped: 99999999999 becomes INT_MAX and does not wrap. A missing method also
// gives 0.
TEST_F(JniServiceDefaults, SdkVersionReadsTheLeadingNumber)
{
    EXPECT_EQ(service()->getSDKVersion(), 0);
    const std::pair<const char*, int> cases[] = {{"28", 28},
                                                 {" 30", 30},
                                                 {"12abc", 12},
                                                 {"x9", 0},
                                                 {"", 0},
                                                 {"-4", -4},
                                                 {"99999999999", INT_MAX},
                                                 {"-99999999999", INT_MIN}};
    for (const auto& [reply, expected] : cases) {
        host.supplyResult("getSDKVersion", "()Ljava/lang/String;", S(reply));
        EXPECT_EQ(service()->getSDKVersion(), expected) << reply;
    }
}

// The second argument is merely passed to the host; it is not a local fallback. With the method
// missing the result is an empty string, not "A".
TEST_F(JniServiceDefaults, RemoteConfigGivesTheHostsValueOrEmptyAndZero)
{
    EXPECT_EQ(service()->getRemoteConfigStringValue("flag120", "A"), "");
    EXPECT_EQ(service()->getRemoteConfigIntValue("flag121"), 0);
    // The reply is built from both arguments, so swapping key and default would show up as
    // "B=flag120".
    host.supply("findTeaABTestStringValue", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;",
                [](const HostCall& call) {
                    return platform::HostResult::answered(
                        S(call.arguments[0].asString() + "=" + call.arguments[1].asString()));
                });
    host.supplyResult("getRemoteConfigIntValue", "(Ljava/lang/String;)I", I(-6));
    EXPECT_EQ(service()->getRemoteConfigStringValue("flag120", "B"), "flag120=B");
    EXPECT_EQ(service()->getRemoteConfigIntValue("flag121"), -6);
}

// A false reply from the host counts from level 9 on; at level 8 the check still passes. The host
// is asked regardless of level, which is why three calls are recorded: one with the method
// missing, one at level 8 and one at level 9.
TEST_F(JniServiceDefaults, NetworkChecksPassWhenMissingAndAtLowLevels)
{
    EXPECT_TRUE(service()->checkNetWorkConnected());
    EXPECT_TRUE(service()->checkForceNetWork());
    host.supplyResult("checkNetWorkConnected", "()Z", HostValue::ofBool(false));
    host.supplyResult("checkForceNetWork", "()Z", HostValue::ofBool(false));
    int level = 8;
    // Captures level by reference, so the assignment below changes what the service sees without
    // setting the hook again.
    service()->hooks().gameLevel = [&level] { return level; };
    EXPECT_TRUE(service()->checkNetWorkConnected());
    level = 9;
    EXPECT_FALSE(service()->checkNetWorkConnected());
    EXPECT_FALSE(service()->checkForceNetWork());
    EXPECT_EQ(host.callsTo("checkNetWorkConnected").size(), 3u);
}

// The text is compared exactly, including its spelling and the number at the end. Those numbers
// belong to the expected output, so they must not shift when the service source is edited. Each
// message is a single log entry even though it contains line breaks.
TEST_F(JniServiceDefaults, MissingMethodLinesCarryTheBridgeSourceAndLine)
{
    struct Case {
        std::function<void(JniService*)> invoke;
        const char* method;
        const char* signature;
        std::string line;
    };
    const Case cases[] = {
        {[](JniService* s) { s->unlockAchievement(3); }, "unlockAchievement", "(I)V",
         "A:unlockAchievement not hava ==>\nVelto2d: B:Note:(in jni/../../Classes/Service/Game/JniService "
         "unlockAchievement 565)\n"},
        {[](JniService* s) { s->closeAD(1); }, "closeAD", "(I)V",
         "A:closeAD not hava ==>\nVelto2d: B:Note:(in jni/../../Classes/Service/Game/JniService closeAD 549)\n"},
        {[](JniService* s) { s->openGoogleAchievement(); }, "openGoogleAchievement", "()V",
         "A:openGoogleAchievement not hava ==>\nVelto2d: B:Note:(in jni/../../Classes/Service/Game/JniService "
         "openGoogleAchievement 581)\n"},
    };
    for (const Case& c : cases) {
        {
            // The inner scope ends this capture before the next one starts, so the second capture
            // sees just the call made with the method supplied, which must log nothing.
            engine::LogCapture log;
            c.invoke(service());
            EXPECT_EQ(log.lines(), std::vector<std::string>{c.line}) << c.method;
        }
        host.supplyResult(c.method, c.signature);
        engine::LogCapture log;
        c.invoke(service());
        EXPECT_TRUE(log.lines().empty()) << c.method;
    }
}

// The closing line is logged in both cases; the first line tells whether the method was found.
TEST_F(JniServiceDefaults, ExitGameLogsWhetherTheHostHasIt)
{
    {
        engine::LogCapture log;
        service()->exitGame();
        EXPECT_EQ(log.lines(), (std::vector<std::string>{"jni:no method", "jni-javamethod finish"}));
    }
    std::vector<std::string> order;
    engine::LogCapture log;
    // Copies the log from inside the host call. It holds one line at that moment, which proves
    // that "has method" is written before the call and the finish line after it.
    host.supply("exitGame", "()V", [&](const HostCall&) {
        order = log.lines();
        return platform::HostResult::answered();
    });
    service()->exitGame();
    EXPECT_EQ(order, std::vector<std::string>{"jni:has method"});
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"jni:has method", "jni-javamethod finish"}));
    EXPECT_EQ(host.callsTo("exitGame").size(), 1u);
}

// Both values live in the service, start as 0 and false, and are read and set without a host call.
TEST_F(JniServiceDefaults, MobileTypeAndTodayVideoFlagAreLocal)
{
    EXPECT_EQ(service()->getMobilType(), 0);
    service()->setMobilType(1);
    EXPECT_EQ(service()->getMobilType(), 1);
    EXPECT_FALSE(service()->isTodayVideoOver());
    service()->setTodayVideoOver(true);
    EXPECT_TRUE(service()->isTodayVideoOver());
    EXPECT_TRUE(host.calls().empty());
}

// ---- the analytics text

TEST(JniServiceEventText, JoinsFourTextsWithCommasUpTo255Bytes)
{
    EXPECT_EQ(JniService::joinEventTexts("type", "4", "placeID", "HuDun"), "type,4,placeID,HuDun");
    EXPECT_EQ(JniService::joinEventTexts(nullptr, nullptr, nullptr, nullptr), ",,,");

    const std::string exact(252, 'a'); // 252 + three commas = 255 bytes: kept whole
    EXPECT_EQ(JniService::joinEventTexts(exact.c_str(), "", "", ""), exact + ",,,");
    const std::string longer(300, 'b');
    EXPECT_EQ(JniService::joinEventTexts(longer.c_str(), "c", "d", "e"), std::string(255, 'b'));
}

// A cut inside a multi-byte UTF-8 character has to move back to its start, so the result can be
// shorter than 255 bytes.
TEST(JniServiceEventText, CutNeverSplitsACharacter)
{
    const std::string cjk = "\xE4\xB8\xAD"; // three bytes
    struct Case {
        std::size_t asciiPrefix;
        std::size_t expectedSize;
    };
    // The prefix decides where the 255th byte falls inside the repeated three-byte character.
    for (const Case& c : {Case{0, 255}, Case{1, 253}, Case{2, 254}, Case{3, 255}}) {
        std::string d(c.asciiPrefix, 'x');
        // 100 characters are 300 bytes, enough to pass the limit with any of the prefixes.
        for (int i = 0; i < 100; ++i)
            d += cjk;
        const std::string joined = JniService::joinEventTexts("", "", "", d.c_str());
        EXPECT_EQ(joined.size(), c.expectedSize) << c.asciiPrefix;
        EXPECT_EQ(joined.compare(0, 3 + c.asciiPrefix, ",,," + std::string(c.asciiPrefix, 'x')), 0);
        // What follows the commas and the prefix must be a whole number of three-byte characters.
        EXPECT_EQ((joined.size() - 3 - c.asciiPrefix) % 3, 0u) << "a partial character is left";
    }
    // The same rule for a four-byte character: 80 of them are 320 bytes, 63 fit into 252, and the
    // three bytes of the next one that would still fit are dropped.
    const std::string emoji = "\xF0\x9F\x98\x80";
    std::string many;
    for (int i = 0; i < 80; ++i)
        many += emoji;
    const std::string joined = JniService::joinEventTexts(many.c_str(), "", "", "");
    EXPECT_EQ(joined.size(), 252u);
    EXPECT_EQ(joined.size() % 4, 0u);
}

} // namespace
