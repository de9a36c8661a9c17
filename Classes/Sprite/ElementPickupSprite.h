#pragma once

#include "Sprite/ElementMoveSprite.h"

#include <string>

// The shared life of the pick-ups (coins, ammunition, hero pieces, pumpkin pieces, keys): thrown
// up at 120 or 60 degrees, they bounce on the collision shapes of the next map section, rest
// after their bounce limit, fly to the hero's centre once their fly delay has passed and are
// collected when their box meets the hero's: the reward is applied (once per life unless the
// kind says otherwise) and the element ends 0.05 s later. Each kind gives its numbers and its
// reward. Engine thread only.
class ElementPickupSprite : public ElementMoveSprite {
public:
    // The numbers of one kind.
    struct Tuning {
        // moveSpeed is a random integer in [minSpeed, maxSpeed] / 10.
        int minSpeed;
        int maxSpeed;
        float flyDelay;
        float flySpeed;
        int bounceLimit;
        const char* sound;
        // Ammunition raises a slow throw to 1 only before its first landing.
        bool minSpeedBeforeFirstBounceOnly;
        // The key applies its reward on every contact step.
        bool rewardOnEveryContact;
    };
    // The delay of the destroy a collection schedules, and its schedule key.
    static constexpr float kCollectDelay = 0.05f;
    static constexpr const char* kCollectKey = "ElementPickupSprite::collect";

    // The base reset, then one throw: group = the next turn, speeds, direction by the element
    // type (1: 120 degrees, else 60), 1.5 times as fast from a head shot.
    void resetState(const DropElementVO& vo) override;
    // One step (see the class comment); nothing without a skeleton.
    void move(float dt) override;

    bool getBouncing() const { return bouncing; }
    bool getCollected() const { return collected; }
    int getBounces() const { return bounces; }
    float getTimer() const { return timer; }
    float getFlyAngle() const { return flyAngle; }
    const Tuning& getTuning() const { return tuning; }

protected:
    explicit ElementPickupSprite(const Tuning& tuning) : tuning(tuning) {}

    // The kind's reward; returns the value the "pickup" event reports.
    virtual int applyReward() = 0;
    // Display at `displayAt`, content `size`, z-order `zOrder`: the fixed-size kinds' set-up over
    // the base's.
    bool initFixed(const char* skeletonName, const engine::Vec2& displayAt, const engine::Size& size, int zOrder);
    // The pieces' set-up: the skeleton is the key without `prefix`, the content the box of its
    // "slot_body" (empty without one), the display at its centre, z-order 110.
    bool initPiece(const std::string& key, const char* prefix);

    Tuning tuning;
    bool bouncing = false;
    float flyAngle = 0.0f;
    float timer = 0.0f;
    int bounces = 0;
    bool collected = false;

private:
    void flyToHero(float f);
    void bounceStep(float f);
    void land(const engine::Rect& before);
    void collect();
};
