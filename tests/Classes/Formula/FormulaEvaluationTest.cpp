/*
 * Checks the formula evaluator by running each formula text through two evaluators: the plain one,
 * which follows its own plan, and a subclass, which rewrites a copy of the compiled list. Both
 * have to end with the same result code, current value and variables. The tests go from fixed
 * formulas with known values to variables, assignments and links, and end with single rewriting
 * steps on a copied list. A result of 1 means success and -1 failure. An evaluator keeps its
 * current value, variables and compiled list between calls, so the order of calls inside a test
 * matters.
 */
#include "FormulaOutcome.h"

#include "Formula/CSFunctionEvaluator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using testsupport::evaluateFormula;
using testsupport::expectSameOutcome;
using testsupport::FormulaOutcome;
using testsupport::RewriteOnlyEvaluator;
using testsupport::sameNumber;
using testsupport::unitsOf;

constexpr double kInf = std::numeric_limits<double>::infinity();

struct ValueCase {
    const char* text;
    // 1 when the formula was evaluated, -1 when it could not be compiled or got stuck.
    int result;
    double value; // the current value afterwards (it starts at 0)
};

// The rows pin down this formula language where it differs from C or from school rules. Minus
// binds before the power, so -2^2 is (-2)^2 = 4, and powers group from the left, so 2 ^ 3 ^ 2 is 8
// ^ 2 = 64. The logical operators count 1 as true but not 2 or 0.5, and comparisons joined by &&
// need parentheses. Arguments outside a function's domain, as in atanh(1), give 0 with result 1. A
// failing row expects the starting 0, except "(+)", which leaves -1.
const ValueCase kValues[] = {
    {"2 + 3 * 4", 1, 14},
    {"(2 + 3) * 4", 1, 20},
    {"7 - 2 - 1", 1, 4},
    {"7-2-1", 1, 4},
    {"pow(2, 3)", 1, 8},
    {"2 ^ 3", 1, 8},
    {"2 ^ 3 ^ 2", 1, 64},
    {"ADD(1, 2)", 1, 3},
    {"CSOpMultiply(4, 2.5)", 1, 10},
    {"-2^2", 1, 4},
    {"2 * - 3", 1, -6},
    {"-(2 + 3)", 1, -5},
    {"1 = 2 = 3", 1, 3},
    {"1 && 2", 1, 0},
    {"1 && 1", 1, 1},
    {"1 || 0", 1, 1},
    {"2 || 0.5", 1, 0},
    {"!0", 1, 1},
    {"!5", 1, 0},
    {"1 < 2 && 3 > 2", 1, 0},
    {"(1 < 2) && (3 > 2)", 1, 1},
    {"2 >= 2", 1, 1},
    {"2 <= 1", 1, 0},
    {"3 == 3", 1, 1},
    {"3 <> 3", 1, 0},
    {"1/0", 1, kInf},
    {"-1/0", 1, -kInf},
    {"log2(8)", 1, 3},
    {"ln(8)", 1, std::log(8.0)},
    {"log10(1000)", 1, 3},
    {"exp(0)", 1, 1},
    {"sqrt(16)", 1, 4},
    {"abs(-3)", 1, 3},
    {"floor(-1.5)", 1, -2},
    {"ceil(1.2)", 1, 2},
    {"round(2.5, 0)", 1, 3},
    {"round(-2.5, 0)", 1, -3},
    {"round(1.2345, 2)", 1, 1.23},
    {"round(1.5, -3)", 1, 2},
    {"round(1.25, 1/0)", 1, 1},
    {"round(10^300, 15)", 1, 1e300},
    {"1e3", -1, 0},
    {"trunc(-1.99, 1)", 1, -1.9},
    {"trunc(1.99, 0.9)", 1, 1},
    {"trunc(2.5, 99)", 1, 2.5},
    {"atanh(1)", 1, 0},
    {"atanh(0)", 1, 0},
    {"acosh(0.5)", 1, 0},
    {"acosh(1)", 1, 0},
    {"asinh(0)", 1, 0},
    {"cos(0) + sin(0) + tan(0)", 1, 1},
    {"cosh(0) + sinh(0) + tanh(0)", 1, 1},
    {"acos(1) + asin(0) + atan(0)", 1, 0},
    {"5", 1, 5},
    {"1 + !0", -1, 0},
    {"(+)", -1, -1},
    {"sin (2)", -1, 0},
    {"foo(1)", -1, 0},
    {"never + 1", -1, 0},
    {"2 3", -1, 0},
};

