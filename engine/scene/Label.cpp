/*
 * Keeps a label's text and font settings and measures them into lines, line widths and a content
 * size. Setters that affect measurement end in updateContentSize, which rebuilds all three;
 * alignment, outline and shadow setters only store values. getLineRect combines the stored
 * measurements with the alignments when it is called, so it needs no layout pass of its own.
 */
#include "engine/scene/Label.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/widgets/FontMetrics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {
// The text is set last, so the earlier setters lay out an empty label and the real text is wrapped
// only once, with its final size and width.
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

// The "size=" of the "info" line of a bitmap-font description, 0 when there is none.
float bitmapFontSize(const std::string& description)
{
    const size_t info = description.find("info ");
    if (info == std::string::npos) return 0.0f;
    const size_t lineEnd = description.find('\n', info);
    // The leading space makes this match a whole attribute name and not the tail of a longer one.
    // A match beyond the end of the info line is rejected below.
    const size_t size = description.find(" size=", info);
    if (size == std::string::npos || (lineEnd != std::string::npos && size > lineEnd)) return 0.0f;
    // Skips the six characters of " size=". A negative size counts by its magnitude, so -24 gives
    // 24, and text that is no number gives 0, the same as a missing size.
    return std::fabs(std::strtof(description.c_str() + size + 6, nullptr));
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
    // Setting the kind after the layout is fine because measuring uses only the text, the font
    // size and the widths, not the kind.
    label->_kind = FontKind::TTF;
    return label;
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlignment,
                               int maxLineWidth)
{
    Label* label = Label::create();
    // With an empty file name this call changes nothing, so the label stays a system-font label at
    // kDefaultFontSize.
    label->setBMFontFilePath(fntFile);
    label->setAlignment(hAlignment, TextVAlignment::TOP);
    label->setMaxLineWidth(static_cast<float>(maxLineWidth));
    label->setString(text);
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
    _kind = FontKind::SYSTEM;
}

bool Label::setBMFontFilePath(const std::string& fntFile)
{
    if (fntFile.empty()) {
        ENGINE_TRACE("Label: no bitmap font file");
        return false;
    }
    _bmFontPath = fntFile;
    _kind = FontKind::BMFONT;
    float size = 0.0f;
    FileUtils* files = FileUtils::getInstance();
    if (files->isFileExist(fntFile)) {
        size = bitmapFontSize(files->getStringFromFile(fntFile));
    } else {
        ENGINE_TRACE("Label: bitmap font %s not found, measured at the default size", fntFile.c_str());
    }
    // Also lays out again any text already set, so the font can be switched on a label in use. A
    // size set earlier is replaced.
    setFontSize(size > 0.0f ? size : kDefaultBMFontSize);
    return true;
}

void Label::setFontSize(float fontSize)
{
    // Written as a test for greater than zero so that NaN ends up as 0 too, like negative sizes.
    _fontSize = fontSize > 0.0f ? fontSize : 0.0f;
    updateContentSize();
}

void Label::setDimensions(float width, float height)
{
    _dimensions.setSize(std::max(0.0f, width), std::max(0.0f, height));
    updateContentSize();
}

void Label::setMaxLineWidth(float width)
{
    _maxLineWidth = std::max(0.0f, width);
    updateContentSize();
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    // No new layout is needed: alignment moves lines inside the box but changes neither their
    // breaks nor the content size.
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

float Label::getLineHeight() const { return FontMetrics::lineHeight(_fontSize); }

Rect Label::getLineRect(int line) const
{
    if (line < 0 || line >= getStringNumLines()) return Rect::ZERO;
    const float lineHeight = getLineHeight();
    const float width = _lineWidths[static_cast<size_t>(line)];
    float x = 0.0f;
    if (_hAlignment == TextHAlignment::CENTER) x = (_contentSize.width - width) * 0.5f;
    if (_hAlignment == TextHAlignment::RIGHT) x = _contentSize.width - width;
    const float textHeight = lineHeight * static_cast<float>(_lines.size());
    float top = _contentSize.height;
    if (_vAlignment == TextVAlignment::CENTER) top = (_contentSize.height + textHeight) * 0.5f;
    if (_vAlignment == TextVAlignment::BOTTOM) top = textHeight;
    return Rect(x, top - lineHeight * static_cast<float>(line + 1), width, lineHeight);
}

void Label::updateContentSize()
{
    // A dimensions width takes precedence over the maximum line width; when both are 0, the wrap
    // width passed on is 0.
    const float wrapWidth = _dimensions.width > 0.0f ? _dimensions.width : _maxLineWidth;
    _lines = _text.empty() ? std::vector<std::string>() : FontMetrics::wrapLines(_text, _fontSize, wrapWidth);
    // _lineWidths must keep one entry per line in the same order as _lines, since getLineRect
    // checks its index against _lines and then reads _lineWidths.
    _lineWidths.clear();
    float widest = 0.0f;
    for (const std::string& line : _lines) {
        _lineWidths.push_back(FontMetrics::lineWidth(line, _fontSize));
        widest = std::max(widest, _lineWidths.back());
    }
    const float width = _dimensions.width > 0.0f ? _dimensions.width : widest;
    const float height = _dimensions.height > 0.0f ? _dimensions.height
                                                   : static_cast<float>(_lines.size()) * getLineHeight();
    setContentSize(Size(width, height));
}

} // namespace engine
