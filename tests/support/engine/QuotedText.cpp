/*
 * Turns a text into a double-quoted literal of printable ASCII, so that control and non-ASCII
 * bytes become visible in output.
 */
#include "support/engine/QuotedText.h"

#include <iomanip>
#include <sstream>

namespace testsupport {

std::string quoted(const std::string& text)
{
    std::ostringstream out;
    out << '"';
    for (const char ch : text) {
        // Bytes from 0x80 up may be negative as plain char; the unsigned value makes 0xE9 come out
        // as \xE9.
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\')
            out << '\\' << ch;
        else if (ch == '\n')
            out << "\\n";
        else if (ch == '\t')
            out << "\\t";
        else if (ch == '\r')
            out << "\\r";
        else if (byte >= 0x20 && byte < 0x7F)
            out << ch;
        else
            out << "\\x" << std::hex << std::uppercase << std::setw(2) << std::setfill('0') << static_cast<int>(byte)
                << std::dec;
    }
    out << '"';
    return out.str();
}

} // namespace testsupport
