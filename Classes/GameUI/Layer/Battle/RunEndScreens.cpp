/*
 * Opens the screens that follow a run and holds the payout rules they share. The openers create a
 * screen, name it, hand it to SceneManager under that same name and configure it; a screen that
 * cannot be created is skipped. The multiplier draw turns one random roll into a weighted result
 * and reports both. The share reward keeps a counter per date in the dictionary and pays through a
 * delayed job tied to UiService, not to a screen.
 */
#include "GameUI/Layer/Battle/RunEndScreens.h"

#include "Dao/DictionaryDao.h"
#include "GameUI/Layer/Battle/GamblingDialog.h"
#include "GameUI/Layer/Battle/GoldDialog.h"
#include "GameUI/Layer/Battle/Settlement_3Dialog.h"
#include "GameUI/Layer/Battle/Turntable_1Dialog.h"
#include "GameUI/Layer/Battle/VictoryDialog.h"
#include "GameUI/Layer/other/GetDialog.h"
#include "GameUI/Layer/other/PromptDialog.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/SceneManager.h"
#include "Service/Game/UiService.h"
#include "Util/UtilMath.h"

#include "engine/base/EventTap.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"

#include <cstdio>

namespace {

// Entry i is the weight of multiplier i + 2, so the nine entries cover 2 to 10. kWeightSum is
// their sum written out by hand and has to follow a change here, or rolls will no longer match the
// weights.
const int kWeights[] = {1, 20, 35, 20, 15, 4, 3, 2, 1};
constexpr int kWeightSum = 101;
constexpr int kFirstMultiplier = 2;
constexpr int kLastMultiplier = 10;
const std::string kShareRewardKey = "RunEndScreens::shareReward";

BattleService* battle()
{
    return BattleService::getInstance();
}

} // namespace

void RunEndScreens::openSettlement(bool resetRun)
{
    if (Settlement_3Dialog* dialog = Settlement_3Dialog::createInstance()) {
        dialog->setName("Settlement_3Dialog");
        SceneManager::getInstance()->addNodeToScene("Settlement_3Dialog", dialog);
        dialog->initData(kSettlementKind);
    }
    // The reset runs even if no screen was made. It comes after initData, so whatever the screen
    // reads there is still the finished run's score and streak.
    if (!resetRun) return;
    battle()->setGameScore(0);
    battle()->setHoldVictory(0);
}

void RunEndScreens::goNextLevel()
{
    // Saved before the rebuild, so the stored number is the level held now, whatever the rebuild
    // changes.
    DictionaryDao::getInstance()->setValue(battle()->getGameLevel(), "gameLevel", true);
    battle()->initWithNextCrossMap(false);
}

Turntable_1Dialog* RunEndScreens::openWheel(bool giveGold)
{
    Turntable_1Dialog* wheel = Turntable_1Dialog::createInstance();
    if (!wheel) return nullptr;
    wheel->setName("Turntable_1Dialog");
    wheel->setTag(kWheelTag);
    // Set before the wheel joins the scene, so the choice is already in place when the wheel is
    // entered.
    wheel->setGiveGold(giveGold);
    SceneManager::getInstance()->addNodeToScene("Turntable_1Dialog", wheel);
    return wheel;
}

namespace {

// T needs a static createInstance that returns a T pointer or null. The returned pointer is
// borrowed, for further setup right after the call.
template <typename T> T* showScreen(const char* name)
{
    T* screen = T::createInstance();
    if (!screen) return nullptr;
    screen->setName(name);
    SceneManager::getInstance()->addNodeToScene(name, screen);
    return screen;
}

} // namespace

void RunEndScreens::openVictory()
{
    showScreen<VictoryDialog>("VictoryDialog");
}

void RunEndScreens::openGambling()
{
    showScreen<GamblingDialog>("GamblingDialog");
}

void RunEndScreens::openBalloonGold()
{
    showScreen<GoldDialog>("GoldDialog");
}

void RunEndScreens::openGoldGift()
{
    if (GoldDialog* gift = showScreen<GoldDialog>("GoldDialog")) gift->initGiftBag();
}

int RunEndScreens::multiplierOfRoll(int roll)
{
    int multiplier = kFirstMultiplier;
    for (int weight : kWeights) {
        // Roll 30 passes weight 1 (29 left) and weight 20 (9 left), then stops at 35, giving 4.
        // Rolls 22 to 56 all land there, so 4 has 35 chances in 101. A roll of 0 or less gives 2.
        if (weight >= roll) return multiplier;
        roll -= weight;
        ++multiplier;
    }
    return kLastMultiplier;
}

int RunEndScreens::drawMultiplier(const char* screen)
{
    const int roll = UtilMath::getRandNumber(kWeightSum + 1, 1);
    const int multiplier = multiplierOfRoll(roll);
    reportDraw(screen, "multiplier", roll, multiplier);
    return multiplier;
}

void RunEndScreens::reportDraw(const char* screen, const char* what, int roll, int result)
{
    engine::EventTap::getInstance()->emit("draw", {{"screen", engine::Value(std::string(screen))},
                                                   {"what", engine::Value(std::string(what))},
                                                   {"roll", engine::Value(roll)},
                                                   {"result", engine::Value(result)}});
}

std::string RunEndScreens::shareKey()
{
    UiService* ui = UiService::getInstance();
    if (ui->getYear() == 0 || ui->getMonth() == 0) return "";
    // Three ints of at most 11 characters, two slashes, the 11-character suffix and the terminator
    // need 47 bytes at most. Numbers are not padded: 9 March 2024 gives "2024/3/9_shareVideo".
    char key[48];
    std::snprintf(key, sizeof(key), "%d/%d/%d_shareVideo", ui->getYear(), ui->getMonth(), ui->getDay());
    return key;
}

void RunEndScreens::shareSucceeded(int gold)
{
    const std::string key = shareKey();
    if (key.empty()) return;
    DictionaryDao* settings = DictionaryDao::getInstance();
    const int shared = settings->findIntValue(key);
    if (shared < kSharesPaidPerDay) {
        // Each waiting reward its own key: two shares within the second both pay.
        engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
        // Looks for the first free number: a share while "...shareReward0" is still waiting gets
        // "...shareReward1". The test and scheduleOnce must name the same target, or the waiting
        // job would not be found.
        int waiting = 0;
        while (scheduler->isScheduled(kShareRewardKey + std::to_string(waiting), UiService::getInstance())) ++waiting;
        const std::string rewardKey = kShareRewardKey + std::to_string(waiting);
        scheduler->scheduleOnce(
            [gold](float) {
                if (GetDialog* reward = GetDialog::createInstance()) {
                    reward->getGold(gold);
                    SceneManager::getInstance()->addNodeToScene("GetDialog", reward);
                }
            },
            UiService::getInstance(), kShareRewardDelay, rewardKey);
    }
    // Counts the share at once, not when the reward appears, so quick shares cannot exceed the
    // limit. With 2 stored, this share pays and leaves 3; the next pays nothing but still raises
    // the count to 4.
    settings->setValue(shared + 1, key, true);
    PromptDialog::showInfoText("shareSuccessTip");
}
