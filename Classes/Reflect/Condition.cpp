/*
 * Holds one value behind an untyped address and a type code, and evaluates operators on such
 * values. The type code decides how the address is cast everywhere, so the two must agree for the
 * whole life of the object. Values come in as views, converted numbers or parsed literals; the
 * reading methods convert them on demand, and compute picks the rule for an operator, reads both
 * operands through those methods and wraps the result in a new owned value. Operands are not
 * changed by a computation.
 */
#include "Reflect/Condition.h"

#include "Reflect/NumberText.h"
#include "engine/base/Log.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// getText returns a reference, so its empty answer needs storage that outlives the call.
const std::string& emptyText()
{
    static const std::string empty;
    return empty;
}

// Two's-complement wrap of a 64-bit intermediate into the int range.
int wrapToInt(long long value) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value))); }

// Gate for compute, whose last branch takes whatever is left as an ordering operator. A new
// operator needs an entry here and a branch there, or it would be ordered like "<=".
bool isKnownOperator(const std::string& op)
{
    static const char* const known[] = {"^", "*", "/", "+", "-", "=", "==", "!=", ">", "<",
                                        ">=", "!<", "<=", "!>", "&&", "||"};
    for (const char* name : known) {
        if (op == name) return true;
    }
    return false;
}

} // namespace

Condition::~Condition() { freeValue(); }

// Deletes through the real type, because deleting a void pointer is undefined and would not run
// the string's destructor. Views leave at the first test, so the field they point to stays
// untouched.
void Condition::freeValue()
{
    if (!_ownsValue || !_value) return;
    switch (_type) {
    case DataType::BOOL: delete static_cast<unsigned char*>(_value); break;
    case DataType::INT: delete static_cast<int*>(_value); break;
    case DataType::FLOAT: delete static_cast<float*>(_value); break;
    case DataType::TEXT: delete static_cast<std::string*>(_value); break;
    case DataType::INT64: delete static_cast<long long*>(_value); break;
    default: break; // owned values are only ever of the kinds above
    }
    _value = nullptr;
}

Condition* Condition::create(DataType type, void* address, const std::string& name)
{
    auto* condition = new Condition();
    condition->_type = type;
    condition->_value = address;
    condition->setName(name);
    condition->autorelease();
    return condition;
}

// Allocates zeroed storage for the five kinds that can be owned. Any other kind gets a null
// address and no ownership, so the makers below, which write through the address at once, must
// pass one of the five.
Condition* Condition::makeOwned(DataType type)
{
    auto* condition = new Condition();
    condition->_type = type;
    condition->_ownsValue = true;
    switch (type) {
    case DataType::BOOL: condition->_value = new unsigned char(0); break;
    case DataType::INT: condition->_value = new int(0); break;
    case DataType::FLOAT: condition->_value = new float(0.0f); break;
    case DataType::TEXT: condition->_value = new std::string(); break;
    case DataType::INT64: condition->_value = new long long(0); break;
    default: condition->_ownsValue = false; break;
    }
    condition->autorelease();
    return condition;
}

Condition* Condition::makeBool(unsigned char byte)
{
    Condition* condition = makeOwned(DataType::BOOL);
    *static_cast<unsigned char*>(condition->_value) = byte;
    return condition;
}

Condition* Condition::makeInt(int value)
{
    Condition* condition = makeOwned(DataType::INT);
    *static_cast<int*>(condition->_value) = value;
    return condition;
}

Condition* Condition::makeFloat(float value)
{
    Condition* condition = makeOwned(DataType::FLOAT);
    *static_cast<float*>(condition->_value) = value;
    return condition;
}

Condition* Condition::makeText(const std::string& text)
{
    Condition* condition = makeOwned(DataType::TEXT);
    *static_cast<std::string*>(condition->_value) = text;
    return condition;
}

Condition* Condition::makeInt64(long long value)
{
    Condition* condition = makeOwned(DataType::INT64);
    *static_cast<long long*>(condition->_value) = value;
    return condition;
}

