/*
 * Collects formulas and starting variables from command line options, then runs the formulas
 * through one evaluator and writes a line for each. The evaluator is not rebuilt between formulas,
 * so their order can matter.
 */
#include "FormulaRequests.h"

#include "JsonLineWriter.h"

#include "Formula/CSFunctionEvaluator.h"
#include "engine/base/Value.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {

// JSON has no infinities or not-a-number: those are written as texts.
engine::Value numberValue(double value)
{
    if (std::isnan(value)) return engine::Value("nan");
    if (std::isinf(value)) return engine::Value(value > 0 ? "inf" : "-inf");
    return engine::Value(value);
}

// Evaluate's steps one by one, so the line can say which failed: null when none did.
engine::Value evaluateSteps(CSFunctionEvaluator& evaluator)
{
    // Each step works on what the one before left, so the order is fixed, and 1 means success.
    // Linking is not checked and never appears as the failed step.
    if (evaluator.TokenizeExpression() != 1) return engine::Value("tokenize");
    if (evaluator.CompileExistingTokens() != 1) return engine::Value("compile");
    evaluator.LinkRPNVariables();
    if (evaluator.EvaluateExistingRPN() != 1) return engine::Value("evaluate");
    return engine::Value();
}

} // namespace

bool parseFormulaOption(const std::string& name, const std::string& value, FormulaRequests& requests, std::string& error)
{
    if (name == "--formula") {
        requests.formulas.push_back(value);
        return true;
    }
    const std::size_t equals = value.find('=');
    const std::string number = equals == std::string::npos ? "" : value.substr(equals + 1);
    // strtod sets errno on a range error but does not clear it on success, so an old value would
    // make a good number look bad.
    errno = 0;
    char* end = nullptr;
    const double parsed = std::strtod(number.c_str(), &end);
    // "x=2" splits into "x" and "2". Refused are "x" and "x=" (empty number), "=2" (no name),
    // "x=2a" (text left over) and "x=1e999" (out of range). "x=inf" passes, as strtod reads it.
    if (equals == 0 || number.empty() || errno != 0 || *end != '\0') {
        error = "--var needs NAME=VALUE with a number, e.g. x=2";
        return false;
    }
    requests.variables.emplace_back(value.substr(0, equals), parsed);
    return true;
}

void runFormulaRequests(const FormulaRequests& requests, JsonLineWriter& out, long frame)
{
    CSFunctionEvaluator evaluator;
    for (const auto& [name, value] : requests.variables) evaluator.AddVariable({name, value});
    for (const std::string& text : requests.formulas) {
        evaluator.Set_strExpression(text);
        const engine::Value failed = evaluateSteps(evaluator);
        // Compiled tokens are listed when all went well or only evaluation failed; after a
        // tokenize or compile failure the list stays empty.
        const bool compiled = failed.isNull() || failed.asString() == "evaluate";
        engine::ValueVector rpn;
        for (int i = 0; compiled && i < evaluator.Get_RPNCount(); ++i) rpn.emplace_back(evaluator.Get_RPNUnit(i)->token.text);
        engine::ValueMap variables;
        // Read back from the evaluator rather than from the request, so the line shows the
        // variables as they stand after this formula.
        for (int i = 0; i < evaluator.Get_VariableCount(); ++i) {
            variables[evaluator.Get_Variable(i)->name] = numberValue(evaluator.Get_Variable(i)->value);
        }
        // The value is written after a failure too, so it has to be read together with "result"
        // and "failed".
        out.write(frame, "formula",
                  {{"text", engine::Value(text)},
                   {"result", engine::Value(failed.isNull() ? 1 : -1)},
                   {"value", numberValue(evaluator.Get_dblCurrValue())},
                   {"failed", failed},
                   {"rpn", engine::Value(rpn)},
                   {"vars", engine::Value(variables)}});
    }
}
