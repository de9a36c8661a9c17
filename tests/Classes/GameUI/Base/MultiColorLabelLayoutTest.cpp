/*
 * Checks where coloured text segments end up once a markup string is laid out as separate line
 * labels, and how taps on tagged segments are reported. Segments are divided by a double bar and
 * their fields by a single bar, in the order text, colour, size, font, tag, centred flag. Most
 * tests build a label in the running scene, flatten its text layer into plain records and compare
 * text, position, colour and size. The measuring cache is static, so the fixture resets it around
 * each test. The last test covers a single-line label that follows different rules.
 */
#include "GameUI/Base/ColorLineLabel.h"
#include "GameUI/Base/MultiColorLabel.h"

#include "RunningSceneTest.h"

#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Color3B;
using engine::Label;
using engine::Vec2;

namespace {

// One laid-out line label as a test reads it.
struct Line {
    std::string text;
    Vec2 position;
    Color3B colour;
    float size;
};

// EXPECT_EQ on vectors of Line needs this operator. The exact float comparison works because the
// expected positions and sizes are whole or half numbers, which floats hold exactly.
bool operator==(const Line& a, const Line& b)
{
    return a.text == b.text && a.position == b.position && a.colour == b.colour && a.size == b.size;
}

void PrintTo(const Line& line, std::ostream* os)
{
    *os << "\"" << line.text << "\" at (" << line.position.x << ", " << line.position.y << ") colour "
        << int(line.colour.r) << "," << int(line.colour.g) << "," << int(line.colour.b) << " size " << line.size;
}

// Children that are not labels are skipped, and the result keeps child order, so the expected
// vectors must list the lines in the order they were added.
std::vector<Line> linesOf(const engine::Node* layer)
{
    std::vector<Line> lines;
    for (engine::Node* child : layer->getChildren()) {
        auto* label = dynamic_cast<Label*>(child);
        if (label) lines.push_back({label->getString(), label->getPosition(), label->getColor(), label->getFontSize()});
    }
    return lines;
}

const Color3B kDefault(10, 10, 10);
const Color3B kRed(255, 0, 0);

// A 200 x 100 label, default font "Arial" at size 20 (lower-case letters are 10 wide, full-width
// characters 20, a line 20 high), in a running scene.
class MultiColorLabelLayout : public RunningSceneTest {
protected:
    void SetUp() override
    {
        RunningSceneTest::SetUp();
        // Measured character widths outlive a single label, and one test counts the cache entries
        // exactly, so entries from an earlier test would break it.
        MultiColorLabel::resetForTest();
    }
    void TearDown() override
    {
        MultiColorLabel::resetForTest();
        RunningSceneTest::TearDown();
    }

    MultiColorLabel* make(const std::string& text)
    {
        MultiColorLabel* label = MultiColorLabel::create(text, 200, 100, kDefault, "Arial", 20,
                                                         [this](int tag, const std::string& tapped) {
                                                             // Each tap is stored as "tag:text", for example
                                                             // "7:gomore", so one string comparison checks both
                                                             // values.
                                                             taps.push_back(std::to_string(tag) + ":" + tapped);
                                                         });
        scene->addChild(label);
        return label;
    }

    std::vector<std::string> taps;
};

struct LayoutCase {
    // Used as the test's name by the generator at the end of the instantiation, so it must be
    // unique and made of letters and digits.
    const char* name;
    std::string text;
    std::vector<Line> expected;
};

// Adds the parameter through WithParamInterface because the fixture already derives from
// ::testing::Test, and TestWithParam would bring in that base a second time.
class MultiColorLabelLines : public MultiColorLabelLayout, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(MultiColorLabelLines, LaysOutEachLine)
{
    MultiColorLabel* label = make(GetParam().text);
    EXPECT_EQ(linesOf(label->getTextLayer()), GetParam().expected);
}

// The parentheses matter: with braces this would be a string of two characters, not 19 letters.
const std::string k19(19, 'a');
const std::string kWide = "\xE4\xB8\xAD"; // one full-width character, 20 wide

std::string repeated(const std::string& piece, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) text += piece;
    return text;
}

