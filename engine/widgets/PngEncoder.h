#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Encodes an RGBA image (8 bits per channel, rows top to bottom, no padding) as a PNG file image
// through libpng: 8-bit RGBA (colour type 6), or RGB (colour type 2) without alpha.
class PngEncoder {
public:
    // Returns the file bytes (owned by the caller), or an empty vector (one log line) when the
    // size is zero or does not match the pixel count, or libpng fails.
    // With withAlpha false the alpha channel is dropped.
    static std::vector<uint8_t> encode(const std::vector<uint8_t>& rgba, uint32_t width, uint32_t height,
                                       bool withAlpha = true);
};

} // namespace engine
