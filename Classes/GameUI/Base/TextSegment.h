#pragma once

#include <string>
#include <vector>

// One segment of a formatted text: "text|r,g,b|size|font|tapTag|centred". Segments are separated by
// "||"; empty fields are dropped before the fields are read by position.
struct TextSegment {
    std::string text;
    std::string colour; // the colour field as written, "" when absent
    int size = 0;       // 0 when absent
    std::string font;   // "" when absent
    int tapTag = 0;
    bool centred = false;

    static std::vector<TextSegment> parse(const std::string& text);
};
