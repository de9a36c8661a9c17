#pragma once

#include "Sprite/DropElementSprite.h"

// A dropped element that moves by itself each frame: its speeds, the map section it lands on and
// the kind flags the battle controller reads. The per-kind set-up, reset and step are the
// elements' own.
class ElementMoveSprite : public DropElementSprite {
public:
    // The vertical speed change per frame of 1/60 s.
    static constexpr float kGravity = -0.3f;
    // One frame of 1/60 s, as a single-precision value, and the angle units the elements' flight
    // angles are turned with.
    static constexpr float kFrame = 0.016666668f;
    static constexpr float kPi = 3.1415927f;
    static constexpr float kDegrees = kPi / 180.0f;

    // Nothing here.
    void move(float dt) override {}
    // The shared end of life: its pending calls and actions are cancelled, the physics body, if
    // any, leaves the world and the element, the skeleton leaves its clock, the element is hidden
    // and goes on the battle's removal list to be filed in the pool by the merge (reason 7: filed
    // at once); it stays attached to its parent while idle. Nothing for an element out of play.
    void destroy(float reason) override;
    // One life from `vo`: no body, the skeleton on the enemy clock, the kind flags off, placed at
    // the description's point, its animation (the name, else the one at the index in the group
    // "normal"), visible at full opacity with speedY 0; pending calls and actions cancelled.
    void resetState(const DropElementVO& vo) override;
    // One-time set-up with the skeleton `name`: display at (5, 5), anchor (0.5, 0.5) counted for
    // positioning, content 21 x 21, z-order 250, group = the battle's current turn. False (logged)
    // when the skeleton cannot be built.
    using engine::Layer::init;
    virtual bool init(const char* name);

    virtual float getMoveSpeed() const { return moveSpeed; }
    virtual int getGroup() const { return group; }
    virtual void setGroup(int value) { group = value; }
    virtual bool getIsBodySprite() const { return isBodySprite; }
    virtual void setIsBodySprite(bool value) { isBodySprite = value; }
    virtual bool getIsGold() const { return isGold; }
    virtual void setIsGold(bool value) { isGold = value; }
    virtual bool getIsUI() const { return isUI; }
    virtual void setIsUI(bool value) { isUI = value; }
    virtual bool getIsBalloon() const { return isBalloon; }
    virtual void setIsBalloon(bool value) { isBalloon = value; }
    virtual bool getIsWeapon() const { return isWeapon; }
    virtual void setIsWeapon(bool value) { isWeapon = value; }
    virtual bool getIsFenshen() const { return isFenshen; }
    virtual void setIsFenshen(bool value) { isFenshen = value; }

    float getSpeedX() const { return speedX; }
    float getSpeedY() const { return speedY; }
    float getMoveAngle() const { return moveAngle; }
    float getGravity() const { return gravity; }
    int getAnimationIndex() const { return animationIndex; }
    int getElementType() const { return elementType; }

protected:
    ElementMoveSprite() = default;

    // The end of life of destroy; `leaveParent`: the element also leaves its parent (the pieces
    // that are not kept attached while idle).
    void endLife(float reason, bool leaveParent);
    // Builds the skeleton `name` as the element's armature, its display a child at `displayAt`
    // with scale 1; false (logged once per name) when it cannot be built.
    bool buildSkeleton(const std::string& name, const engine::Vec2& displayAt);

    // Units per frame of 1/60 s.
    float speedX = 0.0f;
    float speedY = 0.0f;
    float moveSpeed = 0.0f;
    int group = 0;
    bool isBodySprite = false;
    bool isGold = false;
    bool isUI = false;
    bool isBalloon = false;
    bool isWeapon = false;
    bool isFenshen = false;
    // Degrees counterclockwise from the positive x axis.
    float moveAngle = 0.0f;
    float gravity = kGravity;
    int animationIndex = 0;
    int elementType = 0;
};
