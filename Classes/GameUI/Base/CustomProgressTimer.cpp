/*
 * Shows progress by moving a bar sprite sideways behind a mask; the bar's position is the sole
 * record of the percentage. barX turns a percentage into a position and getPercentage inverts it,
 * so a reading during a slide gives the value currently shown.
 */
#include "GameUI/Base/CustomProgressTimer.h"

#include "engine/actions/MoveTo.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ClippingNode.h"

CustomProgressTimer* CustomProgressTimer::create(engine::Sprite* stencil, engine::Sprite* bar, float startFraction,
                                                 float endFraction)
{
    if (!stencil || !bar) return nullptr;
    auto* timer = new CustomProgressTimer();
    timer->_start = startFraction;
    timer->_end = endFraction;
    // The size must be set before setPercentage below, because barX scales by the width.
    timer->setContentSize(stencil->getContentSize());
    stencil->setAnchorPoint(engine::Vec2::ZERO);
    timer->_clipping = engine::ClippingNode::create(stencil);
    // Inverted clipping draws the bar where the stencil is not opaque; the threshold decides which
    // stencil pixels count.
    timer->_clipping->setInverted(true);
    timer->_clipping->setAlphaThreshold(kAlphaThreshold);
    timer->addChild(timer->_clipping);
    timer->_bar = bar;
    // Anchored at its right edge, the bar's x is the place where the filled part ends.
    bar->setAnchorPoint(engine::Vec2(1.0f, 0.0f));
    timer->_clipping->addChild(bar);
    timer->setPercentage(0.0f);
    timer->autorelease();
    return timer;
}

float CustomProgressTimer::barX(float percentage) const
{
    // With a width of 200 and fractions 0.1 to 0.9, 25 percent lies at 200 x 0.3 = 60.
    return getContentSize().width * (_start + (_end - _start) * percentage / 100.0f);
}

void CustomProgressTimer::setPercentage(float percentage)
{
    // A slide still running would otherwise carry the bar away from the new place.
    _bar->stopAllActions();
    _bar->setPosition(engine::Vec2(barX(percentage), 0.0f));
}

float CustomProgressTimer::getPercentage() const
{
    const float span = getContentSize().width * (_end - _start);
    // Equal fractions or a zero width leave no range to divide by.
    if (span == 0.0f) return 0.0f;
    return (_bar->getPositionX() - getContentSize().width * _start) / span * 100.0f;
}

void CustomProgressTimer::runAction(float duration, float from, float to)
{
    setPercentage(from);
    _bar->runAction(engine::MoveTo::create(duration, engine::Vec2(barX(to), 0.0f)));
}
