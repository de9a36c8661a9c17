/*
 * Checks which cells a table asks for, how it recycles them, and how tables and scroll views
 * answer touches and offset changes. RecordingSource serves as both data source and delegate and
 * logs the calls it gets, so tests compare those logs with the cells and offsets the table
 * reports. A table holds no cells until reloadData is called. Offsets are the container's position
 * inside the view with y pointing up, so a 500-high table in a 120-high view shows its top at 120
 * - 500 = -380.
 */
#include "engine/events/InputInjector.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/ScrollViewDelegate.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"
#include "engine/widgets/TableViewDataSource.h"
#include "engine/widgets/TableViewDelegate.h"
#include "WidgetTestSupport.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

using engine::Rect;
using engine::ScrollView;
using engine::Size;
using engine::TableView;
using engine::TableViewCell;
using engine::Vec2;

namespace {

// Rows of 100 × 50 (or the given heights) that record every question the table asks.
class RecordingSource : public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    ssize_t numberOfCellsInTableView(TableView*) override
    {
        calls.push_back("count");
        return static_cast<ssize_t>(heights.size());
    }
    Size tableCellSizeForIndex(TableView*, ssize_t idx) override
    {
        calls.push_back("size " + std::to_string(idx));
        // Reads heights without a range check, so the vector must match the rows the table
        // believes it has.
        return Size(100, heights[static_cast<size_t>(idx)]);
    }
    TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) override
    {
        calls.push_back("cell " + std::to_string(idx));
        // Asks the queue first and creates a cell only when it is empty. Keeping the two cases in
        // separate lists lets tests tell recycled objects from new ones.
        TableViewCell* cell = table->dequeueCell();
        if (cell) {
            reused.push_back(cell);
        } else {
            cell = TableViewCell::create();
            made.push_back(cell);
        }
        return cell;
    }
    void tableCellTouched(TableView* table, TableViewCell* cell) override
    {
        touched.push_back(cell->getIdx());
        // Runs last, after the index is recorded, because the handler may remove the table and the
        // cell with it.
        if (onTouched) onTouched(table);
    }
    void tableCellHighlight(TableView*, TableViewCell* cell) override { highlighted.push_back(cell->getIdx()); }
    void tableCellUnhighlight(TableView*, TableViewCell* cell) override { unhighlighted.push_back(cell->getIdx()); }
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }

    std::vector<float> heights = std::vector<float>(10, 50.0f);
    std::vector<std::string> calls;
    // Bare pointers for comparing identity. They hold no reference, so they do not affect the live
    // object count.
    std::vector<TableViewCell*> made;
    std::vector<TableViewCell*> reused;
    std::vector<ssize_t> touched;
    std::vector<ssize_t> highlighted;
    std::vector<ssize_t> unhighlighted;
    std::function<void(TableView*)> onTouched;
    int scrolls = 0;
};

// Returned as a set, so comparisons do not depend on the order in which the table keeps its cells.
std::set<ssize_t> shownIndices(const TableView* table)
{
    std::set<ssize_t> shown;
    for (const TableViewCell* cell : table->getCellsUsed()) shown.insert(cell->getIdx());
    return shown;
}

class TableViewTest : public widgettest::WidgetTest {
protected:
    void SetUp() override
    {
        // Must come first: it resets the engine, and the scene has to belong to the fresh one.
        WidgetTest::SetUp();
        scene = runScene();
    }
    // A 100 × 120 table at (0, 0) showing the source.
    TableView* makeTable()
    {
        TableView* table = TableView::create(&source, Size(100, 120));
        table->setDelegate(&source);
        scene->addChild(table);
        return table;
    }
    engine::Scene* scene = nullptr;
    // A fixture member, so it still exists while TearDown resets the engine and whatever is left
    // of the tables.
    RecordingSource source;
};

} // namespace

