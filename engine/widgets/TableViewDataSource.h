#pragma once

#include "engine/base/Size.h"

#include <sys/types.h>

namespace engine {

class TableView;
class TableViewCell;

// Where a table view gets its cells. Not owned by the table.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    // The size of cell idx; by default cellSizeForTable.
    virtual Size tableCellSizeForIndex(TableView* table, ssize_t idx) { return cellSizeForTable(table); }
    virtual Size cellSizeForTable(TableView* table) { return Size::ZERO; }
    // The cell to show at idx: a dequeued one (table->dequeueCell()) or a new one. The table retains it.
    virtual TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) = 0;
    virtual ssize_t numberOfCellsInTableView(TableView* table) = 0;
};

} // namespace engine
