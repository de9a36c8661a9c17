#pragma once

#include "Formula/CSOpNumericClass.h"

// Arithmetic: L + R, L - R, L * R, L / R (IEEE: a zero R gives an infinity or not-a-number),
// L to the power R (two names), -X.
CS_OP_NUMERIC_CLASS(CSOpAdd, 2)
CS_OP_NUMERIC_CLASS(CSOpSubtract, 2)
CS_OP_NUMERIC_CLASS(CSOpMultiply, 2)
CS_OP_NUMERIC_CLASS(CSOpDivide, 2)
CS_OP_NUMERIC_CLASS(CSOpPower, 2)
CS_OP_NUMERIC_CLASS(CSOpPowerCaret, 2)
CS_OP_NUMERIC_CLASS(CSOpNegative, 1)

// L = R: stores R into L (the variable behind a linked VAR unit keeps it) and gives R. With only
// the unit just before it an operand, gives that operand's value.
class CSOpAssign final : public CSOpBase {
public:
    CSOpAssign() : CSOpBase(2) {}
    int OpEval(CSRpnUnits& units, bool& ok, int index) override;
    Form GetForm() const override { return Form::Assign; }
};
