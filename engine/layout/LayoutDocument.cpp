/*
 * Turns layout text into a checked LayoutDocument, or into one error text that names the place of
 * the first fault. LayoutDocument::parse bounds the text size and the nesting before a Parser
 * walks the JSON recursively and fills the document field by field. The Parser's methods return
 * false at the first failure, and their callers pass that straight up. Timelines are read before
 * the node tree, because keyframes are checked against the timeline durations collected on the
 * way. The schema tables decide what each node type may carry, and the remaining methods only look
 * things up in a finished document.
 */
#include "engine/layout/LayoutDocument.h"

#include "engine/base/JsonText.h"
#include "engine/files/FileUtils.h"
#include "engine/layout/LayoutSchema.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <set>
#include <utility>
#include <vector>

namespace engine {

namespace {

using Json = rapidjson::Value;

// Durations are kept as float while times are compared as double, so rounding could push a time
// just past the end. A duration of 0.7 is stored as about 0.69999999; without the slack a time of
// 0.7 in that timeline would be refused.
constexpr double kTimeSlack = 1e-6;

// Collects the first error with the place it was found; every check returns false once it failed.
class Checker {
public:
    // Only a reference is kept, so the error text must outlive the checker.
    explicit Checker(std::string& error) : _error(error) {}

    bool fail(const std::string& where, const std::string& what)
    {
        // The text doubles as the "already failed" flag. It must be empty when checking starts, or
        // a leftover message would hide the new one.
        if (_error.empty()) _error = where + ": " + what;
        return false;
    }

    // Refuses a misspelt optional field, which would otherwise be skipped in silence and leave its
    // default in place. The caller must have made sure that the value is an object, since its
    // members are walked directly.
    bool onlyKeys(const Json& object, const std::string& where, std::initializer_list<const char*> keys)
    {
        for (auto it = object.MemberBegin(); it != object.MemberEnd(); ++it) {
            bool known = false;
            // The key is wrapped in a std::string so that the characters are compared and not the
            // two pointers.
            for (const char* key : keys)
                known = known || it->name.GetString() == std::string(key);
            if (!known) return fail(where, std::string("unknown field \"") + it->name.GetString() + "\"");
        }
        return true;
    }

    // An absent optional field succeeds and leaves `out` untouched, so callers preset `out` with
    // their default. A field that is present must hold text even when it is optional; an empty
    // string in the result therefore means that the field was absent.
    bool text(const Json& object, const char* key, const std::string& where, std::string& out, bool required)
    {
        auto it = object.FindMember(key);
        if (it == object.MemberEnd()) return required ? fail(where, std::string("missing \"") + key + "\"") : true;
        if (!it->value.IsString() || it->value.GetStringLength() == 0) {
            return fail(where, std::string("\"") + key + "\" must be a non-empty text");
        }
        out = it->value.GetString();
        return true;
    }

    bool target(const Json& object, const char* key, const std::string& where, LayoutTarget& out)
    {
        // This default survives the call below when the field is absent, so a missing target means
        // the root.
        std::string name = "root";
        if (!text(object, key, where, name, false)) return false;
        if (name != "root" && name != "owner") return fail(where, std::string("\"") + key + "\" must be root or owner");
        out = name == "root" ? LayoutTarget::Root : LayoutTarget::Owner;
        return true;
    }

    // Accepts whole and fractional numbers alike, and `out` changes only on success. `what` is the
    // subject of the message, with its quotes already in it.
    bool number(const Json& value, const std::string& where, const char* what, double& out)
    {
        if (!value.IsNumber() || !std::isfinite(value.GetDouble()))
            return fail(where, std::string(what) + " must be a number");
        out = value.GetDouble();
        return true;
    }

private:
    std::string& _error;
};

// Copies a JSON value into the engine's Value, recursing into lists and objects. The recursion is
// bounded because parse refuses deep documents before any conversion. When an object repeats a
// key, the last value wins, and a JSON null becomes a default Value.
Value toValue(const Json& json)
{
    if (json.IsBool()) return Value(json.GetBool());
    // Must come before the IsNumber test, which integers pass as well. So 3 stays an int, while
    // 3.0 and 3000000000, which does not fit an int, become doubles.
    if (json.IsInt()) return Value(json.GetInt());
    if (json.IsNumber()) return Value(json.GetDouble());
    if (json.IsString()) return Value(std::string(json.GetString(), json.GetStringLength()));
    if (json.IsArray()) {
        ValueVector items;
        for (const Json& item : json.GetArray())
            items.push_back(toValue(item));
        return Value(std::move(items));
    }
    if (json.IsObject()) {
        ValueMap map;
        for (auto it = json.MemberBegin(); it != json.MemberEnd(); ++it)
            map[it->name.GetString()] = toValue(it->value);
        return Value(std::move(map));
    }
    return Value();
}

// State of one parse: the error sink and the durations by timeline name. timelines() fills the map
// and keyframes() reads it, so the timelines have to be parsed before the first node.
struct Parser {
    Checker check;
    std::map<std::string, float> durations; // timeline name -> duration

