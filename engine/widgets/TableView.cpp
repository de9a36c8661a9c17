/*
 * Shows a row or column of cells while keeping only those that overlap the view. The cell starts
 * are measured first, the container is sized from them, and each container move then leads to
 * showVisibleCells, which recycles cells that left and asks the data source for those that came
 * in. That order matters, because a top-down cell's origin depends on the container's height.
 * Cells pass between _cellsUsed and _cellsFreed, and each list holds one reference to its cells.
 * Delegate and data source calls can run code that drops the table, so reloadData and the touch
 * handlers retain it around them.
 */
#include "engine/widgets/TableView.h"

#include "engine/base/Log.h"
#include "engine/events/Touch.h"
#include "engine/widgets/TableViewCell.h"
#include "engine/widgets/TableViewDataSource.h"
#include "engine/widgets/TableViewDelegate.h"

#include <algorithm>

namespace engine {

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize, Node* container)
{
    // Nothing is measured or shown yet; the first reloadData does that.
    auto* table = new TableView();
    table->initWithViewSize(viewSize, container);
    table->setDataSource(dataSource);
    table->autorelease();
    return table;
}

TableView::~TableView()
{
    for (TableViewCell* cell : _cellsUsed) cell->release();
    for (TableViewCell* cell : _cellsFreed) cell->release();
}

bool TableView::initWithViewSize(const Size& viewSize, Node* container)
{
    ScrollView::initWithViewSize(viewSize, container);
    _direction = Direction::VERTICAL;
    return true;
}

void TableView::setDelegate(TableViewDelegate* delegate)
{
    _tableDelegate = delegate;
    ScrollView::setDelegate(delegate);
}

void TableView::setVerticalFillOrder(VerticalFillOrder order)
{
    if (_fillOrder == order) return;
    _fillOrder = order;
    // _cellsPositions is the same for both orders, since offsetFromIndex applies the order when
    // read. Only shown cells need a reload to be placed anew.
    if (!_cellsUsed.empty()) reloadData();
}

void TableView::reloadData()
{
    if (!_dataSource) {
        ENGINE_TRACE("table view reloaded without a data source");
        return;
    }
    retain();
    // A copy, because moveCellOutOfSight erases from _cellsUsed. Recycling comes before the layout
    // so that the data source can dequeue these cells when the container move asks for new ones.
    std::vector<TableViewCell*> shown = _cellsUsed;
    for (TableViewCell* cell : shown) moveCellOutOfSight(cell);
    updateCellPositions();
    updateContentSize();
    release();
}

void TableView::updateCellPositions()
{
    const ssize_t count = _dataSource ? std::max<ssize_t>(0, _dataSource->numberOfCellsInTableView(this)) : 0;
    // One entry more than there are cells, so cell i spans entries i to i + 1. Lengths 50, 30, 40
    // give 0, 50, 80, 120; an empty table gives a single 0.
    _cellsPositions.assign(static_cast<size_t>(count) + 1, 0.0f);
    float position = 0.0f;
    for (ssize_t i = 0; i < count; ++i) {
        _cellsPositions[static_cast<size_t>(i)] = position;
        const Size size = _dataSource->tableCellSizeForIndex(this, i);
        position += isVertical() ? size.height : size.width;
    }
    _cellsPositions.back() = position;
}

void TableView::sizeContainer()
{
    const float total = _cellsPositions.empty() ? 0.0f : _cellsPositions.back();
    _container->setContentSize(isVertical() ? Size(_viewSize.width, total) : Size(total, _viewSize.height));
}

void TableView::layOutWithoutCells()
{
    updateCellPositions();
    sizeContainer();
}

void TableView::updateContentSize()
{
    sizeContainer();
    // Clamped after sizing, since the bounds depend on the new container size.
    Vec2 offset = clampedOffset(getContentOffset());
    if (!_reloaded) {
        // Set before the move below, because onContainerMoved ignores moves until the first
        // reload.
        _reloaded = true;
        const bool fromTop = isVertical() && _fillOrder == VerticalFillOrder::TOP_DOWN;
        // The top of a vertical table is at the lowest offset: a view of 200 over content of 500
        // starts at -300.
        offset = fromTop ? Vec2(0.0f, minContainerOffset().y) : Vec2::ZERO;
    }
    // Cells that stay shown are placed again, as a new total height shifts top-down origins.
    for (TableViewCell* cell : _cellsUsed) placeCell(cell, cell->getIdx());
    moveContainer(offset);
}

Size TableView::cellSize(ssize_t idx) const
{
    // Does no range check: idx must be from 0 to the cell count minus one.
    const float length = _cellsPositions[static_cast<size_t>(idx) + 1] - _cellsPositions[static_cast<size_t>(idx)];
    return isVertical() ? Size(_viewSize.width, length) : Size(length, _viewSize.height);
}

