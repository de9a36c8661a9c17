/*
 * Compresses a text in memory into one complete gzip stream with a single zlib deflate call.
 */
#include "support/engine/GzipBytes.h"

#include <zlib.h>

namespace testsupport {

std::string gzipBytes(const std::string& text)
{
    z_stream stream{};
    // 15 is the largest window size, and adding 16 makes zlib write a gzip header and trailer
    // instead of its own.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return "";
    // Z_FINISH must complete in one call, so the buffer is sized for the worst case, with 64 bytes
    // spare for the larger gzip wrapper.
    std::string out(compressBound(static_cast<uLong>(text.size())) + 64, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const bool done = deflate(&stream, Z_FINISH) == Z_STREAM_END;
    out.resize(done ? stream.total_out : 0);
    deflateEnd(&stream);
    return out;
}

} // namespace testsupport
