#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"

// The text helpers of the multi-colour label. The label widget itself is not built yet: this
// class holds only its static helpers, which other code uses on their own.
class MultiColorLabel {
public:
    MultiColorLabel() = delete;

    // Appends to `out` (not cleared) every non-empty piece of `text` between occurrences of
    // `separator`, left to right; an empty separator appends nothing.
    static void splitString(const std::string& text, const std::string& separator, std::vector<std::string>& out);

    // Appends one string per UTF-8 character of `text` to `out` (not cleared) and returns the
    // number of strings in `out`. A character's length comes from its first byte; a truncated
    // last character is appended as the bytes that remain.
    static int utf8StringToChar(const std::string& text, std::vector<std::string>& out);

    // The colour of a segment's colour field: "r,g,b" in decimal, each component taken modulo
    // 256; fewer than three components give white.
    static engine::Color3B stringColorToColor3B(const std::string& text);
};