template <>
Condition* Condition::createByValue<int>(DataType type, int value)
{
    switch (type) {
    case DataType::INT: return makeInt(value);
    // Keeps the low byte instead of testing for zero: 256 is stored as 0 and reads as false, while
    // 257 is stored as 1. The float version below does test against zero, so 0.5 becomes true.
    case DataType::BOOL: return makeBool(static_cast<unsigned char>(static_cast<uint32_t>(value) & 0xFFu));
    case DataType::FLOAT: return makeFloat(static_cast<float>(value));
    case DataType::INT64: return makeInt64(value);
    default:
        ENGINE_TRACE("value of type %d kept as an int", static_cast<int>(type));
        return makeInt(value);
    }
}

template <>
Condition* Condition::createByValue<float>(DataType type, float value)
{
    switch (type) {
    case DataType::FLOAT: return makeFloat(value);
    case DataType::BOOL: return makeBool(value != 0.0f ? 1 : 0);
    case DataType::INT: return makeInt(NumberText::truncateToInt(value));
    // Passes through the int range even for 64-bit storage, so 3000000000.0 is stored as
    // 2147483647.
    case DataType::INT64: return makeInt64(NumberText::truncateToInt(value));
    default:
        ENGINE_TRACE("value of type %d kept as a float", static_cast<int>(type));
        return makeFloat(value);
    }
}

template <>
Condition* Condition::createByValue<bool>(DataType type, bool value)
{
    const unsigned char byte = value ? 1 : 0;
    switch (type) {
    case DataType::BOOL: return makeBool(byte);
    case DataType::INT: return makeInt(byte);
    case DataType::FLOAT: return makeFloat(byte);
    case DataType::INT64: return makeInt64(byte);
    default:
        ENGINE_TRACE("value of type %d kept as a bool", static_cast<int>(type));
        return makeBool(byte);
    }
}

Condition* Condition::create(const std::string& literal)
{
    // A single quote character is both front and back, so the length test is needed before
    // cutting; it gives an empty text. For "ab" in quotes the size is 4, and substr(1, 2) leaves
    // ab.
    if (!literal.empty() && literal.front() == '"' && literal.back() == '"') {
        return makeText(literal.size() < 2 ? std::string() : literal.substr(1, literal.size() - 2));
    }
    // Only the point selects a float: 1.5 is one, but 1e3 has no point and is read as the int 1.
    // Quoted texts have already returned, so a point inside them has no effect.
    if (literal.find('.') != std::string::npos) return makeFloat(NumberText::toFloat(literal));
    // Must come before the int case, which would turn an empty literal into the int 0 instead of a
    // false bool.
    if (literal.empty()) return makeBool(0);
    return makeInt(NumberText::toInt(literal));
}

unsigned char Condition::getValueByte() const
{
    if (!_value) return 0;
    switch (_type) {
    case DataType::BOOL: return *static_cast<const unsigned char*>(_value);
    case DataType::INT: return static_cast<unsigned char>(static_cast<uint32_t>(*static_cast<const int*>(_value)) & 0xFFu);
    case DataType::INT64:
        return static_cast<unsigned char>(static_cast<uint64_t>(*static_cast<const long long*>(_value)) & 0xFFu);
    case DataType::FLOAT: return *static_cast<const float*>(_value) != 0.0f ? 1 : 0;
    case DataType::TEXT: return static_cast<const std::string*>(_value)->empty() ? 0 : 1;
    case DataType::INT_LIST: return static_cast<const std::vector<int>*>(_value)->empty() ? 0 : 1;
    case DataType::TEXT_LIST: return static_cast<const std::vector<std::string>*>(_value)->empty() ? 0 : 1;
    // For these kinds the address is that of a pointer member, so the pointer stored there is
    // tested. The two list kinds above hold the address of the vector itself. An empty but
    // existing record list therefore counts as true.
    case DataType::RECORD_LIST:
    case DataType::OBJECT: return *static_cast<void* const*>(_value) ? 1 : 0;
    default: return 0;
    }
}

