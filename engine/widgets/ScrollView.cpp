/*
 * Shows a container node through a view of fixed size and moves it by touch drags, direct offsets
 * or a timed animation. The content offset is simply the container's position, and moves from
 * these three sources go through moveContainer, which notifies the delegate. Without bouncing each
 * offset is clamped first; with it, an offset may leave the range and is pulled back when a
 * tracked touch ends. Children and content size are redirected to the container, so calls meant
 * for the view itself are qualified with Node::.
 */
#include "engine/widgets/ScrollView.h"

#include "engine/base/Log.h"
#include "engine/events/Touch.h"
#include "engine/widgets/ScrollViewDelegate.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine {

namespace {
constexpr float kAnimatedOffsetSeconds = 0.15f;
// Starting and stopping have to use the same key, or a stopped animation would go on moving the
// container.
const char* const kOffsetAnimationKey = "ScrollView.offsetAnimation";

Rect intersection(const Rect& a, const Rect& b)
{
    const float minX = std::max(a.getMinX(), b.getMinX());
    const float minY = std::max(a.getMinY(), b.getMinY());
    const float maxX = std::min(a.getMaxX(), b.getMaxX());
    const float maxY = std::min(a.getMaxY(), b.getMaxY());
    // Rectangles that do not overlap would give a negative width or height; the zero rectangle
    // lets onTouchBegan recognise that nothing is left to touch.
    if (maxX < minX || maxY < minY) return Rect::ZERO;
    return Rect(minX, minY, maxX - minX, maxY - minY);
}
} // namespace

ScrollView* ScrollView::create()
{
    auto* view = new ScrollView();
    view->init();
    view->autorelease();
    return view;
}

ScrollView* ScrollView::create(const Size& viewSize, Node* container)
{
    auto* view = new ScrollView();
    view->initWithViewSize(viewSize, container);
    view->autorelease();
    return view;
}

ScrollView::ScrollView() = default;

ScrollView::~ScrollView() = default;

