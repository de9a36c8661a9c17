/*
 * Covers what drawable nodes report about themselves without looking at pixels: a sprite's
 * texture, frame and size, a label's estimated size and style, a colour layer's fields, and a
 * scene's physics settings. Each test creates its objects through the engine's factories and reads
 * the getters back. Where input is refused, a LogCapture opened just before the bad call counts
 * the log lines, so earlier output does not disturb the count.
 */
#include "engine/base/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/SpriteFrameCache.h"
#include "support/engine/EngineFrames.h"

#include <gtest/gtest.h>

namespace {

using engine::Label;
using engine::Size;
using engine::Sprite;

class DrawableTest : public testsupport::EngineTest {};

TEST_F(DrawableTest, SpriteKeepsTextureOrFrameRectAndFlips)
{
    Sprite* sprite = Sprite::create("role/hero.png", engine::Rect(0, 0, 64, 32));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTextureName(), "role/hero.png");
    EXPECT_EQ(sprite->getContentSize(), Size(64, 32));
    EXPECT_EQ(sprite->getAnchorPoint(), engine::Vec2::ANCHOR_MIDDLE);
    engine::SpriteFrameCache::getInstance()->registerSpriteFrame("coin_1.png", Size(10, 12), "coins.png");
    // Switching to a registered frame replaces both the texture name and the size, so the 64 × 32
    // rectangle given at creation gives way to the frame's 10 × 12.
    EXPECT_TRUE(sprite->setSpriteFrame("coin_1.png"));
    EXPECT_EQ(sprite->getSpriteFrameName(), "coin_1.png");
    EXPECT_EQ(sprite->getTextureName(), "coins.png");
    EXPECT_EQ(sprite->getContentSize(), Size(10, 12));
    engine::SpriteFrameCache::getInstance()->resetForTest();
    sprite->setFlippedX(true);
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_FALSE(sprite->isFlippedY());

    engine::LogCapture capture;
    // An empty name gives no sprite and logs one line per call, hence the two lines expected
    // below.
    EXPECT_EQ(Sprite::create(""), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName(""), nullptr);
    EXPECT_EQ(capture.lines().size(), 2u);
}

struct LabelCase {
    const char* text;
    float fontSize;
    // A zero leaves that axis free: {20, 0} fixes the width for wrapping and lets the height grow
    // with the lines.
    Size dimensions;
    Size expected;
    // Counted after wrapping; empty text has 0 lines, not 1.
    int lines;
};

TEST_F(DrawableTest, LabelContentSizeEstimate)
{
    // In the fourth case the wider line has 6 letters of 5 each, giving 30, and two lines of 10
    // give a height of 20.
    const LabelCase cases[] = {
        {"", 20, {0, 0}, {0, 0}, 0},
        {"abcd", 20, {0, 0}, {40, 20}, 1},             // plain lower case: half the font size each
        {"\xE9\x87\x91\xE5\xB8\x81", 20, {0, 0}, {40, 20}, 1}, // two CJK characters: the full size each
        {"ab\nabcdeg", 10, {0, 0}, {30, 20}, 2},        // widest line, one font size per line
        {"abcdeabcde", 10, {20, 0}, {20, 30}, 3},       // 50 wide wraps into 3 lines of 20
        {"abc", 10, {100, 40}, {100, 40}, 1},           // both dimensions given
    };
    for (const LabelCase& c : cases) {
        Label* label = Label::createWithSystemFont(c.text, "Arial", c.fontSize, c.dimensions,
                                                   engine::TextHAlignment::CENTER);
        EXPECT_EQ(label->getContentSize(), c.expected) << c.text;
        EXPECT_EQ(label->getStringNumLines(), c.lines) << c.text;
    }
}

TEST_F(DrawableTest, LabelRecordsFontAlignmentAndColour)
{
    Label* label = Label::createWithTTF("12", "fonts/num.ttf", 30, Size::ZERO, engine::TextHAlignment::RIGHT,
                                        engine::TextVAlignment::CENTER);
    EXPECT_TRUE(label->isTTF());
    EXPECT_EQ(label->getFontName(), "fonts/num.ttf");
    EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::RIGHT);
    EXPECT_EQ(label->getVerticalAlignment(), engine::TextVAlignment::CENTER);
    // Changing the text must refresh the size: four digits of 18 each make 72.
    label->setString("1234");
    EXPECT_EQ(label->getContentSize(), Size(72, 30)); // digits are 0.6 of the font size
    label->setTextColor(engine::Color4B(1, 2, 3, 4));
    label->enableOutline(engine::Color4B(0, 0, 0, 255), 2);
    EXPECT_EQ(label->getTextColor(), engine::Color4B(1, 2, 3, 4));
    EXPECT_EQ(label->getOutlineSize(), 2);
    label->disableEffects();
    EXPECT_EQ(label->getOutlineSize(), 0);
}

TEST_F(DrawableTest, LayerColorTakesColourOpacityAndSize)
{
    // The four-part colour is split: red, green and blue become the layer's colour, and the alpha
    // of 0 becomes its opacity.
    engine::LayerColor* layer = engine::LayerColor::create(engine::Color4B(255, 255, 255, 0), 720, 1280);
    EXPECT_EQ(layer->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(layer->getOpacity(), 0);
    EXPECT_EQ(layer->getContentSize(), Size(720, 1280));
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    layer->changeHeight(100);
    EXPECT_EQ(layer->getContentSize(), Size(720, 100));
}

TEST_F(DrawableTest, PhysicsSceneRecordsGravityAndFixedRate)
{
    EXPECT_EQ(engine::Scene::create()->getPhysicsWorld(), nullptr);
    engine::Scene* scene = engine::Scene::createWithPhysics();
    engine::PhysicsWorld* world = scene->getPhysicsWorld();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->getFixedUpdateRate(), 90);
    world->setGravity(engine::Vec2(0, -1250));
    world->setFixedUpdateRate(90);
    EXPECT_EQ(world->getGravity(), engine::Vec2(0, -1250));
    EXPECT_EQ(world->getScene(), scene);
    engine::LogCapture capture;
    // A rate of 0 is refused with one log line, and the earlier 90 stays in force.
    world->setFixedUpdateRate(0);
    EXPECT_EQ(world->getFixedUpdateRate(), 90);
    EXPECT_EQ(capture.lines().size(), 1u);
}

} // namespace
