/*
 * Checks the typed value behind condition expressions: how a literal gets its kind, how two values
 * combine under an operator, and how one kind is read as another. A Condition either owns its
 * value, as parsed literals and computed results do, or views a variable through an address.
 * Objects from create and compute live in the release pool, so the tests drop the pointers freely
 * and TearDown drains them.
 */
#include "Reflect/Condition.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

class ConditionTest : public ::testing::Test {
protected:
    // Draining after each test also lets a later test take a live-object count that has no
    // leftovers in it.
    void TearDown() override { engine::AutoreleasePool::getInstance()->drain(); }
};

// The type decides which one of the three value fields is compared; the others are fillers.
struct LiteralCase {
    const char* literal;
    DataType type;
    int intValue;     // for BOOL and INT
    float floatValue; // for FLOAT
    const char* text; // for TEXT
};

// The order of the rules shows in the cases: an empty literal is a BOOL of 0, a leading quote
// makes a TEXT, a dot makes a FLOAT, and the rest is INT. The quote must be tested before the dot,
// or "1.5" in quotes would become a number. Numbers stop at the first character that does not fit,
// and integers too large for an int stop at INT_MAX or INT_MIN.
TEST_F(ConditionTest, LiteralsParseByTheFirstRuleThatApplies)
{
    const LiteralCase cases[] = {
        {"3", DataType::INT, 3, 0, ""},
        {"-12", DataType::INT, -12, 0, ""},
        {"12abc", DataType::INT, 12, 0, ""},
        {"abc", DataType::INT, 0, 0, ""},
        {"99999999999", DataType::INT, INT_MAX, 0, ""},
        {"-99999999999", DataType::INT, INT_MIN, 0, ""},
        {"3.0", DataType::FLOAT, 0, 3.0f, ""},
        {".5", DataType::FLOAT, 0, 0.5f, ""},
        {"-1.25x", DataType::FLOAT, 0, -1.25f, ""},
        {"\"abc\"", DataType::TEXT, 0, 0, "abc"},
        {"\"1.5\"", DataType::TEXT, 0, 0, "1.5"},
        {"\"\"", DataType::TEXT, 0, 0, ""},
        {"\"", DataType::TEXT, 0, 0, ""},
        {"", DataType::BOOL, 0, 0, ""},
    };
    for (const LiteralCase& c : cases) {
        SCOPED_TRACE(c.literal);
        Condition* value = Condition::create(std::string(c.literal));
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->getType(), c.type);
        EXPECT_TRUE(value->ownsValue());
        switch (c.type) {
        case DataType::BOOL: EXPECT_EQ(value->getValueByte(), c.intValue); break;
        case DataType::INT: EXPECT_EQ(value->getValue<int>(), c.intValue); break;
        case DataType::FLOAT: EXPECT_FLOAT_EQ(value->getValue<float>(), c.floatValue); break;
        default: EXPECT_EQ(value->getText(), c.text); break;
        }
    }
}

// A double holds each int exactly, so one field can serve the three result kinds.
struct OperatorCase {
    const char* left;
    const char* op;
    const char* right;
    DataType type;
    double expected; // the int, the float, or the bool byte
};

