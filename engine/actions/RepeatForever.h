#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an interval action again and again until it is stopped; never done. When a round ends during
// a step, the inner action is stopped, started again and advanced by the time left over (at most one
// round ends per step, as a frame fires a timer at most once). An inner action of duration 0 runs once
// per step. Callbacks of the inner action may stop it, start new actions or remove the node.
class RepeatForever : public ActionInterval {
public:
    // Autoreleased; the inner action is retained.
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;

    RepeatForever* clone() const override;
    // The inner reverse forever; null (with a log line) when the inner action has none.
    RepeatForever* reverse() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;

    // Not retained for the caller.
    ActionInterval* getInnerAction() const { return _inner; }

private:
    RepeatForever() = default;

    ActionInterval* _inner = nullptr;
    bool _innerRunning = false;
};

} // namespace engine
