/*
 * Checks a table view that gets its row count, row sizes and cells from callbacks and acts as its
 * own data source and delegate. The fixture's callbacks log each question, so the tests can tell
 * what the table asks for at creation and what it leaves until reloadData. Touch handling is
 * tested in the running scene, where taps are turned into row indexes.
 */
#include "GameUI/Base/MyTableView.h"

#include "RunningSceneTest.h"

#include "engine/base/Log.h"
#include "engine/widgets/TableViewCell.h"

#include <algorithm>
#include <string>
#include <vector>

using engine::Size;
using engine::TableView;
using engine::TableViewCell;

namespace {

// A table of four rows of 100 x 50 in a 100 x 120 view, each question written down.
class MyTableViewTest : public RunningSceneTest {
protected:
    MyTableView* make()
    {
        // The callbacks hold the fixture's pointer, so the table may ask its questions only while
        // the fixture exists.
        return MyTableView::create(
            Size(100, 120),
            [this](TableView*) {
                calls.push_back("count");
                return ssize_t{4};
            },
            [this](TableView*, ssize_t idx) {
                calls.push_back("size " + std::to_string(idx));
                return Size(100, 50);
            },
            [this](TableView*, ssize_t idx) -> TableViewCell* {
                calls.push_back("cell " + std::to_string(idx));
                return TableViewCell::create();
            });
    }
    std::vector<std::string> calls;
};

TEST_F(MyTableViewTest, CreateLaysOutSizesButLoadsNoCell)
{
    MyTableView* table = make();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"count", "size 0", "size 1", "size 2", "size 3"}));
    // Four rows of 50 give a content height of 200, taller than the 120 view, so not every row
    // needs a cell.
    EXPECT_EQ(table->getContentSize(), Size(100, 200));
    EXPECT_TRUE(table->getCellsUsed().empty());
    EXPECT_EQ(table->getDataSource(), table);
    EXPECT_EQ(table->getDelegate(), table);
    // Cleared so that the searches below see only what the reload asked for.
    calls.clear();
    table->reloadData();
    // The first reload shows the top rows 0, 1 and 2 (partly) of the four, filled top-down.
    EXPECT_EQ(table->getCellsUsed().size(), 3u);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "cell 0"), calls.end());
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "cell 3"), calls.end());
}

TEST_F(MyTableViewTest, MissingDataCallbackGivesNullAndALogLine)
{
    engine::LogCapture log;
    auto count = [](TableView*) { return ssize_t{1}; };
    auto size = [](TableView*, ssize_t) { return Size(1, 1); };
    auto cell = [](TableView*, ssize_t) { return TableViewCell::create(); };
    // One callback is left out at a time, which shows that each of the three is required.
    EXPECT_EQ(MyTableView::create(Size(10, 10), nullptr, size, cell), nullptr);
    EXPECT_EQ(MyTableView::create(Size(10, 10), count, nullptr, cell), nullptr);
    EXPECT_EQ(MyTableView::create(Size(10, 10), count, size, nullptr), nullptr);
    EXPECT_TRUE(log.contains("MyTableView::create needs"));
}

TEST_F(MyTableViewTest, TouchOnACellReachesTheCallbackOnlyWhenSet)
{
    MyTableView* table = make();
    scene->addChild(table);
    table->reloadData();
    input()->tap(engine::Vec2(50, 100)); // no callback: nothing happens
    std::vector<ssize_t> touched;
    table->cellTouchedCallback = [&](TableView* from, TableViewCell* cell) {
        EXPECT_EQ(from, table);
        touched.push_back(cell->getIdx());
    };
    input()->tap(engine::Vec2(50, 100));
    // y points up in a view 120 high. The tap at 100 is 20 below the top, inside row 0; the tap at
    // 10 is 110 below it, inside row 2, which covers 100 to 150.
    input()->tap(engine::Vec2(50, 10));
    EXPECT_EQ(touched, (std::vector<ssize_t>{0, 2}));
}

} // namespace
