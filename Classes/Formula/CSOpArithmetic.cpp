/*
 * Implements the operators that need more than an inline expression: the power functions and
 * assignment, which edits the unit list itself.
 */
#include "Formula/CSOpArithmetic.h"

#include <cmath>

double CSOpPower::Compute(const double* x) const { return std::pow(x[0], x[1]); }
double CSOpPowerCaret::Compute(const double* x) const { return std::pow(x[0], x[1]); }

int CSOpAssign::OpEval(CSRpnUnits& units, bool& ok, int index)
{
    if (ValidOpInputs(units, ok, index, 2) == 1 && ok) {
        // For x 5 = with x linked, 5 is written through the link and the three units become one
        // NUMBER 5, which an enclosing operator can use.
        double right = 0.0;
        GetOpNumber(units[static_cast<std::size_t>(index - 1)], right);
        SetOpNumber(units[static_cast<std::size_t>(index - 2)], right);
        ReplaceOp(units, index - 2, index, MakeNumberUnit(right));
        return 1;
    }
    if (index >= 1 && index <= static_cast<int>(units.size()) &&
        units[static_cast<std::size_t>(index - 1)].token.isOperand()) {
        double value = 0.0;
        GetOpNumber(units[static_cast<std::size_t>(index - 1)], value);
        ReplaceOp(units, index - 1, index, MakeNumberUnit(value));
        ok = true;
        return 1;
    }
    ok = false;
    return -1;
}
