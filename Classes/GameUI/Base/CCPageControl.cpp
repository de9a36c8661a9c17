/*
 * Lays pages along one axis inside a container and brings a page into view by moving that
 * container. A touch stops a running fling and drags the container; the release picks a page and
 * starts the scroller, whose value updateFling then copies to the container frame by frame until
 * it reports the page change. The _flinging flag links the two halves: while it is false the
 * scroller's values are ignored. Which page is centred is worked out from the container's
 * position, not stored. Drawing is clipped by two renderer commands placed around the children.
 */
#include "GameUI/Base/CCPageControl.h"

#include "GameUI/Base/CCPageIndicator.h"
#include "GameUI/Base/CCScroller.h"

#include "engine/base/Log.h"
#include "engine/events/Touch.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Renderer.h"

#include <algorithm>
#include <cmath>

using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

CCPageControl* CCPageControl::make()
{
    auto* control = new CCPageControl();
    if (!control->init()) {
        control->release();
        return nullptr;
    }
    control->autorelease();
    return control;
}

// The scroller starts with the one reference that new gives it, and the destructor gives that
// reference back.
CCPageControl::CCPageControl() : _scroller(new CCScroller()) {}

CCPageControl::~CCPageControl()
{
    _pages.clear();
    engine::safeRelease(_scroller);
}

bool CCPageControl::init()
{
    Layer::init();
    _container = engine::LayerColor::create(engine::Color4B(255, 0, 0, 0));
    _container->setPosition(Vec2::ZERO);
    _container->setAnchorPoint(Vec2::ZERO);
    addChild(_container);
    // Comes after the container is made so that setContentSize can size both the container and the
    // layer.
    setContentSize(Size(720.0f, 1280.0f));
    schedule([this](float dt) { updateFling(dt); }, "updateFling");
    // The layer's own touch switch drives the four handlers, so each touch reaches them once and
    // setTouchEnabled(false) silences the control.
    setTouchEnabled(true);
    return true;
}

void CCPageControl::setPage(const RefVector<Node>& pages)
{
    // The incoming pages are copied and retained first because the argument may be the control's
    // own list from getPage(), which removeAllPages empties. Without the extra reference a page
    // could be destroyed before it is added again.
    std::vector<Node*> incoming(pages.begin(), pages.end());
    for (Node* page : incoming) page->retain();
    removeAllPages();
    for (Node* page : incoming) {
        addPage(page);
        page->release();
    }
}

void CCPageControl::setCallback(CCPageControlCallback* callback, void* userData)
{
    _callback = callback;
    _userData = callback ? userData : nullptr;
}

void CCPageControl::setContentSize(const Size& size)
{
    _halfWidth = size.width / 2.0f;
    _halfHeight = size.height / 2.0f;
    // The check covers a call that arrives before init has created the container.
    if (_container) _container->setContentSize(size);
    Layer::setContentSize(size);
}

void CCPageControl::setVertical(bool vertical)
{
    _vertical = vertical;
    // The pages are laid out on the new axis before the container is aligned to them.
    // setInitialPage also puts the other axis back to 0, which drops the offset left from the old
    // direction; with no page chosen yet (-1) it does nothing.
    updatePagePositions();
    setInitialPage(_currentPage);
}

void CCPageControl::setPageSpacing(float spacing)
{
    _pageSpacing = spacing;
    updatePagePositions();
}

void CCPageControl::addPage(Node* page)
{
    if (!page) return;
    page->setAnchorPoint(Vec2(0.5f, 0.5f));
    page->setIgnoreAnchorPointForPosition(false);
    _pages.pushBack(page);
    _container->addChild(page);
    updatePagePositions();
    if (_indicator) _indicator->onPageInserted(static_cast<int>(_pages.size()) - 1);
    notifyOnPagePositionChanged();
}