TEST_F(TableViewTest, ReloadAsksForTheCountEverySizeAndTheCellsInView)
{
    TableView* table = makeTable();
    EXPECT_TRUE(source.calls.empty()); // nothing is asked before the first reload
    table->reloadData();

    std::vector<std::string> expected = {"count"};
    // All ten sizes are asked for before the first cell, not just those of the rows in view.
    for (int i = 0; i < 10; ++i) expected.push_back("size " + std::to_string(i));
    // 120 of view over rows of 50, from the top: rows 0, 1 and 2 show.
    for (int i = 0; i < 3; ++i) expected.push_back("cell " + std::to_string(i));
    EXPECT_EQ(source.calls, expected);

    EXPECT_EQ(table->getContentSize(), Size(100, 500));
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -380)); // the top of the table in view
    EXPECT_EQ(shownIndices(table), (std::set<ssize_t>{0, 1, 2}));
    // Filled top-down: row 0 at the top of the container.
    EXPECT_EQ(table->cellAtIndex(0)->getPosition(), Vec2(0, 450));
    // Row 2 ends 150 below the top of the container: 500 - 150 = 350.
    EXPECT_EQ(table->cellAtIndex(2)->getPosition(), Vec2(0, 350));
    EXPECT_EQ(table->cellAtIndex(0)->getParent(), table->getContainer());
}

TEST_F(TableViewTest, CellsThatScrollOutAreReusedForTheCellsThatComeIn)
{
    TableView* table = makeTable();
    table->reloadData();
    const std::vector<TableViewCell*> first = source.made;
    ASSERT_EQ(first.size(), 3u);
    TableViewCell* row0 = table->cellAtIndex(0);

    // Down by 100: rows 2, 3 and 4 show; rows 0 and 1 went to the queue and came back as 3 and 4.
    source.calls.clear();
    // The view now covers 280 to 400 of the container. Row 2 spans 350 to 400 and row 4 spans 250
    // to 300, so both show; row 1 starts at 400 and only touches the edge.
    table->setContentOffset(Vec2(0, -280));
    EXPECT_EQ(shownIndices(table), (std::set<ssize_t>{2, 3, 4}));
    // Row 2 stayed in view, so it is not asked for again, and a scroll asks for no count or sizes.
    EXPECT_EQ(source.calls, (std::vector<std::string>{"cell 3", "cell 4"}));
    EXPECT_EQ(source.made.size(), 3u);
    ASSERT_EQ(source.reused.size(), 2u);
    // The cell that showed row 0 is the first one handed out again.
    EXPECT_EQ(source.reused[0], row0);
    EXPECT_EQ(row0->getIdx(), 3);
    // The recycled cell is placed for its new index: 500 - 4 × 50 = 300.
    EXPECT_EQ(row0->getPosition(), Vec2(0, 300));
    EXPECT_EQ(table->getFreedCellCount(), 0u);
    EXPECT_GT(source.scrolls, 0);

    // A reload recycles every shown cell and asks again; the same three objects come back.
    source.calls.clear();
    table->reloadData();
    EXPECT_EQ(source.calls.front(), "count");
    EXPECT_EQ(source.made.size(), 3u);
    // The reload kept the scroll offset, so the same rows show rather than the first three.
    EXPECT_EQ(shownIndices(table), (std::set<ssize_t>{2, 3, 4}));
}

TEST_F(TableViewTest, DequeueWithNothingQueuedGivesNothing)
{
    TableView* table = makeTable();
    // A data source must therefore be ready to create a cell itself.
    EXPECT_EQ(table->dequeueCell(), nullptr);
}

TEST_F(TableViewTest, ShortTablesSitAtTheTopAndBottomUpTablesStartAtTheBottom)
{
    source.heights = {50.0f};
    TableView* table = makeTable();
    table->reloadData();
    // 120 - 50 = 70 lifts the container so that its top meets the view's top.
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 70)); // a 50-high table at the top of 120
    EXPECT_EQ(table->cellAtIndex(0)->getPosition(), Vec2(0, 0));

    source.heights = std::vector<float>(4, 50.0f);
    TableView* bottomUp = TableView::create(&source, Size(100, 120));
    // Set before the reload, which places the cells by this order.
    bottomUp->setVerticalFillOrder(TableView::VerticalFillOrder::BOTTOM_UP);
    scene->addChild(bottomUp);
    bottomUp->reloadData();
    EXPECT_EQ(bottomUp->getContentOffset(), Vec2(0, 0));
    // The view covers 0 to 120 of the container, with rows starting at 0, 50 and 100.
    EXPECT_EQ(shownIndices(bottomUp), (std::set<ssize_t>{0, 1, 2}));
    EXPECT_EQ(bottomUp->cellAtIndex(1)->getPosition(), Vec2(0, 50));
}

