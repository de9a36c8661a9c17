/*
 * Checks that Trim strips blanks at both ends of a text and that the charset conversions return
 * their input unchanged. The conversions are called directly and through CharsetConvert::convert,
 * which also reports success.
 */
#include "Util/IconvConvert.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <ostream>
#include <sstream>
#include <string>

#include "Util/CharsetConvert.h"
#include "Util/DebugUtil.h"
#include "support/engine/QuotedText.h"

namespace {

using testsupport::quoted;

struct TrimCase {
    std::string text;
    std::string expected;
};

void PrintTo(const TrimCase& c, std::ostream* os)
{
    *os << quoted(c.text);
}

class IconvConvertTrim : public ::testing::TestWithParam<TrimCase> {};

TEST_P(IconvConvertTrim, RemovesOuterBlanks) { EXPECT_EQ(IconvConvert::Trim(GetParam().text), GetParam().expected); }

// Six kinds of blank are stripped at the ends, while the space inside "ab c" stays. Text made of
// blanks alone becomes empty.
INSTANTIATE_TEST_SUITE_P(Cases, IconvConvertTrim,
                         ::testing::Values(TrimCase{" \f\n\t\r\vab c\v\r\t\n\f ", "ab c"}, TrimCase{" \t\n", ""},
                                           TrimCase{"", ""}, TrimCase{"x", "x"}));

TEST(IconvConvertTest, ConversionsPassTheTextThroughAndReportSuccess)
{
    // Two three-byte UTF-8 characters followed by ASCII; a real conversion to GBK would change
    // those six bytes.
    const std::string text = "\xE4\xB8\xAD\xE6\x96\x87 text";
    EXPECT_EQ(IconvConvert::GBKToUTF8(text), text);
    EXPECT_EQ(IconvConvert::UTF8ToGBK(text), text);
    EXPECT_EQ(IconvConvert::transCoindg(text), text);

    // The old content shows that convert replaces the output and doesn't append to it.
    std::string out = "old";
    EXPECT_TRUE(CharsetConvert::convert("GBK", "UTF-8", text, out));
    EXPECT_EQ(out, text);
}

} // namespace
