#include "Sprite/ObstaclesBase.h"

ObstaclesBase* ObstaclesBase::getForPool(int id)
{
    return takeFromPool<ObstaclesBase>(getClassNameById(id));
}

ObstaclesBase* ObstaclesBase::create(int id, const engine::ValueMap& properties)
{
    ObstaclesBase* obstacle = getForPool(id);
    if (obstacle) {
        const engine::ValueMap copy = properties;
        obstacle->resetState(copy);
    }
    return obstacle;
}

void ObstaclesBase::putRoleToPool(ObstaclesBase* obstacle)
{
    putToPool(obstacle);
}
