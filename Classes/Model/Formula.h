#pragma once

#include <string>

// A value held beside the expression text it would come from. Nothing evaluates the text: the
// value is 0 until it is set.
class Formula {
public:
    Formula() = default;
    explicit Formula(const std::string& text) : m_text(text) {}

    // The value, whatever the argument.
    float getValue(bool) const { return m_value; }
    void setValue(float value) { m_value = value; }
    const std::string& getStringValue() const { return m_text; }

    // The text member itself, which a record registers as its column (lives with this object).
    std::string* textSlot() { return &m_text; }

private:
    std::string m_text;
    float m_value = 0.0f;
    bool m_flag = false;
};
