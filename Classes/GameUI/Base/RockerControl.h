#pragma once

#include "engine/scene/Layer.h"

#include <functional>
#include <vector>

namespace engine {
class EventListenerTouchAllAtOnce;
}

// What the two virtual joysticks share: activation (a per-frame step and an all-at-once touch
// listener), the controlling touch, the direction state and the four callbacks.
class RockerControl : public engine::Layer {
public:
    static constexpr int kNoTouch = -1;
    static constexpr int kBaseTag = 88;

    using DirectionCallback = std::function<void(float direction, float distance)>;
    using TouchCallback = std::function<void()>;
    using ScheduleCallback = std::function<void(float dt)>;

    ~RockerControl() override;

    // Starts the per-frame step and listens to touches (once).
    void Active();
    // Stops both; touches take no control.
    void Inactive();
    bool isActive() const { return _touchListener != nullptr; }
    // Forgets the controlling touch.
    void cleanTouchs() { _touchId = kNoTouch; }
    int getControllingTouch() const { return _touchId; }

    int getRockerDirection() const { return _direction; }
    void setRockerDirection(int direction) { _direction = direction; }

    void setDirectionCallback(DirectionCallback callback) { _onDirection = std::move(callback); }
    void setTouchBeganCallback(TouchCallback callback) { _onTouchBegan = std::move(callback); }
    void setTouchEndedCallback(TouchCallback callback) { _onTouchEnded = std::move(callback); }
    void setScheduleCallback(ScheduleCallback callback) { _onSchedule = std::move(callback); }

    // Degrees of the direction in which `point` lies from `centre`: 0 right, 90 up, 180 left,
    // 270 down, in [0, 360).
    static float directionOf(const engine::Vec2& point, const engine::Vec2& centre);

protected:
    RockerControl() = default;

    // The per-frame step.
    virtual void updatePos(float dt) = 0;
    // A touch that may take control (in this node's space); true when it does.
    virtual bool takeTouch(const engine::Vec2& point) = 0;
    virtual void moveTouch(const engine::Vec2& point) = 0;
    virtual void releaseTouch() = 0;

    int _touchId = kNoTouch;
    int _direction = 0;
    DirectionCallback _onDirection;
    TouchCallback _onTouchBegan;
    TouchCallback _onTouchEnded;
    ScheduleCallback _onSchedule;

private:
    void onTouches(const std::vector<engine::Touch*>& touches, int phase);

    engine::EventListenerTouchAllAtOnce* _touchListener = nullptr; // retained while active
};
