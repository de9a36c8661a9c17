#pragma once

#include <string>

// Text encoding helpers; each returns a new string the caller owns.
class IconvConvert {
public:
    IconvConvert() = delete;

    // Both go through CharsetConvert, which converts nothing: the text comes back unchanged.
    static std::string GBKToUTF8(const std::string& text);
    static std::string UTF8ToGBK(const std::string& text);
    // `text` without leading and trailing blanks (" \f\n\t\r\v").
    static std::string Trim(const std::string& text);
    // `text` unchanged.
    static std::string transCoindg(const std::string& text);
};
