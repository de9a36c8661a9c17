/*
 * Pins how typed reads from a parsed JSON reply behave when the data doesn't fit: a value of the
 * wrong type, a missing member or a bad index gives the caller's default, and a failed
 * sub-dictionary lookup gives a null value. The fixture parses one sample reply for each test, and
 * two tables run the typed reads over its members and over the elements of its "list" array. The
 * remaining tests cover non-object inputs, presence checks, nested lookups and the lifetime of the
 * singleton helper.
 */
#include "Util/DictionaryHelper.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// The tables below depend on these exact values and on the order of "list": its six elements,
// indexes 0 to 5, are an integer, a string, a fraction, a boolean, a null and an object.
constexpr const char* kReply = R"({
    "count": 7, "big": 3000000000, "ratio": 2.5, "whole": 4.0, "on": true, "off": false, "name": "hero",
    "nothing": null, "list": [1, "two", 3.5, false, null, {"id": 9}], "empty": [],
    "child": {"id": 11}
})";

class DictionaryHelperTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test reads a document
    // that failed to parse.
    void SetUp() override { ASSERT_FALSE(_document.Parse(kReply).HasParseError()); }
    // Dropping the singleton here gives each test its own helper.
    void TearDown() override { DictionaryHelper::destroyInstance(); }

    DictionaryHelper* helper() const { return DictionaryHelper::getInstance(); }
    rapidjson::Document _document;
};

constexpr int kDefaultBool = -1; // the boolean read must give back whichever default it was given

// One read can't tell a stored value from a returned default, so callers read twice with opposite
// defaults. A stored true gives true both times, whereas a missing member gives true and then
// false; expected is 1, 0 or kDefaultBool.
void expectBool(bool withTrueDefault, bool withFalseDefault, int expected)
{
    EXPECT_EQ(withTrueDefault, expected == kDefaultBool ? true : expected == 1);
    EXPECT_EQ(withFalseDefault, expected == kDefaultBool ? false : expected == 1);
}

// One row per member: what each typed read gives, the defaults being -1, -1.0, "def" and -1.
// A missing, null or differently typed member gives the default.
struct MemberCase {
    const char* key;
    int asInt;
    float asFloat;
    int asBool;
    std::string asString;
    int asCount;
};

void PrintTo(const MemberCase& c, std::ostream* os)
{
    // Streaming a null char pointer is undefined behaviour, and the table has a row with a null
    // key.
    if (c.key == nullptr)
        *os << "null key";
    else
        *os << '"' << c.key << '"';
}

// The fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class DictionaryHelperMembers : public DictionaryHelperTest, public ::testing::WithParamInterface<MemberCase> {};

TEST_P(DictionaryHelperMembers, ReadsOnlyMembersOfTheRightType)
{
    const MemberCase& c = GetParam();
    EXPECT_EQ(helper()->getIntValue_json(_document, c.key, -1), c.asInt);
    EXPECT_FLOAT_EQ(helper()->getFloatValue_json(_document, c.key, -1.0f), c.asFloat);
    expectBool(helper()->getBooleanValue_json(_document, c.key, true),
               helper()->getBooleanValue_json(_document, c.key, false), c.asBool);
    EXPECT_EQ(helper()->getStringValue_json(_document, c.key, "def"), c.asString);
    EXPECT_EQ(helper()->getArrayCount_json(_document, c.key, -1), c.asCount);
}

// The number rows show where the integer read is strict. "big" is above the int limit of
// 2147483647, so it gives -1 as an int but 3e9 as a float, and "whole" is written 4.0, which is
// parsed as a double and so is no int either. In the other direction an integer is accepted as a
// float: "count" gives 7.0. A count of 0 for "empty" stays distinct from the default -1.
INSTANTIATE_TEST_SUITE_P(Members, DictionaryHelperMembers,
                         ::testing::Values(MemberCase{"missing", -1, -1.0f, kDefaultBool, "def", -1},
                                           MemberCase{"nothing", -1, -1.0f, kDefaultBool, "def", -1},
                                           MemberCase{"count", 7, 7.0f, kDefaultBool, "def", -1},
                                           MemberCase{"big", -1, 3e9f, kDefaultBool, "def", -1},
                                           MemberCase{"ratio", -1, 2.5f, kDefaultBool, "def", -1},
                                           MemberCase{"whole", -1, 4.0f, kDefaultBool, "def", -1},
                                           MemberCase{"on", -1, -1.0f, 1, "def", -1},
                                           MemberCase{"off", -1, -1.0f, 0, "def", -1},
                                           MemberCase{"name", -1, -1.0f, kDefaultBool, "hero", -1},
                                           MemberCase{"list", -1, -1.0f, kDefaultBool, "def", 6},
                                           MemberCase{"empty", -1, -1.0f, kDefaultBool, "def", 0},
                                           MemberCase{"child", -1, -1.0f, kDefaultBool, "def", -1},
                                           MemberCase{nullptr, -1, -1.0f, kDefaultBool, "def", -1}));

// RapidJSON asserts when a member is looked up in something that isn't an object, so the helper
// has to check the type of the container before it searches by key.
TEST_F(DictionaryHelperTest, ValuesThatAreNotObjectsGiveTheDefault)
{
    const rapidjson::Value& list = _document["list"];
    // A default-constructed RapidJSON value has the null type.
    const rapidjson::Value null;
    EXPECT_EQ(helper()->getIntValue_json(list, "count", -1), -1);
    EXPECT_EQ(helper()->getIntValue_json(null, "count", -1), -1);
    EXPECT_EQ(helper()->getArrayCount_json(_document["name"], "x", -1), -1);
    EXPECT_EQ(helper()->getIntValueFromArray_json(null, "list", 0, -1), -1);
}

