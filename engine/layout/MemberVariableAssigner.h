#pragma once

#include <string>

namespace engine {

class Node;
class Ref;
class Value;

// Implemented by a layout's root (or owner) to bind named nodes, and by custom-class nodes to take
// their custom properties.
class MemberVariableAssigner {
public:
    virtual ~MemberVariableAssigner() = default;

    // True when `name` is one of the target's members and `node` was taken (the target retains
    // what it keeps). `node` is owned by the tree being built.
    virtual bool onAssignCCBMemberVariable(Ref* target, const std::string& name, Node* node) = 0;
    // True when the custom property was taken.
    virtual bool onAssignCCBCustomProperty(Ref* /*target*/, const std::string& /*name*/, const Value& /*value*/)
    {
        return false;
    }
};

} // namespace engine
