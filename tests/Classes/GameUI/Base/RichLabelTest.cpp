/*
 * Checks a label built from a compact string in which "#" separates elements and "|" separates
 * fields, the first field being the element's kind. The string is parsed into elements, which are
 * then laid out as nodes on lines, and the tests read both stages. Buttons are also kept in a list
 * of their own, so events can be bound to them by index.
 */
#include "GameUI/Base/RichLabel.h"

#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/LabelAtlas.h"
#include "engine/widgets/RichElement.h"
#include "support/engine/EngineFrames.h"

#include <gtest/gtest.h>

using engine::RichElement;

namespace {

class RichLabelTest : public testsupport::EngineTest {};

TEST_F(RichLabelTest, ReadsEachKindOfElement)
{
    // Kind 0 is a line break, 1 text, 2 an image, 3 digits from a character map and 4 a button.
    // Six pieces give five elements, because the unknown kind 7 adds none.
    RichLabel* label = RichLabel::create("1|255,0,0|200|Arial|20|Hi#0#2|1,2,3|255|icon.png#"
                                         "3|0,255,0|128|2|digits.png|10|16|0|42#4|9,9,9|255|Arial|18|Go#7|x");
    const std::vector<RichElement*>& elements = label->getElements();
    ASSERT_EQ(elements.size(), 5u);

    EXPECT_EQ(elements[0]->getType(), RichElement::Type::TEXT);
    EXPECT_EQ(elements[0]->getText(), "Hi");
    EXPECT_EQ(elements[0]->getFontName(), "Arial");
    EXPECT_FLOAT_EQ(elements[0]->getFontSize(), 20.0f);
    EXPECT_EQ(elements[0]->getColor(), engine::Color3B(255, 0, 0));
    EXPECT_EQ(elements[0]->getOpacity(), 200);
    EXPECT_TRUE(elements[0]->hasShadow());
    EXPECT_FLOAT_EQ(elements[0]->getShadowOffsetY(), -2.0f);

    EXPECT_EQ(elements[1]->getType(), RichElement::Type::NEWLINE);
    EXPECT_EQ(elements[2]->getType(), RichElement::Type::IMAGE);
    EXPECT_EQ(elements[2]->getFile(), "icon.png");

    EXPECT_EQ(elements[3]->getType(), RichElement::Type::CUSTOM);
    auto* digits = dynamic_cast<engine::LabelAtlas*>(elements[3]->getCustomNode());
    ASSERT_NE(digits, nullptr);
    EXPECT_EQ(digits->getString(), "42");
    EXPECT_EQ(digits->getCharMapFile(), "digits.png");
    // The map starts at "0", so the cell of a digit is its distance from that character: "4" is
    // cell 4 and "2" is cell 2.
    EXPECT_EQ(digits->getCellIndex(0), 4);
    EXPECT_EQ(digits->getCellIndex(1), 2);
    EXPECT_FLOAT_EQ(digits->getScale(), 2.0f);
    // The content size leaves out the scale: two cells of 10 by 16 make 20 by 16.
    EXPECT_EQ(digits->getContentSize(), engine::Size(20, 16));

    ASSERT_EQ(label->getButtonNum(), 1);
    EXPECT_EQ(elements[4]->getCustomNode(), label->getButton(0));

    // Laid out: the text and, after the break, the image, the digits and the button.
    const std::vector<int>& lines = label->getRenderedLines();
    // The line break has no node of its own, so node indexes fall behind element indexes after it:
    // node 2 is the digits, which are element 3.
    EXPECT_EQ(lines, (std::vector<int>{0, 1, 1, 1}));
    auto* text = dynamic_cast<engine::Label*>(label->getRenderedNodes()[0]);
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isShadowEnabled());
    EXPECT_EQ(text->getOpacity(), 200);
    EXPECT_GT(text->getPositionY(), label->getRenderedNodes()[2]->getPositionY());
    // The digits start at 0 although the image comes before them, so the image takes up no width
    // in this test.
    EXPECT_FLOAT_EQ(label->getRenderedNodes()[2]->getPositionX(), 0.0f);
    EXPECT_FLOAT_EQ(label->getRenderedNodes()[3]->getPositionX(), 40.0f); // after the 20-wide digits at scale 2
}

TEST_F(RichLabelTest, ShortElementsAreSkippedWithALogLine)
{
    engine::LogCapture log;
    // Each of the first three elements lacks its last field. They are dropped one by one and
    // parsing goes on, so the break at the end still arrives.
    RichLabel* label = RichLabel::create("1|255,0,0|200|Arial|20#2|1,2,3#3|0,0,0|255|1|d.png|10|10|0#0");
    ASSERT_EQ(label->getElements().size(), 1u);
    EXPECT_EQ(label->getElements()[0]->getType(), RichElement::Type::NEWLINE);
    EXPECT_TRUE(log.contains("RichLabel element of kind 1 has 5 of its 6 fields"));
    EXPECT_TRUE(log.contains("RichLabel element of kind 2 has 2 of its 4 fields"));
    EXPECT_TRUE(log.contains("RichLabel element of kind 3 has 8 of its 9 fields"));
}

TEST_F(RichLabelTest, ButtonEventsBindByIndex)
{
    RichLabel* label = RichLabel::create("4|9,9,9|255|Arial|18|A#4|9,9,9|255|Arial|18|B");
    ASSERT_EQ(label->getButtonNum(), 2);
    std::vector<int> pressed;
    // Only 0 and 1 are valid with two buttons. Binding to 2 or -1 must do nothing, and button 0 is
    // left unbound, so pressing both records a single 1.
    for (int index : {1, 2, -1}) {
        label->setButtonEvent(index, label, [&pressed, index](engine::Ref*, engine::Control::EventType) {
            pressed.push_back(index);
        }, static_cast<int>(engine::Control::EventType::TOUCH_UP_INSIDE));
    }
    label->getButton(0)->sendActionsForControlEvents(engine::Control::EventType::TOUCH_UP_INSIDE);
    label->getButton(1)->sendActionsForControlEvents(engine::Control::EventType::TOUCH_UP_INSIDE);
    EXPECT_EQ(pressed, (std::vector<int>{1}));
    // Formatting again replaces the old content, including the button list, so button pointers and
    // indexes from before no longer apply.
    label->format("0");
    EXPECT_EQ(label->getButtonNum(), 0);
}

} // namespace