TEST_F(TableViewTest, InsertAndRemoveShiftTheShownCells)
{
    source.heights = std::vector<float>(3, 50.0f);
    TableView* table = makeTable();
    table->reloadData();
    TableViewCell* oldFirst = table->cellAtIndex(0);

    // The source changes before the table is told, so anything the table asks during the insert is
    // answered for the new rows.
    source.heights.push_back(50.0f);
    table->insertCellAtIndex(0);
    // The cell keeps its object and only its index moves up; a different cell takes row 0.
    EXPECT_EQ(oldFirst->getIdx(), 1);
    EXPECT_NE(table->cellAtIndex(0), oldFirst);
    EXPECT_EQ(table->getContentSize(), Size(100, 200));

    source.heights.pop_back();
    table->removeCellAtIndex(0);
    // Removing the inserted row brings the old first cell back to index 0, and the height returns
    // to 3 × 50.
    EXPECT_EQ(oldFirst->getIdx(), 0);
    EXPECT_EQ(table->getContentSize(), Size(100, 150));
}

TEST_F(TableViewTest, TapOnACellTellsTheDelegateAndADragDoesNot)
{
    TableView* table = makeTable();
    // Moved off the origin so that the touch has to be converted from world to table coordinates.
    table->setPosition(10, 20);
    table->reloadData();
    engine::InputInjector input(engine::Director::getInstance()->getEventDispatcher());

    // Row 1 spans y 400..450 of the container, 20..70 of the view, 40..90 in the world.
    input.tap(Vec2(50, 80));
    EXPECT_EQ(source.touched, (std::vector<ssize_t>{1}));
    EXPECT_EQ(source.highlighted, (std::vector<ssize_t>{1}));
    // A tap highlights the cell and clears the highlight again, so both lists hold row 1 once.
    EXPECT_EQ(source.unhighlighted, (std::vector<ssize_t>{1}));

    // A drag of 40: the table moves by the part after the first 10 units and no cell is touched.
    const Vec2 before = table->getContentOffset();
    input.touchBegan(0, Vec2(50, 80));
    // Twelve units are enough to turn the touch into a drag, but this move does not shift the
    // table yet.
    input.touchMoved(0, Vec2(50, 92));
    EXPECT_TRUE(table->isDragging());
    input.touchMoved(0, Vec2(50, 120));
    input.touchEnded(0, Vec2(50, 120));
    EXPECT_EQ(source.touched.size(), 1u);
    // Only the second move counts: 120 - 92 = 28.
    EXPECT_EQ(table->getContentOffset(), before + Vec2(0, 28));
    EXPECT_FALSE(table->isDragging());

    // Outside the view nothing is claimed.
    input.tap(Vec2(50, 300));
    EXPECT_EQ(source.touched.size(), 1u);
}

TEST_F(TableViewTest, DraggingPastTheEndSnapsBackOnRelease)
{
    TableView* table = makeTable();
    table->reloadData();
    engine::InputInjector input(engine::Director::getInstance()->getEventDispatcher());
    input.touchBegan(0, Vec2(50, 60));
    // Starts the drag; the offset is still -380 when the next move begins.
    input.touchMoved(0, Vec2(50, 40));
    input.touchMoved(0, Vec2(50, 0)); // pulls the top of the table down by 40
    // -380 - 40 = -420, past the limit of -380, which a drag may cross until it is released.
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -420));
    input.touchEnded(0, Vec2(50, 0));
    // Back at the limit with no frame run in between, so the return is immediate.
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -380));
}

