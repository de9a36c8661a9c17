#pragma once

#include "Formula/CSOpBase.h"

#include <cmath>

// Declares an operator whose result is Compute over `count` operand values (x[0] the left one).
#define CS_OP_NUMERIC_CLASS(Name, count)                                                                               \
    class Name final : public CSOpNumeric {                                                                            \
    public:                                                                                                            \
        Name() : CSOpNumeric(count) {}                                                                                 \
        double Compute(const double* x) const override;                                                                \
    };

// Declares a one-operand operator whose result is Of(x), the expression given, so the
// evaluator's plan can apply it inline with the same result.
#define CS_OP_UNARY_INLINE_CLASS(Name, expression)                                                                     \
    class Name final : public CSOpNumeric {                                                                            \
    public:                                                                                                            \
        Name() : CSOpNumeric(1) {}                                                                                     \
        static double Of(double x) { return expression; }                                                              \
        double Compute(const double* x) const override { return Of(x[0]); }                                            \
        Unary GetUnary() const override { return &Of; }                                                                \
    };

// As above, for two operands l (left) and r (right).
#define CS_OP_BINARY_INLINE_CLASS(Name, expression)                                                                    \
    class Name final : public CSOpNumeric {                                                                            \
    public:                                                                                                            \
        Name() : CSOpNumeric(2) {}                                                                                     \
        static double Of(double l, double r) { return expression; }                                                    \
        double Compute(const double* x) const override { return Of(x[0], x[1]); }                                     \
    };
