/*
 * Runs the card that ends a run: it reports the result, shows the totals, pays out extras and
 * hands control back to the battle service. The layout is loaded first; initData then fills the
 * labels, stores the best score, zeroes the run's counters and picks what to present, with
 * picked-up pieces taking precedence over a hero offer. Buttons either act at once or ask for a
 * video, whose answer may come late. The shared _open flag covers that case: video callbacks hold
 * their own copy of the pointer and test it before doing anything, and close, onExit and the
 * destructor set it to false.
 */
#include "GameUI/Layer/Battle/Settlement_3Dialog.h"

#include "Dao/DictionaryDao.h"
#include "Dao/RoleDao.h"
#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "GameUI/Layer/Battle/RunEndScreens.h"
#include "GameUI/Layer/other/GetDialog.h"
#include "GameUI/Layer/other/Get_HeroDialog.h"
#include "GameUI/Layer/other/RewardArmatures.h"
#include "Model/ModelList.h"
#include "Model/UserRole.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/JniService.h"
#include "Service/Game/SceneManager.h"
#include "Service/Game/UiService.h"

#include "engine/events/NotificationCenter.h"
#include "engine/layout/TimelineManager.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"

#include <cstdio>

namespace {

BattleService* battle()
{
    return BattleService::getInstance();
}

DictionaryDao* settings()
{
    return DictionaryDao::getInstance();
}

// A total of 35 becomes "+35", and a run that gathered nothing still shows "+0".
std::string plus(int value)
{
    return "+" + std::to_string(value);
}

// Mode 2 gives "bestScoreMode2". The 13 fixed letters, at most 11 characters for the number and
// the terminator fit in the 32 bytes.
std::string bestKey(int mode)
{
    char key[32];
    std::snprintf(key, sizeof(key), "bestScoreMode%d", mode);
    return key;
}

} // namespace

Settlement_3Dialog::~Settlement_3Dialog()
{
    *_open = false;
    // showOfferHero retained the armature, so it is still valid here even if its holder has
    // dropped it. The manager must let go of it before that reference is given up.
    if (_offerArmature) {
        DragonBoneManager::getInstance()->releaseDragonBone("", _offerArmature);
        engine::safeRelease(_offerArmature);
    }
}

Settlement_3Dialog* Settlement_3Dialog::createInstance()
{
    return dynamic_cast<Settlement_3Dialog*>(SceneFactory::getLayer(
        "Settlement_4Dialog.ccbi", "Settlement_4Dialog", CCBBaseLoader<Settlement_3Dialog>::loader()));
}

const CCBMemberTable<Settlement_3Dialog>& Settlement_3Dialog::ccbMembers()
{
    static const auto table = CCBMemberTable<Settlement_3Dialog>()
                                  .member("currentLabel", &Settlement_3Dialog::currentLabel)
                                  .member("bestLabel", &Settlement_3Dialog::bestLabel)
                                  .member("goldLabel", &Settlement_3Dialog::goldLabel)
                                  .member("pumpkinLabel", &Settlement_3Dialog::pumpkinLabel)
                                  .member("fragmentLayer", &Settlement_3Dialog::fragmentLayer)
                                  .member("videoLabel", &Settlement_3Dialog::videoLabel)
                                  .member("role_1Node", &Settlement_3Dialog::role_1Node)
                                  .member("role_2Node", &Settlement_3Dialog::role_2Node)
                                  .member("coinsLabel", &Settlement_3Dialog::coinsLabel)
                                  .member("doubleControl", &Settlement_3Dialog::doubleControl)
                                  .member("nextControl", &Settlement_3Dialog::nextControl)
                                  .member("sharevideoControl", &Settlement_3Dialog::sharevideoControl)
                                  .member("flash_1S9Sprite", &Settlement_3Dialog::flash_1S9Sprite)
                                  .member("flash_2S9Sprite", &Settlement_3Dialog::flash_2S9Sprite)
                                  .handler("onRestart", &Settlement_3Dialog::onRestart)
                                  .handler("onReward", &Settlement_3Dialog::onAgain)
                                  .handler("onHome", &Settlement_3Dialog::onHome)
                                  .handler("onCoins", &Settlement_3Dialog::onCoins)
                                  .handler("onVideo", &Settlement_3Dialog::onVideo)
                                  .handler("onBuy", &Settlement_3Dialog::onBuy)
                                  .handler("onDouble", &Settlement_3Dialog::onDouble)
                                  .handler("onShareVideo", &Settlement_3Dialog::onShareVideo);
    return table;
}