TEST(FormulaEvaluationTest, FormulasGiveTheirValuesByPlanAndByRewrite)
{
    for (const ValueCase& item : kValues) {
        SCOPED_TRACE(item.text);
        // A new evaluator for each row makes the current value start at 0, which the failing rows
        // rely on.
        CSFunctionEvaluator evaluator;
        const FormulaOutcome plan = evaluateFormula(evaluator, item.text);
        EXPECT_EQ(plan.result, item.result);
        // Infinity needs an exact comparison, because infinity minus infinity is not a number and
        // a tolerance check on it could not pass.
        if (std::isinf(item.value)) {
            EXPECT_EQ(plan.value, item.value);
        } else {
            // The tolerance grows with the expected value: about 1e288 for 1e300, but nothing at
            // all for 0, so zero results have to be exact.
            EXPECT_NEAR(plan.value, item.value, 1e-12 * std::fabs(item.value)) << plan.value;
        }
        RewriteOnlyEvaluator rewrite;
        expectSameOutcome(plan, evaluateFormula(rewrite, item.text));
    }
}

TEST(FormulaEvaluationTest, AFailedEvaluationKeepsTheCurrentValue)
{
    // These fail at different stages: "2 3" and "a & b" do not compile, "1 + !0" compiles but gets
    // stuck, and "never + 1" uses a variable that was not added.
    for (const char* failing : {"never + 1", "1 + !0", "2 3", "a & b"}) {
        SCOPED_TRACE(failing);
        CSFunctionEvaluator evaluator;
        // The first formula leaves 7, so a kept value can be told from the initial 0.
        ASSERT_EQ(evaluateFormula(evaluator, "7").value, 7);
        const FormulaOutcome outcome = evaluateFormula(evaluator, failing);
        EXPECT_EQ(outcome.result, -1);
        EXPECT_EQ(outcome.value, 7);
    }
}

// Formulas over x (2) and y (3), some of them with operators that never apply.
const char* const kVariableFormulas[] = {
    "x = 5",
    "x = y = 7",
    "(x = 4) + x",
    "x + (x = 4)",
    "1 + !(x = 5)",
    "x = -x",
    "x * (y = x + 1) - y",
    "y = !(x = 1)",
    "x = 1 = y",
    "1 = x",
    "x = (y)",
    "[x = 9] + {y = 1}",
    "x + !y + (y = 2)",
    "(x = 2 3)",
    "(x = 8) 2",
    "-x^y",
    "x == y || x != y",
    "sqrt(x * x + y * y)",
    "log10(x + 1)",
};

TEST(FormulaEvaluationTest, AssignmentsWriteVariablesAlikeByPlanAndByRewrite)
{
    for (const char* text : kVariableFormulas) {
        SCOPED_TRACE(text);
        CSFunctionEvaluator evaluator;
        RewriteOnlyEvaluator rewrite;
        // The casts give both list elements one pointer type, which a braced list in a range-for
        // needs. Both evaluators must start with the same variables, or their outcomes could not
        // be compared.
        for (CSFunctionEvaluator* each : {static_cast<CSFunctionEvaluator*>(&evaluator), static_cast<CSFunctionEvaluator*>(&rewrite)}) {
            each->AddVariable({"x", 2});
            each->AddVariable({"y", 3});
        }
        const FormulaOutcome plan = evaluateFormula(evaluator, text);
        expectSameOutcome(plan, evaluateFormula(rewrite, text));
        // A second run of the same compiled list starts from the written values.
        const int again = evaluator.EvaluateExistingRPN();
        EXPECT_EQ(again, rewrite.EvaluateExistingRPN());
        // Compared through sameNumber so that two not-a-number results count as agreement.
        EXPECT_TRUE(sameNumber(evaluator.Get_dblCurrValue(), rewrite.Get_dblCurrValue()));
        EXPECT_EQ(evaluator.Get_Variable("x")->value, rewrite.Get_Variable("x")->value);
    }
}

TEST(FormulaEvaluationTest, AssignmentStoresIntoTheVariable)
{
    CSFunctionEvaluator evaluator;
    evaluator.AddVariable({"x", -40});
    FormulaOutcome outcome = evaluateFormula(evaluator, "x = 5");
    EXPECT_EQ(outcome.result, 1);
    EXPECT_EQ(outcome.value, 5);
    EXPECT_EQ(outcome.variables["x"], 5);
    outcome = evaluateFormula(evaluator, "x + 1");
    EXPECT_EQ(outcome.value, 6);

    // A stuck operator fails the formula, but the assignment before it has been made.
    evaluator.AddVariable({"x", 0});
    // Adding x again has set the existing variable back to 0, so the 5 found below can only come
    // from this formula.
    outcome = evaluateFormula(evaluator, "1 + !(x = 5)");
    EXPECT_EQ(outcome.result, -1);
    EXPECT_EQ(outcome.variables["x"], 5);
}

