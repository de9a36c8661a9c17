/*
 * Checks the number and geometry helpers: random ranges, rounding, digit parsing, segment
 * intersection, reflection angles and distances. The random helpers draw from one shared
 * generator, which the main fixture resets around each test; a test that needs a known sequence
 * seeds it and replays it with the same seed. The other helpers are checked against worked values,
 * some in tables whose case types print themselves when a check fails.
 */
#include "Util/UtilMath.h"

#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>

namespace {

using engine::Rect;
using engine::Vec2;

class UtilMathTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Random::getInstance()->resetForTest(); }
    void TearDown() override { engine::Random::getInstance()->resetForTest(); }
};

// The maximum comes first and is excluded, so (100, 60) gives 60 to 99, which is 40 values. With
// 4000 draws each comes up about 100 times, so a missing one points to a wrong range.
TEST_F(UtilMathTest, RandNumberStaysInItsRangeMaximumFirst)
{
    std::set<int> seen;
    for (int i = 0; i < 4000; ++i) {
        const int value = UtilMath::getRandNumber(100, 60);
        ASSERT_GE(value, 60);
        ASSERT_LE(value, 99);
        seen.insert(value);
    }
    // Every value of the range comes up, so the range is not cut short.
    EXPECT_EQ(seen.size(), 40u);
    EXPECT_EQ(UtilMath::getRandNumber(5, 5), 5);
}

// Replays one seed twice, first to work out the values by hand and then through the helper. With a
// span of 14, a draw of 100 gives 3 + 100 % 14 = 5. The match also requires exactly one draw per
// call.
TEST_F(UtilMathTest, RandNumberIsTheMinimumPlusTheDrawModuloTheSpan)
{
    engine::Random* random = engine::Random::getInstance();
    random->seed(77);
    std::vector<int> expected;
    for (int i = 0; i < 20; ++i) expected.push_back(3 + random->nextInt31() % (17 - 3));
    random->seed(77);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(UtilMath::getRandNumber(17, 3), expected[static_cast<size_t>(i)]) << i;
}

// A span of zero cannot be used as a divisor, so equal bounds return early. The next draw is still
// the first of the seed, which shows that the sequence was not advanced.
TEST_F(UtilMathTest, EqualBoundsDrawNothing)
{
    engine::Random* random = engine::Random::getInstance();
    random->seed(5);
    const int32_t first = random->nextInt31();
    random->seed(5);
    EXPECT_EQ(UtilMath::getRandNumber(8, 8), 8);
    EXPECT_EQ(random->nextInt31(), first);
}

// negativeZero is a separate field because -0.0 == 0.0 is true, so comparing values cannot tell
// the two apart.
struct RoundCase {
    double in;
    double out;
    bool negativeZero;
};

void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.in; }

class UtilMathRoundTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(UtilMathRoundTest, RoundsHalfAwayFromZero)
{
    const double result = UtilMath::round(GetParam().in);
    EXPECT_EQ(result, GetParam().out);
    EXPECT_EQ(std::signbit(result), GetParam().negativeZero || GetParam().out < 0);
}

// Halves move away from zero: 2.5 gives 3 and -2.5 gives -3. Inputs 0.0 and -0.4 both come back as
// minus zero, which matters to code that prints the result or reads its sign.
INSTANTIATE_TEST_SUITE_P(Table, UtilMathRoundTest,
                         ::testing::Values(RoundCase{2.5, 3.0, false}, RoundCase{-2.5, -3.0, false},
                                           RoundCase{0.0, 0.0, true}, RoundCase{2.4999, 2.0, false},
                                           RoundCase{-2.4999, -2.0, false}, RoundCase{0.5, 1.0, false},
                                           RoundCase{-0.4, 0.0, true}, RoundCase{7.0, 7.0, false}));

// Both fractions include their lower bound and exclude 1, so scaling one by n and truncating never
// yields n for small n.
TEST_F(UtilMathTest, RandomFractionsStayInTheirRanges)
{
    for (int i = 0; i < 1000; ++i) {
        const float unit = UtilMath::randZeroToOne();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LT(unit, 1.0f);
        const float signedUnit = UtilMath::randMinusOneToOne();
        ASSERT_GE(signedUnit, -1.0f);
        ASSERT_LT(signedUnit, 1.0f);
        // The integer division leaves 0 for every draw below 2^31 - 1.
        ASSERT_EQ(UtilMath::randMax(50), 0);
    }
}

