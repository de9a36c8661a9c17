/*
 * Checks the static parsing helpers behind the coloured label's markup: cutting a string at a
 * separator, cutting UTF-8 text into characters, and reading a colour from decimal text. They need
 * no engine or scene, so each one is driven by a table of inputs and expected results. The two
 * cutting helpers append to a vector owned by the caller and do not clear it, which separate tests
 * pin down.
 */
#include "GameUI/Base/MultiColorLabel.h"
#include "support/engine/QuotedText.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Pieces = std::vector<std::string>;

using testsupport::quoted;

struct SplitCase {
    std::string text;
    std::string separator;
    Pieces expected;
};

// Lets a failing case print its input in quoted form instead of as raw bytes; the same is done for
// the other case types.
void PrintTo(const SplitCase& c, std::ostream* os)
{
    *os << quoted(c.text) << " at " << quoted(c.separator);
}

class MultiColorLabelSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(MultiColorLabelSplit, AppendsNonEmptyPiecesInOrder)
{
    const SplitCase& c = GetParam();
    Pieces out;
    MultiColorLabel::splitString(c.text, c.separator, out);
    EXPECT_EQ(out, c.expected);
}

// Empty pieces vanish, and an empty separator gives no pieces at all, not the whole text. With
// "||" as separator a single bar survives, as in "y|z". Markup therefore has to be cut at "||"
// first: cutting at "|" straight away would lose the border between segments.
INSTANTIATE_TEST_SUITE_P(
    Cases, MultiColorLabelSplit,
    ::testing::Values(SplitCase{"a|b||c", "|", {"a", "b", "c"}}, SplitCase{"", "|", {}}, SplitCase{"abc", "", {}},
                      SplitCase{"abc", "|", {"abc"}}, SplitCase{"|a|", "|", {"a"}}, SplitCase{"||", "|", {}},
                      SplitCase{"x||y|z||", "||", {"x", "y|z"}},
                      SplitCase{"red|255,0,0||blue|0,0,255", "||", {"red|255,0,0", "blue|0,0,255"}}));

TEST(MultiColorLabelSplitOutput, KeepsWhatOutAlreadyHolds)
{
    Pieces out{"first"};
    MultiColorLabel::splitString("b,c", ",", out);
    EXPECT_EQ(out, (Pieces{"first", "b", "c"}));
}

struct Utf8Case {
    std::string text;
    Pieces expected;
};

void PrintTo(const Utf8Case& c, std::ostream* os)
{
    *os << quoted(c.text);
}

class MultiColorLabelUtf8 : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(MultiColorLabelUtf8, CutsIntoCharacters)
{
    const Utf8Case& c = GetParam();
    Pieces out;
    const int count = MultiColorLabel::utf8StringToChar(c.text, out);
    EXPECT_EQ(out, c.expected);
    EXPECT_EQ(count, static_cast<int>(c.expected.size()));
}

// The first byte sets how many bytes belong to a character, limited to what is left of the string.
// 0xFC announces six bytes, but only three are there, so those three form one piece.
INSTANTIATE_TEST_SUITE_P(Cases, MultiColorLabelUtf8,
                         ::testing::Values(Utf8Case{"", {}}, Utf8Case{"ab", {"a", "b"}},
                                           // one two-byte and one three-byte character
                                           Utf8Case{"\xC3\xA9\xE4\xB8\xAD", {"\xC3\xA9", "\xE4\xB8\xAD"}},
                                           Utf8Case{"x\xF0\x9F\x98\x80y", {"x", "\xF0\x9F\x98\x80", "y"}},
                                           Utf8Case{"a\nb", {"a", "\n", "b"}},
                                           // a stray continuation byte counts as one character
                                           Utf8Case{"\x80z", {"\x80", "z"}},
                                           // truncated last characters keep only the bytes that are there
                                           Utf8Case{"a\xE4\xB8", {"a", "\xE4\xB8"}}, Utf8Case{"\xF0", {"\xF0"}},
                                           Utf8Case{"\xFC\x80\x80", {"\xFC\x80\x80"}}));

TEST(MultiColorLabelUtf8Count, ReturnsTheSizeOfOutIncludingEarlierEntries)
{
    Pieces out{"already", "here"};
    // Two entries were there before and two characters are added, so the result is 4. A caller
    // that wants the number of new characters must pass an empty vector.
    EXPECT_EQ(MultiColorLabel::utf8StringToChar("\xE4\xB8\xAD\xE6\x96\x87", out), 4);
    EXPECT_EQ(out.back(), "\xE6\x96\x87");
}

struct ColourCase {
    std::string text;
    engine::Color3B expected;
};

void PrintTo(const ColourCase& c, std::ostream* os)
{
    *os << quoted(c.text);
}

class MultiColorLabelColour : public ::testing::TestWithParam<ColourCase> {};

TEST_P(MultiColorLabelColour, ReadsDecimalComponentsModulo256)
{
    const ColourCase& c = GetParam();
    const engine::Color3B colour = MultiColorLabel::stringColorToColor3B(c.text);
    EXPECT_EQ(colour.r, c.expected.r) << c.text;
    EXPECT_EQ(colour.g, c.expected.g) << c.text;
    EXPECT_EQ(colour.b, c.expected.b) << c.text;
}

// Fewer than three components give white, and components past the third are ignored. The rest wrap
// to a byte: 300 - 256 = 44, -1 becomes 255, and 256 and 512 become 0. Letters read as 0. The
// number too large for any integer type gives 255, the low byte of the largest signed value. Empty
// components are dropped, so "1,,2,3" still reads as 1, 2, 3.
INSTANTIATE_TEST_SUITE_P(Cases, MultiColorLabelColour,
                         ::testing::Values(ColourCase{"255,0,0", {255, 0, 0}}, ColourCase{"10,20", {255, 255, 255}},
                                           ColourCase{"", {255, 255, 255}}, ColourCase{"300,20,40", {44, 20, 40}},
                                           ColourCase{"-1,256,512", {255, 0, 0}}, ColourCase{"1,,2,3", {1, 2, 3}},
                                           ColourCase{"7,8,9,10", {7, 8, 9}}, ColourCase{"a,b,c", {0, 0, 0}},
                                           ColourCase{"99999999999999999999999,0,1", {255, 0, 1}}));

} // namespace