// Integer division drops the fraction, so -7 / 2 is -3. Integer overflow wraps: 2147483647 * 2
// gives -2, and -2147483648 / -1 gives INT_MIN since the true quotient does not fit. The power
// operator gives a FLOAT even for two ints. "=" means the same as "==", "!<" means at least, and
// "!>" means at most.
TEST_F(ConditionTest, OperatorsFollowTheTypeRules)
{
    const OperatorCase cases[] = {
        // arithmetic
        {"7", "/", "2", DataType::INT, 3},
        {"-7", "/", "2", DataType::INT, -3},
        {"7", "/", "2.0", DataType::FLOAT, 3.5},
        {"2", "^", "3", DataType::FLOAT, 8},
        {"2.0", "^", "0.5", DataType::FLOAT, std::sqrt(2.0)},
        {"2", "^", "-1", DataType::FLOAT, 0.5},
        {"3", "*", "4", DataType::INT, 12},
        {"3", "*", "1.5", DataType::FLOAT, 4.5},
        {"1", "+", "2", DataType::INT, 3},
        {"1", "+", "0.5", DataType::FLOAT, 1.5},
        {"5", "-", "7", DataType::INT, -2},
        {"5.5", "-", "7", DataType::FLOAT, -1.5},
        {"2147483647", "+", "1", DataType::INT, INT_MIN},
        {"2147483647", "*", "2", DataType::INT, -2},
        {"-2147483648", "/", "-1", DataType::INT, INT_MIN},
        // "+" and "-" give an int only between two ints; a text reads as 0
        {"", "+", "4", DataType::FLOAT, 4},
        {"\"9\"", "+", "4", DataType::FLOAT, 4},
        {"\"9\"", "-", "4", DataType::FLOAT, -4},
        {"\"9\"", "*", "4", DataType::INT, 0},
        // equality: a bool operand compares value bytes, else the left kind decides
        {"1.0", "==", "1", DataType::BOOL, 1},
        {"1", "==", "1.9", DataType::BOOL, 1},
        {"1.5", "=", "1", DataType::BOOL, 0},
        {"256", "==", "", DataType::BOOL, 1},
        {"1", "==", "", DataType::BOOL, 0},
        {"\"abc\"", "==", "\"abc\"", DataType::BOOL, 1},
        {"\"abc\"", "!=", "\"abd\"", DataType::BOOL, 1},
        {"\"5\"", "==", "5", DataType::BOOL, 0},
        {"\"5\"", "!=", "5", DataType::BOOL, 1},
        {"3", "!=", "3", DataType::BOOL, 0},
        {"3.0", "!=", "3.5", DataType::BOOL, 1},
        // ordering by the left kind; an int left reads the right as an int
        {"3", ">", "2", DataType::BOOL, 1},
        {"2", ">", "2.5", DataType::BOOL, 0},
        {"2", ">=", "2.9", DataType::BOOL, 1},
        {"2.5", ">", "2", DataType::BOOL, 1},
        {"2", "<", "3", DataType::BOOL, 1},
        {"3", "!<", "3", DataType::BOOL, 1},
        {"3", "!>", "2", DataType::BOOL, 0},
        {"2", "<=", "2", DataType::BOOL, 1},
        {"\"b\"", ">", "\"a\"", DataType::BOOL, 1},
        {"\"\xc3\xa9\"", ">", "\"z\"", DataType::BOOL, 1},
        {"\"a\"", "<", "\"ab\"", DataType::BOOL, 1},
        {"\"a\"", "<", "5", DataType::BOOL, 0},
        {"1", ">", "", DataType::BOOL, 1},
        // logic on value bytes: an int looks at its low byte
        {"1", "&&", "", DataType::BOOL, 0},
        {"", "||", "1", DataType::BOOL, 1},
        {"1", "&&", "1", DataType::BOOL, 1},
        {"256", "&&", "1", DataType::BOOL, 0},
        {"1", "&&", "256", DataType::BOOL, 0},
        {"256", "||", "", DataType::BOOL, 0},
        {"257", "||", "", DataType::BOOL, 1},
        {"0.5", "&&", "1", DataType::BOOL, 1},
        {"0.0", "||", "\"x\"", DataType::BOOL, 1},
        {"\"\"", "||", "0", DataType::BOOL, 0},
    };
    // The table relies on conversion towards the left operand: 1 == 1.9 holds because 1.9 is read
    // as the int 1. Against a BOOL only bytes count, so 256 equals the empty literal, both having
    // byte 0. Logic treats 0.5 as true, so a float is not cut to an int first. Texts compare as
    // unsigned bytes, which puts the byte 0xC3 above "z".
    for (const OperatorCase& c : cases) {
        SCOPED_TRACE(std::string(c.left) + " " + c.op + " " + c.right);
        Condition* left = Condition::create(std::string(c.left));
        Condition* right = Condition::create(std::string(c.right));
        Condition* result = left->compute(c.op, right);
        ASSERT_NE(result, nullptr);
        // An operator that is not recognised returns the left operand itself, so a different
        // object shows that the operator was really applied.
        ASSERT_NE(result, left);
        EXPECT_TRUE(result->ownsValue());
        ASSERT_EQ(result->getType(), c.type);
        switch (c.type) {
        case DataType::BOOL: EXPECT_EQ(result->getValueByte(), static_cast<unsigned char>(c.expected)); break;
        case DataType::INT: EXPECT_EQ(result->getValue<int>(), static_cast<int>(c.expected)); break;
        default: EXPECT_FLOAT_EQ(result->getValue<float>(), static_cast<float>(c.expected)); break;
        }
    }
}

