#pragma once

#include "engine/base/Value.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

// Who a member, a button selector or a timeline callback is bound to: the layout's root node
// (the screen) or the owner object handed to the reader.
enum class LayoutTarget { Root, Owner };

// One keyframe of a node property in one timeline. The value's shape depends on the property:
// bool for "visible", a number for "opacity", [x, y] for "position", a number or [sx, sy] for
// "scale". An instant keyframe holds its value until the next one; otherwise values are linear.
struct LayoutKeyframeInfo {
    float time = 0.0f;
    Value value;
    bool instant = false;
};

// Keyframes of one node: timeline name -> property name -> keyframes sorted by time.
using LayoutNodeKeyframes = std::map<std::string, std::map<std::string, std::vector<LayoutKeyframeInfo>>>;

// One node of a layout file as read from the JSON, before anything is built.
struct LayoutNodeInfo {
    std::string type;      // "node", "layer", "sprite", ..., "file"
    std::string className; // custom class; empty for the plain node type
    std::string member;    // member name bound on the target; empty for none
    LayoutTarget memberTarget = LayoutTarget::Root;
    ValueMap properties;       // checked against the type's property table
    ValueMap customProperties; // handed to the node itself
    std::string selector;      // button handler name; empty for none
    int controlEvents = 0;     // Control::EventType bits
    LayoutTarget selectorTarget = LayoutTarget::Root;
    std::string file; // sub-layout path below the reader's root path ("file" nodes only)
    LayoutNodeKeyframes keyframes;
    std::vector<LayoutNodeInfo> children;
    std::string path; // where the node sits in the file ("root/children[1]"), for log lines
};

} // namespace engine
