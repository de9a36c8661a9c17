#include "engine/scene/Label.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
Label* makeLabel(const std::string& text, const std::string& font, float fontSize, const Size& dimensions,
                 TextHAlignment h, TextVAlignment v)
{
    Label* label = Label::create();
    label->setFontName(font);
    label->setDimensions(dimensions.width, dimensions.height);
    label->setAlignment(h, v);
    label->setFontSize(fontSize);
    label->setString(text);
    return label;
}

// Estimated width of one line: half the font size per ASCII character, the full size per other one.
float estimateLineWidth(const std::string& text, std::size_t begin, std::size_t end, float fontSize)
{
    float width = 0.0f;
    for (std::size_t i = begin; i < end; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80)
            width += 0.5f * fontSize;
        else if ((byte & 0xC0) != 0x80) // lead byte of a multi-byte sequence
            width += fontSize;
    }
    return width;
}
} // namespace

Label* Label::create()
{
    auto* label = new Label();
    label->autorelease();
    return label;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    return makeLabel(text, font, fontSize, dimensions, hAlignment, vAlignment);
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    Label* label = makeLabel(text, fontFile, fontSize, dimensions, hAlignment, vAlignment);
    label->_ttf = true;
    return label;
}

Label::Label() { _anchorPoint = Vec2::ANCHOR_MIDDLE; }

void Label::setString(const std::string& text)
{
    _text = text;
    updateContentSize();
}

void Label::setSystemFontName(const std::string& font)
{
    _fontName = font;
    _ttf = false;
}

void Label::setFontSize(float fontSize)
{
    _fontSize = fontSize > 0.0f ? fontSize : 0.0f;
    updateContentSize();
}

void Label::setDimensions(float width, float height)
{
    _dimensions.setSize(std::max(0.0f, width), std::max(0.0f, height));
    updateContentSize();
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    _hAlignment = hAlignment;
    _vAlignment = vAlignment;
}

void Label::enableOutline(const Color4B& color, int size)
{
    _outlineColor = color;
    _outlineSize = std::max(0, size);
}

void Label::enableShadow(const Color4B& color, const Size& offset)
{
    _shadowEnabled = true;
    _shadowColor = color;
    _shadowOffset = offset;
}

void Label::disableEffects()
{
    _outlineSize = 0;
    _shadowEnabled = false;
}

void Label::updateContentSize()
{
    float widest = 0.0f;
    int lines = 0;
    std::size_t begin = 0;
    while (true) {
        std::size_t end = _text.find('\n', begin);
        if (end == std::string::npos) end = _text.size();
        const float width = estimateLineWidth(_text, begin, end, _fontSize);
        if (_dimensions.width > 0.0f) {
            lines += std::max(1, static_cast<int>(std::ceil(width / _dimensions.width - 1e-4f)));
        } else {
            ++lines;
            widest = std::max(widest, width);
        }
        if (end >= _text.size()) break;
        begin = end + 1;
    }
    if (_text.empty()) lines = 0;
    _lines = lines;
    const float width = _dimensions.width > 0.0f ? _dimensions.width : widest;
    const float height = _dimensions.height > 0.0f ? _dimensions.height : static_cast<float>(lines) * _fontSize;
    setContentSize(Size(width, height));
}

} // namespace engine