int Condition::toInt() const
{
    if (!_value) return 0;
    switch (_type) {
    case DataType::INT: return *static_cast<const int*>(_value);
    case DataType::FLOAT: return NumberText::truncateToInt(*static_cast<const float*>(_value));
    case DataType::BOOL: return *static_cast<const unsigned char*>(_value);
    case DataType::INT64: return NumberText::clampToInt(*static_cast<const long long*>(_value));
    default: return 0;
    }
}

long long Condition::toInt64() const
{
    // Only a 64-bit value needs its own path; the other kinds fit an int or are clamped to one by
    // toInt.
    if (_type == DataType::INT64 && _value) return *static_cast<const long long*>(_value);
    return toInt();
}

float Condition::toFloat() const
{
    if (!_value) return 0.0f;
    switch (_type) {
    case DataType::FLOAT: return *static_cast<const float*>(_value);
    case DataType::INT: return static_cast<float>(*static_cast<const int*>(_value));
    case DataType::BOOL: return *static_cast<const unsigned char*>(_value);
    // A float has 24 bits of precision, so large values are rounded: 16777217 becomes 16777216.
    case DataType::INT64: return static_cast<float>(*static_cast<const long long*>(_value));
    default: return 0.0f;
    }
}

const std::string& Condition::getText() const
{
    if (_type != DataType::TEXT || !_value) return emptyText();
    return *static_cast<const std::string*>(_value);
}

engine::Ref* Condition::getObject() const
{
    if (_type != DataType::OBJECT || !_value) return nullptr;
    return *static_cast<engine::Ref* const*>(_value);
}

template <>
int& Condition::getValue<int>()
{
    // With a matching type the caller gets the stored value, and writing to the reference changes
    // it, or the viewed field. Otherwise the reference is to the cache: a float 2.7 read as int
    // gives 2, writes do not reach the float, and the next call overwrites them.
    if (_type == DataType::INT && _value) return *static_cast<int*>(_value);
    _intCache = toInt();
    return _intCache;
}

template <>
float& Condition::getValue<float>()
{
    if (_type == DataType::FLOAT && _value) return *static_cast<float*>(_value);
    _floatCache = toFloat();
    return _floatCache;
}

// The result is a float even for two ints, so 2 ^ 3 is 8.0. Without a float operand the power is
// taken in double and then narrowed, and a result beyond the float range becomes infinity.
Condition* Condition::power(const Condition& right) const
{
    if (_type == DataType::FLOAT || right._type == DataType::FLOAT) {
        return makeFloat(std::pow(toFloat(), right.toFloat()));
    }
    return makeFloat(NumberText::narrowToFloat(std::pow(static_cast<double>(toInt()), static_cast<double>(right.toInt()))));
}

// "+" and "-" stay whole only between two ints; "*" and "/" whenever neither side is a float.
Condition* Condition::arithmetic(char op, const Condition& right) const
{
    const auto whole = [](DataType type) { return type == DataType::INT || type == DataType::INT64; };
    const bool additive = op == '+' || op == '-';
    // Bools count as numbers but not as whole ones: true + true is the float 2.0, while true *
    // true is the int 1. Texts and objects read as 0, so adding a text to the int 5 gives 5.0.
    const bool inFloat = _type == DataType::FLOAT || right._type == DataType::FLOAT ||
                         (additive && !(whole(_type) && whole(right._type)));
    if (inFloat) {
        const float a = toFloat();
        const float b = right.toFloat();
        switch (op) {
        case '*': return makeFloat(a * b);
        case '/': return makeFloat(a / b);
        case '+': return makeFloat(a + b);
        default: return makeFloat(a - b);
        }
    }
    // Both operands are first brought into the int range, 64-bit ones by clamping, then widened.
    // Every product of two ints fits in 64 bits, and so does INT_MIN / -1, which would overflow in
    // int; wrapping turns that quotient, 2147483648, back into INT_MIN.
    const long long a = toInt();
    const long long b = right.toInt();
    switch (op) {
    case '*': return makeInt(wrapToInt(a * b));
    case '/':
        if (b == 0) {
            ENGINE_TRACE("integer division of %lld by zero gives 0", a);
            return makeInt(0);
        }
        return makeInt(wrapToInt(a / b));
    case '+': return makeInt(wrapToInt(a + b));
    default: return makeInt(wrapToInt(a - b));
    }
}

