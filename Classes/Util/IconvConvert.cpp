/*
 * Offers two encoding directions that both hand the text to CharsetConvert, plus a trim that works
 * on single bytes.
 */
#include "Util/IconvConvert.h"

#include "Util/CharsetConvert.h"

namespace {
constexpr const char* kBlanks = " \f\n\t\r\v";
} // namespace

std::string IconvConvert::GBKToUTF8(const std::string& text)
{
    std::string converted;
    CharsetConvert::convert("GBK", "UTF-8", text, converted);
    return converted;
}

std::string IconvConvert::UTF8ToGBK(const std::string& text)
{
    std::string converted;
    CharsetConvert::convert("UTF-8", "GBK", text, converted);
    return converted;
}

std::string IconvConvert::Trim(const std::string& text)
{
    const size_t first = text.find_first_not_of(kBlanks);
    // Empty or all-blank text must leave here, since substr throws when it starts at npos.
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(kBlanks);
    // For "  ab " first is 2 and last is 3, so two characters are kept: "ab".
    return text.substr(first, last - first + 1);
}

std::string IconvConvert::transCoindg(const std::string& text) { return text; }
