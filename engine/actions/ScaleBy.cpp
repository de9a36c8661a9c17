/*
 * Reuses the interpolation of ScaleTo, with end scales worked out from the target's scales at each
 * start.
 */
#include "engine/actions/ScaleBy.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

ScaleBy* ScaleBy::create(float duration, float factor)
{
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY)
{
    auto* action = new ScaleBy();
    action->initWithDuration(duration, factorX, factorY);
    action->autorelease();
    return action;
}

ScaleBy* ScaleBy::clone() const
{
    return ScaleBy::create(_duration, _paramX, _paramY);
}

ScaleBy* ScaleBy::reverse() const
{
    // Checked first because the reverse divides by both factors.
    if (_paramX == 0.0f || _paramY == 0.0f) {
        ENGINE_TRACE("ScaleBy with a factor of 0 has no reverse");
        return nullptr;
    }
    return ScaleBy::create(_duration, 1.0f / _paramX, 1.0f / _paramY);
}

void ScaleBy::startWithTarget(Node* target)
{
    ScaleTo::startWithTarget(target);
    // Must follow the base start, which reads the start scales and sets the end scales to the bare
    // factors. Start 2 with factor 3 ends at 6.
    _finalScaleX = _startScaleX * _paramX;
    _finalScaleY = _startScaleY * _paramY;
}

} // namespace engine
