/*
 * Checks how a label turns text, font size and dimensions into lines, a content size and a
 * rectangle per line. Widths come from a fixed table scaled by the font size, so expected sizes
 * can be worked out by hand. Bitmap labels follow the same table but take their size from the font
 * file, or from a default when the file is missing.
 */
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "WidgetTestSupport.h"

using engine::Label;
using engine::Rect;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;

namespace {
class LabelTest : public widgettest::WidgetTest {};
} // namespace

TEST_F(LabelTest, MetricsComeFromTheWidthTable)
{
    // Size 20: "Ab" = 12 + 10, "mmm" = 3 × 17.
    Label* label = Label::createWithSystemFont("Ab\nmmm", "Arial", 20);
    EXPECT_EQ(label->getFontKind(), Label::FontKind::SYSTEM);
    EXPECT_EQ(label->getStringNumLines(), 2);
    // The longest line sets the width: 51 against 22 for "Ab". Two lines of 20 give the height.
    EXPECT_EQ(label->getContentSize(), Size(51, 40));

    label->setString("");
    // An empty label has no lines at all, although wrapLines returns one empty line for the same
    // text.
    EXPECT_EQ(label->getStringNumLines(), 0);
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
}

TEST_F(LabelTest, DimensionsWrapAndAlignmentPlacesTheLines)
{
    // Width 50 at size 20: "aaaa aa" wraps after the space.
    Label* label = Label::createWithSystemFont("aaaa aa", "", 20, Size(50, 100), TextHAlignment::CENTER,
                                               TextVAlignment::CENTER);
    // "aaaa" is 40 wide, and with the space and "aa" the line would be 40 + 5 + 20 = 65, over the
    // limit of 50. The space at the break belongs to neither line.
    ASSERT_EQ(label->getStringNumLines(), 2);
    EXPECT_EQ(label->getLines()[0], "aaaa");
    EXPECT_EQ(label->getLines()[1], "aa");
    EXPECT_EQ(label->getContentSize(), Size(50, 100));
    // Two lines of 20 centred in 100: the text spans y 30..70.
    EXPECT_EQ(label->getLineRect(0), Rect(5, 50, 40, 20));
    // The line starts at (50 - 20) / 2 = 15 and sits one line height below the first, as y grows
    // upwards.
    EXPECT_EQ(label->getLineRect(1), Rect(15, 30, 20, 20));

    label->setAlignment(TextHAlignment::RIGHT, TextVAlignment::BOTTOM);
    // Right alignment puts the line at 50 - 40 = 10. At the bottom the last line has y 0, which
    // leaves 20 for the first.
    EXPECT_EQ(label->getLineRect(0), Rect(10, 20, 40, 20));
    label->setAlignment(TextHAlignment::LEFT, TextVAlignment::TOP);
    EXPECT_EQ(label->getLineRect(1), Rect(0, 60, 20, 20));
    // An index past the last line gives the zero rectangle, so callers need not check it first.
    EXPECT_EQ(label->getLineRect(2), Rect::ZERO);
}

TEST_F(LabelTest, BitmapFontTakesItsSizeFromTheFontFile)
{
    // The size is negative in the file and its absolute value is used. The label's height follows
    // this size and not lineHeight.
    writeFile("front/big.fnt", "info face=\"Big\" size=-40 bold=0\ncommon lineHeight=48 base=38\n");
    Label* label = Label::createWithBMFont("front/big.fnt", "+12");
    EXPECT_TRUE(label->isBMFont());
    EXPECT_EQ(label->getBMFontFilePath(), "front/big.fnt");
    EXPECT_FLOAT_EQ(label->getBMFontSize(), 40.0f);
    // The table gives "+" 10 and a digit 12 at size 20. At size 40 that makes 20 + 24 + 24 = 68.
    EXPECT_EQ(label->getContentSize(), Size(20 + 24 + 24, 40));

    label->setBMFontSize(80);
    EXPECT_EQ(label->getContentSize(), Size(136, 80));
}

TEST_F(LabelTest, MissingBitmapFontStillMakesALabelAtTheDefaultSize)
{
    engine::LogCapture capture;
    Label* label = Label::createWithBMFont("front/none.fnt", "1");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_FLOAT_EQ(label->getBMFontSize(), Label::kDefaultBMFontSize);
}

TEST_F(LabelTest, RecordsColourAndEffects)
{
    Label* label = Label::createWithSystemFont("HEADSHOT", "", 50);
    label->setColor(engine::Color3B(255, 0, 96));
    label->enableOutline(engine::Color4B(0, 0, 0, 255), 2);
    EXPECT_EQ(label->getColor(), engine::Color3B(255, 0, 96));
    EXPECT_EQ(label->getOutlineSize(), 2);
    label->disableEffects();
    EXPECT_EQ(label->getOutlineSize(), 0);
}
