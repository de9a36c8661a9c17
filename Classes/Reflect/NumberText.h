#pragma once

#include <string>

// Number texts read by the C rules (leading blanks skipped, the longest valid prefix taken,
// no digits give 0), made safe: results are clamped to the target range instead of overflowing.
struct NumberText {
    // The leading decimal integer (strtol rules), clamped to the int range.
    static int toInt(const std::string& text);
    // The leading floating number (strtod rules) narrowed to float; out of range gives +-infinity.
    static float toFloat(const std::string& text);
    // A double narrowed to float without undefined behaviour (out of range gives +-infinity).
    static float narrowToFloat(double value);
    // A float truncated toward zero and clamped to the int range; NaN gives 0.
    static int truncateToInt(double value);
    // A 64-bit int clamped to the int range.
    static int clampToInt(long long value);
};
