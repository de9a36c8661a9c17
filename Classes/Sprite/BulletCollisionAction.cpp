/*
 * Decides what a touch does to the target and to the flight. init loads the row that says whether
 * contacts hurt; the contact handlers then call back into the owning bullet, attRole for the hit
 * and onReach for the end.
 */
#include "Sprite/BulletCollisionAction.h"

#include "Model/BulletCollisionInfo.h"
#include "Service/DataBase/DataBaseService.h"
#include "Sprite/BulletBaseSprite.h"

DYNAMIC_CLASS_REGISTER(BulletCollisionAction, BulletCollisionAction::CLAZZ,
                       [](const std::string& name) -> engine::Ref* {
                           return BulletCollisionAction::createInstance(name);
                       });

BulletCollisionAction* BulletCollisionAction::createInstance(const std::string&)
{
    return new BulletCollisionAction();
}

BulletCollisionAction::~BulletCollisionAction()
{
    engine::safeRelease(bulletCollisionInfo);
}

void BulletCollisionAction::setBulletCollisionInfo(BulletCollisionInfo* row)
{
    if (row == bulletCollisionInfo) return;
    engine::assignRetained(bulletCollisionInfo, row);
}

bool BulletCollisionAction::init(int id)
{
    BulletAction::init(id);
    DataBaseService* service = DataBaseService::getInstance();
    ModelBase* row =
        service ? service->findUniqueByProperty(BulletCollisionInfo::CLAZZ, "id", id, nullptr, true) : nullptr;
    // A missing row stores null here, so a row from an earlier init does not linger.
    setBulletCollisionInfo(dynamic_cast<BulletCollisionInfo*>(row));
    return true;
}

int BulletCollisionAction::hurt() const
{
    return bulletCollisionInfo ? bulletCollisionInfo->getHurt() : 0;
}

void BulletCollisionAction::onCollision(RoleBaseSprite* hero, engine::Rect box, int passValue, bool flag)
{
    if (!owner) return;
    bool fliesOn = false;
    if (hurt() == 1 && hero) {
        const int result = owner->attRole(hero, false);
        // Pass value 0 with a result of 5 flies on; pass value 1 or result 0 ends the flight, as
        // does a contact that deals no hit.
        fliesOn = passValue != 1 && result != 0;
    }
    if (!fliesOn) owner->onReach();
}

void BulletCollisionAction::onCollisionEnemy(EnemyBaseSprite* enemy, engine::Rect box, int passValue, bool flag)
{
    if (!owner) return;
    if (hurt() != 0 && enemy) owner->attRole(enemy, true);
    // The hit's result plays no part for enemies.
    if (passValue == 1) owner->onReach();
}
