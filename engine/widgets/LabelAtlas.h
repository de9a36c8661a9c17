#pragma once

#include "engine/scene/Node.h"

#include <string>

namespace engine {

// A label drawn from a character map: a picture of equal cells, one per character starting at a
// first character. Headless: the map file, the cell size and the text are recorded; each
// character's cell index is readable. The content is the text's length in cells wide, one cell high.
class LabelAtlas : public Node {
public:
    // Autoreleased.
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                              int startCharMap);

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    const std::string& getCharMapFile() const { return _charMapFile; }
    int getItemWidth() const { return _itemWidth; }
    int getItemHeight() const { return _itemHeight; }
    int getStartCharMap() const { return _startCharMap; }
    // The map cell of character i (its code minus the first character); -1 outside the text.
    int getCellIndex(std::size_t i) const;

protected:
    LabelAtlas() = default;

private:
    std::string _text;
    std::string _charMapFile;
    int _itemWidth = 0;
    int _itemHeight = 0;
    int _startCharMap = 0;
};

} // namespace engine
