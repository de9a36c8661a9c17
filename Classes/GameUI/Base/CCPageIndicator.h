#pragma once

#include "engine/scene/Node.h"

// An optional child of a page control that the control keeps informed of its pages. What it shows
// is the indicator's own business.
class CCPageIndicator : public engine::Node {
public:
    virtual void setup(int pageCount, int currentIndex) = 0;
    virtual void onPageInserted(int index) = 0;
    // The page is still alive during the call; not retained for the indicator.
    virtual void onPageRemoved(engine::Node* page, int index) = 0;
    virtual void onAllPagesRemoved() = 0;
    virtual void setCurrentIndex(int index) = 0;
};
