#include "Sprite/EnemyBaseSprite.h"

#include "engine/base/Log.h"

EnemyBaseSprite* EnemyBaseSprite::getForPool(int id)
{
    const std::string key = getClassNameById(id);
    ENGINE_TRACE("enemy pool id: %s", key.c_str());
    return takeFromPool<EnemyBaseSprite>(key);
}

EnemyBaseSprite* EnemyBaseSprite::create(int id, const engine::ValueMap& properties)
{
    EnemyBaseSprite* enemy = getForPool(id);
    if (enemy) enemy->resetState(properties);
    return enemy;
}

void EnemyBaseSprite::putRoleToPool(EnemyBaseSprite* enemy)
{
    putToPool(enemy);
}

void EnemyBaseSprite::initPool(const std::map<std::string, int>& counts)
{
    _objecPool->setCountMap(counts);
    _objecPool->initPool();
}

int EnemyBaseSprite::getDictValue(const std::string& key) const
{
    const auto found = dictValues.find(key);
    return found == dictValues.end() ? 0 : found->second.asInt();
}

float EnemyBaseSprite::getDictValueFloat(const std::string& key) const
{
    const auto found = dictValues.find(key);
    return found == dictValues.end() ? 0.0f : found->second.asFloat();
}

void EnemyBaseSprite::setDictValue(const std::string& key, int value)
{
    dictValues[key] = engine::Value(value);
}
