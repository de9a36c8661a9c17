#pragma once

#include "engine/actions/ActionInterval.h"

#include <vector>

namespace engine {

// Runs actions together; its duration is the longest of theirs. All children start with the spawn;
// each is finished (update(1) and stop) on the step that reaches its own duration.
class Spawn : public ActionInterval {
public:
    // Autoreleased. A null entry ends the list.
    template <typename... More> static Spawn* create(FiniteTimeAction* first, More... more)
    {
        return createWithVector({first, static_cast<FiniteTimeAction*>(more)...});
    }
    // Autoreleased; the actions are retained. Entries after a null one are ignored (with a log line).
    static Spawn* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;

    Spawn* clone() const override;
    // The reversed children together; null (with a log line) when a child has no reverse.
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    // Not retained for the caller.
    const std::vector<FiniteTimeAction*>& getActions() const { return _actions; }

private:
    Spawn() = default;

    std::vector<FiniteTimeAction*> _actions;
    std::vector<bool> _finished;
    std::size_t _started = 0; // children started so far in this run
};

} // namespace engine
