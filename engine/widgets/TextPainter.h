#pragma once

#include "engine/base/Rect.h"

#include <cstdint>
#include <string>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace engine {

class BoxRasterizer;

// Draws lines of text into a BoxRasterizer image with FreeType, in one TrueType face: "DejaVu Sans"
// found through fontconfig, else the file the Debian package installs. Captures use it to make the
// labels' texts readable; without a font they stay boxes.
class TextPainter {
public:
    // The packaged path of the default face.
    static constexpr const char* kPackagedFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // Looks the default face up; when none can be loaded isReady() is false after one log line.
    TextPainter();
    // That font file alone (one log line when it cannot be loaded).
    explicit TextPainter(const std::string& fontFile);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    bool isReady() const { return _face != nullptr; }
    // The file the face was loaded from, or "".
    const std::string& getFontFile() const { return _fontFile; }

    // Draws one UTF-8 line fitted into `box` (image space, y up: as high as the box, narrower when
    // the box is too narrow, centred in it), only inside `clip`, blending the colour, scaled by each
    // glyph's coverage, over the image. False when no face is loaded or the box is below a pixel.
    bool drawLine(BoxRasterizer& image, const std::string& utf8, const Rect& box, const Rect& clip, uint8_t r,
                  uint8_t g, uint8_t b, uint8_t a);

private:
    bool load(const std::string& fontFile);
    static std::string findDefaultFont();
    // Sets a pixel size at which the line fits the box; its width and the baseline's distance
    // above the box bottom come back. False when the box is too small to hold a glyph.
    bool fitLine(const std::u32string& text, const Rect& box, long& width, long& baseline);
    long lineWidth(const std::u32string& text);
    void drawGlyph(BoxRasterizer& image, long penX, long baselineY, const Rect& clip, const uint8_t color[4]);

    FT_LibraryRec_* _library = nullptr;
    FT_FaceRec_* _face = nullptr;
    std::string _fontFile;
};

} // namespace engine