    bool timelines(const Json& list, std::vector<LayoutTimelineInfo>& out);
    bool timeline(const Json& json, const std::string& where, LayoutTimelineInfo& out);
    bool callbacks(const Json& json, const std::string& where, LayoutTimelineInfo& out);
    bool node(const Json& json, const std::string& where, LayoutNodeInfo& out);
    bool nodeFields(const Json& json, const std::string& where, LayoutNodeInfo& out);
    bool properties(const Json& json, const std::string& where, LayoutNodeInfo& out);
    bool customProperties(const Json& json, const std::string& where, LayoutNodeInfo& out);
    bool selector(const Json& json, const std::string& where, LayoutNodeInfo& out);
    bool keyframes(const Json& json, const std::string& where, LayoutNodeInfo& out);
    bool keyframeList(const Json& json, const std::string& where, const std::string& property, float duration,
                      std::vector<LayoutKeyframeInfo>& out);
    bool children(const Json& json, const std::string& where, LayoutNodeInfo& out);
    bool spriteFrames(const Json& list, std::vector<std::string>& out);
};

// Keeps the paths in file order, and repeats as well. A bad entry ends the check, with the entries
// before it already in `out`.
bool Parser::spriteFrames(const Json& list, std::vector<std::string>& out)
{
    if (!list.IsArray()) return check.fail("spriteFrames", "must be a list");
    for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
        const Json& item = list[i];
        const std::string where = "spriteFrames[" + std::to_string(i) + "]";
        if (!item.IsString() || item.GetStringLength() == 0) return check.fail(where, "must be a non-empty text");
        std::string path(item.GetString(), item.GetStringLength());
        if (!FileUtils::isSafeRelativePath(path)) return check.fail(where, "must be a plain relative path");
        out.push_back(std::move(path));
    }
    return true;
}

// Works in two passes. The first reads each timeline and records its duration; the second checks
// the chains once all the names are known, so a timeline may chain to one that stands later in the
// list, or to itself.
bool Parser::timelines(const Json& list, std::vector<LayoutTimelineInfo>& out)
{
    if (!list.IsArray()) return check.fail("timelines", "must be a list");
    int autoPlays = 0;
    for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
        std::string where = "timelines[" + std::to_string(i) + "]";
        LayoutTimelineInfo info;
        if (!timeline(list[i], where, info)) return false;
        // Checked before the duration is recorded; otherwise the second timeline of that name
        // would overwrite the first one's duration, and keyframes would be checked against the
        // wrong length.
        if (durations.count(info.name)) return check.fail(where, "timeline \"" + info.name + "\" named twice");
        durations[info.name] = info.duration;
        autoPlays += info.autoPlay ? 1 : 0;
        out.push_back(std::move(info));
    }
    if (autoPlays > 1) return check.fail("timelines", "more than one auto-play timeline");
    for (const LayoutTimelineInfo& info : out) {
        if (!info.next.empty() && !durations.count(info.next)) {
            return check.fail("timeline \"" + info.name + "\"",
                              "chained timeline \"" + info.next + "\" does not exist");
        }
    }
    return true;
}