void CCPageControl::addPageAt(Node* page, int index)
{
    if (!page || index < 0 || index > static_cast<int>(_pages.size())) return;
    _pages.insert(static_cast<std::size_t>(index), page);
    // The container gets the page as its newest child whatever the index; order on screen comes
    // from _pages through updatePagePositions, not from the child list.
    _container->addChild(page);
    updatePagePositions();
    if (_indicator) _indicator->onPageInserted(index);
    notifyOnPagePositionChanged();
}

void CCPageControl::removePage(Node* page)
{
    const std::ptrdiff_t index = _pages.indexOf(page);
    if (index < 0) return;
    removePageAt(static_cast<int>(index));
}

void CCPageControl::removePageAt(int index)
{
    // The index is raised to 0 for the lookup because a negative one would turn into a huge
    // size_t; the original value is still tested below.
    Node* page = _pages.at(static_cast<std::size_t>(std::max(index, 0)));
    if (index < 0 || !page) {
        ENGINE_TRACE("CCPageControl::removePageAt index %d outside the %zu pages", index, _pages.size());
        return;
    }
    // Keeps the page alive past both removals, since the indicator is handed the pointer
    // afterwards.
    page->retain();
    _pages.eraseAt(static_cast<std::size_t>(index));
    _container->removeChild(page, true);
    if (_indicator) _indicator->onPageRemoved(page, index);
    page->release();
    updatePagePositions();
}

void CCPageControl::removeAllPages()
{
    std::vector<Node*> pages(_pages.begin(), _pages.end());
    for (Node* page : pages) _container->removeChild(page, true);
    _pages.clear();
    if (_indicator) _indicator->onAllPagesRemoved();
}

void CCPageControl::updatePagePositions()
{
    const Size& size = getContentSize();
    float cross = _vertical ? _halfWidth : _halfHeight;
    // -1 is the starting value of both halves, so this fallback serves a control whose size was
    // never set.
    if (cross == -1.0f) cross = (_vertical ? size.width : size.height) / 2.0f;
    float centre = axisSize() / 2.0f;
    for (std::size_t i = 0; i < _pages.size(); ++i) {
        Node* page = _pages.at(i);
        // Each centre is the previous one plus half of both neighbours and the spacing. In a 720
        // wide control with pages 400 and 600 wide and a spacing of 20, the centres are 360 and
        // 360 + 200 + 20 + 300 = 880.
        if (i > 0) centre += pageAxisSize(_pages.at(i - 1)) / 2.0f + _pageSpacing + pageAxisSize(page) / 2.0f;
        page->setPosition(_vertical ? Vec2(cross, centre) : Vec2(centre, cross));
    }
}

// Jumps without animation and ignores an index outside the pages. This is the one place that
// writes _currentPage; drags and flings report their page through getBestIndex instead.
void CCPageControl::setInitialPage(int index)
{
    if (index < 0 || index >= static_cast<int>(_pages.size())) return;
    _currentPage = index;
    const float aligned = getAlignedPosition(index);
    _container->setPosition(_vertical ? Vec2(0.0f, aligned) : Vec2(aligned, 0.0f));
    notifyOnPagePositionChanged();
}

void CCPageControl::gotoPage(int index, bool animated, float seconds)
{
    if (!animated) {
        setInitialPage(index);
        // Clearing the flag is enough to drop a fling in progress, because updateFling then no
        // longer reads the scroller.
        _flinging = false;
        notifyOnPageChanged();
        return;
    }
    // From here updateFling moves the container and sends the page-changed report once the
    // scroller is done, so nothing is reported at this point.
    _flinging = true;
    const float start = containerAxis();
    const float delta = getAlignedPosition(index) - start;
    const int duration = static_cast<int>(seconds * 1000.0f);
    if (_vertical) {
        _scroller->startScroll(0.0f, start, 0.0f, delta, duration);
    } else {
        _scroller->startScroll(start, 0.0f, delta, 0.0f, duration);
    }
}

