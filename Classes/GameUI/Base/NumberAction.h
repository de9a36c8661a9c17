#pragma once

#include "engine/actions/ActionInterval.h"

#include <string>

// Counts a label's text from one value to another over a duration: as a clock ("%02d:%02d" of the
// value as minutes and seconds) or as a number (one decimal at 1 and below, whole numbers above,
// rounded up while counting).
class NumberAction : public engine::ActionInterval {
public:
    // Autoreleased.
    static NumberAction* create(float from, float to, float duration, bool clockFormat);

    // The text shown for a value.
    static std::string format(float value, float from, float to, bool clockFormat);

    NumberAction* clone() const override;
    NumberAction* reverse() const override;
    void update(float t) override;

protected:
    NumberAction() = default;

private:
    float _from = 0.0f;
    float _to = 0.0f;
    bool _clockFormat = false;
};
