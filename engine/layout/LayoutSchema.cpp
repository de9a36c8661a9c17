/*
 * Holds the tables of node types, the properties each one takes and the values that fit, with the
 * checks that apply them. A caller gets a rule from findRule and passes it with the value to
 * checkValue, which picks the test by the rule's kind. A failed check returns false and puts the
 * reason in `why`, while a passed one leaves `why` as it was. The tables are constant and built on
 * first use, so the rule pointers handed out stay valid. Keyframe values have their own checks and
 * do not go through the rules.
 */
#include "engine/layout/LayoutSchema.h"

#include <cmath>
#include <map>

namespace engine {

namespace {

using Rules = std::vector<LayoutPropertyRule>;

// Properties that every known type takes besides its own. findRule searches this list first, so a
// rule of the same name in a type's own list would never be reached.
const Rules& commonRules()
{
    // An entry without bounds keeps the rule's default range of -1e9 to 1e9. The Choice entries
    // give 0, 0 only to get to the `choices` field behind them; checkChoice does not read the
    // bounds.
    static const Rules rules = {
        {"position", LayoutValueKind::Point},
        {"positionUnit", LayoutValueKind::Choice, 0, 0, {"points", "percent"}},
        {"anchor", LayoutValueKind::Point},
        {"size", LayoutValueKind::Size},
        {"sizeUnit", LayoutValueKind::Choice, 0, 0, {"points", "percent"}},
        {"scale", LayoutValueKind::Scale},
        {"rotation", LayoutValueKind::Number},
        {"visible", LayoutValueKind::Bool},
        {"tag", LayoutValueKind::Integer},
        {"z", LayoutValueKind::Integer},
        {"opacity", LayoutValueKind::Integer, 0, 255},
        {"colour", LayoutValueKind::Colour},
        {"name", LayoutValueKind::Text},
        {"ignoreAnchor", LayoutValueKind::Bool},
    };
    return rules;
}

// What the table knows of one node type. The defaults suit a plain type: an entry of `{}` takes
// just the common properties, accepts children and refuses selectors.
struct TypeInfo {
    Rules rules;
    bool children = true;
    bool selector = false;
};

const std::map<std::string, TypeInfo>& types()
{
    // The values in an entry follow the field order of TypeInfo: rules, children, selector. The
    // single `false` after the rules of "particle" and "file" therefore turns children off, and
    // "button" has to repeat the default `true` for children to reach its selector flag.
    static const std::map<std::string, TypeInfo> table = {
        {"node", {}},
        {"layer", {}},
        {"colorLayer", {}},
        {"sprite",
         {{{"frame", LayoutValueKind::Text},
           {"texture", LayoutValueKind::Text},
           {"flipX", LayoutValueKind::Bool},
           {"flipY", LayoutValueKind::Bool}}}},
        {"label",
         {{{"text", LayoutValueKind::Text},
           {"font", LayoutValueKind::Text},
           {"fontSize", LayoutValueKind::Number, 0.001, 1e6},
           {"dimensions", LayoutValueKind::Size},
           {"alignment", LayoutValueKind::Choice, 0, 0, {"left", "center", "right"}}}}},
        {"bitmapLabel",
         {{{"text", LayoutValueKind::Text},
           {"font", LayoutValueKind::Text},
           {"width", LayoutValueKind::Number, 0, 1e6},
           {"alignment", LayoutValueKind::Choice, 0, 0, {"left", "center", "right"}}}}},
        {"nineSlice",
         {{{"frame", LayoutValueKind::Text},
           {"texture", LayoutValueKind::Text},
           {"capInsets", LayoutValueKind::Rect}}}},
        {"button",
         {{{"title", LayoutValueKind::Text},
           {"font", LayoutValueKind::Text},
           {"fontSize", LayoutValueKind::Number, 0.001, 1e6},
           {"titleColour", LayoutValueKind::Colour},
           {"frame", LayoutValueKind::Text},
           {"frameHighlighted", LayoutValueKind::Text},
           {"frameDisabled", LayoutValueKind::Text},
           {"enabled", LayoutValueKind::Bool},
           {"zoomOnTouchDown", LayoutValueKind::Bool},
           {"swallowTouches", LayoutValueKind::Bool},
           {"clickSound", LayoutValueKind::Text}},
          true,
          true}},
        {"progress",
         {{{"frame", LayoutValueKind::Text},
           {"texture", LayoutValueKind::Text},
           {"progressType", LayoutValueKind::Choice, 0, 0, {"radial", "bar"}},
           {"percentage", LayoutValueKind::Number, 0, 100},
           {"midpoint", LayoutValueKind::Point},
           {"barChangeRate", LayoutValueKind::Point},
           {"reverse", LayoutValueKind::Bool}}}},
        {"particle",
         {{{"plist", LayoutValueKind::Text},
           {"duration", LayoutValueKind::Number, -1, 1e6},
           {"positionType", LayoutValueKind::Choice, 0, 0, {"free", "relative", "grouped"}},
           {"autoRemove", LayoutValueKind::Bool}},
          false}},
        {"scrollView",
         {{{"containerSize", LayoutValueKind::Size},
           {"direction", LayoutValueKind::Choice, 0, 0, {"none", "horizontal", "vertical", "both"}},
           {"bounce", LayoutValueKind::Bool},
           {"clipping", LayoutValueKind::Bool}}}},
        {"file", {{}, false}},
    };
    return table;
}

// Gives a pointer into the constant table, or null for an unknown type. Names must match exactly,
// upper and lower case included.
const TypeInfo* findType(const std::string& type)
{
    auto it = types().find(type);
    return it == types().end() ? nullptr : &it->second;
}

// Goes by the stored type and converts nothing, so the text "12" and the value true are not
// numbers.
bool isNumber(const Value& v)
{
    auto t = v.getType();
    return t == Value::Type::INTEGER || t == Value::Type::FLOAT || t == Value::Type::DOUBLE;
}

// The count must match exactly: with a count of 2, [10, 20] passes while [10] and [10, 20, 30]
// fail. An element that is not a number fails the whole array.
bool isNumberArray(const Value& v, std::size_t count)
{
    if (v.getType() != Value::Type::VECTOR) return false;
    const ValueVector& items = v.asValueVector();
    if (items.size() != count) return false;
    for (const Value& item : items) {
        if (!isNumber(item)) return false;
    }
    return true;
}

// Both ends belong to the range: for opacity 0 and 255 pass and 256 fails. NaN compares false with
// both bounds and would get through, so checkValue tests for a finite number before it calls this.
bool checkRange(const LayoutPropertyRule& rule, double number, std::string& why)
{
    if (number < rule.min || number > rule.max) {
        why = "out of range";
        return false;
    }
    return true;
}

// isNumberArray settles the count but lets fractions through, so the loop looks at each part
// again: [255, 0, 12.5] passes the first test and fails at the third part.
bool checkColour(const Value& value, std::string& why)
{
    if (!isNumberArray(value, 3)) {
        why = "expected [r, g, b]";
        return false;
    }
    for (const Value& c : value.asValueVector()) {
        if (c.getType() != Value::Type::INTEGER || c.asInt() < 0 || c.asInt() > 255) {
            why = "colour parts must be whole numbers 0..255";
            return false;
        }
    }
    return true;
}

// A value that is not a text skips the search and gets the same message as a text that is not in
// the list.
bool checkChoice(const LayoutPropertyRule& rule, const Value& value, std::string& why)
{
    if (value.getType() == Value::Type::STRING) {
        for (const std::string& choice : rule.choices) {
            if (choice == value.asString()) return true;
        }
    }
    // The message lists the accepted texts, for example: expected one of "points" "percent".
    why = "expected one of";
    for (const std::string& choice : rule.choices)
        why += " \"" + choice + "\"";
    return false;
}

// Lets a check set its message and return in one statement. `why` is written only on failure.
bool expect(bool ok, const char* what, std::string& why)
{
    if (!ok) why = what;
    return ok;
}

} // namespace

bool LayoutSchema::isKnownType(const std::string& type)
{
    return findType(type) != nullptr;
}

// An unknown type gives null even for a common property such as "position", so null alone does not
// tell whether the type or the property was wrong; isKnownType does.
const LayoutPropertyRule* LayoutSchema::findRule(const std::string& type, const std::string& property)
{
    const TypeInfo* info = findType(type);
    if (!info) return nullptr;
    for (const LayoutPropertyRule& rule : commonRules()) {
        if (property == rule.name) return &rule;
    }
    for (const LayoutPropertyRule& rule : info->rules) {
        if (property == rule.name) return &rule;
    }
    return nullptr;
}

bool LayoutSchema::checkValue(const LayoutPropertyRule& rule, const Value& value, std::string& why)
{
    switch (rule.kind) {
    case LayoutValueKind::Point:
        return expect(isNumberArray(value, 2), "expected [x, y]", why);
    case LayoutValueKind::Size:
        // The shape is tested on its own first, because the next line reads elements 0 and 1 and
        // relies on both being there.
        if (!isNumberArray(value, 2)) return expect(false, "expected [width, height]", why);
        return expect(value.asValueVector()[0].asDouble() >= 0 && value.asValueVector()[1].asDouble() >= 0,
                      "a size cannot be negative", why);
    case LayoutValueKind::Rect:
        return expect(isNumberArray(value, 4), "expected [x, y, width, height]", why);
    case LayoutValueKind::Number:
        if (!isNumber(value) || !std::isfinite(value.asDouble())) return expect(false, "expected a number", why);
        return checkRange(rule, value.asDouble(), why);
    case LayoutValueKind::Integer:
        // The stored type decides, so 3.0 held as a double is refused although it has no fraction.
        if (value.getType() != Value::Type::INTEGER) return expect(false, "expected a whole number", why);
        return checkRange(rule, value.asInt(), why);
    case LayoutValueKind::Bool:
        return expect(value.getType() == Value::Type::BOOLEAN, "expected true or false", why);
    case LayoutValueKind::Text:
        return expect(value.getType() == Value::Type::STRING, "expected a text", why);
    case LayoutValueKind::Colour:
        return checkColour(value, why);
    case LayoutValueKind::Scale:
        return expect(isNumber(value) || isNumberArray(value, 2), "expected a number or [sx, sy]", why);
    case LayoutValueKind::Choice:
        return checkChoice(rule, value, why);
    }
    // Reached only by a kind that has no case above. It is refused with `why` left unset, so a new
    // kind needs its own case.
    return false;
}

// False for an unknown type as well as for a known one that takes no children.
bool LayoutSchema::acceptsChildren(const std::string& type)
{
    const TypeInfo* info = findType(type);
    return info && info->children;
}

bool LayoutSchema::acceptsSelector(const std::string& type)
{
    const TypeInfo* info = findType(type);
    return info && info->selector;
}

// These names must stay in step with the branches of checkKeyframeValue: a name added only here
// would have every value refused there.
bool LayoutSchema::isKeyframeProperty(const std::string& property)
{
    return property == "visible" || property == "opacity" || property == "position" || property == "scale";
}

// Works by property name alone, whatever the node type. Opacity is looser here than in the common
// rules: a keyframe may hold 127.5, while the plain property must be a whole number.
bool LayoutSchema::checkKeyframeValue(const std::string& property, const Value& value, std::string& why)
{
    if (property == "visible") return expect(value.getType() == Value::Type::BOOLEAN, "expected true or false", why);
    if (property == "opacity") {
        return expect(isNumber(value) && value.asDouble() >= 0 && value.asDouble() <= 255, "expected a number 0..255",
                      why);
    }
    if (property == "position") return expect(isNumberArray(value, 2), "expected [x, y]", why);
    if (property == "scale")
        return expect(isNumber(value) || isNumberArray(value, 2), "expected a number or [sx, sy]", why);
    why = "not a keyframe property";
    return false;
}

// Each event has a bit of its own, so several can be joined with OR: touchDown (1) and
// touchUpInside (32) give 33. No event has the value 0, which leaves it free to mean an unknown
// name.
int LayoutSchema::controlEventBit(const std::string& name)
{
    static const std::map<std::string, int> bits = {
        {"touchDown", 1},      {"dragInside", 2},      {"dragOutside", 4},   {"dragEnter", 8},      {"dragExit", 16},
        {"touchUpInside", 32}, {"touchUpOutside", 64}, {"touchCancel", 128}, {"valueChanged", 256},
    };
    auto it = bits.find(name);
    return it == bits.end() ? 0 : it->second;
}

} // namespace engine
