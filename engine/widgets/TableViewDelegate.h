#pragma once

#include "engine/widgets/ScrollViewDelegate.h"

namespace engine {

class TableView;
class TableViewCell;

// Told about taps on a table's cells (and, as a scroll-view delegate, about its scrolling).
// Not owned by the table.
class TableViewDelegate : public ScrollViewDelegate {
public:
    // A touch began and ended on the cell without dragging the table.
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
    virtual void tableCellHighlight(TableView* table, TableViewCell* cell) {}
    virtual void tableCellUnhighlight(TableView* table, TableViewCell* cell) {}
    // The cell scrolled out and is about to go to the reuse queue.
    virtual void tableCellWillRecycle(TableView* table, TableViewCell* cell) {}
};

} // namespace engine
