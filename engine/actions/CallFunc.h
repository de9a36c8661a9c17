#pragma once

#include "engine/actions/ActionInstant.h"

#include <functional>

namespace engine {

class Node;

// Calls a function object once. The function may stop its node's actions (including the sequence it
// runs in), start new ones or remove its node: the node stays alive for the length of the call.
class CallFunc : public ActionInstant {
public:
    using Function = std::function<void()>;
    using FunctionWithNode = std::function<void(Node*)>;

    // Autoreleased.
    static CallFunc* create(Function function);
    // The function gets the target node (not retained for it beyond the call).
    static CallFunc* create(FunctionWithNode function);

    CallFunc* clone() const override;
    // Calls the same function: a clone.
    CallFunc* reverse() const override;
    void update(float t) override;
    // Runs the function now.
    void execute();

private:
    CallFunc() = default;

    Function _function;
    FunctionWithNode _functionWithNode;
};

} // namespace engine
