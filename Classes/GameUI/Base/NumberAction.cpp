/*
 * Each step interpolates linearly between the two end values and writes the formatted result into
 * the target label. The end values go to the formatter too, because it prints them differently
 * from the values in between.
 */
#include "GameUI/Base/NumberAction.h"

#include "engine/scene/Label.h"

#include <cstdio>

NumberAction* NumberAction::create(float from, float to, float duration, bool clockFormat)
{
    auto* action = new NumberAction();
    action->initWithDuration(duration);
    action->_from = from;
    action->_to = to;
    action->_clockFormat = clockFormat;
    action->autorelease();
    return action;
}

std::string NumberAction::format(float value, float from, float to, bool clockFormat)
{
    char text[48];
    if (clockFormat) {
        // The fraction is dropped, so 125.9 shows as 02:05.
        const int seconds = static_cast<int>(value);
        std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    } else if (value <= 1.0f) {
        // This test comes before the end values are looked at, so a count down to 0 finishes as
        // "0.0" and 1 shows as "1.0".
        std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    } else if (value == from) {
        std::snprintf(text, sizeof text, "%d", static_cast<int>(from));
    } else if (from <= to ? value >= to : value <= to) {
        std::snprintf(text, sizeof text, "%d", static_cast<int>(to));
    } else {
        // Counting from 10 to 0, 9.3 shows as 10 and 4.2 as 5.
        std::snprintf(text, sizeof text, "%d", static_cast<int>(value) + 1);
    }
    return text;
}

NumberAction* NumberAction::clone() const { return create(_from, _to, _duration, _clockFormat); }

NumberAction* NumberAction::reverse() const { return create(_to, _from, _duration, _clockFormat); }

void NumberAction::update(float t)
{
    auto* label = dynamic_cast<engine::Label*>(getTarget());
    if (!label) return;
    label->setString(format(_from + (_to - _from) * t, _from, _to, _clockFormat));
}
