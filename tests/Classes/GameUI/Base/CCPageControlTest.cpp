/*
 * Drives a page control with synthetic touches and direct calls, then checks where its container
 * stands and what its listener was told. The fixture supplies the control, the touch input and a
 * listener that records reports as text, so a test compares whole sequences of events. Page
 * changes are animated: a test starts one by drag, tap or gotoPage, runs frames, and expects the
 * container to land first and the "changed" report to follow one frame later. Further tests cover
 * layout, index queries, refused input, the page indicator and clipping.
 */
#include "PageControlFixture.h"

#include "engine/base/Log.h"
#include "engine/scene/Renderer.h"

#include <cmath>

using engine::Vec2;
using Reports = std::vector<std::string>;

namespace {

// The viscous-fluid curve of a page change, written out on its own: eased position at `fraction`.
float viscousFluidPosition(float start, float delta, float fraction)
{
    auto curve = [](double x) {
        x *= 8.0;
        return x < 1.0 ? x - (1.0 - std::exp(-x)) : 0.36787945 + (1.0 - std::exp(1.0 - x)) * 0.63212055;
    };
    // The raw curve reaches only about 0.9994 at the end of its range. Dividing by that value
    // makes a fraction of 1 give exactly the full delta.
    const double eased = curve(fraction) / curve(1.0);
    const double step = eased * delta;
    // Rounds the step to a whole unit, halves away from zero in both directions: 2.5 becomes 3 and
    // -2.5 becomes -3. A plain floor(step + 0.5) would turn -2.5 into -2 and disagree on leftward
    // scrolls.
    return start + static_cast<float>(step > 0 ? std::floor(step + 0.5) : std::ceil(step - 0.5));
}

} // namespace