// A character that is no hex digit counts as 0, so it cannot be told from '0'. The length argument
// limits what is read: "1A3" is 256 + 160 + 3 = 419, while "ff" with length 1 is 15. A negative
// number has 0 digits here.
TEST_F(UtilMathTest, HexDigitsAndNumbers)
{
    EXPECT_EQ(UtilMath::hex_char_value('7'), 7);
    EXPECT_EQ(UtilMath::hex_char_value('b'), 11);
    EXPECT_EQ(UtilMath::hex_char_value('F'), 15);
    EXPECT_EQ(UtilMath::hex_char_value('g'), 0);
    EXPECT_EQ(UtilMath::hex_to_decimal("ff", 2), 255);
    EXPECT_EQ(UtilMath::hex_to_decimal("1A3", 3), 419);
    EXPECT_EQ(UtilMath::hex_to_decimal("ff", 1), 15);
    EXPECT_EQ(UtilMath::hex_to_decimal(nullptr, 4), 0);
    EXPECT_EQ(UtilMath::getDigit(0), 1);
    EXPECT_EQ(UtilMath::getDigit(9), 1);
    EXPECT_EQ(UtilMath::getDigit(10), 2);
    EXPECT_EQ(UtilMath::getDigit(2147483647), 10);
    EXPECT_EQ(UtilMath::getDigit(-5), 0);
    // This is 2^53 + 1, which a double cannot hold, so parsing by way of a double would be off by
    // one.
    EXPECT_EQ(UtilMath::atoi64("9007199254740993"), 9007199254740993LL);
    EXPECT_EQ(UtilMath::atoi64("-42"), -42);
    EXPECT_EQ(UtilMath::atoi64(nullptr), 0);
}

// The first segment runs from a to b, the second from c to d.
struct SegmentCase {
    const char* name;
    Vec2 a, b, c, d;
    bool meets;
};

void PrintTo(const SegmentCase& c, std::ostream* os) { *os << c.name; }

class UtilMathIntersectTest : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(UtilMathIntersectTest, SegmentsMeet)
{
    const SegmentCase& c = GetParam();
    EXPECT_EQ(UtilMath::intersect(c.a, c.b, c.c, c.d), c.meets);
}

