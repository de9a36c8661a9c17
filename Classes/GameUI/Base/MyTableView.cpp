/*
 * Builds a table view that is its own data source and delegate and passes the table's questions on
 * to callbacks. The count, size and cell callbacks are required at creation, while the touch
 * callback may be left empty.
 */
#include "GameUI/Base/MyTableView.h"

#include "engine/base/Log.h"

MyTableView* MyTableView::create(const engine::Size& viewSize, CellCountCallback cellCount, CellSizeCallback cellSize,
                                 CellAtIndexCallback cellAtIndex)
{
    // The data source methods call these three without a check, and calling an empty std::function
    // throws, so no table is made without them.
    if (!cellCount || !cellSize || !cellAtIndex) {
        ENGINE_TRACE("MyTableView::create needs the cell count, cell size and cell callbacks");
        return nullptr;
    }
    auto* table = new MyTableView();
    table->init();
    table->autorelease();
    table->initWithViewSize(viewSize, nullptr);
    table->setDataSource(table);
    table->setDelegate(table);
    table->_cellCount = std::move(cellCount);
    table->_cellSize = std::move(cellSize);
    table->_cellAtIndex = std::move(cellAtIndex);
    table->layOutWithoutCells();
    return table;
}

ssize_t MyTableView::numberOfCellsInTableView(engine::TableView* table) { return _cellCount(table); }

engine::Size MyTableView::tableCellSizeForIndex(engine::TableView* table, ssize_t idx) { return _cellSize(table, idx); }

engine::TableViewCell* MyTableView::tableCellAtIndex(engine::TableView* table, ssize_t idx)
{
    return _cellAtIndex(table, idx);
}

// The callback is looked up at each touch, so a touch without one set does nothing.
void MyTableView::tableCellTouched(engine::TableView* table, engine::TableViewCell* cell)
{
    if (cellTouchedCallback) cellTouchedCallback(table, cell);
}
