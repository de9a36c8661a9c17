/*
 * Moves a node's colour by signed amounts: startWithTarget captures the starting colour and update
 * computes each step from that capture, so rounding does not build up from frame to frame.
 */
#include "engine/actions/TintBy.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

uint8_t shift(uint8_t from, int16_t delta, float t)
{
    // Clamping comes before the narrowing cast, which would otherwise wrap: 200 with a delta of
    // 100 at t = 1 makes 300 and is stored as 255, not 44.
    return static_cast<uint8_t>(std::clamp(std::lround(from + delta * t), 0L, 255L));
}

} // namespace

TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue)
{
    auto* action = new TintBy();
    action->initWithDuration(duration);
    action->_deltaR = deltaRed;
    action->_deltaG = deltaGreen;
    action->_deltaB = deltaBlue;
    action->autorelease();
    return action;
}

TintBy* TintBy::clone() const
{
    return TintBy::create(_duration, _deltaR, _deltaG, _deltaB);
}

TintBy* TintBy::reverse() const
{
    return TintBy::create(_duration, static_cast<int16_t>(-_deltaR), static_cast<int16_t>(-_deltaG),
                          static_cast<int16_t>(-_deltaB));
}

void TintBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

void TintBy::update(float t)
{
    if (!_target) return;
    _target->setColor(Color3B(shift(_from.r, _deltaR, t), shift(_from.g, _deltaG, t), shift(_from.b, _deltaB, t)));
}

} // namespace engine
