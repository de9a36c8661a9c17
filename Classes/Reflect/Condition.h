#pragma once

#include "Reflect/DataType.h"
#include "engine/base/Ref.h"

#include <string>

// A named, typed value: either a view over a field of another object (never freed here) or a
// value of its own (freed with the Condition). Every creator returns an object held by the
// release pool; the caller retains what it keeps.
//
// Reading a value as another type: numbers convert between each other (bool as its byte, int,
// float truncated toward zero and clamped, 64-bit int clamped); texts, objects, lists and unset
// values read as the number 0. The "value byte" that bool rules look at is the stored byte of a
// bool and the low byte of an int or 64-bit int (so int 256 has byte 0); for the other kinds it
// is the truth of the value in its own type: float != 0, text or int/text list not empty, object
// or record list not null; an unset value or a null address has byte 0.
class Condition : public engine::Ref {
public:
    // A view over `address` (owned by someone else, must outlive this object).
    static Condition* create(DataType type, void* address, const std::string& name);
    // A value of its own; T is int, float or bool. A numeric `type` other than T's converts the
    // value into that type's storage; a non-numeric `type` logs and keeps T's own type.
    template <typename T>
    static Condition* createByValue(DataType type, T value);
    // A value parsed from a literal: "text" in double quotes, a number with a point is a float,
    // an empty literal is false, anything else an int by the C rules.
    static Condition* create(const std::string& literal);

    ~Condition() override;

    virtual const std::string& getName() const { return _name; }
    virtual void setName(const std::string& name) { _name = name; }
    virtual const std::string& getGeneric() const { return _generic; }
    virtual void setGeneric(const std::string& generic) { _generic = generic; }
    virtual DataType getType() const { return _type; }

    // T is int or float: the value itself when it has that type, else a cache holding the
    // converted value (see above). The reference lives as long as this object.
    template <typename T>
    T& getValue();

    // The result of `this op right` as a new pooled value; an unknown operator or a null right
    // operand gives this object itself. Integer division by zero gives 0 and logs.
    Condition* compute(const std::string& op, Condition* right);

    void* getAddress() const { return _value; }
    bool ownsValue() const { return _ownsValue; }
    unsigned char getValueByte() const;
    // The text of a text value; an empty text for every other kind.
    const std::string& getText() const;
    // The object of an object value; null for every other kind.
    engine::Ref* getObject() const;
    int toInt() const;
    float toFloat() const;
    // As toInt, but a 64-bit int keeps its full value.
    long long toInt64() const;

private:
    Condition() = default;
    static Condition* makeOwned(DataType type);
    static Condition* makeBool(unsigned char byte);
    static Condition* makeInt(int value);
    static Condition* makeFloat(float value);
    static Condition* makeText(const std::string& text);
    static Condition* makeInt64(long long value);
    Condition* power(const Condition& right) const;
    Condition* arithmetic(char op, const Condition& right) const;
    bool equals(const Condition& right, bool whenUndefined) const;
    bool orders(const std::string& op, const Condition& right) const;
    void freeValue();

    std::string _name;
    std::string _generic;
    DataType _type = DataType::UNSET;
    void* _value = nullptr;
    bool _ownsValue = false;
    int _intCache = 0;
    float _floatCache = 0.0f;
};

template <>
Condition* Condition::createByValue<int>(DataType type, int value);
template <>
Condition* Condition::createByValue<float>(DataType type, float value);
template <>
Condition* Condition::createByValue<bool>(DataType type, bool value);
template <>
int& Condition::getValue<int>();
template <>
float& Condition::getValue<float>();