// Positions are top-left corners with y pointing up: the first line is at 100 and each further one
// 20 lower, while x is the width already used. At size 40 a letter is 20 wide, so "c" after "ab"
// starts at 40, and a size of 0 falls back to 20. In "ab|||||cd|255,0,0" the double bars cut off
// "ab", then an empty piece, then "|cd|255,0,0", whose leading empty field is dropped, so "cd" is
// still read as the text and the next field as its colour.
INSTANTIATE_TEST_SUITE_P(
    Cases, MultiColorLabelLines,
    ::testing::Values(
        // 19 letters end at 190: the 20th would reach 200, past 200 - 5.
        LayoutCase{"WrapsBeforeTheMargin", k19 + "bc", {{k19, {0, 100}, kDefault, 20}, {"bc", {0, 80}, kDefault, 20}}},
        LayoutCase{"NewlineEndsTheLine", "ab\ncd", {{"ab\n", {0, 100}, kDefault, 20}, {"cd", {0, 80}, kDefault, 20}}},
        LayoutCase{"EmptyLinesStillMoveDown", "a\n\nb",
                   {{"a\n", {0, 100}, kDefault, 20}, {"\n", {0, 80}, kDefault, 20}, {"b", {0, 60}, kDefault, 20}}},
        // Nine full-width characters end at 180; the tenth starts the next line, each kept whole.
        LayoutCase{"MultiByteCharactersStayWhole", repeated(kWide, 10),
                   {{repeated(kWide, 9), {0, 100}, kDefault, 20},
                    {kWide, {0, 80}, kDefault, 20}}},
        LayoutCase{"SegmentsContinueTheLine", "ab|255,0,0||cd",
                   {{"ab", {0, 100}, kRed, 20}, {"cd", {20, 100}, kDefault, 20}}},
        // A colour field of four characters or less is ignored; "1,2,3" is five.
        LayoutCase{"ShortColourFieldIsIgnored", "x|1,23||y|1,2,3",
                   {{"x", {0, 100}, kDefault, 20}, {"y", {10, 100}, Color3B(1, 2, 3), 20}}},
        LayoutCase{"SizeFieldAndZeroForDefault", "ab|255,0,0|40||c|255,0,0|0",
                   {{"ab", {0, 100}, kRed, 40}, {"c", {40, 100}, kRed, 20}}},
        LayoutCase{"EmptyFieldsAreDropped", "ab|||||cd|255,0,0",
                   {{"ab", {0, 100}, kDefault, 20}, {"cd", {20, 100}, kRed, 20}}},
        // A centred segment breaks the line, takes the full width and moves the cursor below it.
        LayoutCase{"CentredSegmentTakesItsOwnLine", "ab||title|200,200,200|20|Arial|0|1||cd",
                   {{"ab", {0, 100}, kDefault, 20},
                    {"title", {0, 80}, Color3B(200, 200, 200), 20},
                    {"cd", {0, 60}, kDefault, 20}}}),
    [](const auto& layout) { return std::string(layout.param.name); });

TEST_F(MultiColorLabelLayout, CentredLabelSpansTheWidthCentred)
{
    MultiColorLabel* label = make("t|1,1,1|20|Arial|0|1");
    auto* title = dynamic_cast<Label*>(label->getTextLayer()->getChildren().at(0));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getHorizontalAlignment(), engine::TextHAlignment::CENTER);
    // The label is as wide as the whole view, which gives the centre alignment room to work while
    // the label itself stays at x = 0.
    EXPECT_FLOAT_EQ(title->getContentSize().width, 200.0f);
    EXPECT_EQ(title->getAnchorPoint(), Vec2(0.0f, 1.0f));
    // The cursor has moved below the centred line: 100 - 20 = 80.
    EXPECT_FLOAT_EQ(label->getCurPoint().y, 80.0f);
}

TEST_F(MultiColorLabelLayout, SetStringStartsAgainAndMeasuresEachCharacterOnce)
{
    MultiColorLabel* label = make("abab|1,1,1|20|Mono");
    EXPECT_EQ(MultiColorLabel::measureCacheSize(), 2u);
    // Only the two Arial characters are new here. The Mono "b" was measured for the first text,
    // and setString keeps the cache, so the count goes from 2 to 4 and not to 5.
    label->setString("ba||b|1,1,1|20|Mono");
    EXPECT_EQ(MultiColorLabel::measureCacheSize(), 4u); // "Arial_b", "Arial_a" join "Mono_a", "Mono_b"
    EXPECT_EQ(label->getText(), "ba||b|1,1,1|20|Mono");
    // The extra parentheses keep the commas inside the braces from being read as further macro
    // arguments.
    EXPECT_EQ(linesOf(label->getTextLayer()),
              (std::vector<Line>{{"ba", {0, 100}, kDefault, 20}, {"b", {20, 100}, Color3B(1, 1, 1), 20}}));
    // The laid-out text joins the segments without their markup, whereas getText returns the
    // string as it was given.
    EXPECT_EQ(label->getLaidOutText(), "bab");
}

