#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Layer.h"

#include <string>

// A one-line label of coloured segments (the segment format of MultiColorLabel): each segment is a
// system-font label placed after the previous one, centred on the line; a segment's size is capped
// at the label's size. The content is as wide as the segments and as tall as the size.
class ColorLineLabel : public engine::Layer {
public:
    // Autoreleased.
    static ColorLineLabel* create(const std::string& text, const std::string& defaultFont, float size,
                                  const engine::Color3B& defaultColour);

    // Kept without laying the text out again.
    const std::string& getText() const { return _text; }
    void setText(const std::string& text) { _text = text; }

protected:
    ColorLineLabel() = default;

private:
    void layOut(const std::string& defaultFont, float size, const engine::Color3B& defaultColour);

    std::string _text;
};
