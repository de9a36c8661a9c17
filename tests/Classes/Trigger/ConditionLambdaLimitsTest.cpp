// Trigger conditions past the size and token caps: evaluating one took tokens squared steps and
// recursed once per operator, so a long row could hang or exhaust the stack.
#include "Trigger/ConditionLambda.h"

#include "Reflect/Condition.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ConditionLambdaLimitsTest : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::getInstance()->drain(); }
};

// "1+1+...+1" of `ones` ones: 2 * ones - 1 tokens.
std::string sumOfOnes(std::size_t ones)
{
    std::string text = "1";
    for (std::size_t i = 1; i < ones; ++i) text += "+1";
    return text;
}

TEST_F(ConditionLambdaLimitsTest, AnExpressionAtTheTokenCapIsEvaluated)
{
    const std::size_t ones = (ConditionLambda::kMaxTokens + 1) / 2;
    const std::string text = sumOfOnes(ones);
    ConditionLambda* lambda = ConditionLambda::create(text + std::string(ConditionLambda::kMaxTextBytes - text.size(), ' '));
    ASSERT_EQ(lambda->getItems().size(), 2 * ones - 1);
    EXPECT_EQ(lambda->evaluate(nullptr)->toInt(), static_cast<int>(ones));
}

TEST_F(ConditionLambdaLimitsTest, AnExpressionPastTheTokenOrSizeCapReadsAsFalseWithOneLogLine)
{
    const std::string pastTokens = sumOfOnes(ConditionLambda::kMaxTokens / 2 + 1) + "||1";
    const std::string pastSize = "1" + std::string(ConditionLambda::kMaxTextBytes, ' ') + "||1";
    ASSERT_LE(pastTokens.size(), ConditionLambda::kMaxTextBytes);
    for (const std::string& text : {pastTokens, pastSize, sumOfOnes(200000)}) {
        engine::LogCapture log;
        ConditionLambda* lambda = ConditionLambda::create(text);
        EXPECT_TRUE(lambda->getItems().empty());
        EXPECT_FALSE(lambda->check(nullptr));
        EXPECT_EQ(lambda->evaluate(nullptr)->getType(), DataType::BOOL);
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

} // namespace