Vec2 TableView::offsetFromIndex(ssize_t idx) const
{
    // An index out of range gives the same answer as a cell at the origin, so callers that care
    // check the range first.
    if (idx < 0 || static_cast<size_t>(idx) + 1 >= _cellsPositions.size()) return Vec2::ZERO;
    const float start = _cellsPositions[static_cast<size_t>(idx)];
    if (!isVertical()) return Vec2(start, 0.0f);
    if (_fillOrder == VerticalFillOrder::BOTTOM_UP) return Vec2(0.0f, start);
    // Container y grows upward, so a top-down cell's origin is the height minus the cell's end.
    // With lengths 50, 30, 40 the origins are 70, 40 and 0.
    return Vec2(0.0f, _container->getContentSize().height - _cellsPositions[static_cast<size_t>(idx) + 1]);
}

ssize_t TableView::indexFromOffset(const Vec2& containerPoint) const
{
    // Before any layout the vector is empty and count is -1, so the loop is skipped.
    const ssize_t count = static_cast<ssize_t>(_cellsPositions.size()) - 1;
    for (ssize_t i = 0; i < count; ++i) {
        const Vec2 origin = offsetFromIndex(i);
        const Size size = cellSize(i);
        if (Rect(origin, size).containsPoint(containerPoint)) return i;
    }
    return -1;
}

void TableView::onContainerMoved()
{
    // The flag stops a container move made from within showVisibleCells from starting a second
    // pass over the same lists.
    if (!_updatingCells && _reloaded) showVisibleCells();
}

void TableView::showVisibleCells()
{
    _updatingCells = true;
    const Vec2 offset = getContentOffset();
    const float scale = isVertical() ? _container->getScaleY() : _container->getScaleX();
    // The view's span in container units. With a view of 200 and an offset of -300, scale 1 gives
    // 300 to 500 and scale 2 gives 150 to 250.
    const float low = -(isVertical() ? offset.y : offset.x) / scale;
    const float high = low + (isVertical() ? _viewSize.height : _viewSize.width) / scale;
    const ssize_t count = static_cast<ssize_t>(_cellsPositions.size()) - 1;
    auto inView = [&](ssize_t idx) {
        if (idx < 0 || idx >= count) return false;
        const Vec2 origin = offsetFromIndex(idx);
        const float start = isVertical() ? origin.y : origin.x;
        const float length = _cellsPositions[static_cast<size_t>(idx) + 1] - _cellsPositions[static_cast<size_t>(idx)];
        // Strict comparisons leave out a cell that only touches the edge of the view.
        return start + length > low && start < high;
    };
    // Cells that left are recycled first, so the loop below can reuse them. It skips indices
    // already shown, so the data source is asked only for the missing ones.
    std::vector<TableViewCell*> shown = _cellsUsed;
    for (TableViewCell* cell : shown) {
        if (!inView(cell->getIdx())) moveCellOutOfSight(cell);
    }
    for (ssize_t idx = 0; idx < count; ++idx) {
        if (inView(idx) && !cellAtIndex(idx)) updateCellAtIndex(idx);
    }
    _updatingCells = false;
}

void TableView::moveCellOutOfSight(TableViewCell* cell)
{
    // The delegate is told while the cell still has its index and its place in the container.
    if (_tableDelegate) _tableDelegate->tableCellWillRecycle(this, cell);
    _cellsFreed.push_back(cell);
    // The queue's reference is taken before the used list's is dropped, so neither that release
    // nor the removal from the container destroys the cell.
    cell->retain();
    const auto used = std::find(_cellsUsed.begin(), _cellsUsed.end(), cell);
    if (used != _cellsUsed.end()) {
        _cellsUsed.erase(used);
        cell->release();
    }
    cell->reset();
    if (cell->getParent() == _container) _container->removeChild(cell, true);
}

void TableView::placeCell(TableViewCell* cell, ssize_t idx)
{
    cell->setIgnoreAnchorPointForPosition(false);
    // With a zero anchor the position is the cell's bottom-left corner, which is what
    // offsetFromIndex returns.
    cell->setAnchorPoint(Vec2::ZERO);
    cell->setPosition(offsetFromIndex(idx));
    cell->setIdx(idx);
}

TableViewCell* TableView::dequeueCell()
{
    if (_cellsFreed.empty()) return nullptr;
    TableViewCell* cell = _cellsFreed.front();
    _cellsFreed.erase(_cellsFreed.begin());
    // Hands the queue's reference to the autorelease pool; updateCellAtIndex takes its own when
    // the data source returns the cell.
    cell->autorelease();
    return cell;
}

TableViewCell* TableView::cellAtIndex(ssize_t idx) const
{
    for (TableViewCell* cell : _cellsUsed) {
        if (cell->getIdx() == idx) return cell;
    }
    return nullptr;
}

