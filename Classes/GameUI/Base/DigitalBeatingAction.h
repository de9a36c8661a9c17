#pragma once

#include "engine/actions/ActionInterval.h"

// Counts a label's number (its text read as an integer when the action starts) to a target value.
class DigitalBeatingAction : public engine::ActionInterval {
public:
    // Autoreleased.
    static DigitalBeatingAction* create(float duration, int target);

    // Copies: a sequence that clones its steps gets a working action.
    DigitalBeatingAction* clone() const override;
    DigitalBeatingAction* reverse() const override;
    DigitalBeatingAction* copyWithZone(void* zone) const;
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

protected:
    DigitalBeatingAction() = default;

private:
    int _target = 0;
    int _start = 0;
};
