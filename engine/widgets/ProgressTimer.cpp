/*
 * Computes how much of a sprite a bar or radial timer reveals. The setters clamp their input, and
 * the two geometry methods derive their result from those stored values on every call, so nothing
 * needs refreshing. axisInterval does the bar arithmetic for one axis at a time. The sprite is
 * held by a reference of the timer's own, taken in setSprite and given back in the destructor.
 */
#include "engine/widgets/ProgressTimer.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

namespace engine {

namespace {
float clamp01(float value) { return std::min(1.0f, std::max(0.0f, value)); }

// The shown interval [low, high] of one axis in 0..1 for a fill fraction.
void axisInterval(float midpoint, float rate, float fraction, float& low, float& high)
{
    // An axis with rate 0 shows whole; with rate 1 it shows the fraction around the midpoint.
    const float half = ((1.0f - rate) + fraction * rate) * 0.5f;
    low = midpoint - half;
    high = midpoint + half;
    // Shifts the interval inside without changing its length. Midpoint 0.1, rate 1 and fraction
    // 0.5 give -0.15 to 0.35, which becomes 0 to 0.5.
    if (low < 0.0f) {
        high -= low;
        low = 0.0f;
    }
    if (high > 1.0f) {
        low -= high - 1.0f;
        high = 1.0f;
    }
    // The interval is at most 1 long, so only a rounding remainder can still lie below 0.
    low = clamp01(low);
}
} // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite)
{
    auto* timer = new ProgressTimer();
    if (!timer->initWithSprite(sprite)) {
        // The timer is not in the autorelease pool yet, so its creation reference is given up
        // here.
        timer->release();
        return nullptr;
    }
    timer->autorelease();
    return timer;
}

ProgressTimer::ProgressTimer() { _anchorPoint = Vec2::ANCHOR_MIDDLE; }

ProgressTimer::~ProgressTimer() { safeRelease(_sprite); }

bool ProgressTimer::initWithSprite(Sprite* sprite)
{
    if (!sprite) {
        ENGINE_TRACE("progress timer without a sprite");
        return false;
    }
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite)
{
    assignRetained(_sprite, sprite);
    // The size is read at this moment, after the new sprite is in place.
    setContentSize(_sprite ? _sprite->getContentSize() : Size::ZERO);
}

void ProgressTimer::setPercentage(float percentage) { _percentage = std::min(100.0f, std::max(0.0f, percentage)); }

void ProgressTimer::setMidpoint(const Vec2& midpoint) { _midpoint = Vec2(clamp01(midpoint.x), clamp01(midpoint.y)); }

void ProgressTimer::setBarChangeRate(const Vec2& rate) { _barChangeRate = Vec2(clamp01(rate.x), clamp01(rate.y)); }

void ProgressTimer::setColor(const Color3B& color)
{
    Node::setColor(color);
    if (_sprite) _sprite->setColor(color);
}

void ProgressTimer::setOpacity(uint8_t opacity)
{
    Node::setOpacity(opacity);
    if (_sprite) _sprite->setOpacity(opacity);
}

Rect ProgressTimer::getBarRect() const
{
    const float fraction = _percentage / 100.0f;
    float minX = 0.0f;
    float maxX = 0.0f;
    float minY = 0.0f;
    float maxY = 0.0f;
    axisInterval(_midpoint.x, _barChangeRate.x, fraction, minX, maxX);
    axisInterval(_midpoint.y, _barChangeRate.y, fraction, minY, maxY);
    // With content of 200 by 20, 25 percent, midpoint (0, 0.5) and rate (1, 0), the result starts
    // at (0, 0) and is 50 wide and 20 high.
    const Size& size = _contentSize;
    return Rect(minX * size.width, minY * size.height, (maxX - minX) * size.width, (maxY - minY) * size.height);
}

float ProgressTimer::getRadialSweepDegrees() const
{
    // 25 percent gives 90 degrees, or -90 when reversed.
    const float sweep = 360.0f * _percentage / 100.0f;
    return _reverseDirection ? -sweep : sweep;
}

} // namespace engine
