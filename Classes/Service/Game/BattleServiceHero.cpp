// The battle controller's entries on the hero's side: the shot, the saw's stop and go around a
// miss, the target's answer, the skin line and the try-out's end after a win.

#include "Service/Game/BattleService.h"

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
