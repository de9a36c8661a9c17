#pragma once

#include <rapidjson/document.h>

#include <cstddef>
#include <string>

namespace engine {

// The one way every reader of outside JSON text (server and host replies, record JSON, skeleton,
// texture and layout files, the desktop host's files) parses it: without recursion, and refusing
// numbers whose exponent the JSON library cannot read safely.
class JsonText {
public:
    // Exponents longer than this (after the sign and leading zeros) are refused; the game's data
    // and replies never need more than a few digits.
    static constexpr int kMaxExponentDigits = 4;

    // Parses text into document. False when the text is not JSON (document.HasParseError() tells
    // where) or holds a refused number (the document is left null, one log line names the reader).
    static bool parse(rapidjson::Document& document, const char* text, std::size_t size, const char* reader);
    static bool parse(rapidjson::Document& document, const std::string& text, const char* reader);

    // Byte offset of the first number outside strings whose exponent has more than
    // kMaxExponentDigits digits, or std::string::npos.
    static std::size_t findOversizedExponent(const char* text, std::size_t size);
};

} // namespace engine
