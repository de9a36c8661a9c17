#pragma once

#include "engine/widgets/ScrollView.h"

#include <sys/types.h>
#include <vector>

namespace engine {

class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;

// A scroll view of cells in one row or column, headless. The data source gives the cell count, each
// cell's size and the cells; only the cells that overlap the view are asked for and kept in the
// container. A cell that scrolls out goes to the reuse queue (dequeueCell hands it back to the data
// source) and leaves the container.
//
// reloadData recycles every shown cell, asks for the count and every size, sizes the container
// (the view's width by the sum of the heights, or the sum of the widths by the view's height) and
// asks for the cells now in view. The first reload shows the start of the table: the top for a
// vertical table filled top-down, else the bottom or the left end; later ones keep the offset,
// clamped into the new bounds. Vertical tables fill top-down by default.
//
// Touches: a touch that begins on a shown cell highlights it (delegate); dragging the table
// unhighlights it; a release that did not drag the table, inside the view, tells the delegate the
// cell was touched.
class TableView : public ScrollView {
public:
    enum class VerticalFillOrder { TOP_DOWN, BOTTOM_UP };

    // Autoreleased; vertical. The data source is not owned.
    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize, Node* container = nullptr);
    ~TableView() override;

    bool initWithViewSize(const Size& viewSize, Node* container = nullptr);

    // Not owned.
    void setDataSource(TableViewDataSource* dataSource) { _dataSource = dataSource; }
    TableViewDataSource* getDataSource() const { return _dataSource; }
    // Not owned; also the scroll-view delegate.
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* getDelegate() const { return _tableDelegate; }
    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return _fillOrder; }

    void reloadData();
    // Asks for the count and every size and sizes the container, without asking for cells or
    // moving the container; the next reloadData still counts as the first.
    void layOutWithoutCells();
    // A cell from the reuse queue (autoreleased, the queue lets go of it), or null when none waits.
    TableViewCell* dequeueCell();
    // The shown cell of that index, or null. Not retained for the caller.
    TableViewCell* cellAtIndex(ssize_t idx) const;
    // Asks the data source again for the cell of a shown index.
    void updateCellAtIndex(ssize_t idx);
    // Inserts / removes one index and shifts the shown cells after it.
    void insertCellAtIndex(ssize_t idx);
    void removeCellAtIndex(ssize_t idx);

    // The shown cells in index order; not retained for the caller.
    const std::vector<TableViewCell*>& getCellsUsed() const { return _cellsUsed; }
    std::size_t getFreedCellCount() const { return _cellsFreed.size(); }
    // The origin of cell idx in the container (from the layout of the last reload).
    Vec2 offsetFromIndex(ssize_t idx) const;
    // The index whose cell covers a container point, or -1.
    ssize_t indexFromOffset(const Vec2& containerPoint) const;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

protected:
    TableView() = default;
    void unhighlightTouchedCell();
    void onContainerMoved() override;
    void updateCellPositions();
    void updateContentSize();
    void sizeContainer();
    void showVisibleCells();
    void moveCellOutOfSight(TableViewCell* cell);
    void placeCell(TableViewCell* cell, ssize_t idx);
    Size cellSize(ssize_t idx) const;
    bool isVertical() const { return _direction != Direction::HORIZONTAL; }

    TableViewDataSource* _dataSource = nullptr;
    TableViewDelegate* _tableDelegate = nullptr;
    VerticalFillOrder _fillOrder = VerticalFillOrder::TOP_DOWN;
    // Start of each cell along the axis from the table's start, plus the total at the end.
    std::vector<float> _cellsPositions;
    std::vector<TableViewCell*> _cellsUsed;  // retained, in index order
    std::vector<TableViewCell*> _cellsFreed; // retained, oldest first
    bool _reloaded = false;
    bool _updatingCells = false;
    ssize_t _touchedIdx = -1;
};

} // namespace engine
