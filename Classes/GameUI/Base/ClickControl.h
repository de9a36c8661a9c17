#pragma once

#include "GameUI/Base/RockerControl.h"

namespace engine {
class Sprite;
}

// A four-way pad: one sprite (tag 88, opacity 100) at a centre. A touch on the sprite (its box
// widened by 15 on every side) takes control and picks the quadrant of its direction from the
// centre: 1 right, 2 up, 3 left, 4 down. While the finger moves the pad flips only to the opposite
// side, once the finger passes the centre by 20 (left/right) or 35 (up/down).
class ClickControl : public RockerControl {
public:
    enum Quadrant { NONE = 0, RIGHT = 1, UP = 2, LEFT = 3, DOWN = 4 };
    static constexpr float kTouchMargin = 15.0f;
    static constexpr float kSideShift = 20.0f;
    static constexpr float kUpDownShift = 35.0f;

    // Autoreleased; the sprite becomes a child.
    static ClickControl* create(const engine::Vec2& centre, engine::Sprite* pad);

    static int quadrantOf(float direction);
    void hide() {}
    void show() {}
    engine::Sprite* getPad() const { return _pad; }

    void updatePos(float dt) override;

protected:
    ClickControl() = default;
    bool takeTouch(const engine::Vec2& point) override;
    void moveTouch(const engine::Vec2& point) override;
    void releaseTouch() override;

private:
    void setQuadrant(int quadrant);

    engine::Sprite* _pad = nullptr; // a child
    engine::Vec2 _centre;
};
