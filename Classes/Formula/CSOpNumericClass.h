#pragma once

#include "Formula/CSOpBase.h"

// Declares an operator whose result is Compute over `count` operand values (x[0] the left one).
#define CS_OP_NUMERIC_CLASS(Name, count)                                                                               \
    class Name final : public CSOpNumeric {                                                                            \
    public:                                                                                                            \
        Name() : CSOpNumeric(count) {}                                                                                 \
        double Compute(const double* x) const override;                                                                \
    };