// The first page is centred in the control and the next follows one page width on. The aligned
// position is the container offset that brings a page's centre to the control's centre: for page
// 1, kWidth/2 - 3·kWidth/2 = -kWidth.
TEST_F(PageControlTest, EqualPagesAreCentredAndAligned)
{
    addPages(2, kWidth);
    EXPECT_FLOAT_EQ(control->getPageCenterX(0), kWidth / 2);
    EXPECT_FLOAT_EQ(control->getPageCenterX(1), kWidth / 2 + kWidth);
    EXPECT_FLOAT_EQ(control->getAlignedPosition(0), 0.0f);
    EXPECT_FLOAT_EQ(control->getAlignedPosition(1), -kWidth);
    EXPECT_FLOAT_EQ(control->getPage().at(1)->getPositionX(), kWidth / 2 + kWidth);
    EXPECT_FLOAT_EQ(control->getPage().at(1)->getPositionY(), kHeight / 2);
    EXPECT_EQ(control->getPage().at(1)->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // The container ends half a control beyond the last page's centre, here at twice kWidth.
    EXPECT_FLOAT_EQ(control->getContainerWidth(), kWidth / 2 + kWidth + kWidth / 2);
}

TEST_F(PageControlTest, SpacingAndUnequalPagesFollowTheirOwnRules)
{
    control->setPageSpacing(10.0f);
    for (float width : {100.0f, 300.0f}) {
        engine::Node* page = engine::Node::create();
        page->setContentSize(engine::Size(width, 50.0f));
        control->addPage(page);
    }
    // The layout steps by half of each neighbour; the centre query sums whole later pages.
    EXPECT_FLOAT_EQ(control->getPage().at(1)->getPositionX(), kWidth / 2 + 50 + 10 + 150);
    // With widths 100 and 300 and spacing 10, the layout puts page 1 at kWidth/2 + 210 while the
    // query answers kWidth/2 + 310. For two pages the results agree only when the widths are
    // equal, so one cannot stand in for the other.
    EXPECT_FLOAT_EQ(control->getPageCenterX(1), kWidth / 2 + 300 + 10);
}

TEST_F(PageControlTest, NoPagesGiveMinusOneIndices)
{
    EXPECT_EQ(control->getBestIndex(), -1);
    EXPECT_EQ(control->getVisibleFirstIndex(), -1);
    EXPECT_EQ(control->getVisibleLastIndex(), -1);
}

// Three pages of 200 have their centres 200 apart, so page 2 is centred with the container at
// -400. The left index is the last page whose centre lies strictly left of the control's centre,
// which is why a centred page 0 yields -1.
TEST_F(PageControlTest, IndicesFollowTheContainer)
{
    addPages(3, 200.0f);
    // Page 0 centred: pages 0 and 1 show, nothing on the left.
    EXPECT_EQ(control->getLeftIndex(), -1);
    EXPECT_EQ(control->getBestIndex(), 0);
    EXPECT_EQ(control->getVisibleFirstIndex(), 0);
    EXPECT_EQ(control->getVisibleLastIndex(), 1);
    control->setInitialPage(2);
    EXPECT_FLOAT_EQ(containerX(), -400.0f);
    EXPECT_EQ(control->getCurrentPage(), 2);
    EXPECT_EQ(control->getBestIndex(), 2);
    EXPECT_EQ(control->getVisibleFirstIndex(), 1);
    EXPECT_EQ(control->getVisibleLastIndex(), 2);
    // Half-way between pages 1 and 2 the tie goes to the right.
    control->getScoller()->setPositionX(-300.0f);
    // At -300 page 1 is 100 left of the centre and page 2 is 100 right of it.
    EXPECT_EQ(control->getLeftIndex(), 1);
    EXPECT_EQ(control->getBestIndex(), 2);
    // One unit back, page 1 is 99 away and page 2 is 101 away, so the tie is broken and the nearer
    // page wins.
    control->getScoller()->setPositionX(-299.0f);
    EXPECT_EQ(control->getBestIndex(), 1);
}

TEST_F(PageControlTest, InitialPageOutOfRangeChangesNothingButGotoStillReports)
{
    addPages(2, kWidth);
    control->setInitialPage(1);
    for (int index : {-1, 2}) {
        // Indices just below and just above the range of two pages are both ignored, leaving
        // container and current page as they were.
        control->setInitialPage(index);
        EXPECT_FLOAT_EQ(containerX(), -kWidth);
        EXPECT_EQ(control->getCurrentPage(), 1);
    }
    control->gotoPage(5, false, 1.0f);
    // The out-of-range gotoPage names the current page, not the 5 it was asked for. As this is the
    // complete list, it also shows that setInitialPage sends no change report.
    EXPECT_EQ(listener.reports, (Reports{"changed 1"}));
    EXPECT_EQ(listener.lastUserData, &userData);
}

TEST_F(PageControlTest, TapOnCentredPageIsAClick)
{
    addPages(2, 200.0f);
    input()->tap(Vec2(200, 150));
    EXPECT_EQ(listener.reports, (Reports{"clicked 0"}));
    EXPECT_FALSE(control->isFlinging());
    // Waits well beyond the 46 frames a page change takes, so a late scroll or "changed" report
    // would show up.
    runFrames(80);
    EXPECT_EQ(listener.reports, (Reports{"clicked 0"}));
}

TEST_F(PageControlTest, TapOnNeighbourScrollsThereInOneSecond)
{
    addPages(2, 200.0f);
    input()->tap(Vec2(350, 150));
    EXPECT_TRUE(listener.reports.empty());
    EXPECT_TRUE(control->isFlinging());
    // A frame is 15.625 ms, so 44 frames make 687 whole milliseconds. A 1000 ms scroll jumps to
    // its end at 700 ms; at 687 the curve has covered about 99.35% of the 200 units, which rounds
    // to -199.
    runFrames(44);
    EXPECT_NE(containerX(), -200.0f);
    // Frame 45 brings the clock to 703 ms, past the jump.
    runFrames(1);
    EXPECT_FLOAT_EQ(containerX(), -200.0f);
    EXPECT_TRUE(listener.reports.empty());
    // The report waits for the frame after the landing. Tests that expect a finished page change
    // therefore run 46 frames, not 45.
    runFrames(1);
    EXPECT_EQ(listener.reports, (Reports{"changed 1"}));
    EXPECT_FALSE(control->isFlinging());
}

TEST_F(PageControlTest, AnimationFollowsTheViscousFluidCurve)
{
    addPages(2, kWidth);
    control->gotoPage(1, true, 1.0f);
    // Frame 44 is the last one on the curve; the next frame jumps to the end and would not match
    // the formula.
    for (int frame = 1; frame <= 44; ++frame) {
        runFrames(1);
        // The clock is read in whole milliseconds.
        const float expected = viscousFluidPosition(0.0f, -kWidth, std::floor(frame * 15.625f) / 1000.0f);
        ASSERT_FLOAT_EQ(containerX(), std::trunc(expected)) << "frame " << frame;
    }
    EXPECT_GT(containerX(), -kWidth);
    runFrames(1);
    EXPECT_FLOAT_EQ(containerX(), -kWidth);
}

// One swipe over three pages of the control's width: the page it starts from, how far the finger
// travels, and the page it must settle on.
struct SwipeCase {
    const char* name;
    int startPage;
    float dx; // finger movement along x
    int expectedPage;
};

// Combines the shared fixture with a parameter, so each case gets a fresh control and listener.
class PageControlSwipe : public PageControlTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(PageControlSwipe, EndsOnTheNextPageInTheDragDirection)
{
    const SwipeCase& c = GetParam();
    addPages(3, kWidth);
    control->setInitialPage(c.startPage);
    drag(Vec2(200, 150), Vec2(200 + c.dx, 150));
    // Right after the release the swipe has been announced but the page has not changed; that
    // report must come only when the scroll is over.
    EXPECT_EQ(listener.reports, (Reports{"start"}));
    runFrames(46);
    EXPECT_FLOAT_EQ(containerX(), control->getAlignedPosition(c.expectedPage));
    EXPECT_EQ(listener.reports, (Reports{"start", "changed " + std::to_string(c.expectedPage)}));
}

// The target is the next page in the drag direction as seen from where the container was released,
// not from where it started: the -500 drag has already passed page 1 and settles on page 2.
// Dragging right from page 0 has no earlier page to go to and returns to 0. The case names become
// part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, PageControlSwipe,
                         ::testing::Values(SwipeCase{"ShortLeft", 0, -20.0f, 1}, SwipeCase{"ShortRight", 1, 25.0f, 0},
                                           SwipeCase{"LongLeftPastOnePage", 0, -500.0f, 2},
                                           SwipeCase{"LongLeftFromTheMiddle", 1, -150.0f, 2},
                                           SwipeCase{"RightPastTheFirstPage", 0, 150.0f, 0}),
                         [](const auto& swipe) { return std::string(swipe.param.name); });

