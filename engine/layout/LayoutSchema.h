#pragma once

#include "engine/base/Value.h"

#include <string>
#include <vector>

namespace engine {

// The shapes a layout property value may take.
enum class LayoutValueKind {
    Point,   // [x, y]
    Size,    // [width, height], both >= 0
    Rect,    // [x, y, width, height]
    Number,  // a number within [min, max]
    Integer, // a whole number within [min, max]
    Bool,
    Text,
    Colour, // [r, g, b], each 0..255
    Scale,  // a number or [sx, sy]
    Choice, // one text of `choices`
};

struct LayoutPropertyRule {
    const char* name;
    LayoutValueKind kind;
    double min = -1e9;
    double max = 1e9;
    std::vector<std::string> choices = {};
};

// The node types of the layout format with the properties each accepts, and the keyframe
// properties of timelines. Read-only tables.
class LayoutSchema {
public:
    static bool isKnownType(const std::string& type);
    // The rule for a property of a node type; null when the type does not take it.
    static const LayoutPropertyRule* findRule(const std::string& type, const std::string& property);
    // Whether a value fits a rule; on failure `why` says how.
    static bool checkValue(const LayoutPropertyRule& rule, const Value& value, std::string& why);
    static bool acceptsChildren(const std::string& type);
    static bool acceptsSelector(const std::string& type);
    static bool isKeyframeProperty(const std::string& property);
    // Checks a keyframe value against the shape its property expects.
    static bool checkKeyframeValue(const std::string& property, const Value& value, std::string& why);
    // The control-event bit of an event name ("touchUpInside" -> 32); 0 when unknown.
    static int controlEventBit(const std::string& name);
};

} // namespace engine
