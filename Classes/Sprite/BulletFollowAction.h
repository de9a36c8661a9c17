#pragma once

#include "Reflect/DynamicClass.h"
#include "Sprite/BulletAction.h"

class SpriteBase;

// Homing: after a head start of 0.25 s the bullet turns its angle by 3.5 degrees per movement step
// towards its target. A hero's bullet chases the hero's attack target while that target is on
// screen and within 800 units (and keeps it until it dies); any other bullet chases the hero.
class BulletFollowAction : public BulletAction {
public:
    static constexpr const char* CLAZZ = "BulletFollowAction";
    static constexpr float kHeadStart = 0.25f;
    static constexpr float kTurnStep = 3.5f;
    static constexpr float kChaseDistance = 800.0f;

    // The registry's creator: a new behaviour (one reference, the caller's).
    static BulletFollowAction* createInstance(const std::string& name);

    std::string getClassName() const { return CLAZZ; }

    // Stores the id; the head start begins.
    bool init(int id) override;
    // Forgets the target.
    void resetState() override;
    void move(float dt) override;

    // The sprite being chased (borrowed), or null.
    SpriteBase* getFollowTarget() const { return followTarget; }
    float getFollowDelay() const { return followDelay; }

    // The angle after one turn step from `current` towards `wanted` (degrees, [0, 360)).
    static float turnTowards(float current, float wanted);
    // The direction in degrees, in [0, 360), of the vector (dx, dy).
    static float directionOf(float dx, float dy);

private:
    BulletFollowAction() = default;
    // The target for this step, or null (also when the step is to be skipped).
    SpriteBase* chooseTarget();

    static DynamicClass* m_classNamedc;
    SpriteBase* followTarget = nullptr;
    float followDelay = 0.0f;
};
