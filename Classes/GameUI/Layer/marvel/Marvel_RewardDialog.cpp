#include "GameUI/Layer/marvel/Marvel_RewardDialog.h"

#include "Dao/AchievementDao.h"
#include "Dao/DictionaryDao.h"
#include "Dao/MarvelDao.h"
#include "Dao/RoleDao.h"
#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "GameUI/Layer/Battle/RunEndScreens.h"
#include "GameUI/Layer/marvel/MarvelRoleLayer.h"
#include "GameUI/Layer/other/GetDialog.h"
#include "GameUI/Layer/other/Get_HeroDialog.h"
#include "Model/ModelList.h"
#include "Model/RoleInfo.h"
#include "Model/UserMarvel.h"
#include "Model/UserRole.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/JniService.h"
#include "Service/Game/SceneManager.h"
#include "Service/Game/UiService.h"
#include "Util/NotificationPayload.h"
#include "Util/UtilMath.h"

#include "engine/base/Log.h"

namespace {

const char* const kScreen = "Marvel_RewardDialog";
const char* const kPending = "marvelRolePending";
const char* const kWon = "marvelRoleId";
const char* const kDrawn = "marvelRewardGet";
constexpr int kDrawDay = 7;
constexpr int kDayTaken = 3;
constexpr int kHeroAchievement = 10;

int weightSum()
{
    int sum = 0;
    for (int weight : Marvel_RewardDialog::kPrizeWeights) sum += weight;
    return sum;
}

} // namespace

Marvel_RewardDialog* Marvel_RewardDialog::createInstance()
{
    const std::vector<VeltoBuilderVo> loaders = {{"Marvel_RewardDialog", CCBBaseLoader<Marvel_RewardDialog>::loader()},
                                                 {"Role_1Layer", CCBBaseLoader<MarvelRoleLayer>::loader()}};
    return dynamic_cast<Marvel_RewardDialog*>(SceneFactory::getLayer("Marvel_RewardDialog", loaders));
}

const CCBMemberTable<Marvel_RewardDialog>& Marvel_RewardDialog::ccbMembers()
{
    static const auto table = CCBMemberTable<Marvel_RewardDialog>()
                                  .member("role_1CCB", &Marvel_RewardDialog::_cells, 0)
                                  .member("role_2CCB", &Marvel_RewardDialog::_cells, 1)
                                  .member("role_3CCB", &Marvel_RewardDialog::_cells, 2)
                                  .member("role_4CCB", &Marvel_RewardDialog::_cells, 3)
                                  .member("role_5CCB", &Marvel_RewardDialog::_cells, 4)
                                  .member("role_6CCB", &Marvel_RewardDialog::_cells, 5)
                                  .member("role_7CCB", &Marvel_RewardDialog::_cells, 6)
                                  .member("role_8CCB", &Marvel_RewardDialog::_cells, 7)
                                  .member("luckControl", &Marvel_RewardDialog::luckControl)
                                  .member("videoS9Sprite", &Marvel_RewardDialog::videoS9Sprite)
                                  .member("frameS9Sprite", &Marvel_RewardDialog::frameS9Sprite)
                                  .handler("onLuck", &Marvel_RewardDialog::onLuck)
                                  .handler("onClose", &Marvel_RewardDialog::onClose);
    return table;
}

int Marvel_RewardDialog::prizeOfRoll(int roll)
{
    int reached = 0;
    for (int k = 0; k < kPrizes; ++k) {
        reached += kPrizeWeights[static_cast<std::size_t>(k)];
        if (reached > roll) return kPrizeRowIds[static_cast<std::size_t>(k)];
    }
    return kPrizeRowIds.back();
}

bool Marvel_RewardDialog::payPendingPrize()
{
    DictionaryDao* settings = DictionaryDao::getInstance();
    const int rowId = settings->findIntValue(kPending);
    if (rowId <= 0) return false;
    // Cleared before anything is paid, so no path pays it twice.
    settings->setValue(0, kPending, true);
    UserRole* row = RoleDao::getInstance()->getUserRoleByIndex(rowId);
    RoleInfo* hero = row ? row->getRoleInfo() : nullptr;
    if (!hero) {
        ENGINE_TRACE("Marvel_RewardDialog: the drawn UserRole row %d has no hero, nothing is paid", rowId);
        return true;
    }
    if (row->getStatus() == 1) {
        if (GetDialog* reward = GetDialog::createInstance()) {
            reward->getGold(kOwnedHeroGold);
            SceneManager::getInstance()->addNodeToScene("GetDialog", reward);
        }
    } else if (Get_HeroDialog* reward = Get_HeroDialog::createInstance()) {
        reward->getRole(hero->getId());
        SceneManager::getInstance()->addNodeToScene("GetDialog", reward);
    }
    settings->setValue(rowId, kWon, true);
    AchievementDao::getInstance()->checkAchievement(kHeroAchievement, true);
    return true;
}

