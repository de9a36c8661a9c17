#pragma once

#include "engine/actions/Action.h"

namespace engine {

class ActionInterval;

// Runs an interval action faster or slower: each step advances it by dt times the speed. Done when
// the inner action is done.
class Speed : public Action {
public:
    // Autoreleased; the inner action is retained.
    static Speed* create(ActionInterval* action, float speed);
    ~Speed() override;

    Speed* clone() const override;
    // The inner reverse at the same speed; null (with a log line) when the inner action has none.
    Speed* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override;

    float getSpeed() const { return _speed; }
    // Takes effect from the next step.
    void setSpeed(float speed) { _speed = speed; }
    // Not retained for the caller.
    ActionInterval* getInnerAction() const { return _inner; }

private:
    Speed() = default;

    ActionInterval* _inner = nullptr;
    float _speed = 1.0f;
    bool _innerRunning = false;
};

} // namespace engine
