#include "engine/widgets/FontMetrics.h"

#include <gtest/gtest.h>

using engine::FontMetrics;

TEST(FontMetricsTest, WidthsComeFromTheFixedTable)
{
    struct Case {
        const char* text;
        float width; // at font size 20
    };
    const Case cases[] = {
        {"", 0.0f},       {" ", 5.0f},      {"i", 5.0f},       {"t", 7.0f},   {"m", 17.0f},
        {"A", 12.0f},     {"7", 12.0f},     {"a", 10.0f},      {"+", 10.0f},  {"\xE4\xBD\xA0", 20.0f},
        {"Hi 1", 12.0f + 5.0f + 5.0f + 12.0f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(FontMetrics::lineWidth(c.text, 20.0f), c.width) << c.text;
    EXPECT_FLOAT_EQ(FontMetrics::lineHeight(20.0f), 20.0f);
}

TEST(FontMetricsTest, SplitsUtf8IntoCharacters)
{
    const auto characters = FontMetrics::splitCharacters("a\xC3\xA9\xE4\xBD\xA0!");
    ASSERT_EQ(characters.size(), 4u);
    EXPECT_EQ(characters[1], "\xC3\xA9");
    EXPECT_EQ(FontMetrics::decode(characters[1]), 0xE9u);
    EXPECT_EQ(FontMetrics::decode(characters[2]), 0x4F60u);
    // A truncated sequence at the end counts byte by byte.
    EXPECT_EQ(FontMetrics::splitCharacters("a\xE4\xBD").size(), 3u);
}

TEST(FontMetricsTest, WrapsAtNewlinesSpacesAndTheWidth)
{
    // Size 20: "aa" is 20 wide, a space 5.
    EXPECT_EQ(FontMetrics::wrapLines("aa\nbb", 20.0f, 0.0f), (std::vector<std::string>{"aa", "bb"}));
    EXPECT_EQ(FontMetrics::wrapLines("aa aa", 20.0f, 30.0f), (std::vector<std::string>{"aa", "aa"}));
    EXPECT_EQ(FontMetrics::wrapLines("aaaa", 20.0f, 30.0f), (std::vector<std::string>{"aaa", "a"}));
    // A character wider than the limit still takes a line of its own.
    EXPECT_EQ(FontMetrics::wrapLines("mm", 20.0f, 10.0f), (std::vector<std::string>{"m", "m"}));
    EXPECT_EQ(FontMetrics::wrapLines("", 20.0f, 30.0f), (std::vector<std::string>{""}));
}
