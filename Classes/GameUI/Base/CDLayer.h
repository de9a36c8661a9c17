#pragma once

#include "engine/scene/Layer.h"

#include <functional>
#include <string>

namespace engine {
class Label;
class ProgressTimer;
class Sprite;
} // namespace engine

// A cool-down button: the sprite shown dark, a radial timer of the same sprite counting down over it
// and a label counting the seconds; when the time has run out the label hides and the ready callback
// runs. A cool-down of 0 (or a rest time of 0) is ready at once.
class CDLayer : public engine::Layer {
public:
    static constexpr uint8_t kDarkTint = 80;

    // Autoreleased; null with a log line when the frame is unknown.
    static CDLayer* create(const std::string& spriteFrameName, int coolDownMs, std::function<void()> readyCallback,
                           bool touchable, bool clockFormat);

    // Starts the count-down from `ms` (the timer from ms x 100 / cool-down percent to 0).
    void setRestTime(int ms);
    void useSkill() { setRestTime(_coolDownMs); }
    bool isCoolingDown() const { return _coolingDown; }

    void setOpacity(uint8_t opacity) override;
    void pause() override;
    void resume() override;

    // Not retained for the caller.
    engine::Sprite* getSprite() const { return _sprite; }
    engine::ProgressTimer* getTimer() const { return _timer; }
    engine::Label* getLabel() const { return _label; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

protected:
    CDLayer() = default;

private:
    bool initButton(const std::string& spriteFrameName, bool touchable);
    void finishCoolDown();

    int _coolDownMs = 0;
    bool _clockFormat = false;
    bool _coolingDown = false;
    std::function<void()> _readyCallback;
    engine::Sprite* _sprite = nullptr;       // a child
    engine::ProgressTimer* _timer = nullptr; // a child
    engine::Label* _label = nullptr;         // a child
};
