#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an action a number of times in a row (each round a full start, run and stop); its duration
// is the inner duration times the count. A frame that crosses several round ends finishes each round.
class Repeat : public ActionInterval {
public:
    // Autoreleased; the inner action is retained. A count below 1 counts as 1.
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    ~Repeat() override;

    Repeat* clone() const override;
    // The inner reverse repeated; null (with a log line) when the inner action has none.
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    // Not retained for the caller.
    FiniteTimeAction* getInnerAction() const { return _inner; }
    unsigned int getTimes() const { return _times; }

private:
    Repeat() = default;
    // Rounds whose end the point in time has reached.
    unsigned int roundsReached(float t) const;

    FiniteTimeAction* _inner = nullptr;
    unsigned int _times = 1;
    unsigned int _completed = 0;
    bool _innerRunning = false;
};

} // namespace engine