void CCPageControl::setPageIndicator(CCPageIndicator* indicator)
{
    // Setting the same indicator again must stop here: removing it as a child could destroy the
    // node that is about to be added back.
    if (indicator == _indicator) return;
    if (_indicator) removeChild(_indicator, true);
    _indicator = indicator;
    if (!_indicator) return;
    addChild(_indicator, 0, kIndicatorTag);
    _indicator->setup(static_cast<int>(_pages.size()), getBestIndex());
}

Node* CCPageControl::getPageByIndex(int index) const
{
    Node* page = index < 0 ? nullptr : _pages.at(static_cast<std::size_t>(index));
    if (!page) ENGINE_TRACE("CCPageControl::getPageByIndex index %d outside the %zu pages", index, _pages.size());
    return page;
}

Node* CCPageControl::getScoller() const { return _container; }

// ---------------------------------------------------------------- geometry

float CCPageControl::axisSize() const { return _vertical ? getContentSize().height : getContentSize().width; }

float CCPageControl::pageAxisSize(const Node* page) const
{
    return _vertical ? page->getContentSize().height : page->getContentSize().width;
}

float CCPageControl::containerAxis() const
{
    return _vertical ? _container->getPositionY() : _container->getPositionX();
}

void CCPageControl::setContainerAxis(float value)
{
    if (_vertical) {
        _container->setPositionY(value);
    } else {
        _container->setPositionX(value);
    }
}

float CCPageControl::getPageCenterX(int index) const
{
    float centre = getContentSize().width / 2.0f;
    // An index past the end gives the last page's centre, and a negative one skips the loop and
    // gives the first page's. Callers rely on this when they pass getLeftIndex() = -1 or
    // getRightIndex() = count.
    const int last = std::min(index, static_cast<int>(_pages.size()) - 1);
    for (int k = 1; k <= last; ++k) centre += _pages.at(static_cast<std::size_t>(k))->getContentSize().width + _pageSpacing;
    return centre;
}

float CCPageControl::getPageCenterY(int index) const
{
    float centre = getContentSize().height / 2.0f;
    const int last = std::min(index, static_cast<int>(_pages.size()) - 1);
    for (int k = 1; k <= last; ++k) centre += _pages.at(static_cast<std::size_t>(k))->getContentSize().height + _pageSpacing;
    return centre;
}

float CCPageControl::pageCenterAlongAxis(int index) const
{
    return _vertical ? getPageCenterY(index) : getPageCenterX(index);
}

// With pages as wide as a 720 control and no spacing, page 0 aligns at 360 - 360 = 0 and page 1 at
// 360 - 1080 = -720; later pages need a more negative container position.
float CCPageControl::getAlignedPosition(int index) const { return axisSize() / 2.0f - pageCenterAlongAxis(index); }

float CCPageControl::getContainerWidth() const
{
    return getPageCenterX(static_cast<int>(_pages.size()) - 1) + getContentSize().width / 2.0f;
}

float CCPageControl::getContainerHeight() const
{
    return getPageCenterY(static_cast<int>(_pages.size()) - 1) + getContentSize().height / 2.0f;
}

// Gives the last page whose centre lies strictly before the middle of the view, or -1 when there
// is none. A page exactly in the middle does not count: with 720 wide pages and the container at
// -720, the view middle is 1080, page 1 is centred there, and the result is 0.
int CCPageControl::getLeftIndex() const
{
    const float view = axisSize() / 2.0f - containerAxis();
    float centre = axisSize() / 2.0f;
    const int count = static_cast<int>(_pages.size());
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            centre += pageAxisSize(_pages.at(static_cast<std::size_t>(i - 1))) / 2.0f + _pageSpacing +
                      pageAxisSize(_pages.at(static_cast<std::size_t>(i))) / 2.0f;
        }
        if (centre >= view) return i - 1;
    }
    return count - 1;
}