TEST_F(ConditionTest, BoolResultOfAndCarriesTheRightByte)
{
    // The result is the right operand's byte, not a plain 1, so a caller must test it for non-zero
    // rather than compare it with 1.
    Condition* result = Condition::create(std::string("1"))->compute("&&", Condition::create(std::string("7")));
    EXPECT_EQ(result->getValueByte(), 7);
    EXPECT_EQ(result->getValue<int>(), 7);
}

TEST_F(ConditionTest, IntegerDivisionByZeroGivesZeroAndLogs)
{
    engine::LogCapture capture;
    // Two ints divided by zero would be undefined in C++, so the result is a defined INT 0 and a
    // log line.
    Condition* result = Condition::create(std::string("7"))->compute("/", Condition::create(std::string("0")));
    EXPECT_EQ(result->getType(), DataType::INT);
    EXPECT_EQ(result->getValue<int>(), 0);
    EXPECT_TRUE(capture.contains("by zero"));

    // One FLOAT operand is enough for floating division, where 7.0 / 0 gives infinity instead of
    // 0.
    Condition* floating = Condition::create(std::string("7.0"))->compute("/", Condition::create(std::string("0")));
    EXPECT_TRUE(std::isinf(floating->getValue<float>()));
}

TEST_F(ConditionTest, UnknownOperatorOrMissingOperandGivesTheLeftOperand)
{
    // The comparisons are on pointers: the same object comes back, not a copy, and its value is
    // untouched.
    Condition* left = Condition::create(std::string("5"));
    EXPECT_EQ(left->compute("%", Condition::create(std::string("2"))), left);
    EXPECT_EQ(left->compute("", Condition::create(std::string("2"))), left);
    EXPECT_EQ(left->compute("+", nullptr), left);
    EXPECT_EQ(left->getValue<int>(), 5);
}

TEST_F(ConditionTest, ConversionsBetweenKindsAreSafe)
{
    // These conditions view f through its address, so each is read before f changes. Fractions are
    // cut towards zero, 1e20 stops at INT_MAX and NaN gives 0; a bare cast of the last two to int
    // would be undefined in C++.
    float f = 2.9f;
    EXPECT_EQ(Condition::create(DataType::FLOAT, &f, "f")->getValue<int>(), 2);
    f = -2.9f;
    EXPECT_EQ(Condition::create(DataType::FLOAT, &f, "f")->getValue<int>(), -2);
    f = 1e20f;
    EXPECT_EQ(Condition::create(DataType::FLOAT, &f, "f")->getValue<int>(), INT_MAX);
    f = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(Condition::create(DataType::FLOAT, &f, "f")->getValue<int>(), 0);

    int i = 3;
    EXPECT_FLOAT_EQ(Condition::create(DataType::INT, &i, "i")->getValue<float>(), 3.0f);
    // 2 to the power 40 exceeds an int, so the int read stops at INT_MAX. The byte is taken from
    // the stored value, whose low eight bits are 0; taken from the clamped int it would be 255.
    long long big = 1LL << 40;
    Condition* wide = Condition::create(DataType::INT64, &big, "l");
    EXPECT_EQ(wide->getValue<int>(), INT_MAX);
    EXPECT_EQ(wide->getValueByte(), 0);

    // A TEXT is not parsed when read as a number: "42" gives 0, unlike the unquoted literal 42.
    std::string text = "42";
    Condition* textValue = Condition::create(DataType::TEXT, &text, "t");
    EXPECT_EQ(textValue->getValue<int>(), 0);
    EXPECT_FLOAT_EQ(textValue->getValue<float>(), 0.0f);
    EXPECT_EQ(textValue->getObject(), nullptr);

    // An UNSET value accepts a null address, and the reads give zero or an empty text.
    Condition* unset = Condition::create(DataType::UNSET, nullptr, "u");
    EXPECT_EQ(unset->getValue<int>(), 0);
    EXPECT_EQ(unset->getValueByte(), 0);
    EXPECT_EQ(unset->getText(), "");
}

