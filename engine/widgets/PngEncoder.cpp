/*
 * Compresses raw pixels into PNG bytes held in memory. encode validates the size, lets packRows
 * produce the sample layout, builds one pointer per row and calls encodeRows, which runs libpng.
 * Output arrives through appendBytes in the caller's vector. Errors leave libpng by a long jump,
 * so everything that owns memory is created in encode and passed to encodeRows by reference.
 */
#include "engine/widgets/PngEncoder.h"

#include "engine/base/Log.h"

#include <png.h>

#include <csetjmp>
#include <string>

namespace engine {

namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    // libpng delivers the file in pieces, so each one is added after the bytes already there.
    out->insert(out->end(), data, data + length);
}

// The bytes are already in the vector. Without a function here libpng would use its stdio flush,
// which expects a FILE.
void flushNothing(png_structp) {}

// libpng reports errors by a long jump back into encodeRows; the message is kept for the log.
void onPngError(png_structp png, png_const_charp message)
{
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    if (error) *error = message ? message : "unknown error";
    // libpng requires its error handler not to return; the jump ends in the setjmp branch of
    // encodeRows.
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

// The rows handed to libpng: RGBA as it is, or RGB with alpha dropped.
std::vector<uint8_t> packRows(const std::vector<uint8_t>& rgba, bool withAlpha)
{
    if (withAlpha) return rgba;
    std::vector<uint8_t> rgb;
    rgb.reserve(rgba.size() / 4 * 3);
    // Copies bytes at to at + 2 of each pixel and skips the fourth: two pixels shrink from 8 bytes
    // to 6.
    for (size_t at = 0; at + 3 < rgba.size(); at += 4) rgb.insert(rgb.end(), rgba.begin() + static_cast<long>(at),
                                                                  rgba.begin() + static_cast<long>(at + 3));
    return rgb;
}

// Kept apart from encode so that no object with a destructor lives between setjmp and longjmp.
bool encodeRows(std::vector<uint8_t>& out, std::vector<png_bytep>& rows, uint32_t width, uint32_t height,
                bool withAlpha, std::string& error)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, onPngError, onPngWarning);
    if (!png) {
        error = "cannot create the writer";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // setjmp returns 0 at first and non-zero when onPngError jumps back, so this branch also
    // cleans up after failures in the calls below. info is tested first because setjmp is of no
    // use without it, and neither pointer changes afterwards, so both are still valid after a
    // jump.
    if (!info || setjmp(png_jmpbuf(png))) {
        if (!info) error = "cannot create the header";
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_set_write_fn(png, &out, appendBytes, flushNothing);
    png_set_IHDR(png, info, width, height, 8, withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

std::vector<uint8_t> PngEncoder::encode(const std::vector<uint8_t>& rgba, uint32_t width, uint32_t height,
                                        bool withAlpha)
{
    // Widening before the multiplication avoids 32-bit wraparound. A 2 by 2 image must bring
    // exactly 16 bytes.
    if (width == 0 || height == 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        ENGINE_TRACE("png of %ux%u refused: %zu bytes of pixels", width, height, rgba.size());
        return {};
    }
    std::vector<uint8_t> pixels = packRows(rgba, withAlpha);
    const size_t stride = static_cast<size_t>(width) * (withAlpha ? 4 : 3);
    std::vector<png_bytep> rows(height);
    // The pointers lead into pixels, which must not be resized before encodeRows returns. At width
    // 5 a row takes 20 bytes with alpha and 15 without.
    for (uint32_t y = 0; y < height; ++y) rows[y] = pixels.data() + y * stride;
    std::vector<uint8_t> out;
    std::string error;
    if (!encodeRows(out, rows, width, height, withAlpha, error)) {
        ENGINE_TRACE("png of %ux%u not written: %s", width, height, error.c_str());
        // Bytes written before the failure are discarded, so callers do not receive a truncated
        // file.
        return {};
    }
    return out;
}

} // namespace engine
