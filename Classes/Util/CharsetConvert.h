#pragma once

#include <string>

// Character-set conversion. No conversion tables are built in: the text passes through unchanged
// and the call reports success, so callers keep working on text that is already UTF-8.
class CharsetConvert {
public:
    CharsetConvert() = delete;

    // Writes `input` (borrowed) to `output` as it is; returns true.
    static bool convert(const char* fromCharset, const char* toCharset, const std::string& input, std::string& output);
};
