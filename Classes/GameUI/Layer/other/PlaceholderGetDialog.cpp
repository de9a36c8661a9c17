/*
 * Credits rewards straight to the stored data, without any display, and remembers the last one
 * given.
 */
#include "GameUI/Layer/other/PlaceholderGetDialog.h"

#include "Dao/DictionaryDao.h"
#include "Dao/RoleDao.h"

#include "engine/events/NotificationCenter.h"

PlaceholderGetDialog* PlaceholderGetDialog::create()
{
    auto* dialog = new PlaceholderGetDialog();
    if (!dialog->init()) {
        dialog->release();
        return nullptr;
    }
    dialog->setName(kScreenName);
    dialog->autorelease();
    return dialog;
}

void PlaceholderGetDialog::getGold(int gold)
{
    // Gold is remembered under reward id 1, hero pieces under the hero's id. With "moneyNum" at
    // 120, a gift of 50 stores 170.
    _rewardId = 1;
    _rewardNum = gold;
    DictionaryDao* settings = DictionaryDao::getInstance();
    settings->setValue(settings->findIntValue("moneyNum") + gold, "moneyNum", true);
    engine::NotificationCenter::getInstance()->postNotification("update_ui");
}

void PlaceholderGetDialog::getRoleDebris(int heroId, int count)
{
    // Remembered even when count is 0 or less and the loop credits nothing.
    _rewardId = heroId;
    _rewardNum = count;
    for (int piece = 0; piece < count; ++piece)
        RoleDao::getInstance()->addKillRoleNum(heroId, 1);
}
