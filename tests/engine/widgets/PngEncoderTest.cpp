#include "engine/widgets/PngEncoder.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

using engine::PngEncoder;

namespace {

uint32_t readBigEndian32(const std::vector<uint8_t>& bytes, size_t at)
{
    return (uint32_t(bytes[at]) << 24) | (uint32_t(bytes[at + 1]) << 16) | (uint32_t(bytes[at + 2]) << 8) |
           uint32_t(bytes[at + 3]);
}

struct Chunk {
    std::string type;
    std::vector<uint8_t> data;
    bool crcMatches = false;
};

// Splits a PNG file image into its chunks, checking each CRC independently of the encoder.
std::vector<Chunk> readChunks(const std::vector<uint8_t>& png)
{
    std::vector<Chunk> chunks;
    size_t at = 8;
    while (at + 12 <= png.size()) {
        const uint32_t length = readBigEndian32(png, at);
        Chunk chunk;
        chunk.type.assign(png.begin() + at + 4, png.begin() + at + 8);
        chunk.data.assign(png.begin() + at + 8, png.begin() + at + 8 + length);
        const uint32_t stored = readBigEndian32(png, at + 8 + length);
        const uLong crc = crc32(crc32(0L, Z_NULL, 0), png.data() + at + 4, 4 + length);
        chunk.crcMatches = stored == static_cast<uint32_t>(crc);
        chunks.push_back(chunk);
        at += 12 + length;
    }
    return chunks;
}

std::vector<uint8_t> inflateAll(const std::vector<uint8_t>& compressed, size_t expected)
{
    std::vector<uint8_t> out(expected + 16);
    uLongf size = out.size();
    if (uncompress(out.data(), &size, compressed.data(), compressed.size()) != Z_OK) return {};
    out.resize(size);
    return out;
}

} // namespace

TEST(PngEncoderTest, WritesSignatureHeaderRowsAndEndWithValidChecksums)
{
    // A 2 x 2 image: red, green / blue, half-transparent white.
    const std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    const std::vector<uint8_t> png = PngEncoder::encode(rgba, 2, 2);

    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(std::vector<uint8_t>(png.begin(), png.begin() + 8),
              (std::vector<uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));

    const std::vector<Chunk> chunks = readChunks(png);
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0].type, "IHDR");
    EXPECT_EQ(chunks[1].type, "IDAT");
    EXPECT_EQ(chunks[2].type, "IEND");
    for (const Chunk& chunk : chunks) EXPECT_TRUE(chunk.crcMatches) << chunk.type;

    const std::vector<uint8_t>& header = chunks[0].data;
    ASSERT_EQ(header.size(), 13u);
    EXPECT_EQ(readBigEndian32(header, 0), 2u);
    EXPECT_EQ(readBigEndian32(header, 4), 2u);
    EXPECT_EQ(header[8], 8);  // bit depth
    EXPECT_EQ(header[9], 6);  // RGBA
    EXPECT_TRUE(chunks[2].data.empty());

    const std::vector<uint8_t> expectedRows = {0, 255, 0, 0, 255, 0, 255, 0, 255,
                                               0, 0, 0, 255, 255, 255, 255, 255, 128};
    EXPECT_EQ(inflateAll(chunks[1].data, expectedRows.size()), expectedRows);
}

TEST(PngEncoderTest, WithoutAlphaWritesRgbRows)
{
    const std::vector<uint8_t> rgba = {10, 20, 30, 0, 40, 50, 60, 99};
    const std::vector<Chunk> chunks = readChunks(PngEncoder::encode(rgba, 2, 1, false));
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0].data[9], 2);
    EXPECT_EQ(inflateAll(chunks[1].data, 7), (std::vector<uint8_t>{0, 10, 20, 30, 40, 50, 60}));
}

TEST(PngEncoderTest, RefusesEmptyOrMismatchedImages)
{
    engine::LogCapture capture;
    EXPECT_TRUE(PngEncoder::encode({}, 0, 0).empty());
    EXPECT_TRUE(PngEncoder::encode(std::vector<uint8_t>(12, 0), 2, 2).empty());
    EXPECT_EQ(capture.lines().size(), 2u);
}
