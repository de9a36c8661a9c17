#include "engine/base/JsonText.h"

#include "engine/base/Log.h"

namespace engine {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Digits of the exponent that starts at text[at] (just after the 'e' or 'E'), leading zeros and
// the sign not counted.
int exponentDigits(const char* text, std::size_t size, std::size_t at)
{
    if (at < size && (text[at] == '+' || text[at] == '-')) ++at;
    while (at < size && text[at] == '0')
        ++at;
    int digits = 0;
    while (at < size && isDigit(text[at])) {
        ++digits;
        ++at;
    }
    return digits;
}

} // namespace

std::size_t JsonText::findOversizedExponent(const char* text, std::size_t size)
{
    bool inString = false;
    for (std::size_t i = 0; i < size; ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i; // the escaped character cannot end the string
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
            continue;
        }
        // Outside strings an 'e' after a digit or a point can only start a number's exponent
        // ("true" and "false" have none before it).
        if ((c == 'e' || c == 'E') && i > 0 && (isDigit(text[i - 1]) || text[i - 1] == '.') &&
            exponentDigits(text, size, i + 1) > kMaxExponentDigits)
            return i;
    }
    return std::string::npos;
}

bool JsonText::parse(rapidjson::Document& document, const char* text, std::size_t size, const char* reader)
{
    const std::size_t refused = findOversizedExponent(text, size);
    if (refused != std::string::npos) {
        ENGINE_TRACE("%s refused a JSON number whose exponent has more than %d digits (byte %zu)", reader,
                     kMaxExponentDigits, refused);
        document.SetNull();
        return false;
    }
    document.Parse<rapidjson::kParseIterativeFlag>(text, size);
    return !document.HasParseError();
}

bool JsonText::parse(rapidjson::Document& document, const std::string& text, const char* reader)
{
    return parse(document, text.data(), text.size(), reader);
}

} // namespace engine
