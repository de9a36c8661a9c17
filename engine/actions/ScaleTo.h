#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Scales the target to the given x and y scales; ends exactly on them.
class ScaleTo : public ActionInterval {
public:
    // Autoreleased.
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);

    ScaleTo* clone() const override;
    // None: logs and returns null.
    ScaleTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo() = default;
    bool initWithDuration(float duration, float scaleX, float scaleY);

    // The parameters: end scales for ScaleTo, factors for ScaleBy.
    float _paramX = 1.0f;
    float _paramY = 1.0f;
    float _startScaleX = 1.0f;
    float _startScaleY = 1.0f;
    float _finalScaleX = 1.0f;
    float _finalScaleY = 1.0f;
};

} // namespace engine
