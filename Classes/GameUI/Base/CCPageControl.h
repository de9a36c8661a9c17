#pragma once

#include "GameUI/Base/CCPageControlCallback.h"
#include "Util/RefVector.h"

#include "engine/base/Rect.h"
#include "engine/scene/Layer.h"

class CCPageIndicator;
class CCScroller;

namespace engine {
class LayerColor;
}

// A paged scroll view: a row (or column) of pages inside a container that the player drags. A
// release snaps a page to the control's centre over one second; a tap on the centred page is
// reported as a click, a tap on another visible page scrolls to it. Pages are drawn clipped to the
// control's rectangle. Only the first finger (touch id 0) counts.
class CCPageControl : public engine::Layer {
public:
    static constexpr float kMoveThreshold = 20.0f;
    static constexpr float kClickTolerance = 10.0f;
    static constexpr int kPageChangeMs = 1000;
    static constexpr int kIndicatorTag = 10000;

    // Autoreleased; 720 x 1280, touch on, the animation step scheduled every frame.
    static CCPageControl* make();
    ~CCPageControl() override;

    // The pages in order; retained by the control.
    virtual const RefVector<engine::Node>& getPage() const { return _pages; }
    // Replaces the pages with those of `pages` (each retained and put into the container).
    virtual void setPage(const RefVector<engine::Node>& pages);
    virtual bool getEnable() const { return _enabled; }
    virtual void setEnable(bool enabled) { _enabled = enabled; }

    // Neither is owned; the user data is dropped with a null callback.
    void setCallback(CCPageControlCallback* callback, void* userData);
    void setContentSize(const engine::Size& size) override;
    void setVertical(bool vertical);
    bool isVertical() const { return _vertical; }
    void setPageSpacing(float spacing);
    float getPageSpacing() const { return _pageSpacing; }

    // The node is retained; its anchor goes to its middle.
    void addPage(engine::Node* page);
    // Nothing when index < 0 or index > count; the anchor is left as it is.
    void addPageAt(engine::Node* page, int index);
    void removePage(engine::Node* page);
    // An index outside the pages is refused with a log line.
    void removePageAt(int index);
    void removeAllPages();

    void setInitialPage(int index);
    void gotoPage(int index, bool animated, float seconds);
    // Retained as a child (tag 10000); the old one is removed. Null removes it.
    void setPageIndicator(CCPageIndicator* indicator);
    CCPageIndicator* getPageIndicator() const { return _indicator; }

    // Not retained for the caller; null with a log line outside the pages.
    engine::Node* getPageByIndex(int index) const;
    // The container of the pages (a child of the control).
    engine::Node* getScoller() const;
    bool getScrolling() const { return _scrolling; }
    bool isFlinging() const { return _flinging; }
    int getCurrentPage() const { return _currentPage; }
    float getPageCenterX(int index) const;
    float getPageCenterY(int index) const;
    float getContainerWidth() const;
    float getContainerHeight() const;
    int getLeftIndex() const;
    int getRightIndex() const { return getLeftIndex() + 1; }
    int getBestIndex() const;
    int getVisibleFirstIndex() const;
    int getVisibleLastIndex() const;
    // The container position along the axis at which page `index` sits at the control's centre.
    float getAlignedPosition(int index) const;

    void notifyOnPagePositionChanged();
    void notifyOnPageStartChanged();
    void notifyOnPageClicked(int index);
    void notifyOnPageChanged();

    // Releases the element when given; true. Kept for callers that walk arrays with it.
    static bool releasePage(void* array, engine::Ref* element, int index, void* data);

    void updateFling(float dt);
    void visit(engine::Renderer* renderer) override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

protected:
    CCPageControl();
    bool init() override;
    void updatePagePositions();
    void onBeforeDraw(engine::Renderer* renderer);
    void onAfterDraw(engine::Renderer* renderer);

private:
    float axisSize() const;
    float pageAxisSize(const engine::Node* page) const;
    float pageCenterAlongAxis(int index) const;
    float containerAxis() const;
    void setContainerAxis(float value);
    void scrollContainerTo(int index);
    void stopAnimation();
    bool isOwnTouch(const engine::Touch* touch) const;
    bool tapVisiblePage(const engine::Vec2& location);
    engine::Rect worldBox(const engine::Node* node, float scaleX, float scaleY) const;

    RefVector<engine::Node> _pages;
    float _pageSpacing = 0.0f;
    engine::LayerColor* _container = nullptr; // a child
    float _halfWidth = -1.0f;
    float _halfHeight = -1.0f;
    engine::Vec2 _lastTouch;
    engine::Vec2 _touchStart;
    engine::Vec2 _dragTotal;
    bool _moved = false;
    bool _scrolling = false;
    bool _flinging = false;
    bool _vertical = false;
    int _currentPage = -1;
    CCPageIndicator* _indicator = nullptr; // a child
    CCPageControlCallback* _callback = nullptr;
    void* _userData = nullptr;
    engine::Rect _savedClip;
    bool _restoreClip = false;
    CCScroller* _scroller = nullptr; // owned
    bool _enabled = true;
};
