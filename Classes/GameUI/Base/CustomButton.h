#pragma once

#include "engine/scene/Node.h"

#include <functional>

namespace engine {
class EventListenerTouchOneByOne;
class Sprite;
} // namespace engine

// A press-and-hold button around a sprite: a touch that starts on the sprite presses it (and, with
// repeating on, presses again every frame while held); the end of that touch releases it. Touches
// it takes are swallowed.
class CustomButton : public engine::Node {
public:
    using Callback = std::function<void()>;

    // Autoreleased; the sprite becomes the button's child.
    static CustomButton* create(engine::Sprite* sprite, Callback onPress, Callback onRelease);

    using engine::Node::scheduleUpdate;
    // With `repeat` on, a held press calls onPress again every frame.
    void scheduleUpdate(bool repeat) { _repeat = repeat; }
    bool isPressed() const { return _pressed; }
    engine::Sprite* getSprite() const { return _sprite; }

    void update(float dt) override;

protected:
    CustomButton() = default;

private:
    void installListener();

    engine::Sprite* _sprite = nullptr; // a child
    Callback _onPress;
    Callback _onRelease;
    bool _repeat = false;
    bool _pressed = false;
};
