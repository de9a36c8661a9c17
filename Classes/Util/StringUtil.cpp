/*
 * Holds text helpers, gzip packing and unpacking, and a short form for large numbers. ungzip
 * returns text that starts with a brace as it is and otherwise sets up a zlib stream, which
 * inflateAll drains chunk by chunk. gzcompress deflates in the same chunked way and encodes the
 * result as Base64. A failure in either gives an empty string and a log line, so for ungzip the
 * result alone does not tell a failure from empty content.
 */
#include "Util/StringUtil.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>

#include "GameUI/Base/MultiColorLabel.h"
#include "Util/Base64.h"
#include "engine/base/Log.h"

namespace {

constexpr int kGzipOrZlibWindowBits = 47; // 15 bits of window, +32: detect a gzip or zlib header
constexpr int kGzipWindowBits = 31;       // 15 bits of window, +16: write a gzip header
constexpr size_t kChunkBytes = 16 * 1024;

// The inflate failures go to standard output, as the server client always printed them, and
// to the engine log so that they are seen with everything else.
void reportZlibError(const char* step, int code)
{
    std::printf("%s error:%d\n", step, code);
    std::fflush(stdout);
    ENGINE_TRACE("%s error:%d", step, code);
}

// Inflates the whole stream into `out`; false (with a log line) on any failure.
bool inflateAll(z_stream& stream, std::string& out)
{
    char chunk[kChunkBytes];
    int code = Z_OK;
    while (code != Z_STREAM_END) {
        // Only the output side is reset each round; inflate itself advances the input fields
        // inside the stream.
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof(chunk);
        code = inflate(&stream, Z_NO_FLUSH);
        // Z_BUF_ERROR here means the input ended before the stream did: a truncated reply.
        if (code != Z_OK && code != Z_STREAM_END) {
            reportZlibError("inflate", code);
            return false;
        }
        // avail_out is the room left over: with 384 of 16384 bytes unused, 16000 were produced.
        const size_t produced = sizeof(chunk) - stream.avail_out;
        // Checked before appending, so `out` never passes the limit however far a small input
        // expands.
        if (out.size() + produced > StringUtil::kMaxInflatedBytes) {
            ENGINE_TRACE("ungzip: inflated data exceeds %zu bytes, reply refused", StringUtil::kMaxInflatedBytes);
            return false;
        }
        out.append(chunk, produced);
    }
    return true;
}

} // namespace

void StringUtil::splitString(const std::string& text, const std::string& separator, std::vector<std::string>& out)
{
    MultiColorLabel::splitString(text, separator, out);
}

// Removes spaces only; tabs and line breaks stay, unlike in IconvConvert::Trim.
void StringUtil::trim(std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    const size_t last = text.find_last_not_of(' ');
    text = text.substr(first, last - first + 1);
}

std::string StringUtil::ungzip(const char* data, size_t length)
{
    if (!data || length == 0) {
        ENGINE_TRACE("ungzip: empty reply");
        return {};
    }
    // A gzip stream starts with 0x1f and a zlib header has 8 in its low four bits, so '{' (0x7b)
    // can begin neither and marks plain text.
    if (data[0] == '{') {
        if (length <= kMaxInflatedBytes) return std::string(data, length);
        ENGINE_TRACE("ungzip: plain reply of %zu bytes refused (more than %zu)", length, kMaxInflatedBytes);
        return {};
    }
    // avail_in is an unsigned int, so a larger length would be cut short by the cast below.
    if (length > static_cast<size_t>(UINT32_MAX)) {
        ENGINE_TRACE("ungzip: compressed reply of %zu bytes refused", length);
        return {};
    }

    // The zeroed fields make zlib use its default allocator; inflateInit2 reads them, so they must
    // be set before it.
    z_stream stream{};
    int code = inflateInit2(&stream, kGzipOrZlibWindowBits);
    if (code != Z_OK) {
        reportZlibError("inflateInit2", code);
        return {};
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    stream.avail_in = static_cast<uInt>(length);

    std::string out;
    const bool complete = inflateAll(stream, out);
    // Runs before the result is looked at, so the stream's memory is released after a failed
    // inflate too.
    code = inflateEnd(&stream);
    if (!complete) return {};
    if (code != Z_OK) {
        reportZlibError("inflateEnd", code);
        return {};
    }
    // The reply is text: it ends at its first zero byte.
    const size_t zero = out.find('\0');
    if (zero != std::string::npos) out.resize(zero);
    return out;
}

std::string StringUtil::gzcompress(const char* data, size_t length)
{
    // A length of 0 with a non-null pointer is accepted and gives the Base64 of an empty gzip
    // stream.
    if (!data || length > static_cast<size_t>(UINT32_MAX)) {
        ENGINE_TRACE("gzcompress: no data or too much data (%zu bytes)", length);
        return {};
    }
    z_stream stream{};
    int code = deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY);
    if (code != Z_OK) {
        ENGINE_TRACE("gzcompress: deflateInit2 error:%d", code);
        return {};
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    stream.avail_in = static_cast<uInt>(length);

    std::string compressed;
    char chunk[kChunkBytes];
    do {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof(chunk);
        // The whole input is supplied up front, so Z_FINISH is right from the first call. Until
        // Z_STREAM_END comes back there is more output than fitted in the chunk, and the loop
        // calls again with an emptied one.
        code = deflate(&stream, Z_FINISH);
        if (code == Z_STREAM_ERROR) break;
        compressed.append(chunk, sizeof(chunk) - stream.avail_out);
    } while (code != Z_STREAM_END);
    // Also reached after the break above. `code` keeps the result of deflate, which the next test
    // needs.
    deflateEnd(&stream);
    if (code != Z_STREAM_END) {
        ENGINE_TRACE("gzcompress: deflate error:%d", code);
        return {};
    }
    return base64_encode(reinterpret_cast<const unsigned char*>(compressed.data()), compressed.size());
}

std::string StringUtil::wrapString(const std::string& text, const std::string& from, const std::string& to)
{
    std::vector<std::string> characters;
    MultiColorLabel::utf8StringToChar(text, characters);
    std::string out;
    // Each piece from the split is compared whole, so a `from` that spans several pieces never
    // matches.
    for (const std::string& character : characters) out += character == from ? to : character;
    return out;
}

std::string StringUtil::getSubString(const std::string& unusedText, int unusedLength, int64_t value,
                                     const std::string& unit)
{
    // 100000000 is the first value divided by a hundred million. The same `unit` is used for
    // either divisor, so the caller has to choose it by the same threshold.
    const double divisor = value > 99999999 ? 100000000.0 : 10000.0;
    char formatted[64];
    std::snprintf(formatted, sizeof(formatted), "%f", static_cast<double>(value) / divisor);
    std::string text(formatted);
    // Digits are cut, not rounded: 123999 becomes "12.399900" and then "12.3". When the fourth
    // character is the point only three are kept, so 1234567 gives "123" without a trailing point.
    text = text.substr(0, text.size() > 3 && text[3] == '.' ? 3 : 4);
    const size_t point = text.find('.');
    // The unit takes the place of the point: 123456 with unit "W" gives "12W3".
    if (point != std::string::npos) text.replace(point, 1, unit);
    return text;
}