int CCPageControl::getBestIndex() const
{
    const int count = static_cast<int>(_pages.size());
    if (count == 0) return -1;
    const int left = getLeftIndex();
    const float c = containerAxis();
    const float toLeft = std::fabs(getAlignedPosition(left) - c);
    const float toRight = std::fabs(getAlignedPosition(left + 1) - c);
    // A tie goes to the right-hand page, which also turns a left index of -1 into page 0. With 720
    // wide pages and the container at -300, the distances are 300 to page 0 and 420 to page 1, so
    // page 0 wins.
    if (toRight > toLeft) return left < 0 ? 0 : left;
    return left + 1 == count ? left : left + 1;
}

int CCPageControl::getVisibleFirstIndex() const
{
    const int count = static_cast<int>(_pages.size());
    if (count == 0) return -1;
    const int size = static_cast<int>(axisSize());
    float nearEdge = containerAxis() + axisSize() / 2.0f - pageAxisSize(_pages.at(0)) / 2.0f;
    for (int i = 0; i < count; ++i) {
        const float pageSize = pageAxisSize(_pages.at(static_cast<std::size_t>(i)));
        // A page counts as visible when its far edge, cut to a whole number, is above 0 and its
        // near edge is before the control's end; a strip thinner than one unit at the start is not
        // enough.
        if (static_cast<int>(nearEdge + pageSize) > 0 && nearEdge < size) return i;
        nearEdge += pageSize + _pageSpacing;
    }
    return -1;
}

int CCPageControl::getVisibleLastIndex() const
{
    const int count = static_cast<int>(_pages.size());
    if (count == 0) return -1;
    const int size = static_cast<int>(axisSize());
    // Starts from the last page's near edge and walks backwards, so the first hit is the last
    // visible page. With two 720 wide pages and the container at -300, page 1 begins at 420 and is
    // returned.
    float nearEdge = containerAxis() + pageCenterAlongAxis(count - 1) -
                     pageAxisSize(_pages.at(static_cast<std::size_t>(count - 1))) / 2.0f;
    for (int i = count - 1; i >= 0; --i) {
        const float pageSize = pageAxisSize(_pages.at(static_cast<std::size_t>(i)));
        if (static_cast<int>(nearEdge + pageSize) > 0 && nearEdge < size) return i;
        if (i > 0) nearEdge -= pageAxisSize(_pages.at(static_cast<std::size_t>(i - 1))) + _pageSpacing;
    }
    return -1;
}

// ---------------------------------------------------------------- reports

void CCPageControl::notifyOnPagePositionChanged()
{
    if (!_callback) return;
    const Size& size = getContentSize();
    // Works on a copy of the list, since a callback that adds or removes pages would invalidate
    // the iteration.
    std::vector<Node*> pages(_pages.begin(), _pages.end());
    // The reported position is the distance of the page's centre from the control's centre along
    // the axis: 0 for a centred page, negative for one before it, positive for one after it.
    for (Node* page : pages) {
        const Rect box = page->getBoundingBox();
        float position;
        if (_vertical) {
            position = _container->getPositionY() + box.getMinY() + page->getContentSize().height * 0.5f -
                       size.height / 2.0f;
        } else {
            position = _container->getPositionX() + box.getMinX() +
                       page->getContentSize().width * 0.5f * page->getScale() - size.width / 2.0f;
        }
        _callback->onPagePositionChanged(this, page, position, _userData);
    }
}

void CCPageControl::notifyOnPageStartChanged()
{
    if (_callback) _callback->onPageStartChanged(this, _userData);
}

void CCPageControl::notifyOnPageClicked(int index)
{
    if (_callback) _callback->onPageClicked(this, index, _userData);
}

void CCPageControl::notifyOnPageChanged()
{
    // With no pages this is -1, and both the indicator and the callback receive that value.
    const int best = getBestIndex();
    if (_indicator) _indicator->setCurrentIndex(best);
    if (_callback) _callback->onPageChanged(this, best, _userData);
}

bool CCPageControl::releasePage(void* /*array*/, engine::Ref* element, int /*index*/, void* /*data*/)
{
    if (element) element->release();
    return true;
}

// ---------------------------------------------------------------- animation and drawing

