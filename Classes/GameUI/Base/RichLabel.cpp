/*
 * The text is cut with MultiColorLabel's splitter, and each element of a known kind with enough
 * fields is appended as one rich element, in text order. Buttons are also noted in a list, so a
 * button's index counts buttons only, not elements. Handlers are bound through that index after
 * formatting. Formatting again builds new buttons, so their handlers have to be bound anew.
 */
#include "GameUI/Base/RichLabel.h"

#include "GameUI/Base/MultiColorLabel.h"

#include "engine/base/Log.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/LabelAtlas.h"
#include "engine/widgets/RichElement.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Fields each kind needs, the kind included.
std::size_t fieldsOfKind(int kind)
{
    switch (kind) {
    case 0: return 1;
    case 1: return 6;
    case 2: return 4;
    case 3: return 9;
    case 4: return 6;
    default: return 0;
    }
}

int number(const std::string& text) { return std::atoi(text.c_str()); }

// Clamping comes before the narrowing cast: 300 becomes 255 instead of wrapping to 44.
uint8_t opacityOf(const std::string& text) { return static_cast<uint8_t>(std::clamp(number(text), 0, 255)); }

} // namespace

RichLabel* RichLabel::create(const std::string& text)
{
    auto* label = new RichLabel();
    label->autorelease();
    label->format(text);
    return label;
}

void RichLabel::format(const std::string& text)
{
    removeAllElements();
    // The list holds bare pointers to buttons that their elements keep alive, so it has to be
    // emptied together with the elements.
    _buttons.clear();
    std::vector<std::string> elements;
    MultiColorLabel::splitString(text, "#", elements);
    int tag = 0;
    for (const std::string& element : elements) {
        std::vector<std::string> fields;
        MultiColorLabel::splitString(element, "|", fields);
        // A skipped element uses up no tag, so the tags of the appended ones run 0, 1, 2 without
        // gaps.
        if (addElement(fields, tag)) ++tag;
    }
    formatText();
}

bool RichLabel::addElement(const std::vector<std::string>& fields, int tag)
{
    // An element without fields gets -1, which needs 0 fields like any unknown kind and is dropped
    // without a log line.
    const int kind = fields.empty() ? -1 : number(fields[0]);
    const std::size_t needed = fieldsOfKind(kind);
    if (needed == 0) return false;
    if (fields.size() < needed) {
        ENGINE_TRACE("RichLabel element of kind %d has %zu of its %zu fields; skipped", kind, fields.size(), needed);
        return false;
    }
    // A line break may consist of its kind alone, so it is handled before the colour and opacity
    // fields are read.
    if (kind == 0) {
        pushBackElement(engine::RichElement::createNewLine(tag, engine::Color3B::WHITE, 255));
        return true;
    }
    const engine::Color3B colour = MultiColorLabel::stringColorToColor3B(fields[1]);
    const uint8_t opacity = opacityOf(fields[2]);
    switch (kind) {
    case 1: {
        engine::RichElement* text =
            engine::RichElement::createText(tag, colour, opacity, fields[5], fields[3], static_cast<float>(number(fields[4])));
        text->setShadow(kShadowX, kShadowY);
        pushBackElement(text);
        break;
    }
    case 2:
        pushBackElement(engine::RichElement::createImage(tag, colour, opacity, fields[3]));
        break;
    case 3: {
        // The cast to unsigned char keeps a byte above 127 positive where char is signed. An empty
        // field starts the map at character 0.
        const int firstChar = fields[7].empty() ? 0 : static_cast<unsigned char>(fields[7][0]);
        engine::LabelAtlas* atlas =
            engine::LabelAtlas::create(fields[8], fields[4], number(fields[5]), number(fields[6]), firstChar);
        atlas->setScale(static_cast<float>(std::atof(fields[3].c_str())));
        pushBackElement(engine::RichElement::createCustomNode(tag, colour, opacity, atlas));
        break;
    }
    // Only kind 4 gets here, since kinds without a field count were turned away above.
    default: {
        engine::ControlButton* button =
            engine::ControlButton::create(fields[5], fields[3], static_cast<float>(number(fields[4])));
        _buttons.push_back(button);
        pushBackElement(engine::RichElement::createCustomNode(tag, colour, opacity, button));
        break;
    }
    }
    return true;
}

engine::ControlButton* RichLabel::getButton(int index) const
{
    if (index < 0 || index >= getButtonNum()) return nullptr;
    return _buttons[static_cast<std::size_t>(index)];
}

void RichLabel::setButtonEvent(int index, engine::Ref* target, engine::Control::Handler selector, int events)
{
    engine::ControlButton* button = getButton(index);
    if (!button) return;
    button->addTargetWithActionForControlEvents(target, std::move(selector), events);
}
