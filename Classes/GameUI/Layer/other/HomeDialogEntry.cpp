// The ends of the hub's timelines, and the day's chain of pop-ups that the end of the entry
// timeline runs.
#include "GameUI/Layer/other/HomeDialog.h"

#include "Dao/AchievementDao.h"
#include "Dao/DictionaryDao.h"
#include "Dao/MarvelDao.h"
#include "Dao/RoleDao.h"
#include "GameUI/Layer/other/ScreenOpener.h"
#include "Model/DailyInfo.h"
#include "Model/ModelList.h"
#include "Model/RoleInfo.h"
#include "Model/UserRole.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/JniService.h"
#include "Service/Game/UiService.h"
#include "Util/NotificationPayload.h"

#include <algorithm>

namespace {

// Offline time from which the offline reward opens.
constexpr long long kOfflineRewardSeconds = 3601;
// Highest day that marvelDay stores; later days stay on it.
constexpr int kMarvelDays = 7;

// A missing database or list counts as 0 rows, so signInCheck finds no day left and opens no
// calendar.
int dailyRows()
{
    DataBaseService* database = DataBaseService::getInstance();
    ModelList* rows = database ? database->findAll(DailyInfo::CLAZZ) : nullptr;
    return rows ? static_cast<int>(rows->size()) : 0;
}

} // namespace

// Finishes what each timeline started. After a switch, the lower row takes the pictures the upper
// row already shows, so the next cross-fade starts from them.
void HomeDialog::completedAnimationSequenceNamed(const std::string& name)
{
    BattleService* battle = BattleService::getInstance();
    if (name == "tlHome") {
        runEntryFlow();
    } else if (name == "tlHome_switch") {
        setModeRow(false, battle->getGameMode());
    } else if (name == "tlRole") {
        UserRole* used = RoleDao::getInstance()->getUsedRole();
        if (used && used->getRoleInfo()) changeS9BG(used->getRoleInfo()->getQuality() + 4);
    } else if (name == "tlRole_switch") {
        // _bgChannel was stored by changeBG before it started this timeline.
        setHeroRows(true, false, _bgChannel);
    } else if (name == "tlRole_out") {
        UserRole* used = RoleDao::getInstance()->getUsedRole();
        // Both rows return to the used hero's channel, whichever channel was browsed last.
        if (used && used->getRoleInfo()) setHeroRows(true, true, used->getRoleInfo()->getGetChannel());
        changeS9BG(battle->getGameMode());
        // Frees the lock that onHero took; while it is held, onHero returns at once.
        setIsClick(false);
    }
}

// The steps are independent, so one entry can open several screens, in this order.
void HomeDialog::runEntryFlow()
{
    offlineOrSignIn();
    if (UiService::getInstance()->todayIsDo("DailyInit", true)) AchievementDao::getInstance()->updateDailyAchievement();
    modeUnlocks();
    marvelDay();
    // The key is only read here, so the gift opens at each entry until the setting becomes
    // non-zero.
    if (DictionaryDao::getInstance()->findIntValue("SignInFirst2") == 0) ScreenOpener::goldGift();
    festivalScreens();
}

void HomeDialog::offlineOrSignIn()
{
    BattleService* battle = BattleService::getInstance();
    if (battle->getOffLineReward()) {
        signInCheck();
        return;
    }
    // Set before the time is tested, so a short absence also uses up the check and later entries
    // go straight to the sign-in.
    battle->setOffLineReward(true);
    // An absence of 3600 seconds still goes to the sign-in; 3601 opens the reward.
    if (UiService::getInstance()->offlineSeconds() >= kOfflineRewardSeconds) {
        // The offline reward leads to the sign-in itself.
        ScreenOpener::timeRewardDialog();
        return;
    }
    signInCheck();
}

void HomeDialog::signInCheck()
{
    // Returning before the gate leaves the day's stamp unwritten, so a player who reaches level 2
    // later that day can still get the calendar.
    if (BattleService::getInstance()->getGameLevel() <= 1) return;
    // The gate goes first: its stamp is written even when the calendar is finished.
    const bool newDay = UiService::getInstance()->todayIsDo("SignIn", true);
    if (newDay && DictionaryDao::getInstance()->findIntValue("dailyCount") < dailyRows()) ScreenOpener::dailyDialog();
}

void HomeDialog::modeUnlocks()
{
    DictionaryDao* settings = DictionaryDao::getInstance();
    const int level = settings->findIntValue("gameLevel");
    if (level <= 20 || settings->findIntValue("unLockMode2") != 0) return;
    JniService::getInstance()->onEventOneByOne(40003, "id", "unlock", "", "");
    // modeButton reads this key: at 0 it shows the lock text, otherwise the mode can be chosen.
    settings->setValue(1, "unLockMode2", true);
    ScreenOpener::explainHeroDialog(settings->findInfoStringValue("unlockMode2Text"), 2, false);
    NotificationPayload::post("reload_challenge");
    if (level <= 35 || settings->findIntValue("unLockMode3") != 0) return;
    JniService::getInstance()->onEventOneByOne(40004, "id", "unlock", "", "");
    settings->setValue(1, "unLockMode3", true);
    ScreenOpener::explainHeroDialog(settings->findInfoStringValue("unlockMode3Text"), 3, false);
    NotificationPayload::post("reload_challenge");
}

void HomeDialog::marvelDay()
{
    DictionaryDao* settings = DictionaryDao::getInstance();
    int day = settings->findIntValue("marvelDailyCount");
    if (!UiService::getInstance()->todayIsDo("MarvelSignIn", true)) return;
    // Day 3 becomes 4, while 7 + 1 = 8 is cut back to 7, so each new day after that opens day 7
    // again.
    day = std::min(day + 1, kMarvelDays);
    settings->setValue(day, "marvelDailyCount", true);
    MarvelDao::getInstance()->openUserMarvel(day);
}

void HomeDialog::festivalScreens()
{
    if (BattleService::getInstance()->getDuanwuDay() <= 0) return;
    UiService* ui = UiService::getInstance();
    if (DictionaryDao::getInstance()->findIntValue("SignInFirst3") == 0) {
        ScreenOpener::zongziDialog();
        // Taking the gate here uses up today's turn, so the reward below does not open on top of
        // the first screen.
        ui->todayIsDo("duanwu", true);
    }
    if (ui->todayIsDo("duanwu", true)) ScreenOpener::zongziRewardDialog(1);
}
