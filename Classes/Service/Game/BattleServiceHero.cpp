// The battle controller's entries on the hero's side: the shot, the saw's stop and go around a
// miss, the target's answer, the skin line, the try-out's end after a win and the change of hero.

#include "Service/Game/BattleService.h"

#include "Dao/RoleDao.h"
#include "Model/RoleInfo.h"
#include "Service/Game/MapService.h"
#include "Service/Game/UiService.h"

#include "Sprite/EnemyBaseSprite.h"
#include "Sprite/ObstaclesBase.h"
#include "Sprite/RoleBaseSprite.h"

#include "engine/base/Log.h"

void BattleService::roleAttack()
{
    if (pause || !userRole) return;
    userRole->attack();
}

void BattleService::setSawMove(bool move)
{
    if (gameMode != GAME_MODE_SAW || !sawObs) return;
    sawObs->setStopMove(!move);
}

EnemyBaseSprite* BattleService::noticeEnemyAttack()
{
    EnemyBaseSprite* target = userRole ? userRole->getAttackTarget() : nullptr;
    if (target) target->noticeAttack();
    return target;
}

void BattleService::changeUserdRoleSkin(int line)
{
    if (userRole) userRole->changeRoleSkin(line);
}

void BattleService::checkTryoutHero()
{
    ENGINE_TRACE("the end of a hero try-out after level %d waits for the turns work: nothing changes", gameLevel);
}

void BattleService::changeRoleById(int heroId)
{
    const RoleInfo* current = userRole ? userRole->getRoleInfo() : nullptr;
    if (current && current->getId() == heroId) return;
    if (!mapService) {
        ENGINE_TRACE("no battle stands: the hero %d is not put in", heroId);
        return;
    }
    RoleBaseSprite* hero = RoleBaseSprite::create(heroId, engine::ValueMap());
    if (!hero) {
        ENGINE_TRACE("the hero %d cannot be made: the battle keeps its hero", heroId);
        return;
    }
    const bool hadShield = userRole && userRole->getShield();
    if (userRole) userRole->destroy(0.0f);
    setUserRole(hero);
    if (RoleInfo* row = RoleDao::getInstance()->getRoleInfoById(heroId))
        UiService::getInstance()->setNowRoleChannel(row->getGetChannel());
    const engine::Vec2 point = mapService->getUserPoint();
    hero->setPosition(point);
    hero->setOrigin(point);
    hero->setScaleX(gameMode == GAME_MODE_BALLOON ? 1.0f : -1.0f);
    if (hadShield) hero->addShield();
    mapService->addChildToMap(hero);
}
