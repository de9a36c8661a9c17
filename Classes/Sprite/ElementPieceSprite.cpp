/*
 * Sets up a pick-up from its key and keeps the skeleton part, from which getClassName rebuilds the
 * full name.
 */
#include "Sprite/ElementPieceSprite.h"

#include "Service/Game/RegisterSevice.h"

#include <cstring>

engine::Ref* ElementPieceSprite::setUp(ElementPieceSprite* piece, const std::string& key)
{
    if (piece->initPiece(key, piece->prefix)) {
        piece->resName = key.substr(std::strlen(piece->prefix));
        return piece;
    }
    delete piece;
    return nullptr;
}

std::string ElementPieceSprite::getClassName() const
{
    return RegisterSevice::nameWithSuffix(prefix, resName);
}

void ElementPieceSprite::resetState(const DropElementVO& vo)
{
    ElementPickupSprite::resetState(vo);
    // The move and pick-up resets leave speedX as it was, and bounceStep would add it to each
    // step.
    speedX = 0.0f;
}
