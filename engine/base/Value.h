#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Value;

// A list of values, in insertion order.
using ValueVector = std::vector<Value>;
// Values by key. An ordered map: iteration is by key (byte order), the same on every run and
// every machine, so nothing that walks a map depends on hashing.
using ValueMap = std::map<std::string, Value>;

// A variant value: none, bool, int, float, double, text, a ValueVector or a ValueMap. A Value owns
// its content; copies are deep. Conversions follow the C rules:
// - asInt: bool 1/0; float/double truncated toward zero (NaN gives 0, out of range clamps to the
//   int range); text read like strtol in base 10 (leading blanks, optional sign, digits up to the
//   first non-digit, so "12abc" gives 12 and "abc" gives 0; clamped to the int range);
//   none, vector and map give 0.
// - asFloat/asDouble: bool 1/0; ints converted; text read like strtod ("2.5x" gives 2.5, no
//   number gives 0); none, vector and map give 0.
// - asBool: ints and floats are true when non-zero; text is false when it is "", "0" or "false"
//   (exactly, lower case) and true otherwise; none, vector and map give false.
// - asString: bool "true"/"false"; int in decimal; float with 7 and double with 16 significant
//   digits in the shortest "%g" form ("1.5", "3", "0.1"); none, vector and map give "".
class Value {
public:
    enum class Type { NONE, BOOLEAN, INTEGER, FLOAT, DOUBLE, STRING, VECTOR, MAP };

    // The shared none value, returned by lookups that find nothing.
    static const Value Null;

    Value();
    explicit Value(bool v);
    explicit Value(int v);
    explicit Value(float v);
    explicit Value(double v);
    explicit Value(const char* v); // null gives an empty text
    explicit Value(const std::string& v);
    explicit Value(const ValueVector& v);
    explicit Value(ValueVector&& v);
    explicit Value(const ValueMap& v);
    explicit Value(ValueMap&& v);

    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    // Equal when both have the same type and the same content (an int 1 is not a double 1).
    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

    Type getType() const { return _type; }
    bool isNull() const { return _type == Type::NONE; }

    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    bool asBool() const;
    std::string asString() const;

    // The held container; a value of another type answers with an empty container (the const
    // forms a shared empty one, the mutable forms turn this value into an empty container first, with a log line when
    // it held something else).
    const ValueVector& asValueVector() const;
    ValueVector& asValueVector();
    const ValueMap& asValueMap() const;
    ValueMap& asValueMap();

private:
    void clear();
    void copyFrom(const Value& other);
    void moveFrom(Value& other) noexcept;

    Type _type = Type::NONE;
    union {
        bool boolValue;
        int intValue;
        float floatValue;
        double doubleValue;
    } _number{};
    std::string _string;
    std::unique_ptr<ValueVector> _vector;
    std::unique_ptr<ValueMap> _map;
};

} // namespace engine