// Ten units is too little to count as a swipe, whereas the 20 units of the ShortLeft case are
// enough. The container still follows the finger to -10, and the snap back ends with a change
// report naming the unchanged page.
TEST_F(PageControlTest, ShortDragSnapsBackWithoutStartReport)
{
    addPages(2, kWidth);
    drag(Vec2(200, 150), Vec2(190, 150));
    EXPECT_TRUE(listener.reports.empty());
    EXPECT_FLOAT_EQ(containerX(), -10.0f);
    runFrames(46);
    EXPECT_FLOAT_EQ(containerX(), 0.0f);
    EXPECT_EQ(listener.reports, (Reports{"changed 0"}));
}

TEST_F(PageControlTest, DraggingPastEitherEndStopsHalfAControlOut)
{
    addPages(2, kWidth);
    input()->touchBegan(0, Vec2(100, 150));
    // The finger moves 600 to the right, but the container stops with page 0's centre at the
    // control's right edge.
    input()->touchMoved(0, Vec2(700, 150));
    EXPECT_FLOAT_EQ(containerX(), kWidth / 2);
    EXPECT_FLOAT_EQ(containerY(), 0.0f);
    input()->touchMoved(0, Vec2(-1500, 150));
    // The lower limit is kWidth/2 - 2·kWidth, or -1.5 kWidth, for two pages.
    EXPECT_FLOAT_EQ(containerX(), kWidth / 2 - control->getContainerWidth());
    // The last page's centre then sits at the control's left edge.
    EXPECT_FLOAT_EQ(containerX() + control->getPageCenterX(1), 0.0f);
    input()->touchEnded(0, Vec2(-1500, 150));
}

