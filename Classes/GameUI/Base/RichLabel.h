#pragma once

#include "engine/widgets/Control.h"
#include "engine/widgets/RichText.h"

#include <string>
#include <vector>

namespace engine {
class ControlButton;
}

// A rich-text label written as elements cut at "#", each cut at "|" into fields, the first field
// its kind:
//   0                                                            a line break
//   1|colour|opacity|font|size|text                              a text run (shadow offset (2, -2))
//   2|colour|opacity|file                                        an image
//   3|colour|opacity|scale|map file|item w|item h|first char|text a character-map label
//   4|colour|opacity|font|size|title                             a button (see setButtonEvent)
// Colours are "r,g,b" as for MultiColorLabel. An element short of its kind's fields is skipped with
// a log line; other kinds are skipped.
class RichLabel : public engine::RichText {
public:
    static constexpr float kShadowX = 2.0f;
    static constexpr float kShadowY = -2.0f;

    // Autoreleased.
    static RichLabel* create(const std::string& text);

    // Replaces the elements with those of the text and lays them out.
    void format(const std::string& text);
    int getButtonNum() const { return static_cast<int>(_buttons.size()); }
    // Not retained for the caller; null outside the list.
    engine::ControlButton* getButton(int index) const;
    // Binds button `index` to the handler for the events; a bad index does nothing.
    void setButtonEvent(int index, engine::Ref* target, engine::Control::Handler selector, int events);

protected:
    RichLabel() = default;

private:
    bool addElement(const std::vector<std::string>& fields, int tag);

    std::vector<engine::ControlButton*> _buttons; // held by their elements
};
