#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Deterministic text metrics of the headless engine: nothing is rasterised, so every font is
// measured with one fixed table of advance widths, given as fractions of the font size:
//   0.25  space and the narrow marks  i l . , : ; ' ! | `
//   0.35  f j t r I ( ) [ ] { } " -
//   0.85  m w M W
//   0.6   other capitals and digits
//   0.5   other lower-case letters and other ASCII characters
//   1.0   every character outside ASCII (full-width scripts)
// A line is one font size high. Texts are UTF-8; "\n" ends a line.
class FontMetrics {
public:
    static float characterWidth(uint32_t codepoint, float fontSize);
    static float lineHeight(float fontSize) { return fontSize; }
    // Width of one line (no "\n" in it).
    static float lineWidth(const std::string& utf8, float fontSize);

    // Cuts the text into lines: at each "\n", and, when maxWidth > 0, before the character that
    // would take a line past maxWidth (at the last space of the line when it has one, the space
    // itself dropped; a single character wider than maxWidth still gets a line of its own).
    static std::vector<std::string> wrapLines(const std::string& utf8, float fontSize, float maxWidth);

    // The UTF-8 characters of a text, each as its own string (a malformed byte counts as one).
    static std::vector<std::string> splitCharacters(const std::string& utf8);
    static uint32_t decode(const std::string& character);
};

} // namespace engine
