#pragma once

#include "Sprite/ElementPhysicsSprite.h"

#include "engine/base/Color.h"

#include <string>

class CollisionShape;

// A gore piece of the hit splashes: a small ball (18.4 units across, scaled 0.5 to 0.8) thrown up
// to the left for direction code 2 and up to the right otherwise, falling under its own gravity,
// landing on the collision shapes of the next map section, rolling with a little friction and
// stopping at walls. It has no physics body; it shares the physics pieces' set-up and end of life.
// Key: CLAZZ followed by the resource ("ElementBodySprite_xue").
class ElementBodySprite : public ElementPhysicsSprite {
public:
    static constexpr const char* CLAZZ = "ElementBodySprite_";
    // The unscaled radius: rolling turns the piece by the distance over it.
    static constexpr float kRadius = 9.2f;

    // The creator of the start-up registration's names (see ElementBloodSprite::create).
    static engine::Ref* create(const std::string& key);
    // As ElementBloodSprite::loadTex; nothing calls it.
    static void loadTex(const std::string& name);

    std::string getClassName() const override { return CLAZZ + resName; }
    // One throw from `vo` (see the class comment); the description's animation plays.
    void resetState(const DropElementVO& vo) override;
    // One step of its own physics; nothing without a skeleton or once stopped.
    void move(float dt) override;

    // Tints of the skeleton display: the map's body-piece colour, the map's moderated colour, red,
    // any colour.
    void setArmColor();
    void sethexieColor();
    void setRedColor();
    void setAnyColor(const engine::Color3B& color);
    // The display's colour (white without a skeleton).
    engine::Color3B getDisplayColor() const;

    bool getLeftward() const { return leftward; }
    bool getLanded() const { return landed; }
    int getDirection() const { return direction; }
    float getFriction() const { return friction; }
    void setFriction(float value) { friction = value; }
    void setSpeedX(float value) { speedX = value; }
    void setLanded(bool value) { landed = value; }
    float getPieceScale() const { return pieceScale; }
    bool getStopped() const { return stopped; }
    void setStopped(bool value) { stopped = value; }

protected:
    ElementBodySprite();

private:
    void fall(float g);
    // A shape under the piece and one beside it: set against the walls; the step ends there.
    void settleAgainst(const CollisionShape& shape, const CollisionShape& side, const engine::Rect& box);
    // A shape under the piece only: it rests on its top and rolls off its edges.
    void restOn(const CollisionShape& shape);

    bool leftward = false;
    bool landed = false;
    int direction = 1;
    float friction = 0.0f;
    float pieceScale = 1.0f;
    bool stopped = false;
};
