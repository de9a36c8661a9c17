#pragma once

#include "engine/base/Rect.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;

// A progress bar or dial over a sprite, headless: it records the type, percentage, midpoint,
// bar change rate and direction, and computes the part of the sprite that would show.
//
// The percentage is clamped to 0..100. A bar shows a rectangle of the sprite (getBarRect) that
// grows from the midpoint along the axes whose change rate is 1 (an axis with rate 0 always shows
// whole), pushed back inside the sprite when the midpoint lies near an edge. A radial timer sweeps
// clockwise from twelve o'clock around the midpoint, counterclockwise when reversed
// (getRadialSweepDegrees). The content size is the sprite's; colour and opacity go to the sprite.
class ProgressTimer : public Node {
public:
    enum class Type { RADIAL = 0, BAR = 1 };

    // Autoreleased; the sprite is retained (it is not a child). Null (log line) without a sprite.
    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;

    bool initWithSprite(Sprite* sprite);
    // Retained; the content size follows it.
    void setSprite(Sprite* sprite);
    // Not retained for the caller.
    Sprite* getSprite() const { return _sprite; }

    void setType(Type type) { _type = type; }
    Type getType() const { return _type; }
    // Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return _percentage; }
    // Each coordinate clamped to 0..1.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return _midpoint; }
    // Each coordinate clamped to 0..1.
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return _barChangeRate; }
    void setReverseDirection(bool reverse) { _reverseDirection = reverse; }
    bool isReverseDirection() const { return _reverseDirection; }
    // The historical name of the same switch.
    void setReverseProgress(bool reverse) { _reverseDirection = reverse; }

    void setColor(const Color3B& color) override;
    void setOpacity(uint8_t opacity) override;

    // The part of the sprite a bar shows, in the timer's content space.
    Rect getBarRect() const;
    // The angle a radial timer has swept: positive clockwise, negative when reversed.
    float getRadialSweepDegrees() const;

protected:
    ProgressTimer();

    Sprite* _sprite = nullptr; // retained
    Type _type = Type::RADIAL;
    float _percentage = 0.0f;
    Vec2 _midpoint = Vec2(0.5f, 0.5f);
    Vec2 _barChangeRate = Vec2(1.0f, 1.0f);
    bool _reverseDirection = false;
};

} // namespace engine