void TableView::updateCellAtIndex(ssize_t idx)
{
    if (!_dataSource || idx < 0 || static_cast<size_t>(idx) + 1 >= _cellsPositions.size()) return;
    // Recycled before the data source is asked, so this same cell can be dequeued for the answer.
    if (TableViewCell* old = cellAtIndex(idx)) moveCellOutOfSight(old);
    TableViewCell* cell = _dataSource->tableCellAtIndex(this, idx);
    if (!cell) {
        ENGINE_TRACE("table view data source gave no cell for %zd", idx);
        return;
    }
    // The data source may hand back a queued cell without dequeuing it.
    const auto queued = std::find(_cellsFreed.begin(), _cellsFreed.end(), cell);
    // A cell still in the queue brings the queue's reference along; any other cell needs a new
    // one. Either way the used list ends up with exactly one.
    if (queued != _cellsFreed.end()) {
        _cellsFreed.erase(queued);
    } else {
        cell->retain();
    }
    placeCell(cell, idx);
    if (cell->getParent() != _container) {
        if (cell->getParent()) cell->removeFromParentAndCleanup(false);
        _container->addChild(cell);
    }
    // Keeps the list sorted: index 4 goes before 5 in 2, 3, 5. The cell's own index was set by
    // placeCell above.
    const auto at = std::lower_bound(_cellsUsed.begin(), _cellsUsed.end(), idx,
                                     [](const TableViewCell* c, ssize_t i) { return c->getIdx() < i; });
    _cellsUsed.insert(at, cell);
}

void TableView::insertCellAtIndex(ssize_t idx)
{
    if (!_dataSource || idx < 0) return;
    // Shown cells 2, 3, 4 become 2, 4, 5 when 3 is inserted. This precedes the layout, which
    // places cells by index. The data source must already count the new cell, as it is asked for
    // the count next.
    for (TableViewCell* cell : _cellsUsed) {
        if (cell->getIdx() >= idx) cell->setIdx(cell->getIdx() + 1);
    }
    updateCellPositions();
    updateContentSize();
    updateCellAtIndex(idx);
}

void TableView::removeCellAtIndex(ssize_t idx)
{
    if (!_dataSource || idx < 0 || static_cast<size_t>(idx) + 1 >= _cellsPositions.size()) return;
    if (TableViewCell* cell = cellAtIndex(idx)) moveCellOutOfSight(cell);
    // Removing 3 from shown cells 2, 3, 4 recycles it and turns 4 into 3. The range check above
    // uses the old layout, while the data source must already report the smaller count.
    for (TableViewCell* cell : _cellsUsed) {
        if (cell->getIdx() > idx) cell->setIdx(cell->getIdx() - 1);
    }
    updateCellPositions();
    updateContentSize();
}

// ---------------------------------------------------------------- touches

bool TableView::onTouchBegan(Touch* touch, Event* event)
{
    if (!ScrollView::onTouchBegan(touch, event)) return false;
    // Converted to container space, so the scroll offset and scale are accounted for.
    _touchedIdx = indexFromOffset(_container->convertToNodeSpace(touch->getLocation()));
    TableViewCell* cell = cellAtIndex(_touchedIdx);
    if (!cell) {
        _touchedIdx = -1;
    } else if (_tableDelegate) {
        retain();
        _tableDelegate->tableCellHighlight(this, cell);
        release();
    }
    return true;
}

void TableView::unhighlightTouchedCell()
{
    TableViewCell* cell = cellAtIndex(_touchedIdx);
    // Cleared before the callback, so a nested or later call finds no touched cell and the
    // delegate hears of it once.
    _touchedIdx = -1;
    if (cell && _tableDelegate) _tableDelegate->tableCellUnhighlight(this, cell);
}

void TableView::onTouchMoved(Touch* touch, Event* event)
{
    retain();
    ScrollView::onTouchMoved(touch, event);
    // Once the drag has cleared the index, later moves skip this and the release finds no cell to
    // report as tapped.
    if (_touchedIdx >= 0 && isTouchMoved()) unhighlightTouchedCell();
    release();
}

void TableView::onTouchEnded(Touch* touch, Event* event)
{
    if (!isTrackedTouch(touch)) return;
    retain();
    TableViewCell* cell = cellAtIndex(_touchedIdx);
    // Decided before the callbacks and the base class, which can move the container on release.
    const bool tapped = cell && !isTouchMoved() && getClippingRect().containsPoint(touch->getLocation());
    // Keeps the cell alive through both callbacks, even if the first one reloads the table. The
    // delegate hears the unhighlight before the tap.
    if (cell) cell->retain();
    unhighlightTouchedCell();
    if (tapped && _tableDelegate) _tableDelegate->tableCellTouched(this, cell);
    if (cell) cell->release();
    ScrollView::onTouchEnded(touch, event);
    release();
}

void TableView::onTouchCancelled(Touch* touch, Event* event)
{
    if (!isTrackedTouch(touch)) return;
    retain();
    // A cancelled touch ends the highlight but never counts as a tap.
    unhighlightTouchedCell();
    ScrollView::onTouchCancelled(touch, event);
    release();
}

} // namespace engine