TEST_F(TableViewTest, ACellHandlerThatRemovesTheTableIsClean)
{
    // Counted with the scene already running and no table yet, so only what the table adds has to
    // disappear.
    const long before = engine::Ref::getLiveObjectCount();
    TableView* table = makeTable();
    table->reloadData();
    source.onTouched = [](TableView* t) { t->removeFromParent(); };
    // Clears the pool's references first, so that removal from the scene during the tap can leave
    // the table without an ordinary owner while it is still handling the touch.
    engine::AutoreleasePool::getInstance()->drain();
    {
        // Lives in its own block, so it is gone before the objects are counted.
        engine::InputInjector input(engine::Director::getInstance()->getEventDispatcher());
        input.tap(Vec2(50, 60));
    }
    EXPECT_EQ(source.touched.size(), 1u);
    engine::AutoreleasePool::getInstance()->drain();
    EXPECT_EQ(engine::Ref::getLiveObjectCount(), before);
}

TEST_F(TableViewTest, ScrollViewKeepsOffsetsInBoundsAndRecordsItsClipRectangle)
{
    ScrollView* outer = ScrollView::create(Size(300, 300));
    outer->setPosition(100, 100);
    scene->addChild(outer);
    ScrollView* inner = ScrollView::create(Size(200, 100));
    inner->setPosition(150, 250); // reaches past the outer view's top at 400
    outer->addChild(inner);
    // A child added to a scroll view goes into its container, so it moves with the content.
    EXPECT_EQ(inner->getParent(), outer->getContainer());

    // World position: 100 + 150 = 250 and 100 + 250 = 350.
    EXPECT_EQ(inner->getViewRect(), Rect(250, 350, 200, 100));
    // The outer view ends at 400 on both axes, which leaves 400 - 250 = 150 of the width and 400 -
    // 350 = 50 of the height.
    EXPECT_EQ(inner->getClippingRect(), Rect(250, 350, 150, 50));
    outer->setClippingToBounds(false);
    // Once the outer view stops clipping, the inner one gets its full rectangle back.
    EXPECT_EQ(inner->getClippingRect(), Rect(250, 350, 200, 100));

    inner->setContentSize(Size(600, 100));
    inner->setBounceable(false);
    inner->setContentOffset(Vec2(-1000, 0));
    // Without bouncing, the offset stops where the content's right edge meets the view's: 200 -
    // 600 = -400.
    EXPECT_EQ(inner->getContentOffset(), Vec2(-400, 0));
    inner->setContentOffset(Vec2(50, 0));
    EXPECT_EQ(inner->getContentOffset(), Vec2(0, 0));

    // A container smaller than its view sits at the view's top-left.
    ScrollView* roomy = ScrollView::create(Size(100, 100));
    roomy->setContentSize(Size(40, 40));
    EXPECT_EQ(roomy->getContentOffset(), Vec2(0, 0)); // a new size does not move the container
    roomy->setBounceable(false);
    roomy->setContentOffset(Vec2(30, -30));
    // The requested offset is replaced by the only allowed one: x is 0 and y is 100 - 40 = 60.
    EXPECT_EQ(roomy->getContentOffset(), Vec2(0, 60));
}

TEST_F(TableViewTest, AnimatedOffsetArrivesOverFrames)
{
    ScrollView* view = ScrollView::create(Size(100, 100));
    view->setContentSize(Size(100, 400));
    scene->addChild(view);
    view->setContentOffset(Vec2(0, -300), true);
    // The animated call moves nothing by itself; the offset changes as frames run.
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    // 0.075 seconds in all, which must land between start and target. The ten frames below bring
    // it to 0.225 seconds, by when the target is reached exactly.
    runFrames(5, 0.015f);
    EXPECT_GT(view->getContentOffset().y, -300.0f);
    EXPECT_LT(view->getContentOffset().y, 0.0f);
    runFrames(10, 0.015f);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -300));
}
