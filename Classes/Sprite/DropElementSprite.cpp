/*
 * Hands out and takes back pooled drop elements through the pool helpers of SpriteBase, resetting
 * each one from its description on the way out.
 */
#include "Sprite/DropElementSprite.h"

#include "Trigger/DropElementVO.h"

DropElementSprite* DropElementSprite::getDropForPool(const DropElementVO& vo)
{
    DropElementSprite* element = takeFromPool<DropElementSprite>(vo.className);
    if (element) element->resetState(vo);
    return element;
}

void DropElementSprite::putDropToPool(DropElementSprite* element)
{
    putToPool(element);
}

void DropElementSprite::releasePool()
{
    SpriteBase::releasePool();
}

void DropElementSprite::initPool(const std::map<std::string, int>& counts)
{
    // The counts go in first because the refill on the next line works to them.
    _objecPool->setCountMap(counts);
    _objecPool->initPool();
}

void DropElementSprite::initPool()
{
    initPool({{"ElementKeySprite", 5}, {"ElementShellSprite", 5}, {"ElementBodySprite", 50}, {"ElementDebrisSprite", 10}});
}

void DropElementSprite::resetState(const DropElementVO& vo)
{
    setPosition(vo.x, vo.y);
}
