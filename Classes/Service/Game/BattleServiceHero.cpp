// The battle controller's entries on the hero's side: the shot, the saw's stop and go around a
// miss, the target's answer, the skin line, the try-out's end after a win and the change of hero.

#include "Service/Game/BattleService.h"

#include "Dao/DictionaryDao.h"
#include "Dao/RoleDao.h"
#include "Model/UserRole.h"
#include "Service/DataBase/DataBaseService.h"
#include "Model/RoleInfo.h"
#include "Service/Game/MapService.h"
#include "Service/Game/UiService.h"

#include "Sprite/EnemyBaseSprite.h"
#include "Sprite/ObstaclesBase.h"
#include "Sprite/RoleBaseSprite.h"

#include "engine/base/Log.h"

// Passes requests on to the hero, the saw and the target, and swaps the hero during a battle.
// Requests are dropped when their receiver is absent, and an attack also while paused. Both swaps
// get a new sprite from makeNewHero, and only when that succeeds do they destroy the old hero,
// install the new one with setUserRole and put it on the map. checkTryoutHero takes the same route
// after a win, going back from the hero on try-out to the last one used.
void BattleService::roleAttack()
{
    if (pause || !userRole) return;
    userRole->attack();
}

void BattleService::setSawMove(bool move)
{
    if (gameMode != GAME_MODE_SAW || !sawObs) return;
    setSawStopped(!move);
}

// Returns the target it notified, or null when there is no hero or no target.
EnemyBaseSprite* BattleService::noticeEnemyAttack()
{
    reportRunFlow("noticeEnemyAttack");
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
    if (!isWin) return;
    DictionaryDao* settings = DictionaryDao::getInstance();
    const int tried = settings->findIntValue("usedRoleProbation");
    if (tried < 1) return;
    // Cleared before the record is looked up, so the try-out is over even without a record and a
    // second call stops at the test above.
    settings->setValue(0, "usedRoleProbation", true);
    deadCount = 0;
    UserRole* record = RoleDao::getInstance()->getUserRoleByRoleId(tried);
    if (!record) {
        ENGINE_TRACE("the hero %d on try-out has no player record: the try-out just ends", tried);
        return;
    }
    if (record->getTryout() != 1) return;
    record->setTryout(0);
    if (DataBaseService* database = DataBaseService::getInstance()) database->saveOrUpdate(record, true, true);
    // When another hero already stands in the battle, only the record had to change.
    if (heroId() != tried) return;
    const int previous = settings->findIntValue("lastUserRole");
    RoleDao::getInstance()->setUsedRole(previous);
    // Loaded before changeRoleById creates the sprite for this hero.
    RoleBaseSprite::loadTex(previous);
    changeRoleById(previous);
}

void BattleService::changeRole()
{
    changeRoleById(RoleDao::getInstance()->getUsedRoleId());
}

void BattleService::changeRoleById(int heroId)
{
    reportRunFlow("changeRoleById", engine::Value(heroId));
    // Read now, because the old hero is destroyed before the shield is given to the new one.
    const bool hadShield = userRole && userRole->getShield();
    RoleBaseSprite* hero = makeNewHero(heroId);
    if (!hero) return;
    if (userRole) userRole->destroy(0.0f);
    setUserRole(hero);
    if (hadShield) addRoleShield();
    mapService->addChildToMap(hero);
}

// Unlike changeRoleById, this carries the dead point, facing, attack target and boss flag over to
// the new hero and starts him in the attack state. All of it is read before the old hero is
// destroyed.
void BattleService::changeRoleByIdToRelive(int heroId)
{
    reportRunFlow("changeRoleByIdToRelive", engine::Value(heroId));
    RoleBaseSprite* old = userRole;
    const bool hadShield = old && old->getShield();
    const engine::Vec2 deadPoint = old ? old->getDeadPoint() : engine::Vec2();
    const float scaleX = old ? old->getScaleX() : -1.0f;
    EnemyBaseSprite* target = old ? old->getAttackTarget() : nullptr;
    const bool bossTarget = old && old->getIsBoss();
    RoleBaseSprite* hero = makeNewHero(heroId);
    if (!hero) return;
    if (old) old->destroy(0.0f);
    setUserRole(hero);
    hero->setDeadPoint(deadPoint);
    // Replaces the facing makeNewHero chose by mode with the old hero's.
    hero->setScaleX(scaleX);
    hero->setAttackTarget(target);
    hero->setRoleState(SpriteBase::ROLE_STATE_ATTACK);
    hero->setIsBoss(bossTarget);
    if (hadShield) addRoleShield();
    mapService->addChildToMap(hero);
}

// Returns a positioned hero that is neither on the map nor the current one yet; the caller does
// both. Null means that this hero already stands, there is no map service or creation failed, and
// callers then leave the battle unchanged.
RoleBaseSprite* BattleService::makeNewHero(int heroId)
{
    const RoleInfo* current = userRole ? userRole->getRoleInfo() : nullptr;
    if (current && current->getId() == heroId) return nullptr;
    if (!mapService) {
        ENGINE_TRACE("no battle stands: the hero %d is not put in", heroId);
        return nullptr;
    }
    // The new hero is made before the old one goes, so that a failure leaves the battle its hero.
    RoleBaseSprite* hero = RoleBaseSprite::create(heroId, engine::ValueMap());
    if (!hero) {
        ENGINE_TRACE("the hero %d cannot be made: the battle keeps its hero", heroId);
        return nullptr;
    }
    if (RoleInfo* row = RoleDao::getInstance()->getRoleInfoById(heroId))
        UiService::getInstance()->setNowRoleChannel(row->getGetChannel());
    const engine::Vec2 point = mapService->getUserPoint();
    hero->setPosition(point);
    hero->setOrigin(point);
    hero->setScaleX(gameMode == GAME_MODE_BALLOON ? 1.0f : -1.0f);
    return hero;
}
