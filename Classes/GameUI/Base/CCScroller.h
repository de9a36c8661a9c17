#pragma once

#include "engine/base/Ref.h"

#include <cstdint>

// A time-based scroll animator on the game clock (TimeUtil::currentTimeMillis). A scroll eases
// along the viscous-fluid curve; a fling decelerates from a velocity inside bounds. Each animation
// jumps to its final position 300 ms before its nominal end.
//
// Start times are the low 32 bits of the millisecond clock; elapsed time is their wrap-around
// difference, so an animation running across the 32-bit wrap keeps counting forward.
class CCScroller : public engine::Ref {
public:
    enum Mode { SCROLL_MODE = 0, FLING_MODE = 1 };

    static constexpr int kDefaultDurationMs = 250;
    static constexpr int kEarlyFinishMs = 300;

    // Autoreleased.
    static CCScroller* make();
    CCScroller() = default;

    void startScroll(float startX, float startY, float dx, float dy);
    // A duration of 0 or less finishes on the first step.
    void startScroll(float startX, float startY, float dx, float dy, int durationMs);
    void fling(float startX, float startY, float velocityX, float velocityY, float minX, float maxX, float minY,
               float maxY);

    // Advances the current position; false once the animation has finished (true also on the step
    // that finishes it).
    bool computeScrollOffset();
    void abortAnimation();
    void extendDuration(int extendMs);
    void setFinalX(float x);
    void setFinalY(float y);
    // Milliseconds since the animation started.
    int timePassed() const;
    float viscousFluid(float x) const;

    bool isFinished() const { return _finished; }
    void forceFinished(bool finished) { _finished = finished; }
    int getMode() const { return _mode; }
    int getDuration() const { return _duration; }
    float getCurrX() const { return _currX; }
    float getCurrY() const { return _currY; }
    float getStartX() const { return _startX; }
    float getStartY() const { return _startY; }
    float getFinalX() const { return _finalX; }
    float getFinalY() const { return _finalY; }
    float getFriction() const { return _friction; }
    float getDeceleration() const { return _deceleration; }

private:
    static uint32_t nowLow32();
    void setDuration(int durationMs);
    void stepScroll(double t);
    void stepFling(double t);

    float _friction = 0.015f;
    int _mode = SCROLL_MODE;
    float _startX = 0.0f, _startY = 0.0f;
    float _finalX = 0.0f, _finalY = 0.0f;
    float _minX = 0.0f, _maxX = 0.0f, _minY = 0.0f, _maxY = 0.0f;
    float _currX = 0.0f, _currY = 0.0f;
    uint32_t _startTime = 0;
    int _duration = 0;
    float _durationReciprocal = 0.0f;
    float _deltaX = 0.0f, _deltaY = 0.0f;
    float _viscousFluidScale = 8.0f;
    float _viscousFluidNormalize = 1.0f;
    bool _finished = true;
    float _coeffX = 0.0f, _coeffY = 1.0f;
    float _velocity = 0.0f;
    float _deceleration = 926.6107f;
};
