#pragma once

#include "Formula/CSOpNumericClass.h"

// Truth values are 1 and 0. "&&" and "||" count only an operand of exactly 1 as true; "!" gives
// 1 for an operand of 0. The comparisons follow IEEE (a not-a-number equals nothing).
CS_OP_NUMERIC_CLASS(CSOpBoolAnd, 2)
CS_OP_NUMERIC_CLASS(CSOpBoolOr, 2)
CS_OP_NUMERIC_CLASS(CSOpBoolNot, 1)
CS_OP_NUMERIC_CLASS(CSOpBoolEqual, 2)
CS_OP_NUMERIC_CLASS(CSOpBoolNotEqual, 2)
CS_OP_NUMERIC_CLASS(CSOpGreaterThan, 2)
CS_OP_NUMERIC_CLASS(CSOpGreaterThanEqual, 2)
CS_OP_NUMERIC_CLASS(CSOpLessThan, 2)
CS_OP_NUMERIC_CLASS(CSOpLessThanEqual, 2)
