#include "Sprite/RoleBaseSprite.h"

RoleBaseSprite* RoleBaseSprite::getForPool(int heroId)
{
    return takeFromPool<RoleBaseSprite>(classKey(CLAZZ, heroId));
}

RoleBaseSprite* RoleBaseSprite::create(int heroId, const engine::ValueMap& properties)
{
    RoleBaseSprite* hero = getForPool(heroId);
    if (hero) hero->resetState(properties);
    return hero;
}

void RoleBaseSprite::putRoleToPool(RoleBaseSprite* hero)
{
    putToPool(hero);
}
