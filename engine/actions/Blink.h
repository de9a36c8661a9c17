#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Blinks the target a number of times over the duration: each blink is a hidden half followed by a
// shown half. When the action stops (finished or removed) the target gets back the visibility it had
// at the start.
class Blink : public ActionInterval {
public:
    // Autoreleased.
    static Blink* create(float duration, int blinks);

    Blink* clone() const override;
    Blink* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    Blink() = default;

    int _times = 1;
    bool _originalVisible = true;
};

} // namespace engine