void CCPageControl::updateFling(float /*dt*/)
{
    if (!_flinging) return;
    // The flag is cleared before the report, so a callback that calls gotoPage with animation
    // starts a new fling that is not cancelled on return.
    if (!_scroller->computeScrollOffset()) {
        _flinging = false;
        notifyOnPageChanged();
        return;
    }
    const float current = _vertical ? _scroller->getCurrY() : _scroller->getCurrX();
    setContainerAxis(static_cast<float>(static_cast<int>(current)));
    notifyOnPagePositionChanged();
    if (_indicator) _indicator->setCurrentIndex(getBestIndex());
}

void CCPageControl::visit(engine::Renderer* renderer)
{
    if (!isVisible()) return;
    sortAllChildren();
    // The clip is switched by queued commands, not directly, so that it takes effect when the
    // renderer works through its commands rather than during this walk.
    renderer->addCommand(getGlobalZOrder(), [this, renderer] { onBeforeDraw(renderer); });
    std::size_t i = 0;
    for (; i < _children.size() && _children[i]->getLocalZOrder() < 0; ++i) _children[i]->visit(renderer);
    draw(renderer);
    for (; i < _children.size(); ++i) _children[i]->visit(renderer);
    renderer->addCommand(getGlobalZOrder(), [this, renderer] { onAfterDraw(renderer); });
}

void CCPageControl::onBeforeDraw(engine::Renderer* renderer)
{
    _restoreClip = false;
    const Rect box = worldBox(this, 1.0f, 1.0f);
    if (!renderer->isScissorEnabled()) {
        renderer->setScissorEnabled(true);
        renderer->setScissorRect(box);
        return;
    }
    // A clip is already active, for example from an enclosing scroll view. It is saved for
    // onAfterDraw and narrowed to the overlap: an outer range of 0 to 500 and a box of 300 to 900
    // leave 300 to 500.
    _savedClip = renderer->getScissorRect();
    _restoreClip = true;
    if (!box.intersectsRect(_savedClip)) return;
    const float x = std::max(box.getMinX(), _savedClip.getMinX());
    const float y = std::max(box.getMinY(), _savedClip.getMinY());
    const float right = std::min(box.getMaxX(), _savedClip.getMaxX());
    const float top = std::min(box.getMaxY(), _savedClip.getMaxY());
    renderer->setScissorRect(Rect(x, y, right - x, top - y));
}

void CCPageControl::onAfterDraw(engine::Renderer* renderer)
{
    if (_restoreClip) {
        renderer->setScissorRect(_savedClip);
    } else {
        renderer->setScissorEnabled(false);
    }
}

Rect CCPageControl::worldBox(const Node* node, float scaleX, float scaleY) const
{
    Rect box = node->getBoundingBox();
    // Only the origin goes through the parent's transform; the size takes the factors given by the
    // caller. That is why tapVisiblePage passes the control's own scale for pages, while the
    // control's box uses 1.
    if (node->getParent()) box.origin = node->getParent()->convertToWorldSpace(box.origin);
    box.size.width *= scaleX;
    box.size.height *= scaleY;
    return box;
}

// ---------------------------------------------------------------- touches

bool CCPageControl::isOwnTouch(const engine::Touch* touch) const { return touch->getID() == 0; }

void CCPageControl::stopAnimation()
{
    _scroller->forceFinished(true);
    // An interrupted fling ends silently: with the flag down, updateFling returns before its
    // page-changed report.
    _flinging = false;
}

// Only sets the scroller going. The caller has to raise _flinging as well, or the container will
// not move.
void CCPageControl::scrollContainerTo(int index)
{
    const float start = containerAxis();
    const float delta = getAlignedPosition(index) - start;
    if (_vertical) {
        _scroller->startScroll(0.0f, start, 0.0f, delta, kPageChangeMs);
    } else {
        _scroller->startScroll(start, 0.0f, delta, 0.0f, kPageChangeMs);
    }
}

