#pragma once

#include "GameUI/Base/CCBBase.h"

namespace engine {
class Node;
struct Vec2;
} // namespace engine

// A modal pop-up screen: it swallows every touch that starts anywhere while it is in the scene,
// and on its first entry fits its children with the tags 1 and 2 to the real screen.
class CCBDialog : public CCBBase {
public:
    // Installs the swallowing touch listener; the layout sizes the pop-up (not the window).
    bool init() override;
    // On the first entry only: the tag-1 child is scaled by the small pair and the tag-2 child,
    // when it is a colour layer, by the big pair (UiService::nodeScaleAdjust).
    void onEnter() override;

    virtual bool getAdjust() { return _adjust; }
    virtual void setAdjust(bool adjust) { _adjust = adjust; }

    // True when `node` is set and `point` (world coordinates) lies outside its box: its bounding
    // box with the origin taken to world space through its parent and the size multiplied by the
    // small-screen scale pair. `node` is not retained.
    bool clickCloseNode(engine::Node* node, const engine::Vec2& point);

protected:
    CCBDialog() = default;

private:
    bool _adjust = true;
};
