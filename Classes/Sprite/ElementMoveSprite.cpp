#include "Sprite/ElementMoveSprite.h"

void ElementMoveSprite::destroy(float reason)
{
    retain();
    detachFromBattle(reason);
    setVisible(false);
    putToPool(this);
    release();
}