struct ElementCase {
    int index;
    int asInt;
    float asFloat;
    int asBool;
    std::string asString;
};

void PrintTo(const ElementCase& c, std::ostream* os)
{
    *os << "list[" << c.index << "]";
}

class DictionaryHelperElements : public DictionaryHelperTest, public ::testing::WithParamInterface<ElementCase> {};

TEST_P(DictionaryHelperElements, ReadsArrayElementsByType)
{
    const ElementCase& c = GetParam();
    EXPECT_EQ(helper()->getIntValueFromArray_json(_document, "list", c.index, -1), c.asInt);
    EXPECT_FLOAT_EQ(helper()->getFloatValueFromArray_json(_document, "list", c.index, -1.0f), c.asFloat);
    expectBool(helper()->getBoolValueFromArray_json(_document, "list", c.index, true),
               helper()->getBoolValueFromArray_json(_document, "list", c.index, false), c.asBool);
    EXPECT_EQ(helper()->getStringValueFromArray_json(_document, "list", c.index, "def"), c.asString);
}

// Index 6 is one past the end and -1 is below the start; both must give the default instead of
// reaching RapidJSON's unchecked element access. Index 0 holds the integer 1, which also reads as
// 1.0f, while 3.5 at index 2 gives no int.
INSTANTIATE_TEST_SUITE_P(
    Elements, DictionaryHelperElements,
    ::testing::Values(ElementCase{0, 1, 1.0f, kDefaultBool, "def"}, ElementCase{1, -1, -1.0f, kDefaultBool, "two"},
                      ElementCase{2, -1, 3.5f, kDefaultBool, "def"}, ElementCase{3, -1, -1.0f, 0, "def"},
                      ElementCase{4, -1, -1.0f, kDefaultBool, "def"}, ElementCase{5, -1, -1.0f, kDefaultBool, "def"},
                      ElementCase{6, -1, -1.0f, kDefaultBool, "def"}, ElementCase{-1, -1, -1.0f, kDefaultBool, "def"}));

// The key is present in the first two reads but leads to a number and to an object, so finding the
// member isn't enough: it must also be an array before the index is used.
TEST_F(DictionaryHelperTest, ArrayReadsOfMembersThatAreNotArraysGiveTheDefault)
{
    EXPECT_EQ(helper()->getIntValueFromArray_json(_document, "count", 0, -1), -1);
    EXPECT_EQ(helper()->getIntValueFromArray_json(_document, "child", 0, -1), -1);
    EXPECT_EQ(helper()->getIntValueFromArray_json(_document, "missing", 0, -1), -1);
}

TEST_F(DictionaryHelperTest, ChecksPresence)
{
    EXPECT_TRUE(helper()->checkObjectExist_json(_document));
    // A JSON null counts as absent, even though the member itself is in the document.
    EXPECT_FALSE(helper()->checkObjectExist_json(_document["nothing"]));
    EXPECT_TRUE(helper()->checkObjectExist_json(_document, "child"));
    EXPECT_FALSE(helper()->checkObjectExist_json(_document, "missing"));
    EXPECT_FALSE(helper()->checkObjectExist_json(_document["list"], "child"));
    EXPECT_FALSE(helper()->checkObjectExist_json(_document, nullptr));
    EXPECT_TRUE(helper()->checkObjectExist_json(_document["list"], 5));
    // The last valid index is 5, so 6 checks the upper bound, and the next line checks that a
    // negative index isn't converted to a large unsigned one.
    EXPECT_FALSE(helper()->checkObjectExist_json(_document["list"], 6));
    EXPECT_FALSE(helper()->checkObjectExist_json(_document["list"], -1));
    // An index applies to arrays alone; "child" has a member, but no position 0.
    EXPECT_FALSE(helper()->checkObjectExist_json(_document["child"], 0));
}

TEST_F(DictionaryHelperTest, SubDictionariesAreTheMembersOrNull)
{
    // Lookups can be nested without a check in between: a failed one gives a null value, and typed
    // reads on a null value give their default.
    EXPECT_EQ(helper()->getIntValue_json(helper()->getSubDictionary_json(_document, "child"), "id", -1), 11);
    EXPECT_EQ(helper()->getIntValue_json(helper()->getSubDictionary_json(_document, "list", 5), "id", -1), 9);
    EXPECT_EQ(helper()->getIntValue_json(helper()->getDictionaryFromArray_json(_document, "list", 5), "id", -1), 9);
    // The element doesn't have to be an object; here it is the plain number 1.
    EXPECT_EQ(helper()->getSubDictionary_json(_document["list"], 0).GetInt(), 1);

    EXPECT_TRUE(helper()->getSubDictionary_json(_document, "missing").IsNull());
    EXPECT_TRUE(helper()->getSubDictionary_json(_document, "list", 6).IsNull());
    EXPECT_TRUE(helper()->getSubDictionary_json(_document, "child", 0).IsNull());
    EXPECT_TRUE(helper()->getSubDictionary_json(_document, 0).IsNull());
    EXPECT_TRUE(helper()->getDictionaryFromArray_json(_document, "name", 0).IsNull());
}

TEST_F(DictionaryHelperTest, DestroyInstanceGivesAFreshOneNextTime)
{
    DictionaryHelper* first = DictionaryHelper::getInstance();
    EXPECT_EQ(DictionaryHelper::getInstance(), first);
    DictionaryHelper::destroyInstance();
    // The new pointer is compared with null and not with first, because the allocator may hand out
    // the same address again.
    EXPECT_NE(DictionaryHelper::getInstance(), nullptr);
}

} // namespace
