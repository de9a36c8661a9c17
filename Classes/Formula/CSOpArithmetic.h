#pragma once

#include "Formula/CSOpNumericClass.h"

// Arithmetic: L + R, L - R, L * R, L / R (IEEE: a zero R gives an infinity or not-a-number),
// L to the power R (two names), -X.
CS_OP_BINARY_INLINE_CLASS(CSOpAdd, l + r)
CS_OP_BINARY_INLINE_CLASS(CSOpSubtract, l - r)
CS_OP_BINARY_INLINE_CLASS(CSOpMultiply, l * r)
CS_OP_BINARY_INLINE_CLASS(CSOpDivide, l / r)
CS_OP_UNARY_INLINE_CLASS(CSOpNegative, -x)
CS_OP_NUMERIC_CLASS(CSOpPower, 2)
CS_OP_NUMERIC_CLASS(CSOpPowerCaret, 2)

// L = R: stores R into L (the variable behind a linked VAR unit keeps it) and gives R. With only
// the unit just before it an operand, gives that operand's value.
class CSOpAssign final : public CSOpBase {
public:
    CSOpAssign() : CSOpBase(2) {}
    int OpEval(CSRpnUnits& units, bool& ok, int index) override;
    Form GetForm() const override { return Form::Assign; }
};
