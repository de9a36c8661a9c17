/*
 * Makes each screen, fills it where needed and only then hands it to the scene manager under its
 * name. A screen that cannot be made is skipped quietly; the rules page shows itself.
 */
#include "GameUI/Layer/Battle/BattleScreens.h"

#include "Dao/DictionaryDao.h"
#include "GameUI/Layer/hero/Game_RoleDialog.h"
#include "GameUI/Layer/other/ExplainDialog.h"
#include "GameUI/Layer/other/PromptDialog.h"
#include "GameUI/Layer/other/ReachDialog.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/SceneManager.h"

void BattleScreens::openHeroChoice()
{
    if (Game_RoleDialog* dialog = Game_RoleDialog::createInstance()) {
        SceneManager::getInstance()->addNodeToScene("Game_RoleDialog", dialog);
    }
}

void BattleScreens::showAchievement(UserAchievement* record)
{
    if (!record) return;
    ReachDialog* banner = ReachDialog::createInstance();
    if (!banner) return;
    // The record is filled in before the banner joins the scene, so it is never added blank.
    banner->initData(record);
    SceneManager::getInstance()->addNodeToScene("ReachDialog", banner);
}

void BattleScreens::openExplain(const char* timeline)
{
    ExplainDialog::show(timeline);
}

void BattleScreens::showToast(const char* key)
{
    PromptDialog* toast = PromptDialog::createInstance();
    if (!toast) return;
    // The key is looked up in the dictionary; the toast receives the resulting text, not the key.
    toast->showMessage(DictionaryDao::getInstance()->findInfoStringValue(key));
    SceneManager::getInstance()->addNodeToScene("PromptDialog", toast);
}
