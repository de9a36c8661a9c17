// Formula texts (CSFunctionEvaluator): the input is the formula, over the variables x, y, id,
// RoleInfo, att, FixtureHeroInfo, hp and name, with findDB answered by the fixture database.
// After Evaluate, the compiled list is evaluated again by the evaluator and by the rewrite that
// defines its meaning (FindNextOp on a copy of the units, from the same variable values): both
// must agree in result, current value (not-a-number equal to itself) and every variable. The
// rewrite moves the tail of the list at every step, so it is the oracle only for lists of up to
// kMaxRewriteUnits units; longer ones are evaluated by the evaluator alone.
#include "support/FuzzEnvironment.h"
#include "support/LiveObjectGuard.h"
#include "support/game/FuzzDataBase.h"

#include "Formula/CSFunctionEvaluator.h"
#include "Formula/CSOpBase.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int kMaxRewriteUnits = 1024;

const CSVariable kVariables[] = {{"x", 2.0},   {"y", 3.0},   {"id", 1.0},
                                 {"RoleInfo", 0.0}, {"att", 0.0}, {"FixtureHeroInfo", 0.0},
                                 {"hp", 0.0},  {"name", 0.0}};

bool sameNumber(double left, double right) { return (std::isnan(left) && std::isnan(right)) || left == right; }

std::vector<double> valuesOf(const CSFunctionEvaluator& evaluator)
{
    std::vector<double> values;
    for (int i = 0; i < evaluator.Get_VariableCount(); ++i) values.push_back(evaluator.Get_Variable(i)->value);
    return values;
}

void restore(CSFunctionEvaluator& evaluator, const std::vector<double>& values)
{
    for (int i = 0; i < evaluator.Get_VariableCount(); ++i) evaluator.UpdateVariable(evaluator.Get_Variable(i)->name, values[static_cast<std::size_t>(i)]);
}

// The meaning of evaluating the compiled list, step by step from `current`.
int rewrite(CSFunctionEvaluator& evaluator, double& current)
{
    CSRpnUnits units;
    for (int i = 0; i < evaluator.Get_RPNCount(); ++i) units.push_back(*evaluator.Get_RPNUnit(i));
    for (const CSRpnUnit& unit : units) {
        if (unit.token.type == CSTokenType::VAR && !unit.link) return -1;
    }
    for (;;) {
        if (units.empty()) return -1;
        if (units.size() == 1) {
            if (!units.front().token.isOperand()) {
                current = -1.0;
                return -1;
            }
            CSOpBase::GetOpNumber(units.front(), current);
            return 1;
        }
        bool ok = false;
        if (evaluator.FindNextOp(units, ok) != 1) return -1;
        if (!ok) fuzzsupport::fail("FindNextOp applied an operator but reported it as not applied");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::quietLog();
    fuzzsupport::FuzzDataBase::open();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    fuzzsupport::LiveObjectGuard guard;
    CSFunctionEvaluator evaluator;
    for (const CSVariable& variable : kVariables) evaluator.AddVariable(variable);
    evaluator.Set_strExpression(fuzzsupport::textOf(data, size));
    const int evaluated = evaluator.Evaluate();
    if (size > CSFunctionEvaluator::kMaxExpressionBytes && evaluator.Get_TokenCount() != 0) {
        fuzzsupport::fail("a text past the cap was tokenized");
    }
    if (evaluated != 1 && evaluated != -1) fuzzsupport::fail("Evaluate gave neither 1 nor -1");
    if (evaluator.Get_RPNCount() > kMaxRewriteUnits) {
        evaluator.EvaluateExistingRPN();
        fuzzsupport::FuzzDataBase::checkStaticRows();
        return 0;
    }

    const std::vector<double> start = valuesOf(evaluator);
    double expected = evaluator.Get_dblCurrValue();
    const int expectedResult = rewrite(evaluator, expected);
    const std::vector<double> expectedValues = valuesOf(evaluator);
    restore(evaluator, start);
    const int result = evaluator.EvaluateExistingRPN();
    if (result != expectedResult) fuzzsupport::fail("the evaluator and the rewrite differ in result");
    if (!sameNumber(evaluator.Get_dblCurrValue(), expected)) fuzzsupport::fail("the evaluator and the rewrite differ in value");
    const std::vector<double> values = valuesOf(evaluator);
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!sameNumber(values[i], expectedValues[i])) fuzzsupport::fail("the evaluator and the rewrite wrote variables apart");
    }
    fuzzsupport::FuzzDataBase::checkStaticRows();
    return 0;
}
