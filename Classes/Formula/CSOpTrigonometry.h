#pragma once

#include "Formula/CSOpNumericClass.h"

// Angles in radians. acosh(X) is ln(X + sqrt(X^2 - 1)) when X^2 >= 1, else 0; asinh(X) is
// ln(X + sqrt(X^2 + 1)); atanh(X) is ln((1 + X) / (1 - X)) / 2 when |X - 1| >= 0.000001, else 0.
CS_OP_NUMERIC_CLASS(CSOpACos, 1)
CS_OP_NUMERIC_CLASS(CSOpACosH, 1)
CS_OP_NUMERIC_CLASS(CSOpASin, 1)
CS_OP_NUMERIC_CLASS(CSOpASinH, 1)
CS_OP_NUMERIC_CLASS(CSOpATan, 1)
CS_OP_NUMERIC_CLASS(CSOpATanH, 1)
CS_OP_NUMERIC_CLASS(CSOpCos, 1)
CS_OP_NUMERIC_CLASS(CSOpCosH, 1)
CS_OP_NUMERIC_CLASS(CSOpSin, 1)
CS_OP_NUMERIC_CLASS(CSOpSinH, 1)
CS_OP_NUMERIC_CLASS(CSOpTan, 1)
CS_OP_NUMERIC_CLASS(CSOpTanH, 1)
