/*
 * Converts between JSON, typed host values and event fields, and supplies key texts and zero
 * values for host types. Reading JSON is strict and can fail; the other conversions always give a
 * value. Each one switches over the same five host types, so a new type needs a case in each
 * switch.
 */
#include "HostJson.h"

#include <climits>

using platform::HostType;
using platform::HostValue;

// Nothing is coerced: 1 is not a boolean, and 3000000000 fits Long but is refused for Int. On
// false, out is left untouched.
bool hostValueFromJson(const rapidjson::Value& json, HostType type, HostValue& out)
{
    switch (type) {
    case HostType::Void:
        if (!json.IsNull()) return false;
        out = HostValue();
        return true;
    case HostType::Bool:
        if (!json.IsBool()) return false;
        out = HostValue::ofBool(json.GetBool());
        return true;
    case HostType::Int:
        if (!json.IsInt()) return false;
        out = HostValue::ofInt(json.GetInt());
        return true;
    case HostType::Long:
        if (!json.IsInt64()) return false;
        out = HostValue::ofLong(json.GetInt64());
        return true;
    case HostType::String:
        if (!json.IsString()) return false;
        // The length is passed along so that a text with a zero character inside is not cut short
        // there.
        out = HostValue::ofString(std::string(json.GetString(), json.GetStringLength()));
        return true;
    }
    return false;
}

// The count must match exactly; a null pointer counts as no arguments, but a JSON null is refused
// as not being a list. After a failure on the third argument, out still holds the first two.
bool hostArgumentsFromJson(const rapidjson::Value* args, const std::vector<HostType>& types, const std::string& what,
                           std::vector<HostValue>& out, std::string& error)
{
    out.clear();
    if (args && !args->IsArray()) {
        error = what + ": \"args\" must be a list";
        return false;
    }
    const rapidjson::SizeType count = args ? args->Size() : 0;
    if (count != types.size()) {
        error = what + " takes " + std::to_string(types.size()) + " argument(s), got " + std::to_string(count);
        return false;
    }
    for (rapidjson::SizeType i = 0; i < count; ++i) {
        HostValue value;
        if (!hostValueFromJson((*args)[i], types[i], value)) {
            error = what + ": argument " + std::to_string(i + 1) + " must be a " + platform::hostTypeName(types[i]);
            return false;
        }
        out.push_back(std::move(value));
    }
    return true;
}

engine::Value hostValueToEventValue(const HostValue& value)
{
    switch (value.type()) {
    case HostType::Void: return engine::Value();
    case HostType::Bool: return engine::Value(value.asBool());
    case HostType::Int: return engine::Value(static_cast<int>(value.asInt()));
    case HostType::Long:
        // 2147483647 stays an int and 2147483648 becomes a double, which is exact only up to 2^53.
        if (value.asLong() >= INT_MIN && value.asLong() <= INT_MAX) return engine::Value(static_cast<int>(value.asLong()));
        return engine::Value(static_cast<double>(value.asLong()));
    case HostType::String: return engine::Value(value.asString());
    }
    return engine::Value();
}

// Keeps the order; no values give an empty list, not null.
engine::Value hostValuesToEventValue(const std::vector<HostValue>& values)
{
    engine::ValueVector list;
    for (const HostValue& value : values) list.push_back(hostValueToEventValue(value));
    return engine::Value(std::move(list));
}

// The type is not part of the key: the int 1 and the text "1" share one, as do void and the empty
// text.
std::string hostValueKey(const HostValue& value)
{
    switch (value.type()) {
    case HostType::Void: return "";
    case HostType::Bool: return value.asBool() ? "true" : "false";
    case HostType::Int: return std::to_string(value.asInt());
    case HostType::Long: return std::to_string(value.asLong());
    case HostType::String: return value.asString();
    }
    return "";
}

HostValue zeroHostValue(HostType type)
{
    switch (type) {
    case HostType::Void: return HostValue();
    case HostType::Bool: return HostValue::ofBool(false);
    case HostType::Int: return HostValue::ofInt(0);
    case HostType::Long: return HostValue::ofLong(0);
    case HostType::String: return HostValue::ofString("");
    }
    return HostValue();
}
