/*
 * Encodes small RGBA images and checks the resulting PNG at two levels: the chunks with their
 * checksums, and the pixels that libpng decodes from them. The chunk reader finds faults in the
 * container, the decoder finds faults in the rows, and neither uses the encoder's own code. Images
 * the encoder cannot write come back as an empty vector with one log line.
 */
#include "engine/widgets/PngEncoder.h"

#include "engine/base/Log.h"

#include "PngTestReader.h"

#include <gtest/gtest.h>

#include <string>

using engine::PngEncoder;

using widgettest::decodePng;
using widgettest::readBigEndian32;
using Chunk = widgettest::PngChunk;

namespace {
std::vector<Chunk> readChunks(const std::vector<uint8_t>& png) { return widgettest::readPngChunks(png); }
} // namespace

TEST(PngEncoderTest, WritesSignatureHeaderRowsAndEndWithValidChecksums)
{
    // A 2 x 2 image: red, green / blue, half-transparent white.
    const std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    const std::vector<uint8_t> png = PngEncoder::encode(rgba, 2, 2);

    // Asserted and not just expected, since the signature comparison below reads the first eight
    // bytes.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(std::vector<uint8_t>(png.begin(), png.begin() + 8),
              (std::vector<uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));

    const std::vector<Chunk> chunks = readChunks(png);
    // A lower bound, because PNG allows the pixel data to be split over several IDAT chunks.
    ASSERT_GE(chunks.size(), 3u);
    EXPECT_EQ(chunks.front().type, "IHDR");
    EXPECT_EQ(chunks[1].type, "IDAT");
    EXPECT_EQ(chunks.back().type, "IEND");
    for (const Chunk& chunk : chunks) EXPECT_TRUE(chunk.crcMatches) << chunk.type;

    const std::vector<uint8_t>& header = chunks[0].data;
    ASSERT_EQ(header.size(), 13u);
    // IHDR starts with width and height as big-endian 32-bit numbers, followed by bit depth at
    // byte 8 and colour type at byte 9.
    EXPECT_EQ(readBigEndian32(header, 0), 2u);
    EXPECT_EQ(readBigEndian32(header, 4), 2u);
    EXPECT_EQ(header[8], 8);  // bit depth
    EXPECT_EQ(header[9], 6);  // RGBA
    EXPECT_TRUE(chunks.back().data.empty());

    const widgettest::DecodedPng image = decodePng(png);
    ASSERT_TRUE(image.ok);
    EXPECT_EQ(image.rgba, rgba);
}

TEST(PngEncoderTest, WithoutAlphaWritesRgbRows)
{
    // Neither alpha value is 255, so alpha passed through by mistake would show in the decoded
    // pixels.
    const std::vector<uint8_t> rgba = {10, 20, 30, 0, 40, 50, 60, 99};
    const std::vector<uint8_t> png = PngEncoder::encode(rgba, 2, 1, false);
    const std::vector<Chunk> chunks = readChunks(png);
    ASSERT_GE(chunks.size(), 3u);
    // Colour type 2 is RGB without an alpha channel in the PNG standard.
    EXPECT_EQ(chunks[0].data[9], 2);
    // Read back as RGBA, the dropped alpha is opaque.
    const widgettest::DecodedPng image = decodePng(png);
    ASSERT_TRUE(image.ok);
    EXPECT_EQ(image.rgba, (std::vector<uint8_t>{10, 20, 30, 255, 40, 50, 60, 255}));
}

TEST(PngEncoderTest, RefusesEmptyOrMismatchedImages)
{
    engine::LogCapture capture;
    EXPECT_TRUE(PngEncoder::encode({}, 0, 0).empty());
    // A 2 × 2 image needs 2 × 2 × 4 = 16 bytes, so 12 do not match the given size.
    EXPECT_TRUE(PngEncoder::encode(std::vector<uint8_t>(12, 0), 2, 2).empty());
    EXPECT_EQ(capture.lines().size(), 2u);
}
