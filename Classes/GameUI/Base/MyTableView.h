#pragma once

#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewDataSource.h"
#include "engine/widgets/TableViewDelegate.h"

#include <functional>

// A table view whose cell count, cell sizes and cells come from callbacks given at creation; it is
// its own data source and delegate. Creating it lays out the sizes but loads no cell: the screen
// reloads the data afterwards.
class MyTableView : public engine::TableView, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    using CellCountCallback = std::function<ssize_t(engine::TableView*)>;
    using CellSizeCallback = std::function<engine::Size(engine::TableView*, ssize_t)>;
    using CellAtIndexCallback = std::function<engine::TableViewCell*(engine::TableView*, ssize_t)>;
    using CellTouchedCallback = std::function<void(engine::TableView*, engine::TableViewCell*)>;

    // Autoreleased; null with a log line when a data callback is missing.
    static MyTableView* create(const engine::Size& viewSize, CellCountCallback cellCount, CellSizeCallback cellSize,
                               CellAtIndexCallback cellAtIndex);

    // Called for a touched cell when set; empty by default.
    CellTouchedCallback cellTouchedCallback;

    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, ssize_t idx) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

protected:
    MyTableView() = default;

private:
    CellCountCallback _cellCount;
    CellSizeCallback _cellSize;
    CellAtIndexCallback _cellAtIndex;
};
