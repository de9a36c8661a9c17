#pragma once

#include "Formula/CSToken.h"

// Checks on a formula's token list before it is compiled. The checks with an index give 1 when
// valid and -1 when not, with `ok` set to match.
class CSFunctionValidator {
public:
    // False for an empty list or when a NUMBER or VAR token stands beside another operand.
    bool ValidateExpression(const CSTokens& tokens);
    // The operand at `index` stands beside no other operand.
    int ValidateNumber(const CSTokens& tokens, bool& ok, int index);
    int ValidateVariable(const CSTokens& tokens, bool& ok, int index);
    // The token after `index` exists and is an operand, an opening bracket or a function.
    int ValidateOperator(const CSTokens& tokens, bool& ok, int index);
    // The function at `index` is followed by "(" and an argument list of `count` arguments up
    // to the matching ")" (commas counted at the list's own level).
    int ValidateFunction(const CSTokens& tokens, bool& ok, int index, int count);

private:
    static int result(bool& ok, bool valid);
    static bool isOperandAt(const CSTokens& tokens, int index);
    int ValidateOperand(const CSTokens& tokens, bool& ok, int index);
};
