#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vec2.h"

// A zoom with slow motion: while it runs the scheduler's time scale is 0.3. Over the first part the
// node scales linearly to the target scale around a focus point (in its parent's space), holds,
// and over the last part returns linearly to its start scale and position. The time scale goes
// back to 1 when the return starts or when the action stops, whichever comes first; stopping also
// puts the node back at once.
class ScaleScene : public engine::ActionInterval {
public:
    static constexpr float kSlowMotion = 0.3f;

    // Autoreleased. The parts are fractions of the duration.
    static ScaleScene* create(float duration, const engine::Vec2& focus, float scale, float zoomInPart,
                              float zoomOutPart);
    static ScaleScene* create(float duration, const engine::Vec2& focus, float scaleX, float scaleY,
                              float zoomInPart, float zoomOutPart);

    ScaleScene* clone() const override;
    ScaleScene* reverse() const override;
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    ScaleScene() = default;

private:
    void setTimeScale(float scale);
    void place(float scaleX, float scaleY, const engine::Vec2& position);

    engine::Vec2 _focus;
    float _scaleX = 1.0f, _scaleY = 1.0f;
    float _zoomInPart = 0.0f, _zoomOutPart = 0.0f;
    float _startScaleX = 1.0f, _startScaleY = 1.0f;
    engine::Vec2 _startPosition;
    engine::Vec2 _zoomedPosition;
    bool _slowMotion = false;
    bool _zoomedIn = false;
};