// Reads the duration before the callbacks, because each callback time is checked against
// out.duration. A duration of zero is allowed, which leaves only time 0, give or take the slack,
// for callbacks and keyframes.
bool Parser::timeline(const Json& json, const std::string& where, LayoutTimelineInfo& out)
{
    if (!json.IsObject()) return check.fail(where, "must be an object");
    if (!check.onlyKeys(json, where, {"name", "duration", "autoPlay", "next", "callbacks"})) return false;
    if (!check.text(json, "name", where, out.name, true)) return false;
    auto duration = json.FindMember("duration");
    if (duration == json.MemberEnd()) return check.fail(where, "missing \"duration\"");
    double seconds = 0;
    if (!check.number(duration->value, where, "\"duration\"", seconds)) return false;
    if (seconds < 0) return check.fail(where, "\"duration\" cannot be negative");
    out.duration = static_cast<float>(seconds);
    auto autoPlay = json.FindMember("autoPlay");
    if (autoPlay != json.MemberEnd()) {
        if (!autoPlay->value.IsBool()) return check.fail(where, "\"autoPlay\" must be true or false");
        out.autoPlay = autoPlay->value.GetBool();
    }
    if (!check.text(json, "next", where, out.next, false)) return false;
    return callbacks(json, where, out);
}

// Callbacks may stand in any time order and may share a time; the list keeps the order of the
// file.
bool Parser::callbacks(const Json& json, const std::string& where, LayoutTimelineInfo& out)
{
    auto list = json.FindMember("callbacks");
    if (list == json.MemberEnd()) return true;
    if (!list->value.IsArray()) return check.fail(where, "\"callbacks\" must be a list");
    for (rapidjson::SizeType i = 0; i < list->value.Size(); ++i) {
        const Json& item = list->value[i];
        std::string at = where + ".callbacks[" + std::to_string(i) + "]";
        if (!item.IsObject()) return check.fail(at, "must be an object");
        if (!check.onlyKeys(item, at, {"time", "name", "target"})) return false;
        LayoutCallbackInfo info;
        auto time = item.FindMember("time");
        double seconds = 0;
        if (time == item.MemberEnd()) return check.fail(at, "missing \"time\"");
        if (!check.number(time->value, at, "\"time\"", seconds)) return false;
        // Both ends belong to the timeline: with a duration of 2, the times 0 and 2 pass while
        // -0.1 and 2.1 fail.
        if (seconds < 0 || seconds > out.duration + kTimeSlack) return check.fail(at, "time outside the timeline");
        info.time = static_cast<float>(seconds);
        if (!check.text(item, "name", at, info.name, true)) return false;
        if (!check.target(item, "target", at, info.target)) return false;
        out.callbacks.push_back(std::move(info));
    }
    return true;
}

// Checks one node and, through children(), everything below it. `where` grows on the way down, so
// the second child of the root reports its errors as "root.children[1]".
bool Parser::node(const Json& json, const std::string& where, LayoutNodeInfo& out)
{
    if (!json.IsObject()) return check.fail(where, "a node must be an object");
    if (!check.onlyKeys(json, where,
                        {"type", "class", "member", "memberTarget", "properties", "customProperties", "selector",
                         "file", "keyframes", "children"})) {
        return false;
    }
    out.path = where;
    // The type is read first, since the checks after it choose their rules by out.type.
    if (!check.text(json, "type", where, out.type, true)) return false;
    if (!LayoutSchema::isKnownType(out.type)) return check.fail(where, "unknown node type \"" + out.type + "\"");
    // The chain stops at the first step that fails, so the later steps can rely on the earlier
    // ones.
    return nodeFields(json, where, out) && properties(json, where, out) && customProperties(json, where, out) &&
           selector(json, where, out) && keyframes(json, where, out) && children(json, where, out);
}

bool Parser::nodeFields(const Json& json, const std::string& where, LayoutNodeInfo& out)
{
    if (!check.text(json, "class", where, out.className, false)) return false;
    if (!check.text(json, "member", where, out.member, false)) return false;
    if (!check.target(json, "memberTarget", where, out.memberTarget)) return false;
    if (!check.text(json, "file", where, out.file, false)) return false;
    // The "file" type and the "file" field go together: either one without the other is an error.
    // This lets collectFiles find sub-layouts by a non-empty path alone, without looking at the
    // type.
    if (out.type == "file") {
        if (out.file.empty()) return check.fail(where, "a sub-layout node needs \"file\"");
        if (!out.className.empty()) return check.fail(where, "a sub-layout node takes its class from its file");
        if (!FileUtils::isSafeRelativePath(out.file))
            return check.fail(where, "\"file\" must be a plain relative path");
    } else if (!out.file.empty()) {
        return check.fail(where, "only a sub-layout node names a \"file\"");
    }
    return true;
}

