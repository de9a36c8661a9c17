#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace widgettest {

// An independent reader of the PNG files our encoder writes (8-bit RGB or RGBA, filter 0), for
// checking them in tests.
struct PngChunk {
    std::string type;
    std::vector<uint8_t> data;
    bool crcMatches = false;
};

inline uint32_t readBigEndian32(const std::vector<uint8_t>& bytes, size_t at)
{
    return (uint32_t(bytes[at]) << 24) | (uint32_t(bytes[at + 1]) << 16) | (uint32_t(bytes[at + 2]) << 8) |
           uint32_t(bytes[at + 3]);
}

inline std::vector<PngChunk> readPngChunks(const std::vector<uint8_t>& png)
{
    std::vector<PngChunk> chunks;
    size_t at = 8;
    while (at + 12 <= png.size()) {
        const uint32_t length = readBigEndian32(png, at);
        if (at + 12 + length > png.size()) break;
        PngChunk chunk;
        chunk.type.assign(png.begin() + static_cast<long>(at) + 4, png.begin() + static_cast<long>(at) + 8);
        chunk.data.assign(png.begin() + static_cast<long>(at) + 8, png.begin() + static_cast<long>(at + 8 + length));
        const uint32_t stored = readBigEndian32(png, at + 8 + length);
        const uLong crc = crc32(crc32(0L, Z_NULL, 0), png.data() + at + 4, 4 + length);
        chunk.crcMatches = stored == static_cast<uint32_t>(crc);
        chunks.push_back(chunk);
        at += 12 + length;
    }
    return chunks;
}

inline std::vector<uint8_t> inflateAll(const std::vector<uint8_t>& compressed, size_t expected)
{
    std::vector<uint8_t> out(expected + 16);
    uLongf size = out.size();
    if (uncompress(out.data(), &size, compressed.data(), compressed.size()) != Z_OK) return {};
    out.resize(size);
    return out;
}

struct DecodedPng {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgba; // rows top to bottom
    bool ok = false;

    // Pixel (x, y) with y measured from the top.
    std::vector<uint8_t> pixel(uint32_t x, uint32_t y) const
    {
        const size_t at = (static_cast<size_t>(y) * width + x) * 4;
        return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
    }
};

inline DecodedPng decodePng(const std::vector<uint8_t>& png)
{
    DecodedPng image;
    const std::vector<PngChunk> chunks = readPngChunks(png);
    if (chunks.size() < 3 || chunks[0].type != "IHDR" || chunks[0].data.size() != 13) return image;
    image.width = readBigEndian32(chunks[0].data, 0);
    image.height = readBigEndian32(chunks[0].data, 4);
    if (chunks[0].data[9] != 6) return image;
    std::vector<uint8_t> compressed;
    for (const PngChunk& chunk : chunks) {
        if (chunk.type == "IDAT") compressed.insert(compressed.end(), chunk.data.begin(), chunk.data.end());
    }
    const size_t stride = static_cast<size_t>(image.width) * 4 + 1;
    const std::vector<uint8_t> raw = inflateAll(compressed, stride * image.height);
    if (raw.size() != stride * image.height) return image;
    for (uint32_t y = 0; y < image.height; ++y) {
        if (raw[y * stride] != 0) return image;
        image.rgba.insert(image.rgba.end(), raw.begin() + static_cast<long>(y * stride + 1),
                          raw.begin() + static_cast<long>((y + 1) * stride));
    }
    image.ok = true;
    return image;
}

} // namespace widgettest
