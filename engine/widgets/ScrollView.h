#pragma once

#include "engine/base/Rect.h"
#include "engine/scene/Layer.h"

namespace engine {

class ScrollViewDelegate;

// A view of a given size onto a larger container node that the player drags, headless.
//
// The container is the view's child; children added to the view go into the container. The view's
// own content size is the view size; setContentSize and the ScrollView form of getContentSize are
// the container's. The content offset is the container's position: at (0, 0) the container's
// bottom-left corner is at the view's bottom-left corner. Offsets are kept between
// minContainerOffset() (view size − container size × scale, on each axis) and (0, 0); a container
// smaller than the view sits at the view's left and top. Changing the content size does not move
// the container.
//
// Dragging: a touch that begins inside the clipping rectangle of a visible view (under no hidden
// ancestor) is claimed and swallowed. Once it has moved more than 10 units in x or in y from where
// it began, the view drags: each move shifts the container by the finger's movement along the
// view's direction (past the bounds when bounceable). Releasing puts the container back inside the
// bounds at once; there is no inertia. One finger at a time.
//
// Clipping: with clipping to bounds on (the default) the children show only inside the view's
// rectangle; getClippingRect is that rectangle in world space, cut by the clip rectangles of the
// scroll views the view lies in, as a drawing pass would apply it.
class ScrollView : public Layer {
public:
    enum class Direction { NONE = -1, HORIZONTAL = 0, VERTICAL = 1, BOTH = 2 };

    // Autoreleased. Without a container the view makes an empty one. The default view is 200 × 200.
    static ScrollView* create();
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    ~ScrollView() override;

    bool init() override;
    bool initWithViewSize(const Size& viewSize, Node* container = nullptr);

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return _viewSize; }
    // Not retained for the caller.
    Node* getContainer() const { return _container; }
    // Replaces the container (the old one leaves the view); null is refused with a log line.
    void setContainer(Node* container);

    // The container's size.
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const;

    // Moves the container; kept inside the offset bounds unless bounceable. Animated: reaches the
    // offset over 0.15 s of frames. The delegate hears every move.
    void setContentOffset(const Vec2& offset, bool animated = false);
    void setContentOffsetInDuration(const Vec2& offset, float seconds);
    Vec2 getContentOffset() const;
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;

    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }
    void setBounceable(bool bounceable) { _bounceable = bounceable; }
    bool isBounceable() const { return _bounceable; }
    void setClippingToBounds(bool clipping) { _clippingToBounds = clipping; }
    bool isClippingToBounds() const { return _clippingToBounds; }
    // Not owned; must outlive the view or be cleared.
    void setDelegate(ScrollViewDelegate* delegate) { _delegate = delegate; }
    ScrollViewDelegate* getDelegate() const { return _delegate; }

    // The view's rectangle in world space.
    Rect getViewRect() const;
    // The rectangle a drawing pass would clip the children to (see the class comment); the view
    // rectangle itself when no enclosing scroll view clips. Rect::ZERO when they do not overlap.
    Rect getClippingRect() const;
    // Whether a node of the container overlaps the view.
    bool isNodeVisible(const Node* node) const;

    bool isDragging() const { return _touchId >= 0 && _touchMoved; }
    bool isTouchMoved() const { return _touchMoved; }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    static constexpr float kDragStartDistance = 10.0f;

    using Node::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;

protected:
    ScrollView();
    // Called after every move of the container, before the delegate.
    virtual void onContainerMoved() {}
    Vec2 clampedOffset(const Vec2& offset) const;
    void moveContainer(const Vec2& offset);
    void stopOffsetAnimation();
    bool isTrackedTouch(const Touch* touch) const;
    void endTouch();
    bool hasVisibleAncestors() const;

    Size _viewSize;
    Node* _container = nullptr; // a child
    Direction _direction = Direction::BOTH;
    bool _bounceable = true;
    bool _clippingToBounds = true;
    ScrollViewDelegate* _delegate = nullptr;
    bool _animating = false;
    int _touchId = -1;
    Vec2 _touchStart;
    Vec2 _touchPoint;
    bool _touchMoved = false;
};

} // namespace engine
