/*
 * Checks how settings text is split into keys and values, and how the settings singleton loads
 * that text from a packaged file. The parser is tested directly on short strings, while the other
 * tests write property_game.properties into a temporary asset root and ask the singleton for
 * values. FileUtils and PropertiesService keep their state between tests, so each of those tests
 * points FileUtils at its folder and resets both before the first lookup, then resets them again
 * at the end.
 */
#include "Service/DataBase/PropertiesService.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "support/engine/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

struct ParseCase {
    const char* text;
    const char* key;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ParseCase. It makes a failing case show its text instead of the bytes of the struct.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << '[' << c.text << ']'; }

class PropertiesParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(PropertiesParseTest, StoresTheValueTheLineRulesGive)
{
    std::map<std::string, std::string> values;
    PropertiesService::parse(GetParam().text, values);
    // Uses find because operator[] would insert a missing key with an empty value, and the cases
    // expecting "" would then pass wrongly.
    const auto found = values.find(GetParam().key);
    ASSERT_NE(found, values.end()) << "key [" << GetParam().key << "] missing";
    EXPECT_EQ(found->second, GetParam().expected);
}

// A lone "\r" also ends a line, so the last case holds two settings. In the case before it, no
// "\r" may remain attached to the value of b.
INSTANTIATE_TEST_SUITE_P(
    SettingsLines, PropertiesParseTest,
    ::testing::Values(ParseCase{"a=b=c", "a", "b=c"},                    // further "=" belong to the value
                      ParseCase{"k = 5", "k ", " 5"},                    // blanks are not trimmed
                      ParseCase{"x=5#note", "x", "5"},                   // "#" ends the line
                      ParseCase{"#comment=1", "", ""},                   // a comment line gives an empty key
                      ParseCase{"k=1\nk=2", "k", "1"},                   // the first occurrence wins
                      ParseCase{"flag", "flag", ""},                     // no "=": the line is the key
                      ParseCase{"a=1\r\n\r\n\nb=2\r", "b", "2"},         // separators in a row count as one
                      ParseCase{"useEncMap=0\ruseEncImage=1", "useEncImage", "1"}));

TEST(PropertiesServiceTest, ReadsThePackagedFileOnceAndAnswersIntsByTheCRules)
{
    testsupport::TempDir assets;
    {
        // The inner scope closes the stream, so the text is on disk before the settings are read.
        std::ofstream file(assets.path() + "property_game.properties");
        file << "useEncImage=1\nspaced= 42\ntext=abc\nbig=99999999999\n";
    }
    engine::FileUtils::getInstance()->resetForTest();
    engine::FileUtils::getInstance()->setAssetRoot(assets.path());
    PropertiesService::resetForTest();

    PropertiesService* settings = PropertiesService::getInstance();
    EXPECT_EQ(settings->getIntDataForKey("useEncImage"), 1);
    // The stored value is " 42" with its blank; the conversion to an integer skips it.
    EXPECT_EQ(settings->getIntDataForKey("spaced"), 42);
    EXPECT_EQ(settings->getIntDataForKey("text"), 0);
    // 99999999999 does not fit in an int and is held at the largest one instead of wrapping.
    EXPECT_EQ(settings->getIntDataForKey("big"), 2147483647);
    EXPECT_EQ(settings->getDataForKey("missing"), "");
    EXPECT_EQ(settings->getIntDataForKey("missing"), 0);
    EXPECT_EQ(PropertiesService::getInstance(), settings);

    PropertiesService::resetForTest();
    engine::FileUtils::getInstance()->resetForTest();
}

TEST(PropertiesServiceTest, MissingFileGivesEmptySettingsAndOneLogLine)
{
    testsupport::TempDir assets;
    engine::FileUtils::getInstance()->resetForTest();
    engine::FileUtils::getInstance()->setAssetRoot(assets.path());
    PropertiesService::resetForTest();

    engine::LogCapture capture;
    EXPECT_EQ(PropertiesService::getInstance()->getDataForKey("useEncMap"), "");
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.contains("property_game.properties"));

    PropertiesService::resetForTest();
    engine::FileUtils::getInstance()->resetForTest();
}

TEST(PropertiesServiceTest, AFileLargerThanTheCapIsNotReadAndOneLineSaysSo)
{
    testsupport::TempDir assets;
    engine::FileUtils::getInstance()->resetForTest();
    engine::FileUtils::getInstance()->setAssetRoot(assets.path());
    // "useEncImage" read from a file of `size` bytes that holds it; `lines` gets the log lines.
    auto readFileOf = [&assets](std::size_t size, std::size_t& lines) {
        const std::string settings = "useEncImage=1\n";
        // The padding forms one long comment line, adding bytes but no setting. Binary mode keeps
        // the newline a single byte, so the length is exact. The size must be at least the 14
        // bytes of the setting, or the unsigned subtraction wraps.
        std::ofstream(assets.path() + "property_game.properties", std::ios::binary)
            << settings << std::string(size - settings.size(), '#');
        // Drops the settings of the previous call, so that the new file is really read.
        PropertiesService::resetForTest();
        engine::LogCapture capture;
        const int value = PropertiesService::getInstance()->getIntDataForKey("useEncImage");
        lines = capture.lines().size();
        return value;
    };
    std::size_t lines = 0;
    // The cap is inclusive: a file of exactly kMaxFileBytes is read. One byte more gives 0
    // although the setting stands at the very start, so an oversized file is refused whole, not
    // cut short.
    EXPECT_EQ(readFileOf(PropertiesService::kMaxFileBytes, lines), 1);
    EXPECT_EQ(lines, 0u);
    EXPECT_EQ(readFileOf(PropertiesService::kMaxFileBytes + 1, lines), 0);
    EXPECT_EQ(lines, 1u);

    PropertiesService::resetForTest();
    engine::FileUtils::getInstance()->resetForTest();
}

} // namespace