MarvelRoleLayer* Marvel_RewardDialog::getCell(int k) const
{
    if (k < 1 || k > kPrizes) return nullptr;
    return _cells[static_cast<std::size_t>(k - 1)];
}

void Marvel_RewardDialog::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    for (engine::Scale9Sprite* sprite : {frameS9Sprite.get(), videoS9Sprite.get()}) {
        if (sprite) sprite->setCapInsets(engine::Rect::ZERO);
    }
    _rolling = false;
    _frameCount = 0;
    // A prize drawn but never paid (the process ended during the roulette) is paid before the
    // cells show what was won.
    payPendingPrize();
    for (int k = 1; k <= kPrizes; ++k) {
        if (MarvelRoleLayer* cell = getCell(k)) cell->initData(kPrizeRowIds[static_cast<std::size_t>(k - 1)]);
    }
    _collectedDays = countCollectedDays();
    if (_collectedDays < kDays) {
        if (videoS9Sprite) UiService::setNodeToGray(videoS9Sprite, false);
        if (luckControl) luckControl->setEnabled(false);
    }
}

int Marvel_RewardDialog::countCollectedDays() const
{
    ModelList* rows = MarvelDao::getInstance()->getAllUserMarvel();
    if (!rows) return 0;
    int collected = 0;
    for (ModelBase* record : *rows) {
        auto* day = dynamic_cast<UserMarvel*>(record);
        if (day && day->getTask1GetReward() != 0 && day->getTask2GetReward() != 0) ++collected;
    }
    return collected;
}

void Marvel_RewardDialog::onEnter()
{
    CCBDialog::onEnter();
    scheduleUpdate();
}

void Marvel_RewardDialog::onExit()
{
    unscheduleUpdate();
    if (_rolling) {
        // Closed during the roulette: the draw is used, so its prize is paid now.
        _rolling = false;
        payPendingPrize();
    }
    CCBDialog::onExit();
}

void Marvel_RewardDialog::onLuck(engine::Ref*, engine::Control::EventType)
{
    DictionaryDao* settings = DictionaryDao::getInstance();
    if (_rolling || _collectedDays != kDays || settings->findIntValue(kDrawn) != 0) return;
    const int roll = UtilMath::getRandNumber(weightSum(), 0);
    _chosenRowId = prizeOfRoll(roll);
    RunEndScreens::reportDraw(kScreen, "prize", roll, _chosenRowId);
    settings->setValue(_chosenRowId, kPending, true);
    _rolling = true;
    _frameCount = 0;
    if (UserMarvel* day = MarvelDao::getInstance()->getUserMarvelById(kDrawDay)) {
        day->setMarvelRewardGet(kDayTaken);
        DataBaseService::getInstance()->saveOrUpdate(day, true, true);
    } else {
        ENGINE_TRACE("Marvel_RewardDialog: no UserMarvel row %d, day 7 is not marked taken", kDrawDay);
    }
    settings->setValue(1, kDrawn, true);
    JniService::getInstance()->onEventOneByOne(40028, "id", "40028", "", "");
    NotificationPayload::post("marveldialog_update");
}

void Marvel_RewardDialog::update(float)
{
    if (!_rolling) return;
    ++_frameCount;
    if (_frameCount % kStep == 0) rouletteStep();
}

void Marvel_RewardDialog::rouletteStep()
{
    // Drawn at every step, the result's too, so the generator advances alike whatever is shown.
    const int k = UtilMath::getRandNumber(kPrizes, 0);
    if (_frameCount < kResultFrame) {
        const int rowId = kPrizeRowIds[static_cast<std::size_t>(k)];
        RunEndScreens::reportDraw(kScreen, "highlight", k, rowId);
        NotificationPayload::post("buy_select_role", rowId);
        return;
    }
    _rolling = false;
    NotificationPayload::post("buy_select_role_end", _chosenRowId);
    // No cell showed the drawn row (a cell missing from the layout): the dialog pays.
    payPendingPrize();
}

void Marvel_RewardDialog::onClose(engine::Ref*, engine::Control::EventType)
{
    removeFromParent();
}