TEST_F(MultiColorLabelLayout, AutoSetHeightFitsTheMainLayerToTheText)
{
    // 45 letters at 19 to a line give lines of 19, 19 and 7.
    MultiColorLabel* label = make(k19 + k19 + "abcdefg");
    label->autoSetHeight();
    // Three lines of 20.
    EXPECT_FLOAT_EQ(label->getMianLayer()->getContentSize().height, 60.0f);
    EXPECT_EQ(label->getViewSize(), engine::Size(200, 60));
    const std::vector<Line> lines = linesOf(label->getTextLayer());
    ASSERT_EQ(lines.size(), 3u);
    // The lines are placed again from the new top: 60, 40 and 20 instead of 100, 80 and 60.
    EXPECT_EQ(lines[0].position, Vec2(0, 60));
    EXPECT_EQ(lines[2].position, Vec2(0, 20));
}

TEST_F(MultiColorLabelLayout, TapHighlightsTheTagAndCallsBackOnlyWhenItEndsInside)
{
    // On the first line "go" covers x 0 to 20, "stay" 20 to 60 and "more" 60 to 100. The two outer
    // segments share tag 7 and so act as one link.
    MultiColorLabel* label = make("go|10,10,10|20|Arial|7||stay||more|200,200,200|20|Arial|7");
    label->setBounceable(false);
    const std::vector<Label*> tagged = label->getLabelsOfTag(7);
    ASSERT_EQ(tagged.size(), 2u);
    input()->touchBegan(0, Vec2(10, 90));
    EXPECT_EQ(tagged[0]->getColor(), Color3B(255, 255, 0));
    EXPECT_EQ(tagged[1]->getColor(), Color3B(0, 255, 0));
    input()->touchEnded(0, Vec2(10, 90));
    // Touching one segment reports the joined text of all segments with that tag, and both get
    // their own colours back afterwards.
    EXPECT_EQ(taps, (std::vector<std::string>{"7:gomore"}));
    EXPECT_EQ(tagged[0]->getColor(), Color3B(10, 10, 10));
    EXPECT_EQ(tagged[1]->getColor(), Color3B(200, 200, 200));

    // Leaving the text removes the highlight during the move, before the finger lifts. Neither
    // lifting outside nor a cancelled touch may call back, which the final count of one tap
    // confirms.
    input()->touchBegan(0, Vec2(10, 90));
    input()->touchMoved(0, Vec2(150, 10));
    EXPECT_EQ(tagged[0]->getColor(), Color3B(10, 10, 10));
    input()->touchEnded(0, Vec2(150, 10));
    input()->touchBegan(0, Vec2(10, 90));
    input()->touchCancelled(0);
    EXPECT_EQ(tagged[1]->getColor(), Color3B(200, 200, 200));
    input()->tap(Vec2(40, 90)); // "stay" has no tag
    EXPECT_EQ(taps.size(), 1u);
}

TEST(ColorLineLabelTest, SegmentsSitSideBySideCappedAtTheLabelSize)
{
    // This test has no fixture, so it resets the engine itself at the start and again at the end.
    testsupport::resetEngine();
    ColorLineLabel* label = ColorLineLabel::create("ab|255,0,0|40||cde|1,23|10||f", "Arial", 20, kDefault);
    // "ab" capped at 20 is 20 wide; "cde" at 10 is 15; "f" at 20 is 7 (0.35 of the size).
    EXPECT_EQ(linesOf(label), (std::vector<Line>{{"ab", {10, 10}, kRed, 20},
                                                 {"cde", {27.5f, 10}, Color3B::WHITE, 10},
                                                 {"f", {38.5f, 10}, kDefault, 20}}));
    EXPECT_EQ(label->getContentSize(), engine::Size(42, 20));
    // Setting the text changes the stored string but builds no new segments: "other" would be a
    // single label, yet the three old ones remain.
    label->setText("other");
    EXPECT_EQ(label->getText(), "other");
    EXPECT_EQ(label->getChildrenCount(), 3u);
    testsupport::resetEngine();
}

} // namespace