// Touching at an end or overlapping on one line counts as meeting. In the last case the boxes
// share x 3 to 4 and y 0 to 2, but the second segment stays below the first. The names become part
// of the test names, so they must be unique and hold just letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, UtilMathIntersectTest,
    ::testing::Values(SegmentCase{"crossing", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true},
                      SegmentCase{"collinearApart", {0, 0}, {1, 1}, {2, 2}, {3, 3}, false},
                      SegmentCase{"collinearOverlapping", {0, 0}, {2, 2}, {1, 1}, {3, 3}, true},
                      SegmentCase{"touchingAtAnEnd", {0, 0}, {1, 0}, {1, 0}, {1, 5}, true},
                      SegmentCase{"parallel", {0, 0}, {4, 0}, {0, 1}, {4, 1}, false},
                      SegmentCase{"boxesOverlapLinesMiss", {0, 0}, {4, 4}, {3, 0}, {4, 2}, false}),
    [](const ::testing::TestParamInfo<SegmentCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(UtilMathTest, StrictCrossAndCrossPoint)
{
    EXPECT_TRUE(IsLineSegmentCross({0, 0}, {2, 2}, {0, 2}, {2, 0}));
    // Touching only at an end is not a strict cross.
    EXPECT_FALSE(IsLineSegmentCross({0, 0}, {1, 0}, {1, 0}, {1, 5}));
    // The cross product of the first two points, taken from the third as origin: 1 * 1 - 0 * 0 =
    // 1.
    EXPECT_DOUBLE_EQ(mult({1, 0}, {0, 1}, {0, 0}), 1.0);

    // The lines y = x and y = 4 - x meet at (2, 2). The -1 start values show that a failed call
    // leaves both outputs untouched.
    float x = -1.0f;
    float y = -1.0f;
    EXPECT_TRUE(UtilMath::getCrossPoint({0, 0}, {4, 4}, {0, 4}, {4, 0}, x, y));
    EXPECT_FLOAT_EQ(x, 2.0f);
    EXPECT_FLOAT_EQ(y, 2.0f);
    x = y = -1.0f;
    EXPECT_FALSE(UtilMath::getCrossPoint({0, 0}, {1, 1}, {2, 2}, {3, 3}, x, y));
    EXPECT_EQ(x, -1.0f);
    EXPECT_EQ(y, -1.0f);
}

// The edges are tested, not the area, so a segment wholly inside gives false. The left edge counts
// in modes 0 and 1 but not in 2; the right edge counts in 2 but not in 1.
TEST_F(UtilMathTest, SegmentAgainstRectangleEdgesByMode)
{
    const Rect rect(0, 0, 10, 10);
    // Crosses only the left edge.
    const Vec2 leftA(-5, 5), leftB(5, 5);
    // Crosses only the right edge.
    const Vec2 rightA(5, 5), rightB(15, 5);
    EXPECT_TRUE(UtilMath::intersectWithRect(leftA, leftB, rect));
    EXPECT_TRUE(UtilMath::intersectWithRect(rightA, rightB, rect));
    EXPECT_FALSE(UtilMath::intersectWithRect({2, 2}, {8, 8}, rect));
    EXPECT_TRUE(UtilMath::intersectWithRectOrRT(leftA, leftB, rect, 0));
    EXPECT_FALSE(UtilMath::intersectWithRectOrRT(leftA, leftB, rect, 2));
    EXPECT_TRUE(UtilMath::intersectWithRectOrRT(rightA, rightB, rect, 2));
    EXPECT_TRUE(UtilMath::intersectWithRectOrRT(leftA, leftB, rect, 1));
    EXPECT_FALSE(UtilMath::intersectWithRectOrRT(rightA, rightB, rect, 1));
}

// The numbers fit a difference of the two angles plus a base: 360 + (100 - 30) = 430, 180 + (100 -
// 30) = 250 and 180 + (30 - 100) = 110. Results are not wrapped, so callers can receive values
// above 360 or below 0.
TEST_F(UtilMathTest, ReflectionAngleBySide)
{
    const Rect rect;
    EXPECT_FLOAT_EQ(UtilMath::getReflectionAngle(rect, UtilMath::SIDE_1, 30, 100), 430.0f);
    EXPECT_FLOAT_EQ(UtilMath::getReflectionAngle(rect, UtilMath::SIDE_5, 30, 100), 430.0f);
    EXPECT_FLOAT_EQ(UtilMath::getReflectionAngle(rect, UtilMath::SIDE_2, 30, 100), 250.0f);
    EXPECT_FLOAT_EQ(UtilMath::getReflectionAngle(rect, UtilMath::SIDE_4, 100, 30), 110.0f);
    EXPECT_FLOAT_EQ(UtilMath::getReflectionAngle(rect, UtilMath::SIDE_NONE, 30, 100), -150.0f);
}

// Above the middle the perpendicular counts, 3. Past either end it is the straight distance to
// that end: offsets of 3 and 4 give 5. A segment with equal ends has no direction to project on,
// so it needs this case of its own.
TEST_F(UtilMathTest, DistanceToASegment)
{
    const Vec2 p1(0, 0), p2(10, 0);
    EXPECT_FLOAT_EQ(UtilMath::distanceLine(p1, p2, {5, 0}), 0.0f);
    EXPECT_FLOAT_EQ(UtilMath::distanceLine(p1, p2, {5, 3}), 3.0f);
    // Beyond an end the nearer end counts.
    EXPECT_FLOAT_EQ(UtilMath::distanceLine(p1, p2, {-3, 4}), 5.0f);
    EXPECT_FLOAT_EQ(UtilMath::distanceLine(p1, p2, {13, -4}), 5.0f);
    // A segment of no length is its point.
    EXPECT_FLOAT_EQ(UtilMath::distanceLine(p1, p1, {3, 4}), 5.0f);
}

} // namespace
