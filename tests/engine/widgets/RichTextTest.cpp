/*
 * Builds a rich text from text pieces, a caller's node and a line break, formats it and checks the
 * line, position and style of the resulting nodes. Elements are collected first, and formatText
 * then does the layout. Formatting twice must neither double the children nor lose the caller's
 * node.
 */
#include "engine/scene/Label.h"
#include "engine/widgets/RichElement.h"
#include "engine/widgets/RichText.h"
#include "support/engine/EngineFrames.h"

#include <gtest/gtest.h>

using engine::Color3B;
using engine::RichElement;
using engine::RichText;
using engine::Vec2;

namespace {

class RichTextTest : public testsupport::EngineTest {};

// "ab" at size 20 is 20 wide and 20 high; a node of the caller's keeps its own size.
TEST_F(RichTextTest, LaysElementsOutInLinesFromTheTop)
{
    RichText* text = RichText::create();
    engine::Node* box = engine::Node::create();
    box->setContentSize(engine::Size(30, 40));
    text->pushBackElement(RichElement::createText(0, Color3B(1, 2, 3), 128, "ab", "Arial", 20));
    text->pushBackElement(RichElement::createCustomNode(1, Color3B::WHITE, 255, box));
    text->pushBackElement(RichElement::createNewLine(2, Color3B::WHITE, 255));
    text->pushBackElement(RichElement::createText(3, Color3B::WHITE, 255, "ab", "Arial", 20));
    text->setWrapWidth(50);
    text->pushBackElement(RichElement::createText(4, Color3B::WHITE, 255, "abab", "Arial", 20));
    text->formatText();

    // Five elements make four nodes, as the line break yields none.
    ASSERT_EQ(text->getRenderedNodes().size(), 4u);
    EXPECT_EQ(text->getRenderedLines(), (std::vector<int>{0, 0, 1, 2}));
    EXPECT_EQ(text->getContentSize(), engine::Size(50, 40 + 20 + 20));
    EXPECT_EQ(text->getRenderedNodes()[0]->getPosition(), Vec2(0, 40));
    EXPECT_EQ(text->getRenderedNodes()[1]->getPosition(), Vec2(20, 40));
    EXPECT_EQ(text->getRenderedNodes()[2]->getPosition(), Vec2(0, 20));
    EXPECT_EQ(text->getRenderedNodes()[3]->getPosition(), Vec2(0, 0));
    EXPECT_EQ(text->getRenderedNodes()[0]->getColor(), Color3B(1, 2, 3));
    EXPECT_EQ(text->getRenderedNodes()[0]->getOpacity(), 128);
    EXPECT_EQ(box->getParent(), text);

    text->formatText(); // again: the same nodes count, the caller's node kept
    EXPECT_EQ(text->getChildrenCount(), 4u);
    EXPECT_EQ(box->getParent(), text);
}

} // namespace
