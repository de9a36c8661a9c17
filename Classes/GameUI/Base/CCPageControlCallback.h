#pragma once

namespace engine {
class Node;
}
class CCPageControl;

// The listener of a page control; not owned by the control. The user data is the pointer given with
// the listener.
class CCPageControlCallback {
public:
    virtual ~CCPageControlCallback() = default;
    // The centred page was tapped.
    virtual void onPageClicked(CCPageControl* control, int pageIndex, void* userData) = 0;
    // An animated or direct page change ended on that page.
    virtual void onPageChanged(CCPageControl* control, int pageIndex, void* userData) = 0;
    // A swipe was released and the control starts moving to another page.
    virtual void onPageStartChanged(CCPageControl* control, void* userData) {}
    // A page's centre sits `position` from the control's centre along the axis.
    virtual void onPagePositionChanged(CCPageControl* control, engine::Node* page, float position, void* userData) = 0;
};
