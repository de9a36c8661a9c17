#include "Trigger/ConditionLambda.h"

#include "Reflect/Condition.h"
#include "Trigger/BulletVO.h"
#include "Trigger/GameEvent.h"
#include "TriggerTestFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using testsupport::ProbeEnemy;
using testsupport::ProbeHero;

struct TokenCase {
    std::string text;
    std::vector<std::string> tokens;
};

void PrintTo(const TokenCase& c, std::ostream* os)
{
    *os << "'" << c.text << "'";
}

class ConditionTokenizerTest : public ::testing::TestWithParam<TokenCase> {};

TEST_P(ConditionTokenizerTest, SplitsAtTheFirstMatchingOperator)
{
    std::vector<std::string> tokens;
    ConditionLambda::splitString(GetParam().text, ConditionLambda::getOperators(), tokens);
    EXPECT_EQ(tokens, GetParam().tokens);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ConditionTokenizerTest,
    ::testing::Values(TokenCase{"a>=-1", {"a", ">=", "1"}}, TokenCase{"*-5", {"5"}},
                      TokenCase{"hp => 100", {"hp", "=", "100"}}, TokenCase{"a==b", {"a", "==", "b"}},
                      TokenCase{"x!<2||y!>3", {"x", "!<", "2", "||", "y", "!>", "3"}},
                      TokenCase{"\"a b\" = c", {"\"ab\"", "=", "c"}}, TokenCase{"x\t== 1", {"x\t", "==", "1"}},
                      TokenCase{"2^3^2", {"2", "^", "3", "^", "2"}}, TokenCase{"a >", {"a", ">"}}, TokenCase{"", {}}));

// One expression against one of the event fixtures, and whether it passes.
struct ExpressionCase {
    std::string text;
    int fixture; // 0: frame event on enemy 400111 with the hero; 1: an event with no target or data
    bool passes;
};

void PrintTo(const ExpressionCase& c, std::ostream* os)
{
    *os << "'" << c.text << "' on fixture " << c.fixture;
}

class ConditionExpressionTest : public testsupport::TriggerTestFixture,
                                public ::testing::WithParamInterface<ExpressionCase> {};

TEST_P(ConditionExpressionTest, EvaluatesAgainstTheEvent)
{
    const ExpressionCase& c = GetParam();
    ProbeEnemy* enemy = ProbeEnemy::create(400111);
    ProbeHero* hero = ProbeHero::create(10001);
    BulletVO* shot = BulletVO::create(30.0f, engine::Vec2::ZERO, engine::Vec2::ZERO, nullptr, 0, nullptr);
    GameEvent* event = nullptr;
    if (c.fixture == 0) {
        event = GameEvent::create(GAME_EVENT_FRAME, enemy);
        event->addTextData("frameEventId", "shake");
        event->addIntData("natureType", 16);
        event->addObjectData("userRole", hero);
        event->addObjectData("bulletVo", shot);
    } else {
        event = GameEvent::create(GAME_EVENT_WIN, nullptr);
    }
    EXPECT_EQ(ConditionLambda::create(c.text)->check(event), c.passes);
    event->giveBack();
}

INSTANTIATE_TEST_SUITE_P(
    Expressions, ConditionExpressionTest,
    ::testing::Values(
        // Constants and the truth of a result (an int by its low byte).
        ExpressionCase{"1", 0, true}, ExpressionCase{"", 0, false}, ExpressionCase{"0", 0, false},
        ExpressionCase{"256", 0, false}, ExpressionCase{"257", 0, true}, ExpressionCase{"3.5", 0, true},
        ExpressionCase{"0.0", 0, false}, ExpressionCase{"\"text\"", 0, true}, ExpressionCase{"\"\"", 0, false},
        // Every operator associates to the left; && and || share one level.
        ExpressionCase{"1 || 0 && 0", 0, false}, ExpressionCase{"0 && 0 || 1", 0, true},
        ExpressionCase{"8 - 3 - 2 == 3", 0, true}, ExpressionCase{"2 ^ 3 ^ 2 == 64", 0, true},
        ExpressionCase{"2 ^ 3 ^ 2 == 512", 0, false}, ExpressionCase{"hp > 50 + 60", 0, false},
        ExpressionCase{"hp - 40 * 2 = 20", 0, true},
        // Names: the event's data first, else a property of the target.
        ExpressionCase{"frameEventId == \"shake\"", 0, true}, ExpressionCase{"frameEventId == \"jump\"", 0, false},
        ExpressionCase{"frameEventId == \"sh ake\"", 0, true}, ExpressionCase{"target.id = 400111", 0, true},
        ExpressionCase{"id = 400111", 0, true}, ExpressionCase{"id = 400112", 0, false},
        ExpressionCase{"id != 400112", 0, true}, ExpressionCase{"natureType == 16", 0, true},
        ExpressionCase{"userRole.hp == 3", 0, true}, ExpressionCase{"userRole.maxHp - userRole.hp = 2", 0, true},
        ExpressionCase{"hp = 100 && id = 400111", 0, true}, ExpressionCase{"hp => 100", 0, true},
        ExpressionCase{"hp !< 100", 0, true}, ExpressionCase{"hp !> 99", 0, false},
        // The dropped unary minus: 5 > 3 and hp >= 101.
        ExpressionCase{"5 > -3", 0, true}, ExpressionCase{"5 > -30", 0, false}, ExpressionCase{"hp >= -101", 0, false},
        // A dotted number with no data of its name is a float; integer division by zero is 0.
        ExpressionCase{"1.5 > 1", 0, true}, ExpressionCase{"hp / 0 == 0", 0, true}, ExpressionCase{"hp / 0", 0, false},
        // An object that is neither a record nor a sprite turns the token into a constant.
        ExpressionCase{"bulletVo.R == 30", 0, false},
        // Without a target names are constants: a bare name is the int 0 by the C rules, and a text
        // compared with an int reads as 0 as well.
        ExpressionCase{"id = 400111", 1, false}, ExpressionCase{"frameEventId == \"shake\"", 1, true},
        ExpressionCase{"frameEventId", 1, false}, ExpressionCase{"1", 1, true}));

class ConditionLambdaValueTest : public testsupport::TriggerTestFixture {};

TEST_F(ConditionLambdaValueTest, ResultsKeepTheirTypes)
{
    ProbeEnemy* enemy = ProbeEnemy::create(400111);
    GameEvent* event = GameEvent::create(GAME_EVENT_DEAD, enemy);
    Condition* sum = ConditionLambda::getLambdaCondition("hp + 1", event);
    EXPECT_EQ(sum->getType(), DataType::INT);
    EXPECT_EQ(sum->toInt(), 101);
    Condition* power = ConditionLambda::getLambdaCondition("2 ^ 3", event);
    EXPECT_EQ(power->getType(), DataType::FLOAT);
    EXPECT_FLOAT_EQ(power->toFloat(), 8.0f);
    Condition* id = ConditionLambda::getLambdaCondition("id", event);
    EXPECT_EQ(id->getAddress(), enemy->getCondition("id")->getAddress());
    Condition* compared = ConditionLambda::getLambdaCondition("hp < 5", event);
    EXPECT_EQ(compared->getType(), DataType::BOOL);
    event->giveBack();
}

} // namespace
