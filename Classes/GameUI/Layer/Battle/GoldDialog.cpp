/*
 * Runs the gold pop-up from loading to payout. Loading fills in the doubled gold for the balloon
 * ending, and initGiftBag or initData then overwrites that for the other two modes. The paying
 * buttons go through pay, the amounts being read before close, because removal from the scene may
 * free the dialog. The shared flag _open is the gate: handlers and video results check it first,
 * and both close and onExit clear it. What follows a close uses static functions only, so it needs
 * no living dialog.
 */
#include "GameUI/Layer/Battle/GoldDialog.h"

#include "Dao/DictionaryDao.h"
#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "GameUI/Layer/Battle/RunEndScreens.h"
#include "GameUI/Layer/other/GetDialog.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/JniService.h"
#include "Service/Game/SceneManager.h"
#include "Service/Game/UiService.h"

#include "engine/events/NotificationCenter.h"
#include "engine/layout/TimelineManager.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"

namespace {

BattleService* battle()
{
    return BattleService::getInstance();
}

} // namespace

GoldDialog* GoldDialog::createInstance()
{
    return dynamic_cast<GoldDialog*>(
        SceneFactory::getLayer("GoldDialog.ccbi", "GoldDialog", CCBBaseLoader<GoldDialog>::loader()));
}

const CCBMemberTable<GoldDialog>& GoldDialog::ccbMembers()
{
    // Built on the first call and shared by later instances. The strings are the names the layout
    // uses to find members and handlers, so a rename has to be made on both sides.
    static const auto table = CCBMemberTable<GoldDialog>()
                                  .member("goldLabel", &GoldDialog::goldLabel)
                                  .member("claimLabel", &GoldDialog::claimLabel)
                                  .member("roleNode", &GoldDialog::roleNode)
                                  .member("frameS9Sprite", &GoldDialog::frameS9Sprite)
                                  .member("flashS9Sprite", &GoldDialog::flashS9Sprite)
                                  .handler("onVideo", &GoldDialog::onVideo)
                                  .handler("onNothanks", &GoldDialog::onNothanks)
                                  .handler("onOk", &GoldDialog::onOk)
                                  .handler("onClaim", &GoldDialog::onClaim)
                                  .handler("onClaim2", &GoldDialog::onClaim2);
    return table;
}

void GoldDialog::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    // The doubled figure matches what onVideo pays: with 30 gold from the level, the label shows
    // 60 and the video pays 60.
    if (goldLabel) goldLabel->setString(std::to_string(2 * battle()->getGoldGet()));
    for (engine::Scale9Sprite* frame : {frameS9Sprite.get(), flashS9Sprite.get()}) {
        if (frame) frame->setCapInsets(engine::Rect::ZERO);
    }
    _multiplier = 0;
    _giftGold = kGiftGold;
}

void GoldDialog::onExit()
{
    *_open = false;
    CCBDialog::onExit();
}

void GoldDialog::initGiftBag()
{
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->runAnimationsForSequenceNamed("tlReward");
    if (goldLabel) goldLabel->setString(std::to_string(_giftGold));
}

void GoldDialog::initData()
{
    if (engine::TimelineManager* manager = getCCBAnimationManager())
        manager->runAnimationsForSequenceNamed("tlGold_claim");
    const int gold = battle()->getGoldGet();
    // The multiplier is drawn once and its product kept, so the amount paid is the one belonging
    // to the number shown. With 40 gold and a draw of 3, the labels read 40 and 3, onClaim pays 40
    // and onClaim2 pays 120.
    _multiplier = RunEndScreens::drawMultiplier("GoldDialog");
    _claimGold = _multiplier * gold;
    if (goldLabel) goldLabel->setString(std::to_string(gold));
    if (claimLabel) claimLabel->setString(std::to_string(_multiplier));
    DragonBoneManager* skeletons = DragonBoneManager::getInstance();
    skeleton::Armature* gift = skeletons->buildArmature("UI_Gift_001");
    // The gift is decoration: by this point the labels and the claim amount are set, so the dialog
    // works without it.
    if (!gift) return;
    skeletons->addClock(gift, DragonBoneManager::CLOCK_UI);
    gift->getAnimation()->play("wait_1_1", -1);
    skeleton::ArmatureDisplay* display = skeletons->getDisplay(gift);
    // Without its holder the gift is not shown; the display then goes with the release pool.
    if (roleNode) roleNode->addChild(display, kGiftZOrder);
}

