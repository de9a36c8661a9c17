/*
 * Turns a frame size in pixels and a requested design size into one scale per axis and an
 * effective design size. Both setters store their input and then run updateDesignResolution, which
 * starts again from the requested size, so repeated frame changes do not add up. The visible size
 * and origin are worked out on demand from those results.
 */
#include "engine/scene/GLView.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Rounds up, ignoring what is only floating-point noise above a whole number (1280.00001 stays 1280).
float ceilDesignLength(double length) { return static_cast<float>(std::ceil(length - 1e-4)); }
} // namespace

GLView* GLView::create(const std::string& viewName)
{
    return createWithFrameSize(viewName, Size(kDefaultFrameWidth, kDefaultFrameHeight));
}

GLView* GLView::createWithFrameSize(const std::string& viewName, const Size& frameSize)
{
    auto* view = new GLView(viewName, frameSize);
    view->autorelease();
    return view;
}

GLView::GLView(const std::string& viewName, const Size& frameSize)
    : _viewName(viewName), _frameSize(frameSize), _requestedDesignSize(frameSize), _designSize(frameSize)
{
}

void GLView::setFrameSize(float width, float height)
{
    _frameSize.setSize(width, height);
    updateDesignResolution();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    if (width <= 0.0f || height <= 0.0f) {
        ENGINE_TRACE("design resolution %gx%g refused", width, height);
        return;
    }
    _requestedDesignSize.setSize(width, height);
    _policy = policy;
    updateDesignResolution();
}

void GLView::updateDesignResolution()
{
    const double frameW = _frameSize.width;
    const double frameH = _frameSize.height;
    double designW = _requestedDesignSize.width;
    double designH = _requestedDesignSize.height;
    // A side of zero or less would give a zero, negative or infinite scale, so the last scales and
    // design size stay in force.
    if (designW <= 0.0 || designH <= 0.0 || frameW <= 0.0 || frameH <= 0.0) return;
    double scaleX = frameW / designW;
    double scaleY = frameH / designH;
    switch (_policy) {
    case ResolutionPolicy::EXACT_FIT:
        break;
    case ResolutionPolicy::NO_BORDER:
        // A 720 x 1280 frame with a 640 x 960 design gives 1.125 and 1.333; using 1.333 on both
        // axes fills the height and shows 720 / 1.333 = 540 of the 640 design units across.
        scaleX = scaleY = std::max(scaleX, scaleY);
        break;
    case ResolutionPolicy::SHOW_ALL:
        scaleX = scaleY = std::min(scaleX, scaleY);
        break;
    case ResolutionPolicy::FIXED_HEIGHT:
        scaleX = scaleY;
        designW = ceilDesignLength(frameW / scaleX);
        break;
    case ResolutionPolicy::FIXED_WIDTH:
        scaleY = scaleX;
        // With a 720 x 1280 frame and a 640-wide design the scale is 1.125, and 1280 / 1.125 =
        // 1137.78 becomes 1138.
        designH = ceilDesignLength(frameH / scaleY);
        break;
    }
    _scaleX = static_cast<float>(scaleX);
    _scaleY = static_cast<float>(scaleY);
    _designSize.setSize(static_cast<float>(designW), static_cast<float>(designH));
}

Size GLView::getVisibleSize() const
{
    if (_policy == ResolutionPolicy::NO_BORDER) return {_frameSize.width / _scaleX, _frameSize.height / _scaleY};
    return _designSize;
}

Vec2 GLView::getVisibleOrigin() const
{
    if (_policy != ResolutionPolicy::NO_BORDER) return Vec2::ZERO;
    const Size visible = getVisibleSize();
    // Centres the visible part: 540 visible units of a 640-wide design start at x = 50.
    return {(_designSize.width - visible.width) / 2.0f, (_designSize.height - visible.height) / 2.0f};
}

} // namespace engine
