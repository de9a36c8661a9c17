/*
 * Finds a font file, opens it with FreeType and draws single lines of text into an image by
 * blending glyph coverage. A constructor loads the face once, and drawing does nothing but return
 * false while there is none. For a line, drawLine decodes the text, has fitLine choose the pixel
 * size, then renders glyph by glyph through drawGlyph. The face holds the current size and the
 * last loaded glyph as shared state, so measuring must follow sizing, and a glyph must be used
 * before the next one is loaded.
 */
#include "engine/widgets/TextPainter.h"

#include "engine/base/Log.h"
#include "engine/widgets/BoxRasterizer.h"
#include "engine/widgets/FontMetrics.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
const char* const kDefaultFamily = "DejaVu Sans";

std::u32string decodeLine(const std::string& utf8)
{
    std::u32string text;
    for (const std::string& character : FontMetrics::splitCharacters(utf8)) text.push_back(FontMetrics::decode(character));
    return text;
}

// First and one-past-last pixel whose centre lies in [low, high), as BoxRasterizer::fill counts.
long firstPixel(float low) { return std::lround(std::ceil(low - 0.5f)); }
} // namespace

TextPainter::TextPainter()
{
    // Fontconfig's answer is tried first, and the packaged path is skipped when it is the very
    // file that has just failed to load.
    const std::string found = findDefaultFont();
    if (!found.empty() && load(found)) return;
    if (found != kPackagedFont && load(kPackagedFont)) return;
    ENGINE_TRACE("no \"%s\" font could be loaded: labels are drawn as boxes", kDefaultFamily);
}

TextPainter::TextPainter(const std::string& fontFile)
{
    if (!load(fontFile)) ENGINE_TRACE("the font \"%s\" could not be loaded: labels are drawn as boxes", fontFile.c_str());
}

TextPainter::~TextPainter()
{
    // The face goes before its library, because FT_Done_FreeType also frees the faces still open
    // in it.
    if (_face) FT_Done_Face(_face);
    if (_library) FT_Done_FreeType(_library);
}

std::string TextPainter::findDefaultFont()
{
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return "";
    std::string file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kDefaultFamily));
    if (pattern) {
        // Both substitutions must run before FcFontMatch, which expects a completed pattern. The
        // match is the nearest font, so another family's file can come back when the wanted one is
        // not installed.
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pattern, &result);
        FcChar8* path = nullptr;
        if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
            // The path points into the match, so it is copied before the pattern is destroyed.
            file = reinterpret_cast<const char*>(path);
        }
        if (match) FcPatternDestroy(match);
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    return file;
}

bool TextPainter::load(const std::string& fontFile)
{
    // The library survives a failed load, so a second attempt with another file reuses it.
    if (!_library && FT_Init_FreeType(&_library) != 0) {
        _library = nullptr;
        return false;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(_library, fontFile.c_str(), 0, &face) != 0) return false;
    // Bitmap-only faces are refused: fitLine asks for arbitrary pixel sizes and divides by
    // units_per_EM.
    if (!FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        return false;
    }
    _face = face;
    _fontFile = fontFile;
    return true;
}

long TextPainter::lineWidth(const std::u32string& text)
{
    long width = 0;
    for (char32_t codepoint : text) {
        // Advances are in 1/64 pixel at the face's current size. Each is cut to whole pixels, as
        // drawLine does when it moves the pen, so the measured and drawn widths agree.
        if (FT_Load_Char(_face, codepoint, FT_LOAD_DEFAULT) == 0) width += _face->glyph->advance.x >> 6;
    }
    return width;
}

bool TextPainter::fitLine(const std::u32string& text, const Rect& box, long& width, long& baseline)
{
    // The face's line (ascender to descender) is made as high as the box, then narrowed to its width.
    const double unitsHigh = static_cast<double>(_face->ascender - _face->descender) / _face->units_per_EM;
    // With an ascender of 1900, a descender of -500 and 2000 units per EM, the line is 1.2 EM
    // high, so a box 24 high gives 20 pixels.
    auto pixels = static_cast<FT_UInt>(std::floor(box.size.height / unitsHigh));
    if (pixels < 1 || FT_Set_Pixel_Sizes(_face, 0, pixels) != 0) return false;
    width = lineWidth(text);
    if (width > box.size.width && width > 0) {
        pixels = static_cast<FT_UInt>(std::floor(pixels * box.size.width / static_cast<double>(width)));
        if (pixels < 1 || FT_Set_Pixel_Sizes(_face, 0, pixels) != 0) return false;
        width = lineWidth(text);
    }
    const long ascender = _face->size->metrics.ascender >> 6;
    const long descender = _face->size->metrics.descender >> 6; // below the baseline: negative
    // Half the spare height plus the depth below the baseline: for a box 24 high, ascender 19 and
    // descender -5, the baseline is 5 above the bottom.
    baseline = std::lround((box.size.height - static_cast<float>(ascender - descender)) / 2.0f) - descender;
    return true;
}

bool TextPainter::drawLine(BoxRasterizer& image, const std::string& utf8, const Rect& box, const Rect& clip, uint8_t r,
                           uint8_t g, uint8_t b, uint8_t a)
{
    if (!_face) return false;
    const std::u32string text = decodeLine(utf8);
    long width = 0;
    long baseline = 0;
    if (!fitLine(text, box, width, baseline)) return false;
    const uint8_t color[4] = {r, g, b, a};
    long penX = firstPixel(box.getMinX()) + std::lround((box.size.width - static_cast<float>(width)) / 2.0f);
    const long baselineY = firstPixel(box.getMinY()) + baseline;
    for (char32_t codepoint : text) {
        if (FT_Load_Char(_face, codepoint, FT_LOAD_RENDER) != 0) continue;
        drawGlyph(image, penX, baselineY, clip, color);
        penX += _face->glyph->advance.x >> 6;
    }
    return true;
}

void TextPainter::drawGlyph(BoxRasterizer& image, long penX, long baselineY, const Rect& clip, const uint8_t color[4])
{
    const FT_GlyphSlot glyph = _face->glyph;
    const FT_Bitmap& bitmap = glyph->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return;
    // The clip is cut to the image, which also keeps the coordinates from being negative when they
    // are cast to unsigned below.
    const long clipX0 = std::max(0L, firstPixel(clip.getMinX()));
    const long clipX1 = std::min(static_cast<long>(image.getWidth()), firstPixel(clip.getMaxX()));
    const long clipY0 = std::max(0L, firstPixel(clip.getMinY()));
    const long clipY1 = std::min(static_cast<long>(image.getHeight()), firstPixel(clip.getMaxY()));
    const long left = penX + glyph->bitmap_left;
    const long top = baselineY + glyph->bitmap_top; // one above the glyph's top row, y up
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        // Bitmap rows run downwards while y runs up: with top at 10, row 0 lands on y 9 and row 1
        // on y 8.
        const long y = top - 1 - static_cast<long>(row);
        if (y < clipY0 || y >= clipY1) continue;
        // Rows are pitch bytes apart, which can be more than the width because of padding.
        const unsigned char* coverage = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
        for (unsigned column = 0; column < bitmap.width; ++column) {
            const long x = left + static_cast<long>(column);
            if (x < clipX0 || x >= clipX1 || coverage[column] == 0) continue;
            // Coverage scales the colour's own alpha: 200 at coverage 128 gives 100.
            const auto alpha = static_cast<uint8_t>(color[3] * coverage[column] / 255);
            image.blendPixel(static_cast<uint32_t>(x), static_cast<uint32_t>(y), color[0], color[1], color[2], alpha);
        }
    }
}

} // namespace engine
