#pragma once

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/scene/Node.h"
#include "engine/widgets/BlendFunc.h"

#include <string>
#include <vector>

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// A text node, headless: it records the text, the font (system font, TTF file or bitmap font),
// size, alignment, dimensions, colour and effects, and lays the text out with the fixed width table
// of FontMetrics, so its metrics are the same on every machine.
//
// Layout: the text is cut into lines at "\n" and, when a wrap width is set (the dimensions width,
// else the maximum line width), wrapped to it (FontMetrics::wrapLines). The content size is the
// dimensions width (or the widest line) by the dimensions height (or lines × line height); an
// empty text has no line. Lines are placed inside the content box by the alignments
// (getLineRect). The anchor is the middle.
class Label : public Node {
public:
    enum class FontKind { SYSTEM, TTF, BMFONT };

    static constexpr float kDefaultFontSize = 12.0f;
    // The size a bitmap font is measured at when its file names none (or cannot be read).
    static constexpr float kDefaultBMFontSize = 32.0f;

    // Autoreleased.
    static Label* create();
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO, TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    // A bitmap-font label. Its size is the font file's "info size" (kDefaultBMFontSize when the file
    // names none); a font file that cannot be read logs one line and the label is still made.
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment hAlignment = TextHAlignment::LEFT, int maxLineWidth = 0);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    FontKind getFontKind() const { return _kind; }
    // The system font name or the TTF file.
    void setFontName(const std::string& font) { _fontName = font; }
    const std::string& getFontName() const { return _fontName; }
    bool isTTF() const { return _kind == FontKind::TTF; }
    void setSystemFontName(const std::string& font);
    const std::string& getSystemFontName() const { return _fontName; }
    void setSystemFontSize(float fontSize) { setFontSize(fontSize); }
    float getSystemFontSize() const { return _fontSize; }
    void setFontSize(float fontSize);
    float getFontSize() const { return _fontSize; }

    // Switches to the bitmap font (see createWithBMFont); false when the name is empty.
    bool setBMFontFilePath(const std::string& fntFile);
    const std::string& getBMFontFilePath() const { return _bmFontPath; }
    bool isBMFont() const { return _kind == FontKind::BMFONT; }
    // The size a bitmap font is drawn (and measured) at.
    void setBMFontSize(float fontSize) { setFontSize(fontSize); }
    float getBMFontSize() const { return _fontSize; }

    void setDimensions(float width, float height);
    const Size& getDimensions() const { return _dimensions; }
    void setWidth(float width) { setDimensions(width, _dimensions.height); }
    // Wraps without fixing the content width (used when no dimensions width is set).
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return _maxLineWidth; }
    void setAlignment(TextHAlignment hAlignment) { _hAlignment = hAlignment; }
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment hAlignment) { _hAlignment = hAlignment; }
    TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
    void setVerticalAlignment(TextVAlignment vAlignment) { _vAlignment = vAlignment; }
    TextVAlignment getVerticalAlignment() const { return _vAlignment; }

    void setTextColor(const Color4B& color) { _textColor = color; }
    const Color4B& getTextColor() const { return _textColor; }
    void enableOutline(const Color4B& color, int size);
    int getOutlineSize() const { return _outlineSize; }
    const Color4B& getOutlineColor() const { return _outlineColor; }
    void enableShadow(const Color4B& color, const Size& offset);
    bool isShadowEnabled() const { return _shadowEnabled; }
    const Color4B& getShadowColor() const { return _shadowColor; }
    const Size& getShadowOffset() const { return _shadowOffset; }
    void disableEffects();

    void setBlendFunc(const BlendFunc& blendFunc) { _blendFunc = blendFunc; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

    // Lines after wrapping.
    int getStringNumLines() const { return static_cast<int>(_lines.size()); }
    const std::vector<std::string>& getLines() const { return _lines; }
    float getLineHeight() const;
    // The box of line i in the label's own space (y up, line 0 at the top), placed by the
    // alignments; Rect::ZERO for an index out of range.
    Rect getLineRect(int line) const;

protected:
    Label();
    void updateContentSize();

    std::string _text;
    std::string _fontName;
    FontKind _kind = FontKind::SYSTEM;
    std::string _bmFontPath;
    float _fontSize = kDefaultFontSize;
    Size _dimensions;
    float _maxLineWidth = 0.0f;
    TextHAlignment _hAlignment = TextHAlignment::LEFT;
    TextVAlignment _vAlignment = TextVAlignment::TOP;
    Color4B _textColor;
    int _outlineSize = 0;
    Color4B _outlineColor;
    bool _shadowEnabled = false;
    Color4B _shadowColor;
    Size _shadowOffset;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    std::vector<std::string> _lines;
    std::vector<float> _lineWidths;
};

} // namespace engine
