/*
 * Interpolates the x and y scales separately from the target's values at the start to the end
 * values. ScaleBy inherits update and changes just the end scales, which is why the parameters and
 * the final scales are separate fields.
 */
#include "engine/actions/ScaleTo.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale)
{
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    auto* action = new ScaleTo();
    action->initWithDuration(duration, scaleX, scaleY);
    action->autorelease();
    return action;
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY)
{
    ActionInterval::initWithDuration(duration);
    _paramX = scaleX;
    _paramY = scaleY;
    return true;
}

ScaleTo* ScaleTo::clone() const
{
    return ScaleTo::create(_duration, _paramX, _paramY);
}

ScaleTo* ScaleTo::reverse() const
{
    ENGINE_TRACE("ScaleTo has no reverse");
    return nullptr;
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _startScaleX = target->getScaleX();
    _startScaleY = target->getScaleY();
    // Copied afresh on each start, leaving the parameters untouched for clone.
    _finalScaleX = _paramX;
    _finalScaleY = _paramY;
}

void ScaleTo::update(float t)
{
    if (!_target) return;
    // Assigns the end scales directly, as start + (final - start) may differ from final by a
    // rounding error.
    if (t == 1.0f) {
        _target->setScaleX(_finalScaleX);
        _target->setScaleY(_finalScaleY);
        return;
    }
    _target->setScaleX(_startScaleX + (_finalScaleX - _startScaleX) * t);
    _target->setScaleY(_startScaleY + (_finalScaleY - _startScaleY) * t);
}

} // namespace engine
