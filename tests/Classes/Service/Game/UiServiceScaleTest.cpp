// The scale pairs that fit layout nodes to the real screen, and the fitting operations.

#include "Service/Game/UiService.h"

#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Scale9Sprite.h"
#include "support/engine/EngineFrames.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

// Checks the small and big scale pairs that the service works out from the current view, and the
// operations that apply them to nodes. Each test sets up a view with useFrame before it asks for a
// pair, because the service keeps a pair once it is computed from a view. Some operations multiply
// a node's scale, others set it, and others change its content size or preferred size. Expected
// scales are written to four decimals, which is why most comparisons allow 1e-4.
const float kTolerance = 1e-4f;

class UiServiceScaleTest : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        testsupport::EngineTest::SetUp();
        // The pairs live in the single service instance, so one left from an earlier test would be
        // returned here whatever the frame is.
        UiService::resetForTest();
    }
    void TearDown() override
    {
        UiService::resetForTest();
        testsupport::EngineTest::TearDown();
    }

    // The game's view: a 720 x 1280 design of fixed width on a frame of that many pixels.
    static engine::GLView* useFrame(float width, float height,
                                    engine::ResolutionPolicy policy = engine::ResolutionPolicy::FIXED_WIDTH)
    {
        // Under the fixed width the design height follows the frame: 1080 x 2400 gives a factor of
        // 1080 / 720 = 1.5 and a design height of 2400 / 1.5 = 1600.
        engine::GLView* view = engine::GLView::createWithFrameSize("scale", engine::Size(width, height));
        view->setDesignResolutionSize(720, 1280, policy);
        engine::Director::getInstance()->setOpenGLView(view);
        return view;
    }
    static UiService* ui() { return UiService::getInstance(); }
};

struct FrameCase {
    const char* name;
    float width;
    float height;
    engine::ResolutionPolicy policy;
    // The expected pairs, x before y, in the order the service returns them.
    float smallX, smallY;
    float bigX, bigY;
};

void PrintTo(const FrameCase& frame, std::ostream* out)
{
    *out << frame.name;
}

class UiServiceScalePairs : public UiServiceScaleTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(UiServiceScalePairs, OnThisFrame)
{
    const FrameCase& frame = GetParam();
    useFrame(frame.width, frame.height, frame.policy);
    const std::vector<float> small = ui()->getSmallScreenScale();
    const std::vector<float> big = ui()->getBigScreenScale();
    // Stops the test before the indexing below could read past a short vector.
    ASSERT_EQ(small.size(), 2u);
    ASSERT_EQ(big.size(), 2u);
    EXPECT_NEAR(small[0], frame.smallX, kTolerance);
    EXPECT_NEAR(small[1], frame.smallY, kTolerance);
    EXPECT_NEAR(big[0], frame.bigX, kTolerance);
    EXPECT_NEAR(big[1], frame.bigY, kTolerance);
}

const engine::ResolutionPolicy kFixedWidth = engine::ResolutionPolicy::FIXED_WIDTH;

// On the ordinary frames small is 720 / 1280 = 0.5625 and big is the design height over 720, so
// 1600 / 720 = 2.2222 on the tall one. The stretched frame scales x by 1.7778 and y by 0.5625, and
// the y values make up for that: 0.5625 * 1.7778 / 0.5625 = 1.7778.
INSTANTIATE_TEST_SUITE_P(
    Frames, UiServiceScalePairs,
    ::testing::Values(FrameCase{"Design720x1280", 720, 1280, kFixedWidth, 0.5625f, 0.5625f, 1.7778f, 1.7778f},
                      // 1777 / (1000 / 720) = 1279.4, so the design height rounds up to 1280 as on 720 x 1280.
                      FrameCase{"Odd1000x1777", 1000, 1777, kFixedWidth, 0.5625f, 0.5625f, 1.7778f, 1.7778f},
                      FrameCase{"Full1080x1920", 1080, 1920, kFixedWidth, 0.5625f, 0.5625f, 1.7778f, 1.7778f},
                      FrameCase{"Tall1080x2400", 1080, 2400, kFixedWidth, 0.5625f, 0.5625f, 2.2222f, 2.2222f},
                      // Design height 428: the big pair would be 0.594, whose 1280 wide box is below 800 units.
                      FrameCase{"LowBound1280x760", 1280, 760, kFixedWidth, 0.5625f, 0.5625f, 0.5625f, 0.5625f},
                      FrameCase{"StretchedLandscape", 1280, 720, engine::ResolutionPolicy::EXACT_FIT, 0.5625f, 1.7778f,
                                0.5625f, 1.7778f}),
    [](const ::testing::TestParamInfo<FrameCase>& param) { return param.param.name; });