bool Parser::properties(const Json& json, const std::string& where, LayoutNodeInfo& out)
{
    auto props = json.FindMember("properties");
    if (props == json.MemberEnd()) return true;
    if (!props->value.IsObject()) return check.fail(where, "\"properties\" must be an object");
    for (auto it = props->value.MemberBegin(); it != props->value.MemberEnd(); ++it) {
        std::string name = it->name.GetString();
        // The rule depends on the type as well as the name, so a property that one type accepts
        // can be unknown for another.
        const LayoutPropertyRule* rule = LayoutSchema::findRule(out.type, name);
        if (!rule) return check.fail(where, "a " + out.type + " has no property \"" + name + "\"");
        Value value = toValue(it->value);
        std::string why;
        // The check runs on the converted Value, the same one that is stored, so what passed is
        // what the builder later reads.
        if (!LayoutSchema::checkValue(*rule, value, why)) return check.fail(where, "property \"" + name + "\": " + why);
        out.properties[name] = std::move(value);
    }
    return true;
}

bool Parser::customProperties(const Json& json, const std::string& where, LayoutNodeInfo& out)
{
    auto props = json.FindMember("customProperties");
    if (props == json.MemberEnd()) return true;
    if (!props->value.IsObject()) return check.fail(where, "\"customProperties\" must be an object");
    if (out.type == "file") return check.fail(where, "a sub-layout node takes no custom properties");
    for (auto it = props->value.MemberBegin(); it != props->value.MemberEnd(); ++it) {
        const Json& value = it->value;
        // Lists, objects and null are refused, so the conversion below yields a scalar and never
        // recurses.
        if (!value.IsBool() && !value.IsNumber() && !value.IsString()) {
            return check.fail(where, std::string("custom property \"") + it->name.GetString() +
                                         "\" must be a bool, a number or a text");
        }
        out.customProperties[it->name.GetString()] = toValue(value);
    }
    return true;
}

// A node without a selector keeps an empty name and no event bits. One with a selector ends up
// with a name and at least one bit, because an empty event list is refused.
bool Parser::selector(const Json& json, const std::string& where, LayoutNodeInfo& out)
{
    auto sel = json.FindMember("selector");
    if (sel == json.MemberEnd()) return true;
    if (!LayoutSchema::acceptsSelector(out.type)) return check.fail(where, "a " + out.type + " takes no selector");
    const Json& item = sel->value;
    if (!item.IsObject()) return check.fail(where, "\"selector\" must be an object");
    if (!check.onlyKeys(item, where + ".selector", {"name", "events", "target"})) return false;
    if (!check.text(item, "name", where + ".selector", out.selector, true)) return false;
    if (!check.target(item, "target", where + ".selector", out.selectorTarget)) return false;
    auto events = item.FindMember("events");
    if (events == item.MemberEnd() || !events->value.IsArray() || events->value.Empty()) {
        return check.fail(where + ".selector", "\"events\" must be a non-empty list of control event names");
    }
    for (const Json& event : events->value.GetArray()) {
        // Zero stands for both a non-text entry and an unknown name, so one test covers the two.
        int bit = event.IsString() ? LayoutSchema::controlEventBit(event.GetString()) : 0;
        if (bit == 0) return check.fail(where + ".selector", "unknown control event");
        // The bits are combined with OR, so naming an event twice changes nothing.
        out.controlEvents |= bit;
    }
    return true;
}

