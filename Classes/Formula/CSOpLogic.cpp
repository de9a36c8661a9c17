/*
 * Computes the logical and comparison operators over an array of operands, left one first, and
 * turns each outcome into a number.
 */
#include "Formula/CSOpLogic.h"

namespace {

double truth(bool value) { return value ? 1.0 : 0.0; }

} // namespace

// 2 && 1 gives 0, since 2 is not exactly 1.
double CSOpBoolAnd::Compute(const double* x) const { return truth(x[0] == 1.0 && x[1] == 1.0); }
double CSOpBoolOr::Compute(const double* x) const { return truth(x[0] == 1.0 || x[1] == 1.0); }
// An operand of 2 gives 0 here as well: only 0 negates to 1.
double CSOpBoolNot::Compute(const double* x) const { return truth(x[0] == 0.0); }
double CSOpBoolEqual::Compute(const double* x) const { return truth(x[0] == x[1]); }
// The one comparison that gives 1 when an operand is NaN.
double CSOpBoolNotEqual::Compute(const double* x) const { return truth(x[0] != x[1]); }
double CSOpGreaterThan::Compute(const double* x) const { return truth(x[0] > x[1]); }
double CSOpGreaterThanEqual::Compute(const double* x) const { return truth(x[0] >= x[1]); }
double CSOpLessThan::Compute(const double* x) const { return truth(x[0] < x[1]); }
double CSOpLessThanEqual::Compute(const double* x) const { return truth(x[0] <= x[1]); }
