/*
 * Checks two base64 codecs side by side: base64_encode and base64_decode use '-' and '_' for the
 * last two digits, orluSaveData and orluParseData use '+' and '/'. Fixed tables pin the encoded
 * text and the point where decoding stops, and a round trip over binary prefixes covers the rest.
 * Both encoders are reached through small wrappers that take a std::string.
 */
#include "Util/Base64.h"
#include "support/engine/QuotedText.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <ostream>
#include <sstream>
#include <string>

namespace {

using testsupport::quoted;

std::string encodeUrlSafe(const std::string& bytes)
{
    // The length goes along with the pointer, so a zero byte, as in the "\0\x01" case, is encoded
    // instead of ending the input.
    return base64_encode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::string encodeStandard(const std::string& bytes)
{
    return orluSaveData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

struct VectorCase {
    std::string bytes;
    std::string urlSafe;
    std::string standard;
};

// GoogleTest finds PrintTo through the namespace of its argument, so it has to stay beside the
// type; without it a failure would show the raw bytes of the struct.
void PrintTo(const VectorCase& c, std::ostream* os)
{
    *os << quoted(c.bytes);
}

class Base64Vectors : public ::testing::TestWithParam<VectorCase> {};

TEST_P(Base64Vectors, EncodesAndDecodesInBothAlphabets)
{
    const VectorCase& c = GetParam();
    EXPECT_EQ(encodeUrlSafe(c.bytes), c.urlSafe);
    EXPECT_EQ(encodeStandard(c.bytes), c.standard);
    EXPECT_EQ(base64_decode(c.urlSafe), c.bytes);
    EXPECT_EQ(orluParseData(c.standard), c.bytes);
}

// The two alphabets differ just in digits 62 and 63. The bytes FB EF BE split into four groups of
// 111110, which is 62, hence "----" against "++++"; three FF bytes give 63 four times.
INSTANTIATE_TEST_SUITE_P(
    Cases, Base64Vectors,
    ::testing::Values(VectorCase{"", "", ""}, VectorCase{"f", "Zg==", "Zg=="}, VectorCase{"fo", "Zm8=", "Zm8="},
                      VectorCase{"foo", "Zm9v", "Zm9v"}, VectorCase{"foob", "Zm9vYg==", "Zm9vYg=="},
                      VectorCase{"fooba", "Zm9vYmE=", "Zm9vYmE="}, VectorCase{"foobar", "Zm9vYmFy", "Zm9vYmFy"},
                      VectorCase{"\xFB\xEF\xBE", "----", "++++"}, VectorCase{"\xFF\xFF\xFF", "____", "////"},
                      VectorCase{"\xFB\xFF", "-_8=", "+/8="}, VectorCase{std::string("\0\x01", 2), "AAE=", "AAE="}));

struct DecodeStopCase {
    std::string text;
    std::string urlSafe;
    std::string standard;
};

void PrintTo(const DecodeStopCase& c, std::ostream* os)
{
    *os << quoted(c.text);
}

class Base64DecodeStops : public ::testing::TestWithParam<DecodeStopCase> {};

TEST_P(Base64DecodeStops, AtPaddingOrForeignCharacter)
{
    EXPECT_EQ(base64_decode(GetParam().text), GetParam().urlSafe);
    EXPECT_EQ(orluParseData(GetParam().text), GetParam().standard);
}

// Decoding keeps what came before the stop and reports no error. In "Zm9v+Zm9v" the URL-safe
// decoder ends at '+' with "foo", while the standard one reads "+Zm9" as F9 99 BD and drops the
// lone 'v', whose 6 bits don't fill a byte.
INSTANTIATE_TEST_SUITE_P(Cases, Base64DecodeStops,
                         ::testing::Values(DecodeStopCase{"Zg==Zm9v", "f", "f"},
                                           DecodeStopCase{"Zm9v+Zm9v", "foo", "foo\xF9\x99\xBD"},
                                           DecodeStopCase{"Zm9v-Zm9v", "foo\xF9\x99\xBD", "foo"},
                                           DecodeStopCase{"Zm9v Zm9v", "foo", "foo"},
                                           DecodeStopCase{"Zm9vY", "foo", "foo"}));

TEST(Base64RoundTrip, KeepsEveryByteValue)
{
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    // The lengths run 0, 37, 74 up to 222. As 37 leaves remainder 1 when divided by 3, they pass
    // through no padding, two '=' and one '=' in turn.
    for (size_t length = 0; length <= bytes.size(); length += 37) {
        const std::string part = bytes.substr(0, length);
        EXPECT_EQ(base64_decode(encodeUrlSafe(part)), part);
        EXPECT_EQ(orluParseData(encodeStandard(part)), part);
    }
}

} // namespace
