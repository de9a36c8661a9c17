#include "Util/IconvConvert.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <ostream>
#include <sstream>
#include <string>

#include "Util/CharsetConvert.h"
#include "Util/DebugUtil.h"

namespace {

// The text in double quotes, with control and non-ASCII bytes written as escapes so a case prints as plain ASCII.
std::string quoted(const std::string& text)
{
    std::ostringstream out;
    out << '"';
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\')
            out << '\\' << ch;
        else if (ch == '\n')
            out << "\\n";
        else if (ch == '\t')
            out << "\\t";
        else if (ch == '\r')
            out << "\\r";
        else if (byte >= 0x20 && byte < 0x7F)
            out << ch;
        else
            out << "\\x" << std::hex << std::uppercase << std::setw(2) << std::setfill('0') << static_cast<int>(byte)
                << std::dec;
    }
    out << '"';
    return out.str();
}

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

INSTANTIATE_TEST_SUITE_P(Cases, IconvConvertTrim,
                         ::testing::Values(TrimCase{" \f\n\t\r\vab c\v\r\t\n\f ", "ab c"}, TrimCase{" \t\n", ""},
                                           TrimCase{"", ""}, TrimCase{"x", "x"}));

TEST(IconvConvertTest, ConversionsPassTheTextThroughAndReportSuccess)
{
    const std::string text = "\xE4\xB8\xAD\xE6\x96\x87 text";
    EXPECT_EQ(IconvConvert::GBKToUTF8(text), text);
    EXPECT_EQ(IconvConvert::UTF8ToGBK(text), text);
    EXPECT_EQ(IconvConvert::transCoindg(text), text);

    std::string out = "old";
    EXPECT_TRUE(CharsetConvert::convert("GBK", "UTF-8", text, out));
    EXPECT_EQ(out, text);
}

} // namespace