TEST_F(PageControlTest, EachTouchReachesTheHandlersOnceAndTheSwitchSilencesThem)
{
    addPages(2, kWidth);
    input()->touchBegan(0, Vec2(200, 150));
    input()->touchMoved(0, Vec2(170, 150));
    // Thirty units of finger travel move the container by exactly thirty. If a touch were
    // delivered twice, it would move sixty.
    EXPECT_FLOAT_EQ(containerX(), -30.0f);
    input()->touchEnded(0, Vec2(170, 150));
    // Lets the page change complete, so that its report is cleared below and cannot be mistaken
    // for one from the silenced drag.
    runFrames(46);
    listener.reports.clear();
    control->setTouchEnabled(false);
    drag(Vec2(200, 150), Vec2(100, 150));
    EXPECT_FLOAT_EQ(containerX(), -kWidth);
    EXPECT_TRUE(listener.reports.empty());
}

TEST_F(PageControlTest, SecondFingerDisabledControlAndOutsideTouchesMoveNothing)
{
    addPages(2, kWidth);
    drag(Vec2(200, 150), Vec2(100, 150), 4, 1);
    control->setEnable(false);
    drag(Vec2(200, 150), Vec2(100, 150));
    control->setEnable(true);
    drag(Vec2(200, 500), Vec2(100, 500));
    // One check serves all three drags. No frames run in between, so a drag that got through would
    // leave the container displaced or a scroll still under way.
    EXPECT_FLOAT_EQ(containerX(), 0.0f);
    EXPECT_FALSE(control->isFlinging());
    EXPECT_TRUE(listener.reports.empty());
}

// Catching a moving page freezes the container where it is and drops the pending "changed" report,
// since the page it was heading for is never reached.
TEST_F(PageControlTest, TouchStopsARunningAnimationSilently)
{
    addPages(3, kWidth);
    control->gotoPage(2, true, 1.0f);
    runFrames(5);
    const float stoppedAt = containerX();
    input()->touchBegan(0, Vec2(200, 150));
    EXPECT_FALSE(control->isFlinging());
    runFrames(10);
    EXPECT_FLOAT_EQ(containerX(), stoppedAt);
    EXPECT_TRUE(listener.reports.empty());
    // Cancelling ends the touch like a release: the page under the finger is off-centre, so the
    // control scrolls back to it.
    input()->touchCancelled(0);
    EXPECT_TRUE(control->isFlinging());
    EXPECT_TRUE(listener.reports.empty());
}

TEST_F(PageControlTest, VerticalPagesRunAlongY)
{
    for (int i = 0; i < 2; ++i) {
        engine::Node* page = engine::Node::create();
        page->setContentSize(engine::Size(300, kHeight));
        control->addPage(page);
    }
    // The pages were added while the control was horizontal, so this call has to lay them out
    // again along y.
    control->setVertical(true);
    EXPECT_FLOAT_EQ(control->getPage().at(1)->getPositionY(), kHeight / 2 + kHeight);
    EXPECT_FLOAT_EQ(control->getPage().at(1)->getPositionX(), kWidth / 2);
    drag(Vec2(200, 200), Vec2(200, 170));
    runFrames(46);
    EXPECT_FLOAT_EQ(containerY(), -kHeight);
    EXPECT_FLOAT_EQ(containerX(), 0.0f);
    EXPECT_EQ(listener.reports, (Reports{"start", "changed 1"}));
}

TEST_F(PageControlTest, PositionReportsGiveTheOffsetFromTheCentre)
{
    addPages(2, kWidth);
    // Building the pages may already have sent position reports, so the test counts from here.
    const int before = listener.positionReports;
    control->setInitialPage(1);
    // Two pages give two reports for one placement. The last concerns page 1, whose offset is 0
    // because it is now centred.
    EXPECT_EQ(listener.positionReports, before + 2);
    EXPECT_EQ(listener.lastPage, control->getPage().at(1));
    EXPECT_FLOAT_EQ(listener.lastPosition, 0.0f);
    // Without a callback the control keeps working and simply stops reporting.
    control->setCallback(nullptr, &userData);
    control->setInitialPage(0);
    EXPECT_EQ(listener.positionReports, before + 2);
}

