/*
 * Implements a tagged variant in which _type tells whether the number union, the string, the
 * vector or the map holds the content. Construction and assignment go through copyFrom and
 * moveFrom, which keep tag and content together: type VECTOR comes with a non-null _vector, and
 * MAP with a non-null _map. The const conversions read by tag and change nothing, while the
 * mutable container accessors may replace what the value held.
 */
#include "engine/base/Value.h"

#include "engine/base/Log.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

int clampToInt(double v)
{
    // Casting NaN or an out-of-range double to int is undefined, so those cases are settled before
    // the cast: 3e9 gives INT_MAX, while -2.7 is simply cut to -2.
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

int textToInt(const std::string& text)
{
    const long parsed = std::strtol(text.c_str(), nullptr, 10);
    // These checks matter where long is wider than int; where both have the same size, strtol
    // itself stops at the limits.
    if (parsed > INT_MAX) return INT_MAX;
    if (parsed < INT_MIN) return INT_MIN;
    return static_cast<int>(parsed);
}

std::string formatNumber(double v, int digits)
{
    char buffer[64];
    // The longest result has a sign, 16 digits, a point and an exponent such as e-308, well within
    // the buffer.
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, v);
    return buffer;
}

const ValueVector& emptyVector()
{
    static const ValueVector empty;
    return empty;
}

const ValueMap& emptyMap()
{
    static const ValueMap empty;
    return empty;
}

} // namespace

const Value Value::Null;

