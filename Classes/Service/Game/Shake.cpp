/*
 * Adds a random offset to the position saved in startWithTarget instead of to the current
 * position, so the steps do not add up to a drift; the start must therefore be saved before update
 * or stop runs.
 */
#include "Service/Game/Shake.h"

#include "Util/UtilMath.h"

#include "engine/scene/Node.h"

Shake* Shake::create(float duration, float strength, EM_SHAKE_DIRECTION direction)
{
    auto* shake = new Shake();
    shake->initWithDuration(duration);
    shake->strength = strength;
    shake->direction = direction;
    shake->autorelease();
    return shake;
}

Shake* Shake::clone() const
{
    return create(_duration, strength, direction);
}

Shake* Shake::reverse() const
{
    return create(_duration, strength, direction);
}

void Shake::startWithTarget(engine::Node* target)
{
    engine::ActionInterval::startWithTarget(target);
    startX = target->getPositionX();
    startY = target->getPositionY();
}

void Shake::stop()
{
    // Put back while _target can still be used, so an action cut short midway leaves no offset
    // behind.
    if (_target) _target->setPosition(startX, startY);
    engine::ActionInterval::stop();
}

void Shake::update(float t)
{
    if (!_target) return;
    if (t >= 1.0f) {
        _target->setPosition(startX, startY);
        return;
    }
    switch (direction) {
    case SHAKE_X:
        // With strength 10 and a start x of 100 the result lies between 90 and 110; y is not
        // written.
        _target->setPositionX(startX + strength * UtilMath::randMinusOneToOne());
        break;
    case SHAKE_Y:
        _target->setPositionY(startY + strength * UtilMath::randMinusOneToOne());
        break;
    default: {
        const float dx = strength * UtilMath::randMinusOneToOne();
        const float dy = strength * UtilMath::randMinusOneToOne();
        _target->setPosition(startX + dx, startY + dy);
        break;
    }
    }
}