TEST(FormulaEvaluationTest, AFailedCompileNeverRunsTheLastFormulaAgain)
{
    CSFunctionEvaluator evaluator;
    evaluator.AddVariable({"x", 1});
    // Raises x from 1 to 2. If a failing text below ran this list again, x would become 3.
    ASSERT_EQ(evaluateFormula(evaluator, "x = x + 1").variables["x"], 2);
    for (const char* failing : {"2 3", "a & b", ")(", ""}) {
        SCOPED_TRACE(failing);
        FormulaOutcome outcome = evaluateFormula(evaluator, failing);
        EXPECT_EQ(outcome.result, -1);
        EXPECT_EQ(outcome.variables["x"], 2);
    }
}

TEST(FormulaEvaluationTest, VariablesAreAddedUpdatedAndDeleted)
{
    CSFunctionEvaluator evaluator;
    EXPECT_EQ(evaluator.AddVariable({"a", 1}), 1);
    EXPECT_EQ(evaluator.AddVariable({"b", 2}), 1);
    // Adding a name that exists replaces its value: the count stays 2 and "b" keeps index 1.
    EXPECT_EQ(evaluator.AddVariable({"a", 3}), 1);
    EXPECT_EQ(evaluator.Get_VariableCount(), 2);
    EXPECT_EQ(evaluator.Get_Variable("a")->value, 3);
    EXPECT_EQ(evaluator.Get_Variable(1)->name, "b");
    EXPECT_EQ(evaluator.Get_Variable(2), nullptr);
    EXPECT_EQ(evaluator.Get_Variable("c"), nullptr);
    EXPECT_EQ(evaluator.UpdateVariable("b", 5), 1);
    EXPECT_EQ(evaluator.Set_VariableData("b", 6), 1);
    // Updating an unknown name returns 0 and does not create the variable, as the final count of 0
    // confirms.
    EXPECT_EQ(evaluator.UpdateVariable("c", 5), 0);
    EXPECT_EQ(evaluator.Get_Variable("b")->value, 6);
    EXPECT_EQ(evaluator.DeleteVariable("c"), 0);
    // Deleting by index answers -1 outside the range, while deleting an unknown name answers 0.
    EXPECT_EQ(evaluator.DeleteVariable(2), -1);
    EXPECT_EQ(evaluator.DeleteVariable(-1), -1);
    EXPECT_EQ(evaluator.DeleteVariable("a"), 1);
    // With "a" gone, "b" has moved down to index 0, so this removes the last variable.
    EXPECT_EQ(evaluator.DeleteVariable(0), 1);
    EXPECT_EQ(evaluator.Get_VariableCount(), 0);
}

TEST(FormulaEvaluationTest, LinksSurviveAddedVariablesAndDeletingUnlinks)
{
    CSFunctionEvaluator evaluator;
    RewriteOnlyEvaluator rewrite;
    for (CSFunctionEvaluator* each : {static_cast<CSFunctionEvaluator*>(&evaluator), static_cast<CSFunctionEvaluator*>(&rewrite)}) {
        SCOPED_TRACE(each == &evaluator ? "plan" : "rewrite");
        each->AddVariable({"x", 2});
        ASSERT_EQ(evaluateFormula(*each, "x = x * 3").value, 6);
        // So many additions would make a plain growing array move its elements, and a link into it
        // would then point to freed memory.
        for (int i = 0; i < 1000; ++i) each->AddVariable({"v" + std::to_string(i), static_cast<double>(i)});
        // Evaluated without linking again: the link still reads x.
        EXPECT_EQ(each->EvaluateExistingRPN(), 1);
        // The first run left x at 6, so the second stores 6 * 3 = 18.
        EXPECT_EQ(each->Get_dblCurrValue(), 18);
        EXPECT_EQ(each->Get_Variable("x")->value, 18);
        EXPECT_EQ(each->DeleteVariable("x"), 1);
        EXPECT_FALSE(each->CheckVariablesLinked());
        EXPECT_EQ(each->EvaluateExistingRPN(), -1);
        // The run without a link failed, so the current value is still the 18 from before.
        EXPECT_EQ(each->Get_dblCurrValue(), 18);
        each->AddVariable({"x", 1});
        // The compiled list is kept, and linking by name connects it to the new x, so the next run
        // gives 1 * 3 = 3.
        EXPECT_EQ(each->LinkRPNVariables(), 1);
        EXPECT_EQ(each->EvaluateExistingRPN(), 1);
        EXPECT_EQ(each->Get_dblCurrValue(), 3);
        EXPECT_EQ(each->DeleteAllVariables(), 1);
        EXPECT_EQ(each->EvaluateExistingRPN(), -1);
    }
}