TEST_F(PageControlTest, PageEditsKeepTheIndicatorInformed)
{
    RecordingIndicator* indicator = RecordingIndicator::create();
    control->setPageIndicator(indicator);
    EXPECT_EQ(control->getChildByTag(CCPageControl::kIndicatorTag), indicator);
    engine::Node* first = addPages(2, kWidth);
    engine::Node* middle = engine::Node::create();
    middle->setContentSize(engine::Size(kWidth, 10));
    control->addPageAt(middle, 1);
    // Index 9 is far beyond the three pages present. The page is not inserted, and the indicator's
    // call list has no entry for it.
    control->addPageAt(engine::Node::create(), 9);
    control->removePage(first);
    EXPECT_EQ(first->getParent(), nullptr);
    control->gotoPage(0, false, 0.0f);
    control->removeAllPages();
    // The order mirrors the edits above: setup with no pages yet, two appended pages, the middle
    // one inserted at 1, the first removed, page 0 selected, then everything cleared.
    EXPECT_EQ(indicator->calls, (Reports{"setup 0 -1", "inserted 0", "inserted 1", "inserted 1", "removed 0",
                                         "current 0", "all removed"}));
    EXPECT_TRUE(control->getPage().empty());
    control->setPageIndicator(nullptr);
    EXPECT_EQ(control->getChildByTag(CCPageControl::kIndicatorTag), nullptr);
}

TEST_F(PageControlTest, IndicesOutsideThePagesAreRefusedWithALogLine)
{
    addPages(2, kWidth);
    engine::LogCapture log;
    control->removePageAt(2);
    control->removePageAt(-1);
    EXPECT_EQ(control->getPage().size(), 2u);
    EXPECT_EQ(control->getPageByIndex(2), nullptr);
    EXPECT_EQ(control->getPageByIndex(1), control->getPage().at(1));
    EXPECT_TRUE(log.contains("removePageAt index 2"));
    EXPECT_TRUE(log.contains("removePageAt index -1"));
    EXPECT_TRUE(log.contains("getPageByIndex index 2"));
}

TEST_F(PageControlTest, PagesAreDrawnClippedToTheControl)
{
    addPages(2, kWidth);
    control->setPosition(Vec2(100, 50));
    engine::Renderer renderer;
    struct Case {
        const char* name;
        bool outerClip;
        engine::Rect outer;
        engine::Rect expected;
    };
    // The expected clip is the intersection of the control's rectangle and an outer clip already
    // in force: from (100, 50) to (300, 200) leaves 200 by 150. When the two do not meet, the
    // outer rectangle is kept as it is.
    const Case cases[] = {
        {"NoOuterClip", false, engine::Rect(), engine::Rect(100, 50, kWidth, kHeight)},
        {"Overlapping", true, engine::Rect(0, 0, 300, 200), engine::Rect(100, 50, 200, 150)},
        {"Apart", true, engine::Rect(600, 600, 50, 50), engine::Rect(600, 600, 50, 50)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer.setScissorEnabled(c.outerClip);
        renderer.setScissorRect(c.outer);
        scene->visit(&renderer);
        renderer.render();
        const engine::Renderer::DrawRecord* page = renderer.findRecord(control->getPage().at(0));
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->clipped);
        EXPECT_EQ(page->clipRect, c.expected);
        // After rendering, the scissor state must be what it was before. Otherwise the control's
        // clip would leak into whatever is drawn next.
        EXPECT_EQ(renderer.isScissorEnabled(), c.outerClip);
        if (c.outerClip) {
            EXPECT_EQ(renderer.getScissorRect(), c.outer);
        }
        const engine::Renderer::DrawRecord* sceneRecord = renderer.findRecord(scene);
        ASSERT_NE(sceneRecord, nullptr);
        // The scene's own drawing follows the outer setting, so the control's clip applies to its
        // pages and not to its surroundings.
        EXPECT_EQ(sceneRecord->clipped, c.outerClip);
    }
}