void GoldDialog::pay(int gold)
{
    if (GetDialog* reward = GetDialog::createInstance()) {
        reward->getGold(gold);
        SceneManager::getInstance()->addNodeToScene("GetDialog", reward);
    }
}

// Clears the flag before the removal, since removeFromParent triggers onExit and can drop the last
// reference. Callers must either hold a retain or touch no member afterwards.
bool GoldDialog::close()
{
    if (!*_open) return false;
    *_open = false;
    if (getParent()) removeFromParent();
    return true;
}

void GoldDialog::backToStageMode()
{
    battle()->setGameMode(GAME_MODE_STAGE);
    battle()->initWithNextCrossMap(false);
}

void GoldDialog::continueLater(void (*continuation)(float), const char* key)
{
    // The timer is bound to UiService rather than to this dialog, which has just been closed. The
    // key tells the two continuations apart under that one target.
    engine::Director::getInstance()->getScheduler()->scheduleOnce(continuation, UiService::getInstance(),
                                                                   kContinueDelay, key);
}

void GoldDialog::onVideo(engine::Ref*, engine::Control::EventType)
{
    if (!*_open) return;
    const int gold = 2 * battle()->getGoldGet();
    // The callback keeps its own share of the flag, so it can test it even when the dialog has
    // been destroyed; `this` may be used only after that test passes.
    std::shared_ptr<bool> open = _open;
    // Keeps the dialog alive through the request, in case the result arrives before the call
    // returns and closes it.
    retain();
    _video.request("GoldDialog", [this, open, gold] {
        if (!*open) return;
        pay(gold);
        JniService::getInstance()->onEventDiamondByOther(6, gold);
        // By the time a later result arrives the outer retain is gone, so the callback takes its
        // own to last through close and the switch of mode.
        retain();
        close();
        backToStageMode();
        release();
    });
    release();
}

void GoldDialog::onNothanks(engine::Ref*, engine::Control::EventType)
{
    retain();
    // Only the call that really closes the dialog moves the battle on, so a second tap cannot skip
    // a level.
    if (close()) backToStageMode();
    release();
}

void GoldDialog::onOk(engine::Ref*, engine::Control::EventType)
{
    if (!*_open) return;
    DictionaryDao::getInstance()->setValue(1, "SignInFirst2", true);
    pay(_giftGold);
    JniService::getInstance()->onEventDiamondByOther(12, _giftGold);
    engine::NotificationCenter::getInstance()->postNotification("update_ui");
    close();
}

void GoldDialog::onClaim(engine::Ref*, engine::Control::EventType)
{
    if (!*_open) return;
    const int gold = battle()->getGoldGet();
    pay(gold);
    JniService::getInstance()->onEventDiamondByOther(12, gold);
    close();
    continueLater(&GoldDialog::delayNothanks, "GoldDialog::delayNothanks");
}

void GoldDialog::onClaim2(engine::Ref*, engine::Control::EventType)
{
    if (!*_open) return;
    // Copied at the tap, so the callback pays this amount without reading the dialog again.
    const int gold = _claimGold;
    std::shared_ptr<bool> open = _open;
    retain();
    _video.request("crossStageClaim", [this, open, gold] {
        if (!*open) return;
        pay(gold);
        JniService::getInstance()->onEventDiamondByOther(6, gold);
        close();
        continueLater(&GoldDialog::delayClaim, "GoldDialog::delayClaim");
    });
    release();
}

void GoldDialog::delayNothanks(float)
{
    if (battle()->getIsWin()) {
        RunEndScreens::goNextLevel();
    } else {
        RunEndScreens::openSettlement(false);
    }
}

void GoldDialog::delayClaim(float)
{
    // The level is saved before the branch, so both ways on leave it stored.
    DictionaryDao::getInstance()->setValue(battle()->getGameLevel(), "gameLevel", true);
    const int mode = battle()->getGameMode();
    if (mode == GAME_MODE_SAW || mode == GAME_MODE_HEADSHOT) {
        RunEndScreens::openSettlement(true);
    } else {
        battle()->initWithNextCrossMap(false);
    }
}
