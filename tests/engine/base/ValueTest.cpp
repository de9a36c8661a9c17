/*
 * Checks the variant type Value: conversions between its held types, copying and moving, equality,
 * and access to nested containers. Conversions do not fail; input that does not fit gives a zero,
 * an empty result or the nearest int limit. A table drives the conversions, and the single tests
 * cover ownership and the edge cases.
 */
#include "engine/base/Value.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <ostream>
#include <string>

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

// A value with the result expected from each conversion; the expected float is derived from
// asDouble.
struct ConversionCase {
    Value value;
    int asInt;
    double asDouble;
    bool asBool;
    std::string asString;
};

// The held type and content, read through the typed accessor that matches the type.
void PrintTo(const ConversionCase& c, std::ostream* os)
{
    const Value& v = c.value;
    // The switch goes by type because a converting accessor would hide it: Value(1) and Value(1.0)
    // would otherwise print alike.
    switch (v.getType()) {
    case Value::Type::NONE:
        *os << "none";
        break;
    case Value::Type::BOOLEAN:
        *os << "bool " << (v.asBool() ? "true" : "false");
        break;
    case Value::Type::INTEGER:
        *os << "int " << v.asInt();
        break;
    case Value::Type::FLOAT:
        *os << "float " << v.asFloat();
        break;
    case Value::Type::DOUBLE:
        *os << "double " << v.asDouble();
        break;
    case Value::Type::STRING:
        *os << "string \"" << v.asString() << '"';
        break;
    case Value::Type::VECTOR:
        *os << "vector of " << v.asValueVector().size();
        break;
    case Value::Type::MAP:
        *os << "map of " << v.asValueMap().size();
        break;
    }
}

class ValueConversionTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ValueConversionTest, CStyleConversions)
{
    const ConversionCase& c = GetParam();
    EXPECT_EQ(c.value.asInt(), c.asInt);
    EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
    EXPECT_FLOAT_EQ(c.value.asFloat(), static_cast<float>(c.asDouble));
    EXPECT_EQ(c.value.asBool(), c.asBool);
    EXPECT_EQ(c.value.asString(), c.asString);
}

// Fractions are cut towards zero, so -2.75 gives -2, and numbers too large for an int stop at
// INT_MAX. Strings are read up to the first character that does not fit, so "12abc" gives 12. As a
// bool, a string is false just when it is empty, "0" or "false" in these rows, so "abc" is true
// although its number is 0. Containers convert to 0, false and "" even when they hold something.
INSTANTIATE_TEST_SUITE_P(
    Table, ValueConversionTest,
    ::testing::Values(
        ConversionCase{Value(), 0, 0.0, false, ""}, ConversionCase{Value(true), 1, 1.0, true, "true"},
        ConversionCase{Value(false), 0, 0.0, false, "false"}, ConversionCase{Value(-42), -42, -42.0, true, "-42"},
        ConversionCase{Value(0), 0, 0.0, false, "0"}, ConversionCase{Value(2.75f), 2, 2.75, true, "2.75"},
        ConversionCase{Value(-2.75), -2, -2.75, true, "-2.75"}, ConversionCase{Value(0.1), 0, 0.1, true, "0.1"},
        ConversionCase{Value(3.0f), 3, 3.0, true, "3"},
        ConversionCase{Value(1e12), INT_MAX, 1e12, true, "1000000000000"},
        ConversionCase{Value("12abc"), 12, 12.0, true, "12abc"}, ConversionCase{Value("  -7"), -7, -7.0, true, "  -7"},
        ConversionCase{Value("+3.5x"), 3, 3.5, true, "+3.5x"}, ConversionCase{Value("abc"), 0, 0.0, true, "abc"},
        ConversionCase{Value(""), 0, 0.0, false, ""}, ConversionCase{Value("0"), 0, 0.0, false, "0"},
        ConversionCase{Value("false"), 0, 0.0, false, "false"}, ConversionCase{Value("true"), 0, 0.0, true, "true"},
        ConversionCase{Value("99999999999"), INT_MAX, 99999999999.0, true, "99999999999"},
        ConversionCase{Value(ValueVector{Value(1)}), 0, 0.0, false, ""},
        ConversionCase{Value(ValueMap{{"k", Value(1)}}), 0, 0.0, false, ""}));

TEST(ValueTest, NanConvertsToZeroInt)
{
    // NaN has no int counterpart, and casting it directly would be undefined behaviour in C++, so
    // it is mapped to 0.
    EXPECT_EQ(Value(std::nan("")).asInt(), 0);
    EXPECT_EQ(Value(-1e30).asInt(), INT_MIN);
}

TEST(ValueTest, ContainersAreDeepCopies)
{
    ValueMap properties;
    properties["name"] = Value("boss");
    properties["hp"] = Value(300);
    Value object(properties);
    Value copy = object;
    // Writes through the reference into the copy's own map; with shared storage the original's 300
    // would change too.
    copy.asValueMap()["hp"] = Value(1);
    EXPECT_EQ(object.asValueMap().at("hp").asInt(), 300);
    EXPECT_EQ(copy.asValueMap().at("hp").asInt(), 1);
    EXPECT_NE(object, copy);

    ValueVector list{object, Value("x")};
    Value nested(std::move(list));
    ASSERT_EQ(nested.asValueVector().size(), 2u);
    // The map was copied into the list and the list then moved into the value, so the inner
    // content must survive both steps.
    EXPECT_EQ(nested.asValueVector()[0].asValueMap().at("name").asString(), "boss");
}

TEST(ValueTest, AssigningAnElementOfItsOwnContainerIsSafe)
{
    Value outer(ValueVector{Value(ValueVector{Value(7)})});
    // The source lives inside the destination. Freeing the old content before taking the new would
    // destroy the very element being assigned, so the assignment must secure the element first.
    outer = outer.asValueVector()[0];
    ASSERT_EQ(outer.getType(), Value::Type::VECTOR);
    EXPECT_EQ(outer.asValueVector()[0].asInt(), 7);
}

TEST(ValueTest, MapIteratesByKeyAndEqualityNeedsTheSameType)
{
    ValueMap map{{"b", Value(2)}, {"a", Value(1)}, {"c", Value(3)}};
    std::string order;
    for (const auto& entry : map)
        order += entry.first;
    // The entries were given as b, a, c, so the order comes from the keys and not from insertion.
    EXPECT_EQ(order, "abc");
    // Equality does not convert: an int 1 and a double 1.0 differ although their numbers agree.
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_EQ(Value("x"), Value(std::string("x")));
    EXPECT_TRUE(Value::Null.isNull());
}

TEST(ValueTest, MovedFromValueIsNone)
{
    Value text("hello");
    // Moving leaves the source as NONE, not as an empty string.
    Value taken(std::move(text));
    EXPECT_EQ(taken.asString(), "hello");
    EXPECT_TRUE(text.isNull()); // NOLINT(bugprone-use-after-move): the moved-from state is defined
}

TEST(ValueTest, ConstContainerAccessOnOtherTypesIsEmpty)
{
    // Being const, this value selects the read-only accessors, which return an empty container for
    // the wrong type and leave the 5 in place.
    const Value number(5);
    EXPECT_TRUE(number.asValueMap().empty());
    EXPECT_TRUE(number.asValueVector().empty());
    EXPECT_EQ(number.asInt(), 5);
    Value none;
    // The non-const accessor turns an empty value into a map, so nested data can be built without
    // setting the type first.
    none.asValueMap()["k"] = Value(1);
    EXPECT_EQ(none.getType(), Value::Type::MAP);
}

} // namespace
