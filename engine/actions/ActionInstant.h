#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// An action that does its work once, on its first step (update(1)), and is then done.
class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override = 0;

    void startWithTarget(Node* target) override;
    bool isDone() const override { return _done; }
    void step(float dt) override;

protected:
    ActionInstant() = default;

private:
    bool _done = false;
};

} // namespace engine