// Reads two levels of objects, timeline name and then property name, with a keyframe list inside:
// {"intro": {"opacity": [...]}} fills keyframes["intro"]["opacity"]. An empty object for a known
// timeline is accepted and adds no entry.
bool Parser::keyframes(const Json& json, const std::string& where, LayoutNodeInfo& out)
{
    auto frames = json.FindMember("keyframes");
    if (frames == json.MemberEnd()) return true;
    if (!frames->value.IsObject()) return check.fail(where, "\"keyframes\" must be an object");
    for (auto tl = frames->value.MemberBegin(); tl != frames->value.MemberEnd(); ++tl) {
        std::string timeline = tl->name.GetString();
        auto duration = durations.find(timeline);
        if (duration == durations.end())
            return check.fail(where, "keyframes for unknown timeline \"" + timeline + "\"");
        if (!tl->value.IsObject()) return check.fail(where, "keyframes of \"" + timeline + "\" must be an object");
        for (auto prop = tl->value.MemberBegin(); prop != tl->value.MemberEnd(); ++prop) {
            std::string property = prop->name.GetString();
            if (!LayoutSchema::isKeyframeProperty(property)) {
                return check.fail(where, "\"" + property + "\" cannot be animated");
            }
            // Creates the entries on first use and fills the list in place. The reference stays
            // valid because inserting into a std::map does not move its elements.
            std::vector<LayoutKeyframeInfo>& list = out.keyframes[timeline][property];
            if (!keyframeList(prop->value, where + ".keyframes." + timeline + "." + property, property,
                              duration->second, list)) {
                return false;
            }
        }
    }
    return true;
}

// Checks each keyframe against the timeline's duration and the one before it, then appends it.
// Times of 0, 1 and 0.5 in a timeline of 2 fail at index 2, with the first two keyframes already
// in `out`.
bool Parser::keyframeList(const Json& json, const std::string& where, const std::string& property, float duration,
                          std::vector<LayoutKeyframeInfo>& out)
{
    if (!json.IsArray() || json.Empty()) return check.fail(where, "must be a non-empty list of keyframes");
    for (rapidjson::SizeType i = 0; i < json.Size(); ++i) {
        const Json& item = json[i];
        std::string at = where + "[" + std::to_string(i) + "]";
        if (!item.IsObject()) return check.fail(at, "a keyframe must be an object");
        if (!check.onlyKeys(item, at, {"time", "value", "easing"})) return false;
        LayoutKeyframeInfo key;
        auto time = item.FindMember("time");
        double seconds = 0;
        if (time == item.MemberEnd()) return check.fail(at, "missing \"time\"");
        if (!check.number(time->value, at, "\"time\"", seconds)) return false;
        if (seconds < 0 || seconds > duration + kTimeSlack) return check.fail(at, "time outside the timeline");
        if (!out.empty() && seconds < out.back().time) return check.fail(at, "keyframes must be in time order");
        key.time = static_cast<float>(seconds);
        auto value = item.FindMember("value");
        if (value == item.MemberEnd()) return check.fail(at, "missing \"value\"");
        key.value = toValue(value->value);
        std::string why;
        if (!LayoutSchema::checkKeyframeValue(property, key.value, why)) return check.fail(at, why);
        // Preset for a keyframe that names no easing; the text check leaves it alone when the
        // field is absent.
        std::string easing = property == "visible" ? "instant" : "linear";
        if (!check.text(item, "easing", at, easing, false)) return false;
        if (easing != "linear" && easing != "instant") return check.fail(at, "\"easing\" must be linear or instant");
        // "visible" is always instant, even where the file says "linear", because a bool has no
        // values in between.
        key.instant = easing == "instant" || property == "visible";
        out.push_back(std::move(key));
    }
    return true;
}

// A type that takes no children is refused even with an empty list, since the type is checked
// before the loop. A child joins the parent only after its whole subtree has passed.
bool Parser::children(const Json& json, const std::string& where, LayoutNodeInfo& out)
{
    auto list = json.FindMember("children");
    if (list == json.MemberEnd()) return true;
    if (!list->value.IsArray()) return check.fail(where, "\"children\" must be a list");
    if (!LayoutSchema::acceptsChildren(out.type)) return check.fail(where, "a " + out.type + " takes no children");
    for (rapidjson::SizeType i = 0; i < list->value.Size(); ++i) {
        LayoutNodeInfo child;
        if (!node(list->value[i], where + ".children[" + std::to_string(i) + "]", child)) return false;
        out.children.push_back(std::move(child));
    }
    return true;
}

