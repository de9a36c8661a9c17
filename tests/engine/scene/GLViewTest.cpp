/*
 * Checks how a view turns its frame size, a requested design size and a policy into scales, a
 * resulting design size and a visible area. One test walks a table of independent cases, the other
 * changes the frame of a single view and expects the results to follow.
 */
#include "engine/scene/GLView.h"
#include "support/engine/EngineFrames.h"

#include <gtest/gtest.h>

namespace {

using engine::GLView;
using engine::ResolutionPolicy;
using engine::Size;

// One row: the frame and policy go in, the rest is expected. The requested design is 720 x 1280 in
// every row, so the design field holds the outcome, not the request.
struct PolicyCase {
    Size frame;
    ResolutionPolicy policy;
    Size design;
    float scaleX;
    float scaleY;
    Size visible;
};

TEST(GLViewTest, DesignResolutionPolicies)
{
    const PolicyCase cases[] = {
        // Fixed width: scale = frame width / 720, design height = ceil(frame height / scale).
        {{1000, 1777}, ResolutionPolicy::FIXED_WIDTH, {720, 1280}, 1000.0f / 720, 1000.0f / 720, {720, 1280}},
        {{720, 1280}, ResolutionPolicy::FIXED_WIDTH, {720, 1280}, 1, 1, {720, 1280}},
        {{1080, 1920}, ResolutionPolicy::FIXED_WIDTH, {720, 1280}, 1.5f, 1.5f, {720, 1280}},
        {{1080, 2340}, ResolutionPolicy::FIXED_WIDTH, {720, 1560}, 1.5f, 1.5f, {720, 1560}},
        {{1440, 3040}, ResolutionPolicy::FIXED_WIDTH, {720, 1520}, 2, 2, {720, 1520}},
        {{768, 1024}, ResolutionPolicy::FIXED_WIDTH, {720, 960}, 768.0f / 720, 768.0f / 720, {720, 960}},
        {{480, 800}, ResolutionPolicy::FIXED_WIDTH, {720, 1200}, 480.0f / 720, 480.0f / 720, {720, 1200}},
        {{1080, 1920}, ResolutionPolicy::FIXED_HEIGHT, {720, 1280}, 1.5f, 1.5f, {720, 1280}},
        {{1440, 1920}, ResolutionPolicy::FIXED_HEIGHT, {960, 1280}, 1.5f, 1.5f, {960, 1280}},
        {{1440, 1920}, ResolutionPolicy::SHOW_ALL, {720, 1280}, 1.5f, 1.5f, {720, 1280}},
        {{1440, 1920}, ResolutionPolicy::EXACT_FIT, {720, 1280}, 2, 1.5f, {720, 1280}},
        {{1440, 1920}, ResolutionPolicy::NO_BORDER, {720, 1280}, 2, 2, {720, 960}},
    };
    // For a 1440 x 1920 frame the two ratios are 2 and 1.5. SHOW_ALL takes the smaller, NO_BORDER
    // the larger, and EXACT_FIT keeps both. With 2, only 1920 / 2 = 960 units of height remain
    // visible.
    for (const PolicyCase& c : cases) {
        GLView* view = GLView::createWithFrameSize("view", c.frame);
        view->setDesignResolutionSize(720, 1280, c.policy);
        const auto label = std::to_string(c.frame.width) + "x" + std::to_string(c.frame.height) + " policy " +
                           std::to_string(static_cast<int>(c.policy));
        EXPECT_EQ(view->getDesignResolutionSize(), c.design) << label;
        EXPECT_FLOAT_EQ(view->getScaleX(), c.scaleX) << label;
        EXPECT_FLOAT_EQ(view->getScaleY(), c.scaleY) << label;
        EXPECT_EQ(view->getVisibleSize(), c.visible) << label;
    }
    // These tests use no fixture, so they must reset the shared engine state themselves.
    testsupport::resetEngine();
}

TEST(GLViewTest, FrameChangeRecomputesAndNoBorderCentresTheVisibleArea)
{
    GLView* view = GLView::create("Cpp Empty Test");
    EXPECT_EQ(view->getViewName(), "Cpp Empty Test");
    EXPECT_EQ(view->getFrameSize(), Size(720, 1280));
    view->setDesignResolutionSize(720, 1280, ResolutionPolicy::FIXED_WIDTH);
    view->setFrameSize(1000, 1777);
    EXPECT_EQ(view->getDesignResolutionSize(), Size(720, 1280));
    // Recomputed from the stored request: 1080 / 720 = 1.5 and 2340 / 1.5 = 1560.
    view->setFrameSize(1080, 2340);
    EXPECT_EQ(view->getDesignResolutionSize(), Size(720, 1560));

    view->setDesignResolutionSize(720, 1280, ResolutionPolicy::NO_BORDER);
    view->setFrameSize(1440, 1920);
    // 960 of the 1280 units are visible, so (1280 - 960) / 2 = 160 are cut off at the bottom and
    // as many at the top.
    EXPECT_EQ(view->getVisibleOrigin(), engine::Vec2(0, 160));
    testsupport::resetEngine();
}

} // namespace
