#pragma once

#include "Formula/CSOpNumericClass.h"

// Truth values are 1 and 0. "&&" and "||" count only an operand of exactly 1 as true; "!" gives
// 1 for an operand of 0. The comparisons follow IEEE (a not-a-number equals nothing).
CS_OP_BINARY_INLINE_CLASS(CSOpBoolAnd, l == 1.0 && r == 1.0 ? 1.0 : 0.0)
CS_OP_BINARY_INLINE_CLASS(CSOpBoolOr, l == 1.0 || r == 1.0 ? 1.0 : 0.0)
CS_OP_UNARY_INLINE_CLASS(CSOpBoolNot, x == 0.0 ? 1.0 : 0.0)
CS_OP_BINARY_INLINE_CLASS(CSOpBoolEqual, l == r ? 1.0 : 0.0)
CS_OP_BINARY_INLINE_CLASS(CSOpBoolNotEqual, l != r ? 1.0 : 0.0)
CS_OP_BINARY_INLINE_CLASS(CSOpGreaterThan, l > r ? 1.0 : 0.0)
CS_OP_BINARY_INLINE_CLASS(CSOpGreaterThanEqual, l >= r ? 1.0 : 0.0)
CS_OP_BINARY_INLINE_CLASS(CSOpLessThan, l < r ? 1.0 : 0.0)
CS_OP_BINARY_INLINE_CLASS(CSOpLessThanEqual, l <= r ? 1.0 : 0.0)
