/*
 * Converts bytes to base64 text and back in two alphabets that differ only in digits 62 and 63:
 * one pair of functions uses - and _, the other + and /. Both pairs share one encoder and one
 * decoder, so text must be decoded by the partner of the function that encoded it.
 */
#include "Util/Base64.h"

#include <array>

namespace {

constexpr char kUrlSafeAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr char kStandardAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string encodeWith(const char* alphabet, const unsigned char* bytes, size_t length)
{
    std::string out;
    if (!bytes) return out;
    out.reserve((length + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= length; i += 3) {
        // Three bytes become 24 bits, read as four 6-bit digits: 77, 97, 110 give 19, 22, 5, 46,
        // which is TWFu.
        const unsigned value = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += alphabet[(value >> 18) & 0x3F];
        out += alphabet[(value >> 12) & 0x3F];
        out += alphabet[(value >> 6) & 0x3F];
        out += alphabet[value & 0x3F];
    }
    const size_t rest = length - i;
    if (rest == 0) return out;
    // Missing bytes count as zero bits and padding fills the group to four: the single byte 77
    // gives TQ==.
    const unsigned value = (bytes[i] << 16) | (rest == 2 ? bytes[i + 1] << 8 : 0);
    out += alphabet[(value >> 18) & 0x3F];
    out += alphabet[(value >> 12) & 0x3F];
    out += rest == 2 ? alphabet[(value >> 6) & 0x3F] : '=';
    out += '=';
    return out;
}

std::array<int, 256> reverseTable(const char* alphabet)
{
    std::array<int, 256> table{};
    // 0 is a valid digit, so -1 marks the characters outside the alphabet.
    table.fill(-1);
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(alphabet[i])] = i;
    return table;
}

std::string decodeWith(const std::array<int, 256>& table, const std::string& text)
{
    std::string out;
    out.reserve(text.size() / 4 * 3 + 2);
    unsigned accumulator = 0;
    int bits = 0;
    for (const char c : text) {
        const int digit = table[static_cast<unsigned char>(c)];
        // Decoding ends at the first foreign character, a line break included, and keeps the bytes
        // decoded so far.
        if (digit < 0) break; // "=" is outside the table too
        accumulator = ((accumulator << 6) | static_cast<unsigned>(digit)) & 0xFFFFFF;
        bits += 6;
        if (bits >= 8) {
            // For TQ the digits 19 and 16 make 12 bits: the top 8 give 77 and the 4 left over are
            // never written.
            bits -= 8;
            out += static_cast<char>((accumulator >> bits) & 0xFF);
        }
    }
    return out;
}

} // namespace

std::string base64_encode(const unsigned char* bytes, size_t length)
{
    return encodeWith(kUrlSafeAlphabet, bytes, length);
}

std::string base64_decode(const std::string& text)
{
    static const std::array<int, 256> table = reverseTable(kUrlSafeAlphabet);
    return decodeWith(table, text);
}

std::string orluSaveData(const unsigned char* bytes, size_t length)
{
    return encodeWith(kStandardAlphabet, bytes, length);
}

std::string orluParseData(const std::string& text)
{
    static const std::array<int, 256> table = reverseTable(kStandardAlphabet);
    return decodeWith(table, text);
}
