/*
 * Tests string helpers for splitting, trimming, replacing characters and shortening numbers, and
 * above all the gzip path. Compressed input is built here with zlib itself, so ungzip is checked
 * against an independent encoder, and gzcompress is then checked by decoding its base64 and
 * passing the result to ungzip. The failure cases expect an empty result plus a logged reason.
 */
#include "Util/StringUtil.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "Util/Base64.h"
#include "engine/base/Log.h"
#include "support/engine/QuotedText.h"

namespace {

using testsupport::quoted;

// Compresses with zlib the way a server would: gzip (window bits 31) or zlib (15) framing.
std::string deflateWith(const std::string& text, int windowBits)
{
    // The zeroed struct leaves the allocator hooks null, which makes zlib use its default ones;
    // deflateInit2 reads them.
    z_stream stream{};
    // These checks are EXPECT because a GoogleTest ASSERT can't be used in a function that returns
    // a value.
    EXPECT_EQ(deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound gives the worst-case size for the settings just initialised, so one deflate
    // call with Z_FINISH can complete the stream.
    std::string out(deflateBound(&stream, text.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    // The buffer was sized for the worst case; what lies beyond total_out is padding and would
    // follow the stream as stray zero bytes.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::string gzip(const std::string& text) { return deflateWith(text, 31); }

// A JSON-shaped reply whose letters are pseudo-random, so that it compresses poorly.
std::string largeReply(size_t size)
{
    std::string text = "{\"data\":\"";
    // The fixed seed makes each run produce the same text, and the unsigned arithmetic wraps
    // without undefined behaviour.
    uint32_t state = 12345;
    // Leaves room for the two closing characters, so a size of 11 or more is met exactly: for 4000
    // the loop ends at 3998.
    while (text.size() + 2 < size) {
        state = state * 1103515245u + 12345u;
        text += static_cast<char>('a' + (state >> 16) % 26);
    }
    return text + "\"}";
}

std::string ungzip(const std::string& data) { return StringUtil::ungzip(data.data(), data.size()); }

struct SplitCase {
    std::string text;
    std::string separator;
    std::vector<std::string> expected;
};

void PrintTo(const SplitCase& c, std::ostream* os)
{
    *os << quoted(c.text) << " at " << quoted(c.separator);
}

class StringUtilSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(StringUtilSplit, AppendsNonEmptyPieces)
{
    // The entry already present shows that splitString appends and doesn't clear the vector.
    std::vector<std::string> out{"kept"};
    StringUtil::splitString(GetParam().text, GetParam().separator, out);
    std::vector<std::string> expected{"kept"};
    expected.insert(expected.end(), GetParam().expected.begin(), GetParam().expected.end());
    EXPECT_EQ(out, expected);
}

// "a|b||c" loses the empty piece between the two bars, and "1,2,3," the one after the last comma.
// An empty separator gives no pieces at all, not the whole text.
INSTANTIATE_TEST_SUITE_P(Cases, StringUtilSplit,
                         ::testing::Values(SplitCase{"a|b||c", "|", {"a", "b", "c"}}, SplitCase{"a|b", "", {}},
                                           SplitCase{"1,2,3,", ",", {"1", "2", "3"}},
                                           SplitCase{"no separator", ";", {"no separator"}}));

struct TrimCase {
    std::string text;
    std::string expected;
};

void PrintTo(const TrimCase& c, std::ostream* os)
{
    *os << quoted(c.text);
}

class StringUtilTrim : public ::testing::TestWithParam<TrimCase> {};

TEST_P(StringUtilTrim, RemovesOnlyOuterSpaces)
{
    std::string text = GetParam().text;
    StringUtil::trim(text);
    EXPECT_EQ(text, GetParam().expected);
}

// Just the space character is trimmed, so tabs and newlines stay, and in " \tx\t " the tabs also
// protect whatever lies inside them.
INSTANTIATE_TEST_SUITE_P(Cases, StringUtilTrim,
                         ::testing::Values(TrimCase{"  ab c  ", "ab c"}, TrimCase{"    ", ""}, TrimCase{"", ""},
                                           TrimCase{"\tab\n", "\tab\n"}, TrimCase{" \tx\t ", "\tx\t"},
                                           TrimCase{"solid", "solid"}));

// Uncompressed JSON passes through, whereas other uncompressed text is refused, as the
// NotCompressed case below shows.
TEST(StringUtilUngzip, ReturnsJsonUnchanged)
{
    const std::string json = "{\"code\":0}";
    EXPECT_EQ(ungzip(json), json);
}

TEST(StringUtilUngzip, InflatesGzipAndZlibStreams)
{
    const std::string text = "{\"cmd\":\"login\",\"value\":42}";
    EXPECT_EQ(ungzip(gzip(text)), text);
    EXPECT_EQ(ungzip(deflateWith(text, 15)), text);
}

TEST(StringUtilUngzip, InflatesA100KilobyteReply)
{
    const std::string text = largeReply(100 * 1024);
    const std::string compressed = gzip(text);
    // Larger than the fixed buffers an older reader used (14600 in, 58400 out).
    ASSERT_GT(compressed.size(), 14600u);
    EXPECT_EQ(ungzip(compressed), text);
}

TEST(StringUtilUngzip, CutsTheTextAtItsFirstZeroByte)
{
    // The explicit length 5 keeps the zero byte and "cd" in the input; built from the literal
    // alone, the string would already end at "ab".
    const std::string text("ab\0cd", 5);
    EXPECT_EQ(ungzip(gzip(text)), "ab");
}

struct BadInputCase {
    // Becomes part of the test name, so it must be unique and made of letters, digits or
    // underscores.
    std::string name;
    std::string data;
    std::string message;
};

void PrintTo(const BadInputCase& c, std::ostream* os)
{
    *os << c.name;
}

class StringUtilUngzipFailure : public ::testing::TestWithParam<BadInputCase> {};

TEST_P(StringUtilUngzipFailure, GivesEmptyTextAndSaysWhy)
{
    // The reason is expected in two places, the log and standard output, so both are captured. The
    // stdout capture must be ended before the checks, so that their own output isn't swallowed.
    engine::LogCapture log;
    ::testing::internal::CaptureStdout();
    const std::string result = ungzip(GetParam().data);
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, "");
    EXPECT_NE(printed.find(GetParam().message), std::string::npos) << printed;
    EXPECT_TRUE(log.contains(GetParam().message));
}

// -3 is zlib's Z_DATA_ERROR, for bytes that are no valid stream. -5 is Z_BUF_ERROR, for a valid
// start whose input runs out: 300 bytes of a longer stream, or the 10-byte gzip header with no
// data after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, StringUtilUngzipFailure,
    ::testing::Values(BadInputCase{"NotCompressed", "plain text, not compressed", "inflate error:-3"},
                      BadInputCase{"Truncated", gzip(largeReply(4000)).substr(0, 300), "inflate error:-5"},
                      BadInputCase{"HeaderOnly", gzip("{}").substr(0, 10), "inflate error:-5"}),
    [](const ::testing::TestParamInfo<BadInputCase>& param) { return param.param.name; });

TEST(StringUtilUngzip, EmptyInputGivesEmptyText)
{
    engine::LogCapture log;
    EXPECT_EQ(StringUtil::ungzip(nullptr, 0), "");
    EXPECT_EQ(StringUtil::ungzip("", 0), "");
    EXPECT_TRUE(log.contains("ungzip: empty reply"));
}

TEST(StringUtilUngzip, RefusesOutputPastTheCap)
{
    // Repeated letters compress to very little, so it is the inflated size that meets the limit.
    // Exactly the cap passes; one byte more gives an empty text and not a shortened one.
    const std::string atCap(StringUtil::kMaxInflatedBytes, 'a');
    EXPECT_EQ(ungzip(gzip(atCap)).size(), StringUtil::kMaxInflatedBytes);

    engine::LogCapture log;
    EXPECT_EQ(ungzip(gzip(atCap + "a")), "");
    EXPECT_TRUE(log.contains("exceeds"));
}

TEST(StringUtilGzcompress, GivesUrlSafeBase64OfAGzipStream)
{
    // The last two bytes aren't valid UTF-8, so the round trip also shows that the data is treated
    // as raw bytes.
    const std::string text = largeReply(5000) + "\xFB\xFF";
    const std::string encoded = StringUtil::gzcompress(text.data(), text.size());
    ASSERT_FALSE(encoded.empty());
    EXPECT_EQ(encoded.find_first_of("+/"), std::string::npos);
    const std::string compressed = base64_decode(encoded);
    // Must be fatal, since the next lines index the first two bytes, which are the gzip signature
    // 1F 8B.
    ASSERT_GE(compressed.size(), 2u);
    EXPECT_EQ(static_cast<unsigned char>(compressed[0]), 0x1F);
    EXPECT_EQ(static_cast<unsigned char>(compressed[1]), 0x8B);
    EXPECT_EQ(ungzip(compressed), text);
}

struct WrapCase {
    std::string text;
    std::string from;
    std::string to;
    std::string expected;
};

void PrintTo(const WrapCase& c, std::ostream* os)
{
    *os << quoted(c.text) << " with " << quoted(c.from) << " as " << quoted(c.to);
}

class StringUtilWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(StringUtilWrap, ReplacesWholeCharacters)
{
    const WrapCase& c = GetParam();
    EXPECT_EQ(StringUtil::wrapString(c.text, c.from, c.to), c.expected);
}

// Matching goes by UTF-8 character, not by byte: the three bytes E4 B8 AD are replaced as one
// unit, and the neighbouring character stays whole. An empty replacement deletes the match.
INSTANTIATE_TEST_SUITE_P(Cases, StringUtilWrap,
                         ::testing::Values(WrapCase{"a-b-c", "-", "+", "a+b+c"}, WrapCase{"a-b", "-", "", "ab"},
                                           WrapCase{"\xE4\xB8\xAD-\xE6\x96\x87", "\xE4\xB8\xAD", "zh",
                                                    "zh-\xE6\x96\x87"},
                                           // a multi-character `from` matches no single character
                                           WrapCase{"a--b", "--", "+", "a--b"}));

struct SubStringCase {
    int64_t value;
    std::string expected;
};

void PrintTo(const SubStringCase& c, std::ostream* os)
{
    *os << c.value;
}

class StringUtilSubString : public ::testing::TestWithParam<SubStringCase> {};

TEST_P(StringUtilSubString, ShortensLargeNumbers)
{
    EXPECT_EQ(StringUtil::getSubString("", 0, GetParam().value, "w"), GetParam().expected);
}

// The results fit a quotient, "w" and the remaining digits, cut to four characters without a
// trailing "w". 123456 is 12 times 10000 and 3456, so "12w3456" becomes "12w3"; 1234567 would be
// "123w" and becomes "123". For 123456789 the quotient is taken by 100000000, giving "1w23".
INSTANTIATE_TEST_SUITE_P(Cases, StringUtilSubString,
                         ::testing::Values(SubStringCase{123456, "12w3"}, SubStringCase{1234567, "123"},
                                           SubStringCase{5000, "0w50"}, SubStringCase{99999999, "9999"},
                                           SubStringCase{123456789, "1w23"}));

} // namespace
