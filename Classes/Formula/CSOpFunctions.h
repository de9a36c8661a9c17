#pragma once

#include "Formula/CSOpNumericClass.h"

// One-operand functions: |X|, ceiling, floor, e^X, the base-10, base-2 and natural logarithms,
// the square root. round(L, R) rounds L half away from zero and trunc(L, R) cuts it toward zero
// at R decimals: R is truncated to a whole number and held to 0..15, a non-finite R counts as 0.
CS_OP_NUMERIC_CLASS(CSOpAbsoluteValue, 1)
CS_OP_NUMERIC_CLASS(CSOpCeiling, 1)
CS_OP_NUMERIC_CLASS(CSOpFloor, 1)
CS_OP_NUMERIC_CLASS(CSOpExponential, 1)
CS_OP_NUMERIC_CLASS(CSOpLog10, 1)
CS_OP_NUMERIC_CLASS(CSOpLog2, 1)
CS_OP_NUMERIC_CLASS(CSOpNaturalLog, 1)
CS_OP_NUMERIC_CLASS(CSOpSquareRoot, 1)
CS_OP_NUMERIC_CLASS(CSOpRound, 2)
CS_OP_NUMERIC_CLASS(CSOpTruncate, 2)
