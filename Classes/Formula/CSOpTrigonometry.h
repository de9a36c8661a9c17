#pragma once

#include "Formula/CSOpNumericClass.h"

// Angles in radians. acosh(X) is ln(X + sqrt(X^2 - 1)) when X^2 >= 1, else 0; asinh(X) is
// ln(X + sqrt(X^2 + 1)); atanh(X) is ln((1 + X) / (1 - X)) / 2 when |X - 1| >= 0.000001, else 0.
CS_OP_UNARY_INLINE_CLASS(CSOpACos, std::acos(x))
CS_OP_UNARY_INLINE_CLASS(CSOpACosH, x * x >= 1.0 ? std::log(x + std::sqrt(x * x - 1.0)) : 0.0)
CS_OP_UNARY_INLINE_CLASS(CSOpASin, std::asin(x))
CS_OP_UNARY_INLINE_CLASS(CSOpASinH, std::log(x + std::sqrt(x * x + 1.0)))
CS_OP_UNARY_INLINE_CLASS(CSOpATan, std::atan(x))
CS_OP_UNARY_INLINE_CLASS(CSOpATanH, std::fabs(x - 1.0) >= 0.000001 ? 0.5 * std::log((1.0 + x) / (1.0 - x)) : 0.0)
CS_OP_UNARY_INLINE_CLASS(CSOpCos, std::cos(x))
CS_OP_UNARY_INLINE_CLASS(CSOpCosH, std::cosh(x))
CS_OP_UNARY_INLINE_CLASS(CSOpSin, std::sin(x))
CS_OP_UNARY_INLINE_CLASS(CSOpSinH, std::sinh(x))
CS_OP_UNARY_INLINE_CLASS(CSOpTan, std::tan(x))
CS_OP_UNARY_INLINE_CLASS(CSOpTanH, std::tanh(x))