Value::Value() = default;
Value::Value(bool v) : _type(Type::BOOLEAN)
{
    _number.boolValue = v;
}
Value::Value(int v) : _type(Type::INTEGER)
{
    _number.intValue = v;
}
Value::Value(float v) : _type(Type::FLOAT)
{
    _number.floatValue = v;
}
Value::Value(double v) : _type(Type::DOUBLE)
{
    _number.doubleValue = v;
}
// Building a std::string from a null pointer is undefined, hence the replacement by "".
Value::Value(const char* v) : _type(Type::STRING), _string(v ? v : "") {}
Value::Value(const std::string& v) : _type(Type::STRING), _string(v) {}
Value::Value(const ValueVector& v) : _type(Type::VECTOR), _vector(std::make_unique<ValueVector>(v)) {}
Value::Value(ValueVector&& v) : _type(Type::VECTOR), _vector(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(const ValueMap& v) : _type(Type::MAP), _map(std::make_unique<ValueMap>(v)) {}
Value::Value(ValueMap&& v) : _type(Type::MAP), _map(std::make_unique<ValueMap>(std::move(v))) {}

Value::Value(const Value& other)
{
    copyFrom(other);
}
Value::Value(Value&& other) noexcept
{
    moveFrom(other);
}
Value::~Value() = default;

Value& Value::operator=(const Value& other)
{
    if (this != &other) {
        Value copy(other); // other may live inside this value's own container
        clear();
        moveFrom(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept
{
    if (this != &other) {
        // other may be an element of this value's own vector or map, which clear destroys. Its
        // content is therefore moved out first, and other is not touched after the clear.
        Value taken(std::move(other));
        clear();
        moveFrom(taken);
    }
    return *this;
}

void Value::clear()
{
    _type = Type::NONE;
    _number = {};
    _string.clear();
    _vector.reset();
    _map.reset();
}

void Value::copyFrom(const Value& other)
{
    _type = other._type;
    // The union is copied whole, so it does not matter which member is in use.
    _number = other._number;
    _string = other._string;
    // Copies each element through Value's copy constructor, so nested containers are duplicated at
    // every depth.
    if (other._vector) _vector = std::make_unique<ValueVector>(*other._vector);
    if (other._map) _map = std::make_unique<ValueMap>(*other._map);
}

void Value::moveFrom(Value& other) noexcept
{
    _type = other._type;
    _number = other._number;
    _string = std::move(other._string);
    _vector = std::move(other._vector);
    _map = std::move(other._map);
    // Resets the source to none. Otherwise it would keep the tag VECTOR or MAP with a null
    // pointer, which operator== would dereference.
    other.clear();
}

bool Value::operator==(const Value& other) const
{
    if (_type != other._type) return false;
    switch (_type) {
    case Type::NONE:
        return true;
    case Type::BOOLEAN:
        return _number.boolValue == other._number.boolValue;
    case Type::INTEGER:
        return _number.intValue == other._number.intValue;
    case Type::FLOAT:
        // Plain floating-point equality: a NaN value differs even from itself.
        return _number.floatValue == other._number.floatValue;
    case Type::DOUBLE:
        return _number.doubleValue == other._number.doubleValue;
    case Type::STRING:
        return _string == other._string;
    case Type::VECTOR:
        // Equal tags guarantee that both pointers are set. Elements are compared with this same
        // operator, so nested types must match too.
        return *_vector == *other._vector;
    case Type::MAP:
        return *_map == *other._map;
    }
    return false;
}

int Value::asInt() const
{
    switch (_type) {
    case Type::BOOLEAN:
        return _number.boolValue ? 1 : 0;
    case Type::INTEGER:
        return _number.intValue;
    case Type::FLOAT:
        return clampToInt(_number.floatValue);
    case Type::DOUBLE:
        return clampToInt(_number.doubleValue);
    case Type::STRING:
        return textToInt(_string);
    default:
        return 0;
    }
}

float Value::asFloat() const
{
    // Text is parsed as a double and then narrowed, so large integers and long fractions may be
    // rounded.
    return static_cast<float>(asDouble());
}

double Value::asDouble() const
{
    switch (_type) {
    case Type::BOOLEAN:
        return _number.boolValue ? 1.0 : 0.0;
    case Type::INTEGER:
        return _number.intValue;
    case Type::FLOAT:
        return _number.floatValue;
    case Type::DOUBLE:
        return _number.doubleValue;
    case Type::STRING:
        return std::strtod(_string.c_str(), nullptr);
    default:
        return 0.0;
    }
}

bool Value::asBool() const
{
    switch (_type) {
    case Type::BOOLEAN:
        return _number.boolValue;
    case Type::INTEGER:
        return _number.intValue != 0;
    case Type::FLOAT:
        return _number.floatValue != 0.0f;
    case Type::DOUBLE:
        return _number.doubleValue != 0.0;
    case Type::STRING:
        // The text is compared, not parsed as a number, so "0.0", "False" and a single blank are
        // all true.
        return !(_string.empty() || _string == "0" || _string == "false");
    default:
        return false;
    }
}

std::string Value::asString() const
{
    switch (_type) {
    case Type::BOOLEAN:
        return _number.boolValue ? "true" : "false";
    case Type::INTEGER:
        return std::to_string(_number.intValue);
    case Type::FLOAT:
        // Seven digits hide the float's rounding error: 0.1f widened to double is slightly off,
        // yet prints as "0.1".
        return formatNumber(_number.floatValue, 7);
    case Type::DOUBLE:
        // Sixteen digits do not identify every double: the sum 0.1 + 0.2 prints as "0.3", which
        // reads back as a different number.
        return formatNumber(_number.doubleValue, 16);
    case Type::STRING:
        return _string;
    default:
        return {};
    }
}

const ValueVector& Value::asValueVector() const
{
    // The reference points into this value or to the shared empty vector; in the first case it
    // lasts only until the value is cleared, reassigned or destroyed.
    return _vector ? *_vector : emptyVector();
}

ValueVector& Value::asValueVector()
{
    if (!_vector) {
        if (_type != Type::NONE)
            ENGINE_TRACE("Value: a value of type %d replaced by an empty vector", static_cast<int>(_type));
        // Drops the old content, including a held map, so references taken from asValueMap earlier
        // are no longer valid.
        clear();
        _type = Type::VECTOR;
        _vector = std::make_unique<ValueVector>();
    }
    return *_vector;
}

const ValueMap& Value::asValueMap() const
{
    return _map ? *_map : emptyMap();
}

ValueMap& Value::asValueMap()
{
    // A value that already holds a map is returned as it is, so repeated calls keep adding to the
    // same map.
    if (!_map) {
        if (_type != Type::NONE)
            ENGINE_TRACE("Value: a value of type %d replaced by an empty map", static_cast<int>(_type));
        // Frees a held vector as well, which ends references into it.
        clear();
        _type = Type::MAP;
        _map = std::make_unique<ValueMap>();
    }
    return *_map;
}

} // namespace engine
