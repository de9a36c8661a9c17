#pragma once

#include "engine/actions/ActionInterval.h"

#include <cstddef>
#include <vector>

namespace engine {

// Runs actions one after the other; its duration is the sum of theirs. Each child is started when
// the sequence reaches it, and a frame that crosses several children finishes each of them in order
// (update(1) and stop), so a CallFunc after a DelayTime runs on the first frame that reaches the
// delay's end. A child's callback may stop or restart the sequence, or remove the node: the sequence
// then does nothing further in that step.
class Sequence : public ActionInterval {
public:
    // Autoreleased. A null entry ends the list (so create(a, b, nullptr) is the same as create(a, b)).
    template <typename... More> static Sequence* create(FiniteTimeAction* first, More... more)
    {
        return createWithVector({first, static_cast<FiniteTimeAction*>(more)...});
    }
    // Autoreleased; the actions are retained. Entries after a null one are ignored (with a log line).
    static Sequence* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;

    Sequence* clone() const override;
    // The reversed children in reverse order; null (with a log line) when a child has no reverse.
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    // Not retained for the caller.
    const std::vector<FiniteTimeAction*>& getActions() const { return _actions; }

private:
    Sequence() = default;
    void setActions(const std::vector<FiniteTimeAction*>& actions);
    // Starts the current child unless it runs already; false when that call stopped this sequence.
    bool startCurrent(unsigned int serial);

    std::vector<FiniteTimeAction*> _actions;
    std::vector<double> _ends; // end time of each child since the start of the sequence
    std::size_t _current = 0;  // the first child that has not finished
    bool _currentStarted = false;
};

} // namespace engine
