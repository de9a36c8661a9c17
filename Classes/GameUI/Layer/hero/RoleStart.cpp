/*
 * Turns a hero row into a hero id and brings that hero into battle. startStageRun goes through
 * useHero, which swaps the battle hero first and then stores it as the one in use; mode and flags
 * are set before startGame.
 */
#include "GameUI/Layer/hero/RoleStart.h"

#include "Dao/AchievementDao.h"
#include "Dao/DictionaryDao.h"
#include "Dao/RoleDao.h"
#include "Model/RoleInfo.h"
#include "Model/UserRole.h"
#include "Service/Game/BattleService.h"
#include "Sprite/RoleBaseSprite.h"
#include "Util/NotificationPayload.h"

int RoleStart::heroIdOfRow(int rowId)
{
    RoleDao* roles = RoleDao::getInstance();
    UserRole* row = rowId > 0 ? roles->getUserRoleByIndex(rowId) : nullptr;
    RoleInfo* info = row ? row->getRoleInfo() : nullptr;
    return info ? info->getId() : roles->getUsedRoleId();
}

int RoleStart::battleHeroId()
{
    RoleBaseSprite* hero = BattleService::getInstance()->getUserRole();
    RoleInfo* info = hero ? hero->getRoleInfo() : nullptr;
    return info ? info->getId() : 0;
}

bool RoleStart::swapBattleHero(int heroId)
{
    // A battle without a hero reports 0, so any real id counts as different and is swapped in.
    if (heroId == battleHeroId()) return false;
    RoleBaseSprite::loadTex(heroId);
    BattleService::getInstance()->changeRoleById(heroId);
    return true;
}

void RoleStart::useHero(int heroId)
{
    swapBattleHero(heroId);
    RoleDao::getInstance()->setUsedRole(heroId);
}

bool RoleStart::startStageRun(int heroId)
{
    DictionaryDao* settings = DictionaryDao::getInstance();
    // Stored before the start is tried, so a run that fails to start still raises it, for example
    // from 4 to 5.
    const int starts = settings->findIntValue("loginGame") + 1;
    settings->setValue(starts, "loginGame", true);
    AchievementDao::getInstance()->checkGoogleAchievement(1, starts);
    useHero(heroId);
    BattleService* battle = BattleService::getInstance();
    battle->setGameMode(1);
    battle->setFirstStart(true);
    battle->setRoleGiftRelive(false);
    if (!battle->startGame()) return false;
    NotificationPayload::post("close_home");
    return true;
}