TEST(FormulaEvaluationTest, ExternalLinksReadTheCallersNumbers)
{
    CSFunctionEvaluator evaluator;
    // The evaluator's own x is 100, which would show in the sum if the external link were not
    // used. There is no y of its own.
    evaluator.AddVariable({"x", 100});
    evaluator.Set_strExpression("x * 2 + y");
    ASSERT_EQ(evaluator.Compile(), 1);
    // The evaluator keeps the addresses of these locals, so they have to outlive every run below.
    double x = 1;
    double y = 10;
    EXPECT_TRUE(evaluator.Set_VariableLink("x", &x, true));
    EXPECT_TRUE(evaluator.Set_VariableLink("y", &y, true));
    // The formula has no z, so there is nothing to link.
    EXPECT_FALSE(evaluator.Set_VariableLink("z", &y, true));
    EXPECT_TRUE(evaluator.CheckVariablesLinked());
    EXPECT_EQ(evaluator.LinkRPNVariables(), 1); // external links stay
    EXPECT_EQ(evaluator.EvaluateExistingRPN(), 1);
    // 1 * 2 + 10 = 12. After the caller sets x to 4, the same list gives 4 * 2 + 10 = 18 without a
    // new link.
    EXPECT_EQ(evaluator.Get_dblCurrValue(), 12);
    x = 4;
    EXPECT_EQ(evaluator.EvaluateExistingRPN(), 1);
    EXPECT_EQ(evaluator.Get_dblCurrValue(), 18);
    // Deleting the evaluator's variables does not touch links to the caller's numbers, so the next
    // run still succeeds.
    EXPECT_EQ(evaluator.DeleteAllVariables(), 1);
    EXPECT_EQ(evaluator.EvaluateExistingRPN(), 1);
    // A null address is refused with false and also leaves y without a link, so the next run
    // fails. The link of x, first in the compiled list, stays.
    EXPECT_FALSE(evaluator.Set_VariableLink("y", nullptr, true));
    EXPECT_EQ(evaluator.EvaluateExistingRPN(), -1);
    EXPECT_EQ(evaluator.Get_RPNUnit(0)->link, &x);
}

TEST(FormulaEvaluationTest, DeepNestingEvaluates)
{
    CSFunctionEvaluator evaluator;
    const FormulaOutcome nested = evaluateFormula(evaluator, std::string(2000, '(') + "1 + 2" + std::string(2000, ')'));
    EXPECT_EQ(nested.result, 1);
    EXPECT_EQ(nested.value, 3);
    std::string chain = "1";
    // Each pass wraps the chain in one more pair of parentheses and adds 1, so 600 passes give 1 +
    // 600 = 601.
    for (int i = 0; i < 600; ++i) chain = "(" + chain + " + 1)";
    EXPECT_EQ(evaluateFormula(evaluator, chain).value, 601);
    RewriteOnlyEvaluator rewrite;
    EXPECT_EQ(evaluateFormula(rewrite, chain).value, 601);
}

TEST(FormulaEvaluationTest, TheRewriteAppliesTheFirstOperatorThatCan)
{
    CSFunctionEvaluator evaluator;
    evaluator.Set_strExpression("1 + !0");
    ASSERT_EQ(evaluator.Compile(), 1);
    // The steps below change this copy and not the evaluator's own compiled list.
    CSRpnUnits units = unitsOf(evaluator);
    bool ok = false;
    // "+" at 1 lacks its operands; "!" at 3 applies.
    EXPECT_FALSE(evaluator.CalcNextOp(units, ok, 1));
    EXPECT_FALSE(evaluator.CalcNextOp(units, ok, 9));
    // The list is 1, +, 0, !. Applying "!" replaces the last two units by one number, which leaves
    // 1, +, 1.
    EXPECT_EQ(evaluator.FindNextOp(units, ok), 1);
    EXPECT_TRUE(ok);
    ASSERT_EQ(units.size(), 3u);
    EXPECT_EQ(units[2].token.type, CSTokenType::NUMBER);
    EXPECT_EQ(units[2].token.value, 1);
    EXPECT_EQ(units[2].token.text, "1.000000");
    // "+" still stands before its second operand, so nothing can be applied: the answer is -1 and
    // the list keeps its three units. This is why "1 + !0" fails as a whole.
    EXPECT_EQ(evaluator.FindNextOp(units, ok), -1);
    EXPECT_FALSE(ok);
    EXPECT_EQ(units.size(), 3u);
}

} // namespace
