#pragma once

#include <string>
#include <utility>
#include <vector>

class JsonLineWriter;

// The formulas given on the command line and the variables they start from.
struct FormulaRequests {
    std::vector<std::pair<std::string, double>> variables; // --var NAME=VALUE, in order
    std::vector<std::string> formulas;                     // --formula TEXT, in order
};

// Takes `--var` or `--formula` (name) with its value; false with a message in error when the
// value is not usable.
bool parseFormulaOption(const std::string& name, const std::string& value, FormulaRequests& requests, std::string& error);

// One evaluator with the variables evaluates each formula in turn; one "formula" line each.
void runFormulaRequests(const FormulaRequests& requests, JsonLineWriter& out, long frame);
