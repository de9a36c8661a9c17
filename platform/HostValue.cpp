/*
 * Builds, reads, compares and prints the typed values that cross the host boundary. Bool, Int and
 * Long share one 64-bit number and String has its own text, with the type tag telling which field
 * counts. Each factory leaves the unused field at its default, so equality can simply compare all
 * three.
 */
#include "platform/HostValue.h"

#include <ostream>

namespace platform {

HostValue HostValue::ofBool(bool value)
{
    HostValue result;
    result._type = HostType::Bool;
    result._number = value ? 1 : 0;
    return result;
}

HostValue HostValue::ofInt(std::int32_t value)
{
    HostValue result;
    result._type = HostType::Int;
    result._number = value;
    return result;
}

HostValue HostValue::ofLong(std::int64_t value)
{
    HostValue result;
    result._type = HostType::Long;
    result._number = value;
    return result;
}

HostValue HostValue::ofString(std::string value)
{
    HostValue result;
    result._type = HostType::String;
    result._text = std::move(value);
    return result;
}

bool HostValue::asBool() const
{
    return _type == HostType::Bool && _number != 0;
}

std::int32_t HostValue::asInt() const
{
    // The number came from 32 bits, so narrowing loses nothing. Kinds are not converted:
    // ofLong(5).asInt() is 0.
    return _type == HostType::Int ? static_cast<std::int32_t>(_number) : 0;
}

std::int64_t HostValue::asLong() const
{
    return _type == HostType::Long ? _number : 0;
}

const std::string& HostValue::asString() const
{
    // Static because the caller gets a reference, which must outlive this call.
    static const std::string empty;
    return _type == HostType::String ? _text : empty;
}

std::string HostValue::describe() const
{
    switch (_type) {
    case HostType::Void:
        return "void";
    case HostType::Bool:
        return _number ? "true" : "false";
    case HostType::Int:
    case HostType::Long:
        return std::to_string(_number);
    case HostType::String:
        break;
    }
    std::string quoted = "\"";
    for (char c : _text) {
        // The text a"b is written as "a\"b"; line breaks and other characters pass unchanged.
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

bool HostValue::operator==(const HostValue& other) const
{
    // The type counts too, so ofInt(1), ofLong(1) and ofBool(true) all differ.
    return _type == other._type && _number == other._number && _text == other._text;
}

const char* hostTypeName(HostType type)
{
    switch (type) {
    case HostType::Void:
        return "void";
    case HostType::Bool:
        return "boolean";
    case HostType::Int:
        return "int";
    case HostType::Long:
        return "long";
    case HostType::String:
        return "String";
    }
    return "?";
}

std::ostream& operator<<(std::ostream& out, const HostValue& value)
{
    return out << value.describe();
}

} // namespace platform