// Runs before initData, which matters twice: offerGoldHero reads the quality table filled here,
// and the score and kill total reported below are still the run's own because resetRunCounters has
// not zeroed them yet.
void Settlement_3Dialog::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    fillQualityAllowed();
    const int holidayHero = RoleDao::getInstance()->getNanguaDebrisRoleIdInThisStage();
    if (holidayHero > 0) {
        if (Get_HeroDialog* dialog = Get_HeroDialog::createInstance()) {
            dialog->getHolidayRole(holidayHero);
            SceneManager::getInstance()->addNodeToScene("Get_HeroDialog", dialog);
        }
    }
    battle()->setDeadCount(0);
    _coinsReward = kCoinsReward;
    if (videoLabel) videoLabel->setString(std::to_string(_coinsReward));
    const std::string mode = std::to_string(battle()->getGameMode());
    const std::string score = std::to_string(battle()->getGameScore());
    if (battle()->getGameMode() == GAME_MODE_STAGE) {
        JniService::getInstance()->appLogOnEvent("quest", "quest_type", mode.c_str(), "score", score.c_str(),
                                                 "is_success", "false", "", "", "", "");
    } else {
        const std::string kills = std::to_string(battle()->getEnemyKillTotal());
        JniService::getInstance()->appLogOnEvent("quest", "quest_type", mode.c_str(), "score", score.c_str(),
                                                 "kill_num", kills.c_str(), "", "", "", "");
    }
}

// Each result is stored one step ahead of the quality it tests: more than two owned heroes of
// quality q set slot q, which readers look up as quality q + 1. With three heroes of quality 1 and
// two of quality 2, slot 1 is true and slot 2 false, so quality 2 may be offered and quality 3 may
// not. Quality 1 is open from the start.
void Settlement_3Dialog::fillQualityAllowed()
{
    _qualityAllowed.fill(false);
    _qualityAllowed[0] = true;
    for (int quality = 1; quality < kQualities; ++quality) {
        ModelList* owned = RoleDao::getInstance()->getOwnUserRoleByChannelAndQuality(1, quality);
        // A missing list counts as owning none.
        _qualityAllowed[quality] = owned && owned->size() > 2;
    }
}

void Settlement_3Dialog::onEnter()
{
    CCBDialog::onEnter();
    const int level = battle()->getGameLevel();
    JniService* host = JniService::getInstance();
    host->onEventCross(1004.0f, level);
    host->onEventOneByOne(10502, "stage", std::to_string(level).c_str(), "", "");
    host->stopReCorder();
}

void Settlement_3Dialog::onExit()
{
    *_open = false;
    // The piece counts have to last until the card leaves, because updateDebris reads them again
    // after a doubling video.
    battle()->clearDebrisNums();
    CCBDialog::onExit();
}

// The labels and showBest read the run's totals, so they must come before resetRunCounters; the
// other way round the card would show "+0" and a score of 0.
void Settlement_3Dialog::initData(int settleType)
{
    _settleType = settleType;
    if (goldLabel) goldLabel->setString(plus(battle()->getTotalGoldGet()));
    if (currentLabel) currentLabel->setString(std::to_string(battle()->getGameScore()));
    showBest();
    if (pumpkinLabel) pumpkinLabel->setString(plus(battle()->getTotalNanguaNum()));
    resetRunCounters();
    // Any piece picked up overrides settleType. The early return skips the switch, so no offer is
    // made, _offerRoleId stays 0, and onVideo and onBuy do nothing.
    if (!battle()->getDebrisNums().empty()) {
        runTimeline("tlFragment");
        updateDebris();
        if (battle()->getTeaModeTest() && doubleControl) doubleControl->setVisible(false);
        return;
    }
    switch (settleType) {
    case 1: offerHero(); break;
    case 2: runTimeline("tlReward"); break;
    case 3: runTimeline("tlAgain"); break;
    default: break;
    }
}

void Settlement_3Dialog::showBest()
{
    const int mode = battle()->getGameMode();
    // Both ends are included, so the test depends on the numeric order of the mode constants.
    const bool ownBoard = mode >= GAME_MODE_STAGE && mode <= GAME_MODE_HEADSHOT;
    // The balloon run is measured against the stage board and stored under its own key.
    const int stored = settings()->findIntValue(bestKey(ownBoard ? mode : GAME_MODE_STAGE));
    // With 900 stored, a score of 1200 is shown and saved as 1200, while a score of 700 leaves the
    // best at 900.
    const int best = std::max(stored, battle()->getGameScore());
    if (bestLabel) {
        char text[96];
        // A caption too long for the buffer is cut off, not written past its end.
        std::snprintf(text, sizeof(text), "%s %d", settings()->findInfoStringValue("game_best_score").c_str(), best);
        bestLabel->setString(text);
    }
    settings()->setValue(best, bestKey(mode), true);
}

void Settlement_3Dialog::resetRunCounters()
{
    battle()->setGameScore(0);
    battle()->setTotalGoldGet(0);
    battle()->setTotalNanguaNum(0);
    battle()->setEnemyKillTotal(0);
}

void Settlement_3Dialog::runTimeline(const char* name)
{
    // The name is recorded even without a timeline manager, so getLastTimeline tells what was
    // asked for, not what was played.
    _lastTimeline = name;
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->runAnimationsForSequenceNamed(name);
}

void Settlement_3Dialog::close()
{
    *_open = false;
    if (getParent()) removeFromParent();
}

// ---------------------------------------------------------------------------------------------
// Buttons

