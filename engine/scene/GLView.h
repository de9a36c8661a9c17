#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

#include <string>

namespace engine {

enum class ResolutionPolicy {
    EXACT_FIT,    // each axis scaled on its own
    NO_BORDER,    // one scale, the larger; part of the design area is outside the frame
    SHOW_ALL,     // one scale, the smaller; the frame has borders
    FIXED_HEIGHT, // scale = frame height / design height; design width follows the frame
    FIXED_WIDTH,  // scale = frame width / design width; design height follows the frame
};

// The headless view: a frame size in pixels (the host sets it) and a design resolution in which the
// game lays itself out. Nothing is drawn.
class GLView : public Ref {
public:
    static constexpr float kDefaultFrameWidth = 720.0f;
    static constexpr float kDefaultFrameHeight = 1280.0f;

    // Autoreleased; the frame size starts at 720 x 1280 until the host sets it.
    static GLView* create(const std::string& viewName);
    static GLView* createWithFrameSize(const std::string& viewName, const Size& frameSize);

    const std::string& getViewName() const { return _viewName; }
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return _frameSize; }

    // FIXED_WIDTH: scale = frame width / width on both axes and the design height becomes
    // ceil(frame height / scale) (FIXED_HEIGHT the same way round). Recomputed when the frame changes.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The effective design size (after the policy adjusted one axis).
    const Size& getDesignResolutionSize() const { return _designSize; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // The part of the design area that the frame shows; the whole design area except with NO_BORDER.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

private:
    GLView(const std::string& viewName, const Size& frameSize);
    void updateDesignResolution();

    std::string _viewName;
    Size _frameSize;
    Size _requestedDesignSize;
    Size _designSize;
    ResolutionPolicy _policy = ResolutionPolicy::SHOW_ALL;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
};

} // namespace engine
