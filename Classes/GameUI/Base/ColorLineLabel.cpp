/*
 * Builds a line of text from separately styled labels, using the node's own content width as the
 * running pen position. Each segment is measured, placed at the current width and then added to
 * it. The layout runs once, in create.
 */
#include "GameUI/Base/ColorLineLabel.h"

#include "GameUI/Base/MultiColorLabel.h"
#include "GameUI/Base/TextSegment.h"

#include "engine/scene/Label.h"

#include <algorithm>

ColorLineLabel* ColorLineLabel::create(const std::string& text, const std::string& defaultFont, float size,
                                       const engine::Color3B& defaultColour)
{
    auto* label = new ColorLineLabel();
    label->init();
    label->autorelease();
    label->_text = text;
    label->layOut(defaultFont, size, defaultColour);
    return label;
}

void ColorLineLabel::layOut(const std::string& defaultFont, float size, const engine::Color3B& defaultColour)
{
    removeAllChildren();
    // The width has to start at 0 because the loop reads it as the left edge of the next piece.
    setContentSize(engine::Size(0.0f, size));
    for (const TextSegment& segment : TextSegment::parse(_text)) {
        // A segment size of 0 means that none was given, and the label's size applies.
        const float segmentSize = segment.size != 0 ? std::min(static_cast<float>(segment.size), size) : size;
        const std::string& font = segment.font.empty() ? defaultFont : segment.font;
        engine::Label* piece = engine::Label::createWithSystemFont(segment.text, font, segmentSize);
        const float width = piece->getContentSize().width;
        const float left = getContentSize().width;
        // Positions are piece centres: widths of 30 and 50 put the pieces at 15 and 55 and leave a
        // content width of 80.
        piece->setPosition(engine::Vec2(left + width / 2.0f, size / 2.0f));
        addChild(piece);
        setContentSize(engine::Size(left + width, size));
        piece->setColor(segment.colour.empty() ? defaultColour : MultiColorLabel::stringColorToColor3B(segment.colour));
    }
}
