/*
 * Measures and wraps UTF-8 text without a real font. splitCharacters cuts the text into one string
 * per character, decode turns each into a code point, and characterWidth scales that code point's
 * fixed factor by the font size. lineWidth adds these widths up, while wrapLines splits at line
 * breaks first and then lets wrapOneLine break each piece by width.
 */
#include "engine/widgets/FontMetrics.h"

#include <cstring>

namespace engine {

namespace {

// Bytes below 0xC0 are ASCII or stray continuation bytes, and both stand alone.
size_t sequenceLength(unsigned char lead)
{
    if (lead < 0xC0) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    return 4;
}

float widthFactor(uint32_t c)
{
    // Must come first: strchr narrows its argument to a char, so U+0169 would otherwise match as
    // 0x69, the letter i.
    if (c >= 0x80) return 1.0f;
    if (c == ' ' || std::strchr("il.,:;'!|`", static_cast<int>(c))) return 0.25f;
    if (std::strchr("fjtrI()[]{}\"-", static_cast<int>(c))) return 0.35f;
    if (std::strchr("mwMW", static_cast<int>(c))) return 0.85f;
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return 0.6f;
    return 0.5f;
}

void pushLine(std::vector<std::string>& lines, const std::vector<std::string>& characters)
{
    std::string line;
    for (const std::string& c : characters) line += c;
    lines.push_back(line);
}

// Wraps one line without "\n" into lines that fit maxWidth.
void wrapOneLine(const std::vector<std::string>& characters, float fontSize, float maxWidth,
                 std::vector<std::string>& lines)
{
    std::vector<std::string> current;
    float width = 0.0f;
    for (const std::string& c : characters) {
        const float advance = FontMetrics::characterWidth(FontMetrics::decode(c), fontSize);
        if (maxWidth > 0.0f && !current.empty() && width + advance > maxWidth) {
            // Staying at current.size() means no usable space was found, and the whole line is
            // pushed with nothing carried over. A space at index 0 is passed over, since cutting
            // there would give an empty line.
            size_t lastSpace = current.size();
            for (size_t i = current.size(); i > 0; --i) {
                if (i > 1 && current[i - 1] == " ") {
                    lastSpace = i - 1;
                    break;
                }
            }
            // With size 20 and maxWidth 40, "ab cd" reaches 35 at "c", and "d" would make 45. The
            // cut falls at the space: "ab" is pushed, "c" is carried with width 10, and "d" joins
            // it.
            std::vector<std::string> carry;
            if (lastSpace < current.size()) {
                carry.assign(current.begin() + static_cast<long>(lastSpace) + 1, current.end());
                current.resize(lastSpace);
            }
            pushLine(lines, current);
            current = carry;
            width = 0.0f;
            for (const std::string& k : current) width += FontMetrics::characterWidth(FontMetrics::decode(k), fontSize);
        }
        current.push_back(c);
        width += advance;
    }
    // Runs even when nothing is left, so an empty text still gives one empty line and "a\n" gives
    // two.
    pushLine(lines, current);
}

} // namespace

float FontMetrics::characterWidth(uint32_t codepoint, float fontSize)
{
    if (codepoint == '\n') return 0.0f;
    return widthFactor(codepoint) * fontSize;
}

float FontMetrics::lineWidth(const std::string& utf8, float fontSize)
{
    float width = 0.0f;
    for (const std::string& c : splitCharacters(utf8)) width += characterWidth(decode(c), fontSize);
    return width;
}

std::vector<std::string> FontMetrics::wrapLines(const std::string& utf8, float fontSize, float maxWidth)
{
    std::vector<std::string> lines;
    std::vector<std::string> pending;
    for (const std::string& c : splitCharacters(utf8)) {
        if (c == "\n") {
            wrapOneLine(pending, fontSize, maxWidth, lines);
            pending.clear();
        } else {
            pending.push_back(c);
        }
    }
    wrapOneLine(pending, fontSize, maxWidth, lines);
    return lines;
}

std::vector<std::string> FontMetrics::splitCharacters(const std::string& utf8)
{
    std::vector<std::string> characters;
    size_t at = 0;
    while (at < utf8.size()) {
        size_t length = sequenceLength(static_cast<unsigned char>(utf8[at]));
        // A sequence cut off by the end of the text is taken byte by byte, which keeps substr in
        // range and loses no bytes.
        if (at + length > utf8.size()) length = 1;
        characters.push_back(utf8.substr(at, length));
        at += length;
    }
    return characters;
}

uint32_t FontMetrics::decode(const std::string& character)
{
    if (character.empty()) return 0;
    const auto lead = static_cast<unsigned char>(character[0]);
    const size_t length = sequenceLength(lead);
    // A lone or cut-off byte is returned as its own value, so from 0x80 up it measures as full
    // width.
    if (length == 1 || character.size() < length) return lead;
    static const unsigned char leadMasks[5] = {0, 0, 0x1F, 0x0F, 0x07};
    // For C3 A9 the lead leaves 3, and (3 << 6) | 0x29 gives 0xE9, which is "é".
    uint32_t value = lead & leadMasks[length];
    for (size_t i = 1; i < length; ++i) value = (value << 6) | (static_cast<unsigned char>(character[i]) & 0x3F);
    return value;
}

} // namespace engine
