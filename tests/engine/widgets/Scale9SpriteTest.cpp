/*
 * Checks how a nine-part sprite splits its preferred size into slices, and what it keeps when its
 * frame or state changes. Cap insets are measured from the top left of the picture, while slice
 * rectangles count from the bottom left, so top and bottom change places between input and result.
 * Frames are registered by name and size in a shared cache before each test. The grey state is
 * checked by the name of the recorded shader program.
 */
#include "engine/base/Log.h"
#include "engine/widgets/GLProgramName.h"
#include "engine/widgets/Scale9Sprite.h"
#include "engine/widgets/SpriteFrameCache.h"
#include "WidgetTestSupport.h"

using engine::Rect;
using engine::Scale9Sprite;
using engine::Size;

namespace {
class Scale9SpriteTest : public widgettest::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        // A name and a size are enough for these tests, so no image has to exist. "gone.png" is
        // left out here on purpose, to serve as the missing frame.
        engine::SpriteFrameCache::getInstance()->registerSpriteFrame("frame.png", Size(60, 30));
        engine::SpriteFrameCache::getInstance()->registerSpriteFrame("other.png", Size(10, 10));
    }
};
} // namespace

TEST_F(Scale9SpriteTest, CornersKeepTheirSizeAndTheMiddleStretches)
{
    // Insets from the top-left: left 10, top 5, stretch 30 × 15, so right 20 and bottom 10.
    Scale9Sprite* sprite = Scale9Sprite::createWithSpriteFrameName("frame.png", Rect(10, 5, 30, 15));
    ASSERT_NE(sprite, nullptr);
    // Until a preferred size is set, the frame's own size is used.
    EXPECT_EQ(sprite->getPreferredSize(), Size(60, 30));
    sprite->setPreferredSize(Size(200, 100));
    EXPECT_EQ(sprite->getContentSize(), Size(200, 100));
    EXPECT_FLOAT_EQ(sprite->getInsetRight(), 20.0f);
    EXPECT_FLOAT_EQ(sprite->getInsetBottom(), 10.0f);

    const std::vector<Rect> slices = sprite->getSliceRects();
    ASSERT_EQ(slices.size(), 9u);
    // Slices run row by row from the bottom left, so index 4 is the centre and 8 the top right.
    // This corner takes its height from the bottom inset of 10, the last one from the top inset of
    // 5.
    EXPECT_EQ(slices[0], Rect(0, 0, 10, 10));      // bottom-left corner
    // The centre gets what the insets leave: 200 - 10 - 20 = 170 wide and 100 - 10 - 5 = 85 high.
    EXPECT_EQ(slices[4], Rect(10, 10, 170, 85));   // centre
    EXPECT_EQ(slices[8], Rect(180, 95, 20, 5));    // top-right corner
}

TEST_F(Scale9SpriteTest, EmptyInsetsMeanTheMiddleThirdAndTightSizesShrinkTheCorners)
{
    Scale9Sprite* sprite = Scale9Sprite::createWithSpriteFrameName("frame.png");
    sprite->setCapInsets(Rect::ZERO);
    // A third of 60 × 30 gives insets of 20 at the sides and 10 at top and bottom.
    EXPECT_FLOAT_EQ(sprite->getInsetLeft(), 20.0f);
    EXPECT_FLOAT_EQ(sprite->getInsetTop(), 10.0f);

    sprite->setPreferredSize(Size(20, 30)); // narrower than the two 20-wide side insets
    const std::vector<Rect> slices = sprite->getSliceRects();
    // The side insets need 20 + 20 = 40 but have 20, so both are halved to 10 and the middle
    // column gets no width. The height of 30 has room for 10 + 10, so the corners keep their
    // height: the axes shrink independently.
    EXPECT_EQ(slices[0], Rect(0, 0, 10, 10));
    EXPECT_EQ(slices[1].size.width, 0.0f);
    EXPECT_EQ(slices[2], Rect(10, 0, 10, 10));
}

TEST_F(Scale9SpriteTest, FrameSwapKeepsThePreferredSizeAndAMissingFrameKeepsTheOldOne)
{
    Scale9Sprite* sprite = Scale9Sprite::createWithSpriteFrameName("frame.png", Rect(1, 1, 2, 2));
    sprite->setPreferredSize(Size(300, 80));
    EXPECT_TRUE(sprite->setSpriteFrame("other.png"));
    EXPECT_EQ(sprite->getSpriteFrameName(), "other.png");
    EXPECT_EQ(sprite->getOriginalSize(), Size(10, 10));
    EXPECT_EQ(sprite->getPreferredSize(), Size(300, 80));
    // The insets described the old picture, so the swap clears them, while the preferred size
    // belongs to the layout and stays.
    EXPECT_EQ(sprite->getCapInsets(), Rect::ZERO);

    engine::LogCapture capture;
    // A failed swap must leave the name and the original size as they were, so the lookup has to
    // succeed before either changes.
    EXPECT_FALSE(sprite->setSpriteFrame("gone.png"));
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(sprite->getSpriteFrameName(), "other.png");
    EXPECT_EQ(sprite->getOriginalSize(), Size(10, 10));

    // Creation has no older frame to fall back on, so it gives null where a swap returns false.
    EXPECT_EQ(Scale9Sprite::createWithSpriteFrameName("gone.png"), nullptr);
}

TEST_F(Scale9SpriteTest, GreyStateRecordsTheGreyscaleProgram)
{
    Scale9Sprite* sprite = Scale9Sprite::create("ui_CH/home/home_shuru_1.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTextureName(), "ui_CH/home/home_shuru_1.png");
    EXPECT_EQ(sprite->getGLProgramName(), engine::GLProgramName::POSITION_TEXTURE_COLOR_NO_MVP);
    sprite->setState(Scale9Sprite::State::GRAY);
    EXPECT_EQ(sprite->getState(), Scale9Sprite::State::GRAY);
    EXPECT_EQ(sprite->getGLProgramName(), engine::GLProgramName::GRAYSCALE);
    // Going back to normal must restore the first program and not merely drop the grey one.
    sprite->setState(Scale9Sprite::State::NORMAL);
    EXPECT_EQ(sprite->getGLProgramName(), engine::GLProgramName::POSITION_TEXTURE_COLOR_NO_MVP);
}
