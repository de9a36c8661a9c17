#include "engine/widgets/PngEncoder.h"

#include "engine/base/Log.h"

#include <zlib.h>

#include <cstring>
#include <string>

namespace engine {

namespace {

void appendBigEndian32(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value >> 24));
    out.push_back(static_cast<uint8_t>(value >> 16));
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

void appendChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data)
{
    appendBigEndian32(out, static_cast<uint32_t>(data.size()));
    const size_t typeStart = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The CRC covers the chunk type and the data, not the length.
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, out.data() + typeStart, static_cast<uInt>(4 + data.size()));
    appendBigEndian32(out, static_cast<uint32_t>(crc));
}

// The scanlines: each row starts with filter type 0 (none).
std::vector<uint8_t> scanlines(const std::vector<uint8_t>& rgba, uint32_t width, uint32_t height, bool withAlpha)
{
    const size_t channels = withAlpha ? 4 : 3;
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(height) * (1 + width * channels));
    for (uint32_t y = 0; y < height; ++y) {
        raw.push_back(0);
        const uint8_t* row = rgba.data() + static_cast<size_t>(y) * width * 4;
        for (uint32_t x = 0; x < width; ++x) {
            raw.insert(raw.end(), row + x * 4, row + x * 4 + channels);
        }
    }
    return raw;
}

bool deflateAll(const std::vector<uint8_t>& input, std::vector<uint8_t>& output)
{
    z_stream stream;
    std::memset(&stream, 0, sizeof(stream));
    if (deflateInit(&stream, Z_DEFAULT_COMPRESSION) != Z_OK) return false;
    output.resize(deflateBound(&stream, static_cast<uLong>(input.size())));
    stream.next_in = const_cast<Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    stream.next_out = output.data();
    stream.avail_out = static_cast<uInt>(output.size());
    const int result = deflate(&stream, Z_FINISH);
    output.resize(stream.total_out);
    deflateEnd(&stream);
    return result == Z_STREAM_END;
}

} // namespace

std::vector<uint8_t> PngEncoder::encode(const std::vector<uint8_t>& rgba, uint32_t width, uint32_t height,
                                        bool withAlpha)
{
    if (width == 0 || height == 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        ENGINE_TRACE("PngEncoder::encode bad image %ux%u with %zu bytes", width, height, rgba.size());
        return {};
    }
    std::vector<uint8_t> compressed;
    if (!deflateAll(scanlines(rgba, width, height, withAlpha), compressed)) {
        ENGINE_TRACE("PngEncoder::encode deflate failed for %ux%u", width, height);
        return {};
    }

    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> out(signature, signature + 8);

    std::vector<uint8_t> header;
    appendBigEndian32(header, width);
    appendBigEndian32(header, height);
    header.push_back(8);                    // bit depth
    header.push_back(withAlpha ? 6 : 2);    // colour type: RGBA or RGB
    header.push_back(0);                    // compression: deflate
    header.push_back(0);                    // filter method
    header.push_back(0);                    // no interlace
    appendChunk(out, "IHDR", header);
    appendChunk(out, "IDAT", compressed);
    appendChunk(out, "IEND", {});
    return out;
}

} // namespace engine
