#pragma once

#include "Formula/CSOpNumericClass.h"

// One-operand functions: |X|, ceiling, floor, e^X, the base-10, base-2 and natural logarithms,
// the square root. round(L, R) rounds L half away from zero and trunc(L, R) cuts it toward zero
// at R decimals: R is truncated to a whole number and held to 0..15, a non-finite R counts as 0.
CS_OP_UNARY_INLINE_CLASS(CSOpAbsoluteValue, std::fabs(x))
CS_OP_UNARY_INLINE_CLASS(CSOpCeiling, std::ceil(x))
CS_OP_UNARY_INLINE_CLASS(CSOpFloor, std::floor(x))
CS_OP_UNARY_INLINE_CLASS(CSOpExponential, std::exp(x))
CS_OP_UNARY_INLINE_CLASS(CSOpLog10, std::log10(x))
CS_OP_UNARY_INLINE_CLASS(CSOpLog2, std::log2(x))
CS_OP_UNARY_INLINE_CLASS(CSOpNaturalLog, std::log(x))
CS_OP_UNARY_INLINE_CLASS(CSOpSquareRoot, std::sqrt(x))
CS_OP_NUMERIC_CLASS(CSOpRound, 2)
CS_OP_NUMERIC_CLASS(CSOpTruncate, 2)
