#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Color.h"

#include <cstdint>

namespace engine {

// Changes the target's colour to the given one over the duration (each channel rounded); ends
// exactly on it.
class TintTo : public ActionInterval {
public:
    // Autoreleased.
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    static TintTo* create(float duration, const Color3B& color);

    TintTo* clone() const override;
    // None: logs and returns null.
    TintTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    TintTo() = default;

    Color3B _to;
    Color3B _from;
};

} // namespace engine
