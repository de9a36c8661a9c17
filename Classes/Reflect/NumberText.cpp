/*
 * Reads and converts numbers through a wider type first, then brings them into the target range
 * with the narrowing helpers.
 */
#include "Reflect/NumberText.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>

int NumberText::toInt(const std::string& text)
{
    // strtoll itself stops at the 64-bit limits, so even a longer run of digits ends at INT_MAX or
    // INT_MIN.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    return clampToInt(value);
}

float NumberText::toFloat(const std::string& text) { return narrowToFloat(std::strtod(text.c_str(), nullptr)); }

float NumberText::narrowToFloat(double value)
{
    constexpr double maxFloat = std::numeric_limits<float>::max();
    if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
    if (value > maxFloat) return std::numeric_limits<float>::infinity();
    if (value < -maxFloat) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

int NumberText::truncateToInt(double value)
{
    // NaN fails both range tests below and would reach the cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

int NumberText::clampToInt(long long value)
{
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}
