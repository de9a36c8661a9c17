#pragma once

#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace widgettest {

// Readers of the PNG files captures write, for checking them in tests: the chunks as they stand
// (with their CRC checked by zlib), and the image decoded by libpng's reader.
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
    // Pixels of the rectangle [x0, x1) × [y0, y1) (y from the top) that differ from `background`.
    int countOtherThan(const std::vector<uint8_t>& background, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1) const
    {
        int count = 0;
        for (uint32_t y = y0; y < y1 && y < height; ++y) {
            for (uint32_t x = x0; x < x1 && x < width; ++x) count += pixel(x, y) != background ? 1 : 0;
        }
        return count;
    }
};

// Any PNG, decoded to 8-bit RGBA; ok false when libpng cannot read it.
inline DecodedPng decodePng(const std::vector<uint8_t>& png)
{
    DecodedPng image;
    png_image reader{};
    reader.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&reader, png.data(), png.size())) return image;
    reader.format = PNG_FORMAT_RGBA;
    image.rgba.resize(PNG_IMAGE_SIZE(reader));
    if (!png_image_finish_read(&reader, nullptr, image.rgba.data(), 0, nullptr)) {
        png_image_free(&reader);
        image.rgba.clear();
        return image;
    }
    image.width = reader.width;
    image.height = reader.height;
    image.ok = true;
    return image;
}

} // namespace widgettest
