#include "Service/Game/BattleService.h"

#include "Sprite/SpriteBase.h"

BattleService*& BattleService::instance()
{
    static BattleService* service = nullptr;
    return service;
}

BattleService* BattleService::getInstance()
{
    BattleService*& service = instance();
    if (!service) service = new BattleService();
    return service;
}

void BattleService::resetForTest()
{
    BattleService*& service = instance();
    BattleService* old = service;
    service = nullptr;
    if (old) old->release();
}

BattleService::~BattleService() = default;
