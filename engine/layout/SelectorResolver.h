#pragma once

#include "engine/widgets/Control.h"

#include <functional>
#include <string>

namespace engine {

class Node;
class Ref;

// A button handler: the sender and the control event that fired (TOUCH_UP_INSIDE is 32).
using ControlHandler = Control::Handler;
// A menu-item handler (no node type of ours carries one; screens answer none).
using MenuHandler = std::function<void(Ref* sender)>;
// A timeline callback keyframe; the sender is the node the timeline runs on.
using CallFuncHandler = std::function<void(Node* sender)>;

// Implemented by a layout's root (or owner) to hand the reader its handlers by name. An empty
// function means "no such handler". Handlers may capture the target: the reader keeps them only as
// long as the nodes they are bound to.
class SelectorResolver {
public:
    virtual ~SelectorResolver() = default;

    virtual ControlHandler onResolveCCBCCControlSelector(Ref* target, const std::string& name) = 0;
    virtual MenuHandler onResolveCCBCCMenuItemSelector(Ref* /*target*/, const std::string& /*name*/) { return {}; }
    virtual CallFuncHandler onResolveCCBCCCallFuncSelector(Ref* /*target*/, const std::string& /*name*/) { return {}; }
};

} // namespace engine