// How deep the value nests (a scalar is 0 deep, [] and {} 1), walked without recursion.
int depthOf(const Json& value)
{
    // Pending values wait in a vector on the heap, so very deep input cannot exhaust the call
    // stack here. For {"root": {"children": [{}]}} the document counts 1, the root 2, the list 3
    // and the child 4.
    int deepest = 0;
    std::vector<std::pair<const Json*, int>> pending{{&value, 0}};
    while (!pending.empty()) {
        // Taken as a copy, since pop_back destroys the entry and the loops below may reallocate
        // the vector.
        const auto [json, depth] = pending.back();
        pending.pop_back();
        if (json->IsArray()) {
            deepest = std::max(deepest, depth + 1);
            for (const Json& item : json->GetArray())
                pending.emplace_back(&item, depth + 1);
        } else if (json->IsObject()) {
            deepest = std::max(deepest, depth + 1);
            for (auto it = json->MemberBegin(); it != json->MemberEnd(); ++it)
                pending.emplace_back(&it->value, depth + 1);
        }
    }
    return deepest;
}

// Visits a node before its children and keeps duplicates, so a file used by two nodes is listed
// twice.
void collectFiles(const LayoutNodeInfo& node, std::vector<std::string>& out)
{
    if (!node.file.empty()) out.push_back(node.file);
    for (const LayoutNodeInfo& child : node.children)
        collectFiles(child, out);
}

} // namespace

// The first match is enough, because parse refuses a document with more than one. The pointer goes
// into `timelines` and is valid only while that vector stays unchanged.
const LayoutTimelineInfo* LayoutDocument::autoPlayTimeline() const
{
    for (const LayoutTimelineInfo& timeline : timelines) {
        if (timeline.autoPlay) return &timeline;
    }
    return nullptr;
}

const LayoutTimelineInfo* LayoutDocument::findTimeline(const std::string& name) const
{
    for (const LayoutTimelineInfo& timeline : timelines) {
        if (timeline.name == name) return &timeline;
    }
    return nullptr;
}

std::vector<std::string> LayoutDocument::subLayoutFiles() const
{
    std::vector<std::string> files;
    collectFiles(root, files);
    return files;
}

// Expects a fresh `out`: the lists are appended to, and absent fields are not reset. The order of
// the cheap checks matters, since size and depth must be bounded before the recursive walk starts.
bool LayoutDocument::parse(const std::string& text, LayoutDocument& out, std::string& error)
{
    error.clear();
    if (text.size() > kMaxTextBytes) {
        error = "larger than " + std::to_string(kMaxTextBytes) + " bytes";
        return false;
    }
    rapidjson::Document json;
    if (!JsonText::parse(json, text, "the layout reader")) {
        // A refusal without a parse error means that the text was turned down for a number's
        // exponent, so there is no offset to report.
        if (!json.HasParseError()) {
            error = "a number's exponent has more than " + std::to_string(JsonText::kMaxExponentDigits) + " digits";
            return false;
        }
        error = "not JSON at offset " + std::to_string(json.GetErrorOffset()) + ": " +
                rapidjson::GetParseError_En(json.GetParseError());
        return false;
    }
    // The root node is 2 levels deep and each generation adds 2, so a node 31 generations below
    // the root sits at 64 and still passes, provided it holds no list or object of its own.
    if (depthOf(json) > kMaxJsonDepth) {
        error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return false;
    }
    Parser parser{Checker(error), {}};
    if (!json.IsObject()) return parser.check.fail("document", "must be an object");
    if (!parser.check.onlyKeys(json, "document", {"rootClass", "root", "timelines", "spriteFrames"})) return false;
    if (!parser.check.text(json, "rootClass", "document", out.rootClass, true)) return false;
    auto frames = json.FindMember("spriteFrames");
    if (frames != json.MemberEnd() && !parser.spriteFrames(frames->value, out.spriteFrames)) return false;
    // Fields are looked up by name, so "timelines" may follow "root" in the text and still be read
    // first here.
    auto timelines = json.FindMember("timelines");
    if (timelines != json.MemberEnd() && !parser.timelines(timelines->value, out.timelines)) return false;
    auto root = json.FindMember("root");
    if (root == json.MemberEnd()) return parser.check.fail("document", "missing \"root\"");
    if (!parser.node(root->value, "root", out.root)) return false;
    if (out.root.type == "file") return parser.check.fail("root", "the root cannot be a sub-layout node");
    // The root node may leave its class out or repeat "rootClass"; a different name is an error.
    // The class is then copied to the node, so the root carries it like any other node.
    if (!out.root.className.empty() && out.root.className != out.rootClass) {
        return parser.check.fail("root", "the root's class differs from \"rootClass\"");
    }
    out.root.className = out.rootClass;
    return true;
}

} // namespace engine
