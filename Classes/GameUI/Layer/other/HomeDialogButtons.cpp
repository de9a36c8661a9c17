// The hub's buttons that open other screens, the production-room and hero-shop guides, the
// leaderboards and the video gold.
#include "GameUI/Layer/other/HomeDialog.h"

#include "Dao/DictionaryDao.h"
#include "GameUI/Layer/other/GetDialog.h"
#include "GameUI/Layer/other/Leaderboards.h"
#include "GameUI/Layer/other/PromptDialog.h"
#include "GameUI/Layer/other/ScreenOpener.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/JniService.h"
#include "Service/Game/SceneManager.h"
#include "Service/Game/UiService.h"
#include "Util/NotificationPayload.h"

#include "engine/layout/TimelineManager.h"

namespace {

// Sent as the place value of the hub's events and as the place name given to showAD.
const char* const kPlace = "HomeDialog";

void analytics(int id, const char* a, const char* b)
{
    JniService::getInstance()->onEventOneByOne(id, a, b, "", "");
}

// The video's continuations keep the gold by value: the hub may be gone when they run.
void payVideoGold(int gold)
{
    // Without a dialog, both getGold and the scene entry are skipped, while the events and the
    // "update_ui" post below still go out.
    if (GetDialog* reward = GetDialog::createInstance()) {
        reward->getGold(gold);
        SceneManager::getInstance()->addNodeToScene("GetDialog", reward);
    }
    JniService::getInstance()->onEventDiamondByOther(6, gold);
    NotificationPayload::post("update_ui");
    analytics(20002, "PlayVideo", kPlace);
}

void videoFailed()
{
    PromptDialog::showInfoText("videoFail");
    analytics(20001, "PlayVideo", kPlace);
}

} // namespace

// Works with no guide running or at the guide's hero step; another guide step blocks it.
void HomeDialog::onHero(engine::Ref*, engine::Control::EventType)
{
    if (isClick() || (_guideState != kGuideNone && _guideState != kGuideHero)) return;
    // The click lock outlives this method: the end of "tlRole_out" releases it.
    setIsClick(true);
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->runAnimationsForSequenceNamed("tlRole");
    ScreenOpener::roleDialog(false);
    // While this flag is true, changeBG returns at once, so it must be cleared for the backgrounds
    // to follow the hero's channel.
    _roleClosing = false;
    analytics(10300, "place", kPlace);
    removeGuideHand(heroControl, kHeroGuideTag);
    if (_guideState == kGuideHero) _guideState = kGuideNone;
}

void HomeDialog::onSuperhero(engine::Ref*, engine::Control::EventType)
{
    if (!isFree()) return;
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->runAnimationsForSequenceNamed("tlRole");
    ScreenOpener::roleDialog(true);
    _roleClosing = false;
    analytics(10300, "place", kPlace);
}

void HomeDialog::onProduce(engine::Ref*, engine::Control::EventType)
{
    if (isClick() || (_guideState != kGuideNone && _guideState != kGuideProduce)) return;
    // Level 46 is the first to get past this test. Up to 45 the player gets the "lockProduce"
    // text, and the guide state stays as it is.
    if (BattleService::getInstance()->getGameLevel() <= 45) {
        ScreenOpener::explainHeroDialog(DictionaryDao::getInstance()->findInfoStringValue("lockProduce"), 0, true);
        return;
    }
    // The room opens only with a positive network time; otherwise the player just gets a message
    // and the hub stays visible.
    if (UiService::getInstance()->getNetMillis() > 0) {
        ScreenOpener::additionalDialog();
        removeGuideHand(produceControl, kProduceGuideTag);
        analytics(40029, "id", "40029");
        setVisible(false);
    } else {
        PromptDialog::showInfoText("needNetWork");
    }
    // This test must come before the reset below: afterwards the state is kGuideNone and the lock
    // would not be released here.
    if (_guideState != kGuideNone) setIsClick(false);
    _guideState = kGuideNone;
}

void HomeDialog::onSet(engine::Ref*, engine::Control::EventType)
{
    if (isFree()) ScreenOpener::settingsDialog();
}

void HomeDialog::onShare(engine::Ref*, engine::Control::EventType)
{
    if (isFree()) ScreenOpener::shareDialog();
}

void HomeDialog::onReward(engine::Ref*, engine::Control::EventType)
{
    if (isFree()) ScreenOpener::rewardDialog();
}

void HomeDialog::onLevel(engine::Ref*, engine::Control::EventType)
{
    if (!isFree()) return;
    ScreenOpener::levelDialog();
    analytics(40005, "id", "40005");
}

void HomeDialog::onRankings(engine::Ref*, engine::Control::EventType)
{
    if (!isFree()) return;
    // The scores are handed over before the boards open, so the request to show them comes last.
    Leaderboards::submitBestScores();
    JniService::getInstance()->openGPLeaderboards();
    analytics(10100, "place", kPlace);
}

// The first event counts taps, not finished videos: 20002 follows on payment and 20001 on failure.
void HomeDialog::onVideo(engine::Ref*, engine::Control::EventType)
{
    analytics(91002, "PlayVideo", kPlace);
    // The local copy lets the lambda capture a plain int; naming _videoGold inside it would need
    // the hub's this pointer.
    const int gold = _videoGold;
    JniService::getInstance()->showAD(4, kPlace, [gold] { payVideoGold(gold); }, [] { videoFailed(); });
}

void HomeDialog::onMarvel(engine::Ref*, engine::Control::EventType)
{
    ScreenOpener::marvelDialog();
}

void HomeDialog::onChristmas(engine::Ref*, engine::Control::EventType)
{
    ScreenOpener::christmasDialog();
}

void HomeDialog::onChallenge(engine::Ref*, engine::Control::EventType) {}

void HomeDialog::onGoogle(engine::Ref*, engine::Control::EventType) {}
