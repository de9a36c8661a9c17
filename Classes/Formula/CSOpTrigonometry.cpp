/*
 * Computes trigonometric and hyperbolic operators on the single operand x[0], mostly by handing it
 * to the standard library; the inverse hyperbolic ones use logarithm formulas instead.
 */
#include "Formula/CSOpTrigonometry.h"

#include <cmath>

double CSOpACos::Compute(const double* x) const { return std::acos(x[0]); }
double CSOpACosH::Compute(const double* x) const
{
    const double square = x[0] * x[0];
    // The test keeps the square root's argument from going negative: 0.5 squares to 0.25 and gives
    // 0.
    return square >= 1.0 ? std::log(x[0] + std::sqrt(square - 1.0)) : 0.0;
}
double CSOpASin::Compute(const double* x) const { return std::asin(x[0]); }
double CSOpASinH::Compute(const double* x) const { return std::log(x[0] + std::sqrt(x[0] * x[0] + 1.0)); }
double CSOpATan::Compute(const double* x) const { return std::atan(x[0]); }
double CSOpATanH::Compute(const double* x) const
{
    // The test keeps the divisor away from zero. For 0.5 the result is 0.5 * ln(1.5 / 0.5), about
    // 0.549.
    return std::fabs(x[0] - 1.0) >= 0.000001 ? 0.5 * std::log((1.0 + x[0]) / (1.0 - x[0])) : 0.0;
}
double CSOpCos::Compute(const double* x) const { return std::cos(x[0]); }
double CSOpCosH::Compute(const double* x) const { return std::cosh(x[0]); }
double CSOpSin::Compute(const double* x) const { return std::sin(x[0]); }
double CSOpSinH::Compute(const double* x) const { return std::sinh(x[0]); }
double CSOpTan::Compute(const double* x) const { return std::tan(x[0]); }
double CSOpTanH::Compute(const double* x) const { return std::tanh(x[0]); }
