/*
 * Turns the text of a tile layer into 32-bit ids in stages, each filling a vector the next one
 * reads. CSV text goes straight to ids, while base64 text becomes bytes, is inflated when a
 * compression is named, and is then packed four bytes to an id. Both routes meet at one final
 * count check in decode, which also words the reason for a failure; the helpers just return false.
 * The helpers clear their output before they start and can leave partial results in it when they
 * fail, so a caller should use the output after a true result.
 */
#include "engine/tilemap/TMXTileDataDecoder.h"

#include <zlib.h>

#include <cctype>
#include <cstdlib>

namespace engine {

namespace {

// Gives 'b' as 27 and '0' as 52; -1 lies outside the 0 to 63 range of digit values, so the caller
// can tell a foreign character by its sign.
int base64Value(unsigned char c)
{
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Little-endian 32-bit ids, as TMX stores them.
bool idsFromBytes(const std::vector<unsigned char>& bytes, std::vector<uint32_t>& gids)
{
    // Checked first because the loop reads four bytes per step and would run past the end on a
    // remainder.
    if (bytes.size() % 4 != 0) return false;
    gids.clear();
    gids.reserve(bytes.size() / 4);
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        // The bytes 01 02 00 00 give 1 + 2 * 256 = 513. Each byte is widened to unsigned before
        // the shift, since a plain byte would be promoted to a signed int and a top byte of 0x80
        // or more would reach its sign bit.
        gids.push_back(static_cast<uint32_t>(bytes[i]) | static_cast<uint32_t>(bytes[i + 1]) << 8 |
                       static_cast<uint32_t>(bytes[i + 2]) << 16 | static_cast<uint32_t>(bytes[i + 3]) << 24);
    }
    return true;
}

} // namespace

bool TMXTileDataDecoder::decodeBase64(const std::string& text, std::vector<unsigned char>& out)
{
    out.clear();
    unsigned int buffer = 0;
    int bits = 0;
    bool padding = false;
    for (unsigned char c : text) {
        if (std::isspace(c)) continue;
        // Padding adds no bits, but from here on another digit is an error, so "AQ==AQ" fails.
        if (c == '=') {
            padding = true;
            continue;
        }
        const int value = base64Value(c);
        if (value < 0 || padding) return false;
        // Old bits pushed out at the top were already written, so the buffer may overflow
        // harmlessly. "AQAAAA==" carries 6 * 6 = 36 bits: four bytes, 01 00 00 00, and four spare
        // bits that are dropped at the end.
        buffer = (buffer << 6) | static_cast<unsigned int>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<unsigned char>((buffer >> bits) & 0xFF));
        }
    }
    return true;
}

bool TMXTileDataDecoder::inflate(const std::vector<unsigned char>& in, std::vector<unsigned char>& out,
                                 std::size_t maxBytes)
{
    out.clear();
    z_stream stream{};
    // 15 window bits plus 32: accept both zlib and gzip headers.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return false;
    stream.next_in = const_cast<Bytef*>(in.data());
    stream.avail_in = static_cast<uInt>(in.size());
    unsigned char chunk[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = chunk;
        stream.avail_out = sizeof(chunk);
        // The leading :: picks zlib's function; without it the name would mean this method.
        status = ::inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        const std::size_t produced = sizeof(chunk) - stream.avail_out;
        // The size of out never exceeds maxBytes, because this test comes before the insert, so
        // the subtraction cannot wrap below zero.
        if (produced > maxBytes - out.size()) {
            status = Z_BUF_ERROR; // more than the layer can hold: a stream that inflates without end
            break;
        }
        out.insert(out.end(), chunk, chunk + produced);
        // A full chunk may mean that zlib still holds output, so the loop goes round again. Room
        // left in the chunk with no input left means that the stream stopped before its end
        // marker.
        if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) status = Z_DATA_ERROR; // truncated
    }
    // Reached from each way out of the loop, so zlib's internal state is freed on failure too.
    inflateEnd(&stream);
    return status == Z_STREAM_END;
}

bool TMXTileDataDecoder::decodeCsv(const std::string& text, std::vector<uint32_t>& out)
{
    out.clear();
    const char* p = text.c_str();
    while (true) {
        while (std::isspace(static_cast<unsigned char>(*p))) ++p;
        // Empty text succeeds with no ids, and so does the end after a trailing comma: "1,2,"
        // gives two ids.
        if (*p == '\0') return true;
        // strtoul would accept a sign and wrap "-1" to a huge number, so the first character must
        // be a digit. This also refuses the empty field in "1,,2".
        if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
        char* end = nullptr;
        const unsigned long value = std::strtoul(p, &end, 10);
        if (value > 0xFFFFFFFFul) return false;
        out.push_back(static_cast<uint32_t>(value));
        p = end;
        while (std::isspace(static_cast<unsigned char>(*p))) ++p;
        if (*p == ',') {
            ++p;
        } else if (*p != '\0') {
            return false;
        }
    }
}

bool TMXTileDataDecoder::decode(const std::string& text, const std::string& encoding, const std::string& compression,
                                std::size_t count, std::vector<uint32_t>& gids, std::string& why)
{
    if (encoding == "csv") {
        if (!compression.empty()) {
            why = "csv data cannot be compressed";
            return false;
        }
        if (!decodeCsv(text, gids)) {
            why = "csv data is not a list of tile ids";
            return false;
        }
    } else if (encoding == "base64") {
        std::vector<unsigned char> bytes;
        if (!decodeBase64(text, bytes)) {
            why = "base64 data is not base64";
            return false;
        }
        if (compression == "zlib" || compression == "gzip") {
            std::vector<unsigned char> inflated;
            // The limit is four bytes per tile: a layer of 100 tiles may inflate to 400 bytes and
            // no further. A shorter result passes here and is caught by the count check.
            if (!inflate(bytes, inflated, count * 4)) {
                why = compression + " data does not inflate to the layer's tiles";
                return false;
            }
            // After the swap the id step reads the same vector whether or not the data was
            // compressed.
            bytes.swap(inflated);
        } else if (!compression.empty()) {
            why = "compression \"" + compression + "\" is not supported";
            return false;
        }
        if (!idsFromBytes(bytes, gids)) {
            why = "base64 data is not a whole number of tile ids";
            return false;
        }
    } else {
        why = "encoding \"" + encoding + "\" is not supported";
        return false;
    }
    if (gids.size() != count) {
        why = "layer data holds " + std::to_string(gids.size()) + " tiles, " + std::to_string(count) + " expected";
        return false;
    }
    return true;
}

} // namespace engine
