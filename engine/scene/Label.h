#pragma once

#include "engine/base/Color.h"
#include "engine/base/Size.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// A text node, headless: it records the text, font, size, alignment, dimensions, colour and effects.
// The content size is an estimate, recomputed on every change: each line is 0.5 x font size wide per
// ASCII character and 1 x font size per other character; a line is one font size high. With a
// dimensions width, lines wider than it wrap into ceil(width / dimensions width) lines and the width
// is the dimensions width; a dimensions height replaces the computed height. The anchor is the middle.
class Label : public Node {
public:
    static constexpr float kDefaultFontSize = 12.0f;

    // Autoreleased.
    static Label* create();
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO, TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    // The system font name or the TTF file.
    void setFontName(const std::string& font) { _fontName = font; }
    const std::string& getFontName() const { return _fontName; }
    bool isTTF() const { return _ttf; }
    void setSystemFontName(const std::string& font);
    void setSystemFontSize(float fontSize) { setFontSize(fontSize); }
    float getSystemFontSize() const { return _fontSize; }
    void setFontSize(float fontSize);
    float getFontSize() const { return _fontSize; }

    void setDimensions(float width, float height);
    const Size& getDimensions() const { return _dimensions; }
    void setWidth(float width) { setDimensions(width, _dimensions.height); }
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
    void disableEffects();

    // Lines after wrapping, as used for the content size.
    int getStringNumLines() const { return _lines; }

protected:
    Label();
    void updateContentSize();

    std::string _text;
    std::string _fontName;
    bool _ttf = false;
    float _fontSize = kDefaultFontSize;
    Size _dimensions;
    TextHAlignment _hAlignment = TextHAlignment::LEFT;
    TextVAlignment _vAlignment = TextVAlignment::TOP;
    Color4B _textColor;
    int _outlineSize = 0;
    Color4B _outlineColor;
    bool _shadowEnabled = false;
    Color4B _shadowColor;
    Size _shadowOffset;
    int _lines = 0;
};

} // namespace engine