void Settlement_3Dialog::onRestart(engine::Ref*, engine::Control::EventType)
{
    if (!*_open) return;
    JniService::getInstance()->appLogOnEvent("restart_game", "", "", "", "", "", "", "", "", "", "");
    // Removing the card may drop its last reference, so this one keeps it alive until the handler
    // ends. A second press is turned away above, since close has cleared the flag.
    retain();
    battle()->setRoleGiftRelive(false);
    close();
    battle()->setReStart(true);
    battle()->initWithNextCrossMap(false);
    battle()->shieldGuide();
    release();
}

void Settlement_3Dialog::onHome(engine::Ref*, engine::Control::EventType)
{
    if (!*_open) return;
    retain();
    close();
    battle()->initWithNextCrossMap(true);
    release();
}

void Settlement_3Dialog::onAgain(engine::Ref*, engine::Control::EventType)
{
    if (!*_open) return;
    std::shared_ptr<bool> open = _open;
    // Covers an answer that arrives while request is still running: close() would then remove the
    // card in the middle of this handler.
    retain();
    _video.request("SettlementOnTurn", [this, open] {
        if (!*open) return;
        // Levels up to and including 8 pass true, level 9 and above pass false.
        RunEndScreens::openWheel(battle()->getGameLevel() <= kWheelGoldLevel);
        close();
    });
    release();
}

void Settlement_3Dialog::onCoins(engine::Ref*, engine::Control::EventType)
{
    if (!*_open) return;
    JniService::getInstance()->onEventOneByOne(91002, "PlayVideo", "SettlementonCoins", "", "");
    std::shared_ptr<bool> open = _open;
    // The amount is copied so that the callback needs only the open flag and no pointer to the
    // card.
    const int gold = _coinsReward;
    _video.request("SettlementonCoins", [open, gold] {
        if (!*open) return;
        if (GetDialog* reward = GetDialog::createInstance()) {
            reward->getGold(gold);
            SceneManager::getInstance()->addNodeToScene("GetDialog", reward);
        }
        JniService::getInstance()->onEventDiamondByOther(6, gold);
        engine::NotificationCenter::getInstance()->postNotification("update_ui");
    });
}

void Settlement_3Dialog::onVideo(engine::Ref*, engine::Control::EventType)
{
    if (!*_open || _offerTaken || _offerRoleId == 0) return;
    std::shared_ptr<bool> open = _open;
    _video.request("SettlementOnGetVideoRole", [this, open] {
        // The offer is tested again because the hero may have been bought while the video was
        // running; takeOffer would otherwise hand it over a second time.
        if (!*open || _offerTaken) return;
        takeOffer();
    });
}

void Settlement_3Dialog::onBuy(engine::Ref*, engine::Control::EventType)
{
    if (!*_open || _offerTaken || _offerRoleId == 0) return;
    const int gold = settings()->findIntValue("moneyNum");
    // Gold equal to the price is enough: 700 held against a price of 700 leaves 0. With less, the
    // press has no effect.
    if (gold < _offerPrice) return;
    settings()->setValue(gold - _offerPrice, "moneyNum", true);
    takeOffer();
    JniService::getInstance()->onEventOneByOne(40011, "id", "40011", "", "");
}

// The common end of onVideo and onBuy, which check beforehand that an offer exists and is still
// open. The flag goes up before the dialog is opened, so later presses of either button are turned
// away.
void Settlement_3Dialog::takeOffer()
{
    _offerTaken = true;
    if (Get_HeroDialog* dialog = Get_HeroDialog::createInstance()) {
        dialog->getRole(_offerRoleId);
        SceneManager::getInstance()->addNodeToScene("GetDialog", dialog);
    }
    runTimeline("tlOrdinary_2");
}

void Settlement_3Dialog::onDouble(engine::Ref*, engine::Control::EventType)
{
    if (!*_open || _debrisDoubled || battle()->getRoleChooseGuide() > 0 || isClick()) return;
    std::shared_ptr<bool> open = _open;
    _video.request("DebrisDouble", [this, open] {
        // Read again when the answer comes, so that a second answer cannot double counts that are
        // already doubled.
        if (!*open || _debrisDoubled) return;
        _debrisDoubled = true;
        if (doubleControl) {
            UiService::setNodeToGray(doubleControl, false);
            doubleControl->setVisible(false);
        }
        battle()->doubleDebrisNums();
        updateDebris();
        // The glow is added after updateDebris because that call removes all children of the layer
        // and would take the glow with them.
        if (fragmentLayer) {
            const engine::Size size = fragmentLayer->getContentSize();
            if (skeleton::Armature* glow = RewardArmatures::addGlow("huode_1", fragmentLayer, kDoubleGlowZOrder)) {
                DragonBoneManager::getInstance()->getDisplay(glow)->setPosition(size.width / 2, size.height / 2);
            }
        }
    });
}

void Settlement_3Dialog::onShareVideo(engine::Ref*, engine::Control::EventType)
{
    // Neither callback captures the card, so the result of a share can be handled after the card
    // is gone.
    JniService::getInstance()->shareReCorder(
        [] {
            JniService::getInstance()->onEventOneByOne(40023, "id", "sharevideo", "", "");
            RunEndScreens::shareSucceeded(RunEndScreens::kShareGold);
        },
        [] { JniService::getInstance()->onEventOneByOne(40024, "id", "sharevideo", "", ""); });
}
