#pragma once

#include "GameUI/Base/RockerControl.h"

#include "engine/base/Rect.h"

namespace engine {
class Sprite;
}

// A virtual joystick: a base sprite (tag 88) and a knob around a centre. A touch that starts within
// 200 of the base takes control and shows it (moving base and knob to the finger when following
// the touch); moving keeps the knob on the finger within the radius; the end brings the knob back
// and hides the joystick. Each frame the knob moves half-way to its target and the direction
// callback hears (direction, distance), or (-1, 0) at the centre.
class HRocker : public RockerControl {
public:
    static constexpr float kTakeRange = 200.0f;
    static constexpr uint8_t kHiddenOpacity = 100;
    static constexpr float kFadeSeconds = 0.5f;

    // Autoreleased; the sprites become children. Following the touch, the joystick starts hidden.
    static HRocker* HRockerWithCenter(const engine::Vec2& centre, float radius, engine::Sprite* knob,
                                      engine::Sprite* base, bool followTouch);

    // 0 at the centre, 1 inside the base's inner ring, 2 beyond it.
    int moveState() const;
    // The knob's distance from the centre.
    float getVelocity() const;
    void hide();
    void show();
    void setClickRange(const engine::Rect& rect) { _clickRange = rect; }
    const engine::Rect& getClickRange() const { return _clickRange; }

    engine::Sprite* getKnob() const { return _knob; }
    engine::Sprite* getBase() const { return _base; }
    const engine::Vec2& getCentre() const { return _centre; }

    void updatePos(float dt) override;

protected:
    HRocker() = default;
    bool takeTouch(const engine::Vec2& point) override;
    void moveTouch(const engine::Vec2& point) override;
    void releaseTouch() override;

private:
    void fadeTo(uint8_t opacity);

    engine::Sprite* _knob = nullptr; // a child
    engine::Sprite* _base = nullptr; // a child
    engine::Vec2 _centre;
    engine::Vec2 _target;
    float _radius = 0.0f;
    bool _followTouch = false;
    engine::Rect _clickRange;
};
