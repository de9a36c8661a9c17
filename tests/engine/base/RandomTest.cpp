/*
 * Checks that the shared generator is repeatable for a given seed and that its draws stay within
 * their ranges. The generator's state carries over from draw to draw, so the order and number of
 * draws matter as much as the seed.
 */
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <vector>

namespace {

using engine::Random;

class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { Random::getInstance()->resetForTest(); }
    void TearDown() override { Random::getInstance()->resetForTest(); }
    static Random* random() { return Random::getInstance(); }
};

// Draws from the shared generator and so advances it; calls with equal counts match only when they
// start from the same state.
std::vector<int> draws(int count)
{
    std::vector<int> values;
    for (int i = 0; i < count; ++i)
        values.push_back(Random::getInstance()->nextInt(0, 1000));
    return values;
}

TEST_F(RandomTest, SameSeedReplaysTheSameSequence)
{
    random()->seed(42);
    const std::vector<int> first = draws(50);
    random()->seed(42);
    EXPECT_EQ(draws(50), first);
    random()->seed(43);
    EXPECT_NE(draws(50), first);
    EXPECT_EQ(random()->getSeed(), 43u);
}

TEST_F(RandomTest, ResetRestartsTheDefaultSequence)
{
    const std::vector<int> fresh = draws(10);
    random()->seed(7);
    // These draws move the generator on, so the reset has to restore its position as well as its
    // seed.
    draws(3);
    random()->resetForTest();
    EXPECT_EQ(random()->getSeed(), Random::kDefaultSeed);
    EXPECT_EQ(draws(10), fresh);
}

TEST_F(RandomTest, KnownFirstDrawsOfTheDefaultSeed)
{
    // The standard fixes mt19937's 10000th output for the default seed; the first outputs of
    // seed 5489 are 3499211612 and 581869302, so these derived values are fixed everywhere.
    EXPECT_EQ(random()->nextInt31(), static_cast<int32_t>(3499211612u >> 1));
    // The first draw used up one output and dropped its lowest bit; this one takes the second
    // output modulo 10, which is 2.
    EXPECT_EQ(random()->nextInt(0, 10), static_cast<int>(581869302u % 10));
}

// A half-open range: min can be drawn, max cannot.
struct RangeCase {
    int min;
    int max;
};

void PrintTo(const RangeCase& c, std::ostream* os)
{
    *os << '[' << c.min << ", " << c.max << ')';
}

// This fixture does not derive from RandomTest and resets nothing, so the test seeds the generator
// itself.
class RandomRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RandomRangeTest, IncludesMinExcludesMaxAndReachesBothEnds)
{
    Random::getInstance()->seed(2024);
    const RangeCase range = GetParam();
    std::map<int, int> seen;
    // The widest range has 100 values, about 40 draws for each, so both ends are expected to turn
    // up; the fixed seed makes the outcome repeatable.
    for (int i = 0; i < 4000; ++i) {
        const int v = Random::getInstance()->nextInt(range.min, range.max);
        ASSERT_GE(v, range.min);
        ASSERT_LT(v, range.max);
        ++seen[v];
    }
    EXPECT_EQ(seen.begin()->first, range.min);
    EXPECT_EQ(seen.rbegin()->first, range.max - 1);
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomRangeTest,
                         ::testing::Values(RangeCase{0, 1}, RangeCase{0, 7}, RangeCase{-3, 2}, RangeCase{1, 101},
                                           RangeCase{-50, -40}));

TEST_F(RandomTest, EmptyOrInvertedRangeGivesMin)
{
    EXPECT_EQ(random()->nextInt(5, 5), 5);
    // An inverted range gives its first argument, 9, and not the smaller number.
    EXPECT_EQ(random()->nextInt(9, 2), 9);
}

TEST_F(RandomTest, FullIntRangeDoesNotOverflow)
{
    for (int i = 0; i < 100; ++i) {
        // The span is 4294967295, which does not fit a signed 32-bit int, so it has to be computed
        // in a wider or unsigned type.
        const int v = random()->nextInt(INT32_MIN, INT32_MAX);
        EXPECT_LT(v, INT32_MAX);
    }
}

TEST_F(RandomTest, UnitIntervalDrawsStayBelowOne)
{
    double sum = 0;
    for (int i = 0; i < 10000; ++i) {
        const float f = random()->nextFloat01();
        const double d = random()->nextDouble01();
        ASSERT_GE(f, 0.0f);
        // A double just below 1 can round up to 1.0f when narrowed, so the float needs its own
        // check.
        ASSERT_LT(f, 1.0f);
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        sum += f;
    }
    // The mean of 10000 uniform draws has a standard deviation of about 0.003, so 0.02 leaves
    // ample room.
    EXPECT_NEAR(sum / 10000, 0.5, 0.02);
}

} // namespace
