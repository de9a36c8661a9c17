#include "Sprite/ElementMoveSprite.h"

#include "engine/physics/PhysicsBody.h"

void ElementMoveSprite::destroy(float reason)
{
    retain();
    // The body leaves the world with it; an idle element in the pool must not go on colliding.
    if (getPhysicsBody()) setPhysicsBody(nullptr);
    detachFromBattle(reason);
    setVisible(false);
    putToPool(this);
    release();
}