TEST_F(UiServiceScaleTest, PairsAreKeptUntilTheSmallOneIsCleaned)
{
    engine::GLView* view = useFrame(1080, 1920);
    EXPECT_NEAR(ui()->getBigScreenScale()[0], 1.7778f, kTolerance);
    EXPECT_NEAR(ui()->getSmallScreenScale()[0], 0.5625f, kTolerance);
    // Changes the view in place. On this frame a fresh big pair would be 0.5625, so 1.7778 proves
    // that the kept one is returned.
    view->setFrameSize(1280, 760);
    EXPECT_NEAR(ui()->getSmallScreenScale()[0], 0.5625f, kTolerance);
    EXPECT_NEAR(ui()->getBigScreenScale()[0], 1.7778f, kTolerance) << "the view's later changes are not followed";

    useFrame(1280, 720, engine::ResolutionPolicy::EXACT_FIT);
    EXPECT_NEAR(ui()->getSmallScreenScale()[1], 0.5625f, kTolerance) << "still the first pair";
    ui()->cleanSmallScale();
    // The y value is compared because x is 0.5625 on both frames and would not show a new
    // computation.
    EXPECT_NEAR(ui()->getSmallScreenScale()[1], 1.7778f, kTolerance) << "computed again";
    EXPECT_NEAR(ui()->getBigScreenScale()[0], 1.7778f, kTolerance) << "the big pair is never computed again";
}

TEST_F(UiServiceScaleTest, WithoutAViewNothingIsScaledAndNothingKept)
{
    // The pair of ones is only an answer for the moment. If it were kept, the later check for
    // 2.2222 would fail.
    EXPECT_EQ(ui()->getSmallScreenScale(), (std::vector<float>{1.0f, 1.0f}));
    EXPECT_EQ(ui()->getBigScreenScale(), (std::vector<float>{1.0f, 1.0f}));
    engine::Node* node = engine::Node::create();
    ui()->nodeScaleAdjustWithWidth(node);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.0f);
    useFrame(1080, 2400);
    EXPECT_NEAR(ui()->getBigScreenScale()[0], 2.2222f, kTolerance) << "computed once a view exists";
}

TEST_F(UiServiceScaleTest, FittingMultipliesOrSetsTheScales)
{
    useFrame(1080, 2400); // small pair 0.5625, big pair 2.2222
    engine::Node* node = engine::Node::create();
    node->setScale(2.0f, 3.0f);
    // True picks the small pair, and the node's own scale is multiplied: 2 * 0.5625 = 1.125 and 3
    // * 0.5625 = 1.6875.
    ui()->nodeScaleAdjust(node, true);
    EXPECT_NEAR(node->getScaleX(), 1.125f, kTolerance);
    EXPECT_NEAR(node->getScaleY(), 1.6875f, kTolerance);
    // Put back because the adjustment multiplies; a second call would otherwise build on the first
    // result.
    node->setScale(2.0f, 3.0f);
    ui()->nodeScaleAdjust(node, false);
    EXPECT_NEAR(node->getScaleX(), 4.4444f, kTolerance);
    EXPECT_NEAR(node->getScaleY(), 6.6667f, kTolerance);

    // Sets the scale outright, so the 4.4444 and 6.6667 left by the previous step leave no trace.
    ui()->nodeScaleAdjustWithWidth(node);
    EXPECT_NEAR(node->getScaleX(), 0.5625f, kTolerance);
    EXPECT_NEAR(node->getScaleY(), 0.5625f, kTolerance);
    ui()->nodeScaleAdjustWithHeight(node);
    EXPECT_NEAR(node->getScaleX(), 2.2222f, kTolerance);
    EXPECT_NEAR(node->getScaleY(), 2.2222f, kTolerance);
    // Sets y to the small pair's y over its x, here 0.5625 / 0.5625, and leaves x at 2.2222.
    ui()->battleScaleAdjust(node);
    EXPECT_FLOAT_EQ(node->getScaleY(), 1.0f) << "one scale on both axes under the fixed width";
    ui()->setNodeScale(node, 5.0f);
    EXPECT_NEAR(node->getScaleX(), 2.2222f, kTolerance) << "setNodeScale has no effect";

    // These calls have to return without touching a null node. There is nothing to compare, so
    // reaching the end is the check.
    engine::Node* none = nullptr;
    ui()->nodeScaleAdjust(none, true);
    ui()->nodeScaleAdjustWithWidth(none);
    ui()->nodeScaleAdjustWithHeight(none);
    ui()->nodeScaleAdjustWithCustom(none, 1, 1, true);
    ui()->battleScaleAdjust(none);
    ui()->nodeScaleToFullHeight(none);
}