TEST_F(ConditionTest, CreateByValueOwnsItsValueInTheGivenKind)
{
    Condition* i = Condition::createByValue<int>(DataType::INT, 9);
    EXPECT_EQ(i->getType(), DataType::INT);
    EXPECT_EQ(i->getValue<int>(), 9);
    EXPECT_TRUE(i->ownsValue());
    Condition* f = Condition::createByValue<float>(DataType::FLOAT, 1.5f);
    EXPECT_FLOAT_EQ(f->getValue<float>(), 1.5f);
    EXPECT_EQ(f->getValue<int>(), 1);
    Condition* b = Condition::createByValue<bool>(DataType::BOOL, true);
    EXPECT_EQ(b->getType(), DataType::BOOL);
    EXPECT_EQ(b->getValueByte(), 1);
    // Narrowing to BOOL keeps the low byte, so 256 becomes 0, where a C++ conversion to bool would
    // give true.
    Condition* narrowed = Condition::createByValue<int>(DataType::BOOL, 256);
    EXPECT_EQ(narrowed->getValueByte(), 0);
    // The requested kind wins over the template argument: the int 3 is stored as 3.0f.
    Condition* asFloat = Condition::createByValue<int>(DataType::FLOAT, 3);
    EXPECT_EQ(asFloat->getType(), DataType::FLOAT);
    EXPECT_FLOAT_EQ(asFloat->getValue<float>(), 3.0f);

    engine::LogCapture capture;
    // An int cannot be stored as TEXT, so the kind falls back to INT, the value is kept and one
    // line is logged.
    Condition* kept = Condition::createByValue<int>(DataType::TEXT, 4);
    EXPECT_EQ(kept->getType(), DataType::INT);
    EXPECT_EQ(kept->getValue<int>(), 4);
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST_F(ConditionTest, ViewingValueReadsAndWritesTheFieldAndNeverFreesIt)
{
    int field = 4;
    std::string name = "hero";
    {
        Condition* view = Condition::create(DataType::INT, &field, "hp");
        EXPECT_EQ(view->getName(), "hp");
        EXPECT_FALSE(view->ownsValue());
        // getValue returns a reference into the viewed variable, so this assignment changes field
        // itself. The view holds no copy, which is why the later change to 12 is seen as well, and
        // field must outlive the view.
        view->getValue<int>() = 11;
        EXPECT_EQ(field, 11);
        field = 12;
        EXPECT_EQ(view->getValue<int>(), 12);
        Condition* textView = Condition::create(DataType::TEXT, &name, "name");
        EXPECT_EQ(textView->getText(), "hero");
        // Destroys the views while the variables still exist; the text must remain intact
        // afterwards. The view pointers are invalid from here on, and the inner scope ends with
        // them.
        engine::AutoreleasePool::getInstance()->drain();
    }
    EXPECT_EQ(name, "hero");
}

TEST_F(ConditionTest, ObjectValuesCompareByPointer)
{
    engine::Ref* first = Condition::create(std::string("1"));
    engine::Ref* second = Condition::create(std::string("1"));
    // An OBJECT condition takes the address of a pointer variable. a and b are separate variables
    // holding the same pointer, so they compare equal; c points to another object and is unequal,
    // although both objects hold the value 1.
    engine::Ref* a = first;
    engine::Ref* b = first;
    engine::Ref* c = second;
    Condition* left = Condition::create(DataType::OBJECT, &a, "a");
    EXPECT_EQ(left->getObject(), first);
    EXPECT_EQ(left->compute("==", Condition::create(DataType::OBJECT, &b, "b"))->getValueByte(), 1);
    EXPECT_EQ(left->compute("==", Condition::create(DataType::OBJECT, &c, "c"))->getValueByte(), 0);
    EXPECT_EQ(left->compute("!=", Condition::create(DataType::OBJECT, &c, "c"))->getValueByte(), 1);
    // Objects have no order, so ">" gives 0.
    EXPECT_EQ(left->compute(">", Condition::create(DataType::OBJECT, &c, "c"))->getValueByte(), 0);
}

TEST_F(ConditionTest, ResultsLiveInTheReleasePool)
{
    const long before = engine::Ref::getLiveObjectCount();
    Condition* kept = Condition::create(std::string("2"))->compute("+", Condition::create(std::string("3")));
    kept->retain();
    engine::AutoreleasePool::getInstance()->drain();
    // Three conditions were made: the operands 2 and 3, and their sum. The drain frees the
    // operands, and the retained sum accounts for the one object left over.
    EXPECT_EQ(engine::Ref::getLiveObjectCount(), before + 1);
    EXPECT_EQ(kept->getValue<int>(), 5);
    kept->release();
    EXPECT_EQ(engine::Ref::getLiveObjectCount(), before);
}

} // namespace
