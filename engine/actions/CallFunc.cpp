/*
 * Runs one of two stored callables from the action's single update. Each create fills one and
 * leaves the other empty, and execute picks by testing which is set.
 */
#include "engine/actions/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(Function function)
{
    auto* action = new CallFunc();
    action->_function = std::move(function);
    action->autorelease();
    return action;
}

CallFunc* CallFunc::create(FunctionWithNode function)
{
    auto* action = new CallFunc();
    action->_functionWithNode = std::move(function);
    action->autorelease();
    return action;
}

CallFunc* CallFunc::clone() const
{
    // Copying both members avoids having to choose between the two create overloads.
    auto* action = new CallFunc();
    action->_function = _function;
    action->_functionWithNode = _functionWithNode;
    action->autorelease();
    return action;
}

CallFunc* CallFunc::reverse() const
{
    return clone();
}

void CallFunc::update(float)
{
    execute();
}

void CallFunc::execute()
{
    // An empty function given to create makes this a no-op.
    if (_function) {
        _function();
    } else if (_functionWithNode) {
        _functionWithNode(_target);
    }
}

} // namespace engine
