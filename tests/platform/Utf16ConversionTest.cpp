#include "platform/Utf16Conversion.h"

#include <gtest/gtest.h>

using platform::utf16ToUtf8;
using platform::utf8ToUtf16;

namespace {

TEST(Utf16ConversionTest, RoundTripsEveryEncodedLength)
{
    // One, two, three and four bytes: ASCII, e-acute, a CJK character, an emoji (a surrogate pair).
    const std::string text = "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80z";
    const std::u16string units = utf8ToUtf16(text);
    EXPECT_EQ(units, (std::u16string{u'a', 0x00E9, 0x4E2D, 0xD83D, 0xDE00, u'z'}));
    EXPECT_EQ(utf16ToUtf8(units), text);
}

TEST(Utf16ConversionTest, MalformedUtf8BecomesReplacementCharacters)
{
    struct Case {
        std::string input;
        std::u16string expected;
    };
    const Case cases[] = {
        {"\xC3", u"\uFFFD"},                               // truncated two-byte sequence at the end
        {"a\xE4\xB8", u"a\uFFFD\uFFFD"},                   // truncated three-byte sequence
        {"\xF0\x9F\x98", u"\uFFFD\uFFFD\uFFFD"},           // truncated four-byte sequence
        {"\x80x", u"\uFFFDx"},                             // stray continuation byte
        {"\xC0\x80", u"\uFFFD\uFFFD"},                     // overlong NUL (the modified UTF-8 form)
        {"\xED\xA0\xBD", u"\uFFFD\uFFFD\uFFFD"},           // an encoded surrogate (CESU form)
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"}, // beyond U+10FFFF
        {"\xFFok", u"\uFFFDok"},
        {"\xC3(", u"\uFFFD("}, // lead byte followed by a non-continuation
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8ToUtf16(c.input), c.expected) << c.input;
}

TEST(Utf16ConversionTest, LoneSurrogatesFromJavaBecomeReplacementCharacters)
{
    EXPECT_EQ(utf16ToUtf8(std::u16string{0xD83D}), "\xEF\xBF\xBD");
    const std::string replacement = "\xEF\xBF\xBD";
    EXPECT_EQ(utf16ToUtf8(std::u16string{0xDE00, u'a'}), replacement + "a");
    EXPECT_EQ(utf16ToUtf8(std::u16string{0xD83D, u'a'}), replacement + "a");
}

TEST(Utf16ConversionTest, EmbeddedNulPassesThrough)
{
    const std::string text("a\0b", 3);
    EXPECT_EQ(utf8ToUtf16(text), (std::u16string{u'a', 0, u'b'}));
    EXPECT_EQ(utf16ToUtf8(utf8ToUtf16(text)), text);
}

} // namespace