bool ScrollView::init() { return initWithViewSize(Size(200.0f, 200.0f), nullptr); }

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container)
{
    Layer::init();
    setContainer(container ? container : Layer::create());
    setViewSize(viewSize);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setViewSize(const Size& size)
{
    _viewSize = size;
    // The qualified call sizes the view itself; the class's own setContentSize would resize the
    // container.
    Node::setContentSize(size);
}

void ScrollView::setContainer(Node* container)
{
    if (!container) {
        ENGINE_TRACE("scroll view given no container");
        return;
    }
    // Setting the same container again has to stop here, or it would be removed with cleanup
    // before being added back.
    if (container == _container) return;
    if (_container) Node::removeChild(_container, true);
    _container = container;
    // With the anchor at its bottom-left corner and not ignored, the container's position can
    // serve directly as the content offset.
    container->setIgnoreAnchorPointForPosition(false);
    container->setAnchorPoint(Vec2::ZERO);
    container->setPosition(Vec2::ZERO);
    Node::addChild(container, 0, container->getTag());
}

void ScrollView::setContentSize(const Size& size)
{
    if (!_container) {
        // The layer's own initialisation runs before the container exists.
        Node::setContentSize(size);
        return;
    }
    _container->setContentSize(size);
}

const Size& ScrollView::getContentSize() const { return _container ? _container->getContentSize() : _contentSize; }

Vec2 ScrollView::minContainerOffset() const
{
    const Size& size = getContentSize();
    const float scaleX = _container ? _container->getScaleX() : 1.0f;
    const float scaleY = _container ? _container->getScaleY() : 1.0f;
    // A view 200 wide over content 500 wide gives -300 at scale 1 and -800 at scale 2: the offset
    // at which the content's right edge meets the view's.
    return Vec2(_viewSize.width - size.width * scaleX, _viewSize.height - size.height * scaleY);
}

Vec2 ScrollView::maxContainerOffset() const { return Vec2::ZERO; }

Vec2 ScrollView::clampedOffset(const Vec2& offset) const
{
    const Vec2 low = minContainerOffset();
    const Vec2 high = maxContainerOffset();
    // A container smaller than the view has low above high: it then sits at the view's left
    // (x = high) and top (y = low).
    return Vec2(std::min(std::max(offset.x, low.x), high.x), std::max(std::min(offset.y, high.y), low.y));
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated)
{
    if (animated) {
        setContentOffsetInDuration(offset, kAnimatedOffsetSeconds);
        return;
    }
    // A running animation would overwrite the new offset on its next step, so it is stopped first.
    stopOffsetAnimation();
    moveContainer(_bounceable ? offset : clampedOffset(offset));
}

void ScrollView::setContentOffsetInDuration(const Vec2& target, float seconds)
{
    stopOffsetAnimation();
    const Vec2 offset = _bounceable ? target : clampedOffset(target);
    // Handled without a schedule, which also keeps zero out of the division below.
    if (seconds <= 0.0f) {
        moveContainer(offset);
        return;
    }
    const Vec2 start = getContentOffset();
    // The counter is shared, so copies of the scheduled function go on counting the same elapsed
    // time.
    auto elapsed = std::make_shared<float>(0.0f);
    _animating = true;
    schedule(
        [this, start, offset, seconds, elapsed](float dt) {
            *elapsed += dt;
            // After 0.05 of 0.15 seconds t is one third; the cap makes a late last step land on
            // the target instead of beyond it.
            const float t = std::min(1.0f, *elapsed / seconds);
            // Stopping comes before the last move, because the delegate may start a new animation
            // during that move and a later stop would cancel it.
            if (t >= 1.0f) stopOffsetAnimation();
            moveContainer(start.lerp(offset, t));
        },
        kOffsetAnimationKey);
}

void ScrollView::stopOffsetAnimation()
{
    if (!_animating) return;
    _animating = false;
    unschedule(kOffsetAnimationKey);
}

Vec2 ScrollView::getContentOffset() const { return _container ? _container->getPosition() : Vec2::ZERO; }

void ScrollView::moveContainer(const Vec2& offset)
{
    if (!_container) return;
    // The position is set before the notifications, so the hook and the delegate read the new
    // offset. They are also told when the offset equals the old one.
    _container->setPosition(offset);
    // The delegate may remove the view.
    retain();
    onContainerMoved();
    if (_delegate) _delegate->scrollViewDidScroll(this);
    release();
}

Rect ScrollView::getViewRect() const
{
    return getNodeToWorldTransform().apply(Rect(0.0f, 0.0f, _viewSize.width, _viewSize.height));
}

Rect ScrollView::getClippingRect() const
{
    // The view's own rectangle counts even when it does not clip, while an outer scroll view
    // narrows the result only if it clips.
    Rect clip = getViewRect();
    for (const Node* ancestor = _parent; ancestor; ancestor = ancestor->getParent()) {
        const auto* view = dynamic_cast<const ScrollView*>(ancestor);
        if (view && view->isClippingToBounds()) clip = intersection(clip, view->getViewRect());
    }
    return clip;
}

bool ScrollView::isNodeVisible(const Node* node) const
{
    if (!node || !_container) return false;
    const Vec2 offset = getContentOffset();
    const float scaleX = _container->getScaleX();
    const float scaleY = _container->getScaleY();
    // The view is mapped into the container's space: offset -300, scale 2 and view width 200 cover
    // x from 150 to 250. The node's bounding box is in its parent's space, so the test fits direct
    // children of the container.
    const Rect view(-offset.x / scaleX, -offset.y / scaleY, _viewSize.width / scaleX, _viewSize.height / scaleY);
    return view.intersectsRect(node->getBoundingBox());
}

// ---------------------------------------------------------------- touches

bool ScrollView::hasVisibleAncestors() const
{
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

// A touch id of -1 means that no touch is tracked.
bool ScrollView::isTrackedTouch(const Touch* touch) const { return touch && _touchId >= 0 && touch->getID() == _touchId; }

bool ScrollView::onTouchBegan(Touch* touch, Event*)
{
    // One touch is followed at a time; a second finger is refused until the first ends or is
    // cancelled.
    if (!touch || _touchId >= 0 || !hasVisibleAncestors()) return false;
    const Rect clip = getClippingRect();
    if (clip.size == Size::ZERO || !clip.containsPoint(touch->getLocation())) return false;
    // Putting a finger down halts a running animation where it is, so the drag starts from the
    // offset on screen.
    stopOffsetAnimation();
    _touchId = touch->getID();
    _touchStart = touch->getLocation();
    _touchPoint = _touchStart;
    _touchMoved = false;
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*)
{
    if (!isTrackedTouch(touch)) return;
    const Vec2 location = touch->getLocation();
    if (!_touchMoved) {
        const Vec2 moved = location - _touchStart;
        // Both axes have to stay within the distance for the touch not to count as a drag,
        // whatever the scroll direction.
        if (std::fabs(moved.x) <= kDragStartDistance && std::fabs(moved.y) <= kDragStartDistance) return;
        // The drag starts here; the first stretch only decides that it is a drag.
        _touchMoved = true;
        _touchPoint = location;
        return;
    }
    // Movement is measured from the previous event: a drag recognised at y 120 and next seen at y
    // 126 moves the container by 6, without a jump for the distance before it was recognised.
    Vec2 delta = location - _touchPoint;
    _touchPoint = location;
    if (_direction == Direction::VERTICAL) delta.x = 0.0f;
    if (_direction == Direction::HORIZONTAL) delta.y = 0.0f;
    if (_direction == Direction::NONE) return;
    const Vec2 offset = getContentOffset() + delta;
    moveContainer(_bounceable ? offset : clampedOffset(offset));
}

void ScrollView::endTouch()
{
    // The touch is given up before the container moves, so a delegate told of the move finds no
    // touch being tracked.
    _touchId = -1;
    const Vec2 offset = getContentOffset();
    const Vec2 inside = clampedOffset(offset);
    // An offset already in range sends no notification. One left outside by a bouncing drag or an
    // earlier setContentOffset is corrected in a single step, without animation.
    if (inside != offset) moveContainer(inside);
    _touchMoved = false;
}

void ScrollView::onTouchEnded(Touch* touch, Event*)
{
    if (isTrackedTouch(touch)) endTouch();
}

void ScrollView::onTouchCancelled(Touch* touch, Event*)
{
    if (isTrackedTouch(touch)) endTouch();
}

// ---------------------------------------------------------------- children

void ScrollView::addChild(Node* child, int localZOrder, int tag)
{
    // The container itself, and children added before it exists, go to the view; the other
    // children go into the container and scroll with it.
    if (child && child != _container && _container) {
        _container->addChild(child, localZOrder, tag);
        return;
    }
    Node::addChild(child, localZOrder, tag);
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name)
{
    // The same redirection applies to children added by name, so both overloads have to be kept in
    // step.
    if (child && child != _container && _container) {
        _container->addChild(child, localZOrder, name);
        return;
    }
    Node::addChild(child, localZOrder, name);
}

} // namespace engine
