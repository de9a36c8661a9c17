#pragma once

#include "Formula/CSFunctionEvaluator.h"

#include <map>
#include <string>

namespace testsupport {

// Any subclass of the evaluator evaluates by rewriting a copy of the compiled list, so this one
// gives the meaning that the evaluator's own plan must match.
class RewriteOnlyEvaluator : public CSFunctionEvaluator {};

// What one evaluation left behind.
struct FormulaOutcome {
    int result = 0;
    double value = 0.0;
    std::map<std::string, double> variables;
};

// Evaluate(text) on `evaluator`, and what it left.
FormulaOutcome evaluateFormula(CSFunctionEvaluator& evaluator, const std::string& text);
// The texts of the compiled list joined by "|", e.g. "a|b| - ".
std::string rpnTexts(const CSFunctionEvaluator& evaluator);
// The type names of the token list joined by " ".
std::string tokenTypes(const CSFunctionEvaluator& evaluator);
// Copies of the token list and of the compiled list.
CSTokens tokensOf(const CSFunctionEvaluator& evaluator);
CSRpnUnits unitsOf(const CSFunctionEvaluator& evaluator);
// Equal numbers, or both not-a-number.
bool sameNumber(double left, double right);
// Checks that both outcomes agree in result, value and every variable.
void expectSameOutcome(const FormulaOutcome& plan, const FormulaOutcome& rewrite);

} // namespace testsupport
