#include "Formula/CSOpFunctions.h"

#include <cmath>

namespace {

constexpr int kMaxDecimals = 15;

int decimalsOf(double count)
{
    if (!std::isfinite(count)) return 0;
    const double whole = std::trunc(count);
    return whole < 0.0 ? 0 : whole > kMaxDecimals ? kMaxDecimals : static_cast<int>(whole);
}

// `value` with `cut` (std::round or std::trunc) applied at `decimals` decimals. A value whose
// scaled form is past 2^52 has no fraction to cut and is given back as it is.
double atDecimals(double value, double decimals, double (*cut)(double))
{
    if (!std::isfinite(value)) return value;
    const double scale = std::pow(10.0, decimalsOf(decimals));
    const double scaled = value * scale;
    if (!(std::fabs(scaled) < 4503599627370496.0)) return value;
    return cut(scaled) / scale;
}

double roundHalfAway(double value) { return std::round(value); }
double truncateTowardZero(double value) { return std::trunc(value); }

} // namespace

double CSOpRound::Compute(const double* x) const { return atDecimals(x[0], x[1], &roundHalfAway); }
double CSOpTruncate::Compute(const double* x) const { return atDecimals(x[0], x[1], &truncateTowardZero); }