TEST_F(UiServiceScaleTest, BattleScaleUndoesAStretchedAxis)
{
    useFrame(1280, 720, engine::ResolutionPolicy::EXACT_FIT);
    engine::Node* node = engine::Node::create();
    ui()->battleScaleAdjust(node);
    // About 3.1605, which is how much more the view stretches x than y.
    EXPECT_NEAR(node->getScaleY(), 1.7778f / 0.5625f, kTolerance);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.0f);
}

struct CustomCase {
    const char* name;
    float width;
    float height;
    // When true, the one ratio that is used goes to both axes.
    bool both;
    float scaleX;
    float scaleY;
};

void PrintTo(const CustomCase& custom, std::ostream* out)
{
    *out << custom.name;
}

class UiServiceCustomScale : public UiServiceScaleTest, public ::testing::WithParamInterface<CustomCase> {};

TEST_P(UiServiceCustomScale, AddsTheRatioToTheScale)
{
    const CustomCase& custom = GetParam();
    useFrame(720, 1280);
    engine::Node* node = engine::Node::create();
    // With this size a width of 50 adds 50 / 200 = 0.25 and a height of 50 adds 50 / 100 = 0.5 to
    // the starting scale of 1.
    node->setContentSize(engine::Size(200, 100));
    ui()->nodeScaleAdjustWithCustom(node, custom.width, custom.height, custom.both);
    EXPECT_FLOAT_EQ(node->getScaleX(), custom.scaleX);
    EXPECT_FLOAT_EQ(node->getScaleY(), custom.scaleY);
}

// A width above zero takes precedence: the Width case also passes a height of 80, yet y stays at
// 1. The height counts only when the width is 0, and with both at 0 the scale is left alone.
INSTANTIATE_TEST_SUITE_P(Ratios, UiServiceCustomScale,
                         ::testing::Values(CustomCase{"Width", 50, 80, false, 1.25f, 1.0f},
                                           CustomCase{"WidthBoth", 50, 0, true, 1.25f, 1.25f},
                                           CustomCase{"Height", 0, 50, false, 1.0f, 1.5f},
                                           CustomCase{"HeightBoth", 0, 50, true, 1.5f, 1.5f},
                                           CustomCase{"Neither", 0, 0, true, 1.0f, 1.0f}),
                         [](const ::testing::TestParamInfo<CustomCase>& param) { return param.param.name; });

TEST_F(UiServiceScaleTest, CustomScaleSkipsAnEmptyContentSize)
{
    useFrame(720, 1280);
    engine::Node* node = engine::Node::create();
    // The new node's content size is zero, so the ratio would divide by zero and the scale would
    // become infinite.
    ui()->nodeScaleAdjustWithCustom(node, 50, 0, true);
    ui()->nodeScaleAdjustWithCustom(node, 0, 50, true);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 1.0f);
}

TEST_F(UiServiceScaleTest, FullHeightStretchesTheContentAndThePreferredSize)
{
    useFrame(1080, 2400); // design height 1600, small y 0.5625
    // 0.5625 * 720 = 405, and 1600 / 405 is about 3.95, so a height of 200 becomes about 790 and
    // one of 30 about 118.5.
    const float factor = 1600.0f / (0.5625f * 720.0f);
    engine::Node* node = engine::Node::create();
    node->setContentSize(engine::Size(100, 200));
    ui()->nodeScaleToFullHeight(node);
    EXPECT_FLOAT_EQ(node->getContentSize().width, 100.0f);
    EXPECT_NEAR(node->getContentSize().height, 200.0f * factor, 1e-2);

    engine::Scale9Sprite* slice = engine::Scale9Sprite::create();
    slice->setPreferredSize(engine::Size(40, 30));
    // For a Scale9Sprite it is the preferred size that grows, and again only in height.
    ui()->nodeScaleToFullHeight(slice);
    EXPECT_FLOAT_EQ(slice->getPreferredSize().width, 40.0f);
    EXPECT_NEAR(slice->getPreferredSize().height, 30.0f * factor, 1e-2);
    // The cast gives the null pointer the sprite type, so this call covers null for a sprite as
    // the earlier test does for a node.
    ui()->nodeScaleToFullHeight(static_cast<engine::Scale9Sprite*>(nullptr));
}

} // namespace
