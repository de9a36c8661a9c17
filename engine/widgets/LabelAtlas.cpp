/*
 * Sizes a fixed-cell text label and maps its characters to cells; create stores the cell size
 * before calling setString, which multiplies it by the byte count of the text.
 */
#include "engine/widgets/LabelAtlas.h"

namespace engine {

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                               int startCharMap)
{
    auto* label = new LabelAtlas();
    label->_charMapFile = charMapFile;
    label->_itemWidth = itemWidth;
    label->_itemHeight = itemHeight;
    label->_startCharMap = startCharMap;
    label->_anchorPoint = Vec2::ZERO;
    label->setString(text);
    label->autorelease();
    return label;
}

void LabelAtlas::setString(const std::string& text)
{
    _text = text;
    setContentSize(Size(static_cast<float>(_itemWidth) * static_cast<float>(text.size()), static_cast<float>(_itemHeight)));
}

int LabelAtlas::getCellIndex(std::size_t i) const
{
    if (i >= _text.size()) return -1;
    // The cast keeps bytes above 127 positive; with 48 as the first character, '5' (53) gives cell
    // 5.
    return static_cast<unsigned char>(_text[i]) - _startCharMap;
}

} // namespace engine
