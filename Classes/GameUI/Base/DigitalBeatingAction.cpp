/*
 * Rewrites a label's text with whole numbers between its starting value and the target. The start
 * is read when the action begins to run, not when it is created, so clones need the duration and
 * target alone.
 */
#include "GameUI/Base/DigitalBeatingAction.h"

#include "engine/scene/Label.h"

#include <cstdlib>
#include <string>

DigitalBeatingAction* DigitalBeatingAction::create(float duration, int target)
{
    auto* action = new DigitalBeatingAction();
    action->initWithDuration(duration);
    action->_target = target;
    action->autorelease();
    return action;
}

DigitalBeatingAction* DigitalBeatingAction::clone() const { return create(_duration, _target); }

// Reversing gives the same count towards the same target, since the start is unknown beforehand.
DigitalBeatingAction* DigitalBeatingAction::reverse() const { return clone(); }

DigitalBeatingAction* DigitalBeatingAction::copyWithZone(void*) const { return clone(); }

void DigitalBeatingAction::startWithTarget(engine::Node* target)
{
    ActionInterval::startWithTarget(target);
    auto* label = dynamic_cast<engine::Label*>(target);
    // Text that does not begin with a number counts from 0.
    _start = label ? std::atoi(label->getString().c_str()) : 0;
}

void DigitalBeatingAction::update(float t)
{
    auto* label = dynamic_cast<engine::Label*>(getTarget());
    if (!label) return;
    const double value = _start + static_cast<double>(_target - _start) * t;
    // The cast drops the fraction: from 10 to 20, a t of 0.25 gives 12.5 and shows 12.
    label->setString(std::to_string(static_cast<int>(value)));
}