bool CCPageControl::onTouchBegan(engine::Touch* touch, engine::Event* /*event*/)
{
    if (!isOwnTouch(touch) || !_enabled) return true;
    const Vec2 location = touch->getLocation();
    // A touch outside is still answered with true, so its later events arrive too; _scrolling, set
    // only below, is what makes the other handlers ignore them.
    if (!worldBox(this, 1.0f, 1.0f).containsPoint(location)) return true;
    stopAnimation();
    _lastTouch = location;
    _touchStart = location;
    _dragTotal = Vec2::ZERO;
    _moved = false;
    _scrolling = true;
    return true;
}

void CCPageControl::onTouchMoved(engine::Touch* touch, engine::Event* /*event*/)
{
    if (!isOwnTouch(touch) || !_scrolling) return;
    const Vec2 location = touch->getLocation();
    const Vec2 delta = location - _lastTouch;
    _dragTotal = _dragTotal + delta;
    // Measures the net distance, so 15 forward and 15 back is still a tap, but once 20 is reached
    // the touch stays a drag. The container follows the finger even below that limit.
    if (!_moved) _moved = std::fabs(_vertical ? _dragTotal.y : _dragTotal.x) >= kMoveThreshold;
    const float extent = _vertical ? getContainerHeight() : getContainerWidth();
    const float high = axisSize() / 2.0f;
    const float low = high - extent;
    const float moved = containerAxis() + (_vertical ? delta.y : delta.x);
    // The limits let the container go half a control beyond the first and last aligned positions.
    // Three 720 wide pages give an extent of 2160 and a range of -1800 to 360, while the aligned
    // positions run from 0 to -1440.
    setContainerAxis(std::max(low, std::min(high, moved)));
    _lastTouch = location;
    notifyOnPagePositionChanged();
}

// True means a click was reported. False has two meanings that the caller separates by _flinging:
// raised when a scroll to the tapped page has begun, still down when the tap hit no page.
bool CCPageControl::tapVisiblePage(const Vec2& location)
{
    const int best = getBestIndex();
    const int last = getVisibleLastIndex();
    for (int i = getVisibleFirstIndex(); i >= 0 && i <= last; ++i) {
        const Node* page = _pages.at(static_cast<std::size_t>(i));
        if (!worldBox(page, getScaleX(), getScaleY()).containsPoint(location)) continue;
        if (i == best && std::fabs(getAlignedPosition(i) - containerAxis()) < kClickTolerance) {
            notifyOnPageClicked(best);
            return true;
        }
        _flinging = true;
        scrollContainerTo(i);
        return false;
    }
    return false;
}

void CCPageControl::onTouchEnded(engine::Touch* touch, engine::Event* /*event*/)
{
    if (!isOwnTouch(touch) || !_scrolling) return;
    _scrolling = false;
    // A fling running at this moment was started during the touch, for instance by gotoPage from a
    // callback, and keeps control of the container.
    if (_flinging) return;
    const Vec2 location = touch->getLocation();
    if (!_moved && getVisibleFirstIndex() >= 0 && getVisibleLastIndex() >= 0 && tapVisiblePage(location)) return;
    if (_flinging) return;
    _flinging = true;
    if (_moved) {
        // Direction comes from where the finger ended relative to where it started, so a drag need
        // not pass the halfway point. Dragging from x 500 to 300 on page 0 puts the container at
        // -200; the right index is 1, and the scroll goes on to -720.
        const bool towardsEnd = _vertical ? location.y < _touchStart.y : location.x < _touchStart.x;
        scrollContainerTo(towardsEnd ? getRightIndex() : getLeftIndex());
        notifyOnPageStartChanged();
    } else {
        // Reached by a tap that hit no page, including one that stopped a fling midway; the
        // nearest page is brought back to the centre.
        scrollContainerTo(getBestIndex());
    }
}

// A cancelled touch ends like a release; otherwise _scrolling would stay set and the container
// could rest between two pages.
void CCPageControl::onTouchCancelled(engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); }
