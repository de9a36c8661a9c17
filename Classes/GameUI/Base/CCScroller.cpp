/*
 * Turns a start point plus either a distance or a velocity into a position that depends on elapsed
 * time alone. A start call stores the parameters and the start time, then the owner polls
 * computeScrollOffset and reads the current position after each true result. Both modes share the
 * start, final and duration fields, so starting one animation replaces the other. The final
 * position is fixed at the start and assigned directly at the end, so rounding in the steps cannot
 * leave the scroll short.
 */
#include "GameUI/Base/CCScroller.h"

#include "Util/TimeUtil.h"
#include "Util/UtilMath.h"

#include <algorithm>
#include <climits>
#include <cmath>

CCScroller* CCScroller::make()
{
    auto* scroller = new CCScroller();
    scroller->autorelease();
    return scroller;
}

uint32_t CCScroller::nowLow32() { return static_cast<uint32_t>(TimeUtil::currentTimeMillis()); }

int CCScroller::timePassed() const
{
    // Unsigned subtraction survives the wrap: a start at 0xFFFFFF00 read at 0x00000100 gives 512
    // ms. A clock set back before the start gives a huge value, which is capped here and makes the
    // next step finish the animation.
    const uint32_t elapsed = nowLow32() - _startTime;
    return elapsed > static_cast<uint32_t>(INT_MAX) ? INT_MAX : static_cast<int>(elapsed);
}

void CCScroller::setDuration(int durationMs)
{
    _duration = durationMs;
    // The reciprocal stays 0 for a non-positive duration, which avoids a division by zero.
    _durationReciprocal = durationMs > 0 ? 1.0f / static_cast<float>(durationMs) : 0.0f;
}

void CCScroller::startScroll(float startX, float startY, float dx, float dy)
{
    startScroll(startX, startY, dx, dy, kDefaultDurationMs);
}

void CCScroller::startScroll(float startX, float startY, float dx, float dy, int durationMs)
{
    _mode = SCROLL_MODE;
    _finished = false;
    setDuration(durationMs);
    _startTime = nowLow32();
    _startX = startX;
    _startY = startY;
    _finalX = startX + dx;
    _finalY = startY + dy;
    _deltaX = dx;
    _deltaY = dy;
    _viscousFluidScale = 8.0f;
    // The factor must be 1 while the raw curve is measured at its end, because viscousFluid
    // multiplies by it. With the factor of an earlier scroll left in place, the curve would no
    // longer end at exactly 1.
    _viscousFluidNormalize = 1.0f;
    _viscousFluidNormalize = 1.0f / viscousFluid(1.0f);
}

void CCScroller::fling(float startX, float startY, float velocityX, float velocityY, float minX, float maxX,
                       float minY, float maxY)
{
    _mode = FLING_MODE;
    _finished = false;
    const double velocity = std::hypot(static_cast<double>(velocityX), static_cast<double>(velocityY));
    _velocity = static_cast<float>(velocity);
    // The duration is the time until the speed reaches zero, v / a, and the distance below is v² /
    // 2a. A velocity of 1853 gives 1999 ms and 1852 units, both truncated.
    setDuration(static_cast<int>(velocity * 1000.0 / _deceleration));
    _startTime = nowLow32();
    _startX = startX;
    _startY = startY;
    // The coefficients split the distance along the direction of the velocity. A zero velocity has
    // no direction, and 1 avoids dividing by zero while the distance is 0 anyway.
    _coeffX = velocity == 0.0 ? 1.0f : static_cast<float>(velocityX / velocity);
    _coeffY = velocity == 0.0 ? 1.0f : static_cast<float>(velocityY / velocity);
    _minX = minX;
    _maxX = maxX;
    _minY = minY;
    _maxY = maxY;
    const int totalDistance = static_cast<int>(velocity * velocity / (2.0 * _deceleration));
    // std::clamp needs minX <= maxX and minY <= maxY, so the caller must pass ordered bounds.
    _finalX = std::clamp(static_cast<float>(startX + UtilMath::round(totalDistance * _coeffX)), minX, maxX);
    _finalY = std::clamp(static_cast<float>(startY + UtilMath::round(totalDistance * _coeffY)), minY, maxY);
}

float CCScroller::viscousFluid(float x) const
{
    double value = static_cast<double>(x) * _viscousFluidScale;
    // The two branches meet at a scaled value of 1, where both give about 0.3679, so the speed-up
    // runs into the slow-down without a jump.
    if (value < 1.0) {
        value -= 1.0 - std::exp(-value);
    } else {
        value = 0.36787945 + (1.0 - std::exp(1.0 - value)) * 0.63212055;
    }
    return static_cast<float>(value * _viscousFluidNormalize);
}

bool CCScroller::computeScrollOffset()
{
    if (_finished) return false;
    const int t = timePassed();
    // A 1000 ms animation takes steps up to 699 ms and lands on the final position from 700 ms on.
    if (t < _duration - kEarlyFinishMs) {
        if (_mode == SCROLL_MODE) {
            stepScroll(t);
        } else {
            stepFling(t);
        }
    } else {
        _currX = _finalX;
        _currY = _finalY;
        _finished = true;
    }
    return true;
}

void CCScroller::stepScroll(double t)
{
    const double progress = viscousFluid(static_cast<float>(t * _durationReciprocal));
    _currX = static_cast<float>(_startX + UtilMath::round(progress * _deltaX));
    _currY = static_cast<float>(_startY + UtilMath::round(progress * _deltaY));
}

void CCScroller::stepFling(double t)
{
    const double seconds = t / 1000.0;
    const double distance = _velocity * seconds - _deceleration * seconds * seconds / 2.0;
    _currX = std::clamp(static_cast<float>(_startX + UtilMath::round(distance * _coeffX)), _minX, _maxX);
    _currY = std::clamp(static_cast<float>(_startY + UtilMath::round(distance * _coeffY)), _minY, _maxY);
}

void CCScroller::abortAnimation()
{
    // Aborting jumps to the end position, whereas forceFinished(true) leaves the current position
    // where it is.
    _currX = _finalX;
    _currY = _finalY;
    _finished = true;
}

void CCScroller::extendDuration(int extendMs)
{
    // The start time is kept, so the new duration counts from the original start: extending by 600
    // at 400 ms gives 1000 in total.
    setDuration(timePassed() + extendMs);
    _finished = false;
}

void CCScroller::setFinalX(float x)
{
    _finalX = x;
    // Scroll steps work from start and delta, so the delta must follow the new end. Fling steps
    // don't read it; a fling meets the new end when it finishes.
    _deltaX = _finalX - _startX;
    _finished = false;
}

void CCScroller::setFinalY(float y)
{
    _finalY = y;
    _deltaY = _finalY - _startY;
    _finished = false;
}
