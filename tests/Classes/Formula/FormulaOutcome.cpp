/*
 * Shared helpers that run a formula, record what it left in the evaluator, and compare two such
 * records. The list helpers return copies or joined text, so a test can change or print them
 * without touching the evaluator.
 */
#include "FormulaOutcome.h"

#include <gtest/gtest.h>

#include <cmath>

namespace testsupport {

FormulaOutcome evaluateFormula(CSFunctionEvaluator& evaluator, const std::string& text)
{
    evaluator.Set_strExpression(text);
    FormulaOutcome outcome;
    outcome.result = evaluator.Evaluate();
    outcome.value = evaluator.Get_dblCurrValue();
    // Values are copied after the evaluation, so assignments made by the formula are included and
    // later runs do not alter the outcome.
    for (int i = 0; i < evaluator.Get_VariableCount(); ++i) {
        outcome.variables[evaluator.Get_Variable(i)->name] = evaluator.Get_Variable(i)->value;
    }
    return outcome;
}

std::string rpnTexts(const CSFunctionEvaluator& evaluator)
{
    std::string texts;
    for (int i = 0; i < evaluator.Get_RPNCount(); ++i) texts += (i ? "|" : "") + evaluator.Get_RPNUnit(i)->token.text;
    return texts;
}

std::string tokenTypes(const CSFunctionEvaluator& evaluator)
{
    std::string types;
    for (int i = 0; i < evaluator.Get_TokenCount(); ++i) {
        types += std::string(i ? " " : "") + CSFunctionEvaluator::TokenTypeToString(evaluator.Get_Token(i)->type);
    }
    return types;
}

CSTokens tokensOf(const CSFunctionEvaluator& evaluator)
{
    CSTokens tokens;
    for (int i = 0; i < evaluator.Get_TokenCount(); ++i) tokens.push_back(*evaluator.Get_Token(i));
    return tokens;
}

CSRpnUnits unitsOf(const CSFunctionEvaluator& evaluator)
{
    CSRpnUnits units;
    for (int i = 0; i < evaluator.Get_RPNCount(); ++i) units.push_back(*evaluator.Get_RPNUnit(i));
    return units;
}

// Not-a-number never equals itself, so that case is tested first. Infinities of the same sign are
// equal by ==.
bool sameNumber(double left, double right) { return (std::isnan(left) && std::isnan(right)) || left == right; }

void expectSameOutcome(const FormulaOutcome& plan, const FormulaOutcome& rewrite)
{
    EXPECT_EQ(plan.result, rewrite.result);
    EXPECT_TRUE(sameNumber(plan.value, rewrite.value)) << plan.value << " vs " << rewrite.value;
    // The loop looks up only the rewrite's names, so a surplus variable in the plan would go
    // unnoticed without this size check.
    ASSERT_EQ(plan.variables.size(), rewrite.variables.size());
    for (const auto& [name, value] : rewrite.variables) {
        EXPECT_TRUE(sameNumber(plan.variables.at(name), value)) << name;
    }
}

} // namespace testsupport