// Equality by the left operand's kind; `whenUndefined` is the answer for kinds that have none.
bool Condition::equals(const Condition& right, bool whenUndefined) const
{
    // A bool on either side reduces the comparison to value bytes, before the left kind is looked
    // at. The int 1 equals true, but 2 does not, and 256 equals false because its low byte is 0.
    if (_type == DataType::BOOL || right._type == DataType::BOOL) return getValueByte() == right.getValueByte();
    switch (_type) {
    case DataType::INT: return toInt() == right.toInt();
    case DataType::FLOAT: return toFloat() == right.toFloat();
    case DataType::TEXT:
        // No conversion between text and number is tried: the text "5" is not equal to the int 5,
        // and "!=" between them is true.
        if (right._type != DataType::TEXT) return false;
        return getText() == right.getText();
    case DataType::OBJECT:
        if (right._type != DataType::OBJECT) return false;
        return getObject() == right.getObject();
    default: return whenUndefined;
    }
}

// The left operand's kind sets how both sides are read, so swapping them can change the answer.
// The int 2 >= 2.9 is true, since 2.9 is cut to 2, while 2.9 <= 2 is false, since both are
// compared as floats.
bool Condition::orders(const std::string& op, const Condition& right) const
{
    int order = 0; // <0 less, 0 equal, >0 greater
    switch (_type) {
    case DataType::BOOL: order = static_cast<int>(getValueByte()) - static_cast<int>(right.getValueByte()); break;
    case DataType::INT: {
        const int a = toInt();
        const int b = right.toInt();
        order = a < b ? -1 : (a > b ? 1 : 0);
        break;
    }
    case DataType::FLOAT: {
        const float a = toFloat();
        const float b = right.toFloat();
        // NaN has to leave here: both comparisons below would be false for it, giving order 0 and
        // making ">=" and "<=" true.
        if (std::isnan(a) || std::isnan(b)) return false;
        order = a < b ? -1 : (a > b ? 1 : 0);
        break;
    }
    case DataType::TEXT:
        if (right._type != DataType::TEXT) return false;
        // compare promises only the sign of its result, which is why the tests below look at the
        // sign and not at 1 or -1.
        order = getText().compare(right.getText());
        break;
    default: return false;
    }
    if (op == ">") return order > 0;
    if (op == "<") return order < 0;
    if (op == ">=" || op == "!<") return order >= 0;
    return order <= 0; // "<=" or "!>"
}

Condition* Condition::compute(const std::string& op, Condition* right)
{
    // Returns the left operand itself, not a copy, so a caller that changes the result in this
    // case changes the operand.
    if (!isKnownOperator(op)) return this;
    if (!right) {
        ENGINE_TRACE("operator %s without a right operand", op.c_str());
        return this;
    }
    if (op == "^") return power(*right);
    if (op == "*" || op == "/" || op == "+" || op == "-") return arithmetic(op[0], *right);
    if (op == "=" || op == "==") return makeBool(equals(*right, false) ? 1 : 0);
    if (op == "!=") {
        // Kinds without an equality rule, such as a 64-bit int on the left, answer false to both
        // "==" and "!=", unless the other side is a bool. Negating equals alone would make "!="
        // true for them.
        const bool definedKind = _type == DataType::BOOL || right->_type == DataType::BOOL || _type == DataType::INT ||
                                 _type == DataType::FLOAT || _type == DataType::TEXT || _type == DataType::OBJECT;
        return makeBool(definedKind && !equals(*right, false) ? 1 : 0);
    }
    // The right operand's byte is passed on unchanged, so true && 6 is a bool whose byte is 6, and
    // true && 256 is false. Both operands exist before the call, so nothing is skipped when the
    // left side decides.
    if (op == "&&") return makeBool(getValueByte() ? right->getValueByte() : 0);
    if (op == "||") return makeBool(getValueByte() ? 1 : right->getValueByte());
    return makeBool(orders(op, *right) ? 1 : 0);
}
