/*
 * Fills a score card from the battle and the stored settings, then leads on to a rebuilt battle,
 * the leaderboards, sharing or a gold video. Loading raises and stores the best score before
 * onEnter adapts the card to the game mode and reports the level. Restart and home wait a short
 * moment, take the card out of the scene and only then rebuild, so onExit has done its clearing by
 * that time. The video callback works on copies and a shared open flag, never on the card itself.
 */
#include "GameUI/Layer/Battle/SettlementDialog.h"

#include "Dao/DictionaryDao.h"
#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "GameUI/Layer/other/GetDialog.h"
#include "GameUI/Layer/other/ScreenOpener.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/JniService.h"
#include "Service/Game/SceneManager.h"

#include "engine/events/NotificationCenter.h"
#include "engine/layout/TimelineManager.h"

#include <algorithm>
#include <cstdio>

namespace {

BattleService* battle()
{
    return BattleService::getInstance();
}

bool tapped(engine::Control::EventType event)
{
    return event == engine::Control::EventType::TOUCH_UP_INSIDE;
}

// Mode 2 gives "bestScoreMode2". onRankings passes 1, 2 and 3 for stage, saw and headshot while
// onNodeLoaded passes the mode value, so both reach the same entry only while the modes carry
// those numbers.
std::string bestKey(int mode)
{
    return "bestScoreMode" + std::to_string(mode);
}

} // namespace

SettlementDialog* SettlementDialog::createInstance()
{
    return dynamic_cast<SettlementDialog*>(
        SceneFactory::getLayer("SettlementDialog.ccbi", "SettlementDialog", CCBBaseLoader<SettlementDialog>::loader()));
}

const CCBMemberTable<SettlementDialog>& SettlementDialog::ccbMembers()
{
    static const auto table = CCBMemberTable<SettlementDialog>()
                                  .member("goldLabel", &SettlementDialog::goldLabel)
                                  .member("levelLabel", &SettlementDialog::levelLabel)
                                  .member("scoreLabel", &SettlementDialog::scoreLabel)
                                  .member("videoLabel", &SettlementDialog::videoLabel)
                                  .member("getLabel", &SettlementDialog::getLabel)
                                  .member("videoS9Sprite", &SettlementDialog::videoS9Sprite)
                                  .member("flashS9Sprite", &SettlementDialog::flashS9Sprite)
                                  .handler("onShare", &SettlementDialog::onShare)
                                  .handler("onRankings", &SettlementDialog::onRankings)
                                  .handler("onRestart", &SettlementDialog::onRestart)
                                  .handler("onHome", &SettlementDialog::onHome)
                                  .handler("onVideo", &SettlementDialog::onVideo);
    return table;
}

void SettlementDialog::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    DictionaryDao* settings = DictionaryDao::getInstance();
    if (levelLabel) {
        char text[96];
        std::snprintf(text, sizeof(text), "%s %d", settings->findInfoStringValue("game_stage").c_str(),
                      battle()->getGameLevel());
        levelLabel->setString(text);
    }
    if (goldLabel) goldLabel->setString(std::to_string(settings->findIntValue("moneyNum")));
    // With a best of 80 and a run of 95, 95 becomes the best, is stored and is shown; with a run
    // of 60 the label still says 80. The run's own score appears only through getLabel, outside
    // stage mode.
    const int best = std::max(battle()->getBestScore(), battle()->getGameScore());
    battle()->setBestScore(best);
    const int mode = battle()->getGameMode();
    // The range test expects the three modes to be numbered without gaps, with stage first and
    // headshot last. For another mode the best stays in the battle and is not stored.
    if (mode >= GAME_MODE_STAGE && mode <= GAME_MODE_HEADSHOT) settings->setValue(best, bestKey(mode), true);
    if (scoreLabel) scoreLabel->setString(std::to_string(best));
    for (engine::Scale9Sprite* frame : {videoS9Sprite.get(), flashS9Sprite.get()}) {
        if (frame) frame->setCapInsets(engine::Rect::ZERO);
    }
    _videoGold = kVideoGold;
    if (videoLabel) videoLabel->setString("+" + std::to_string(_videoGold));
}

void SettlementDialog::onEnter()
{
    CCBDialog::onEnter();
    engine::TimelineManager* manager = getCCBAnimationManager();
    // Stage mode keeps the layout's default look and its level label; the other modes count
    // points, so the level is hidden and the score takes the text of getLabel.
    if (battle()->getGameMode() != GAME_MODE_STAGE) {
        if (manager) manager->runAnimationsForSequenceNamed("tlPattern");
        if (getLabel) getLabel->setString("SCORE " + std::to_string(battle()->getGameScore()));
        if (levelLabel) levelLabel->setVisible(false);
    }
    if (manager) manager->setDelegate(this);
    const int level = battle()->getGameLevel();
    JniService::getInstance()->onEventCross(1004.0f, level);
    JniService::getInstance()->onEventOneByOne(10502, "stage", std::to_string(level).c_str(), "", "");
}

// The open flag drops first and nothing raises it again, so a card is good for one stay in the
// scene. The score is cleared here according to the mode still set, which is why the buttons
// remove the card before they rebuild the battle. In stage mode the score is kept. Dropping the
// delegate leaves the timeline manager without a pointer to a card that has left.
void SettlementDialog::onExit()
{
    *_open = false;
    if (battle()->getGameMode() != GAME_MODE_STAGE) battle()->setGameScore(0);
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->setDelegate(nullptr);
    CCBDialog::onExit();
}

void SettlementDialog::onShare(engine::Ref*, engine::Control::EventType event)
{
    if (tapped(event)) ScreenOpener::shareDialog();
}

void SettlementDialog::onRankings(engine::Ref*, engine::Control::EventType event)
{
    if (!tapped(event)) return;
    JniService* host = JniService::getInstance();
    DictionaryDao* settings = DictionaryDao::getInstance();
    const int best = battle()->getBestScore();
    // Board numbers are not mode numbers: saw stores under key 2 but submits to board 4, and
    // headshot uses 3 for both. Stage mode submits twice, the best score to board 1 and the level
    // to board 2. Submitting comes before the leaderboards open.
    switch (battle()->getGameMode()) {
    case GAME_MODE_STAGE:
        settings->setValue(best, bestKey(1), true);
        host->submitScoreToGP(1, best);
        host->submitScoreToGP(2, battle()->getGameLevel());
        break;
    case GAME_MODE_SAW:
        settings->setValue(best, bestKey(2), true);
        host->submitScoreToGP(4, best);
        break;
    case GAME_MODE_HEADSHOT:
        settings->setValue(best, bestKey(3), true);
        host->submitScoreToGP(3, best);
        break;
    default: break;
    }
    host->openGPLeaderboards();
    host->onEventOneByOne(10100, "place", "SettlementDialog", "", "");
}

void SettlementDialog::onRestart(engine::Ref*, engine::Control::EventType event)
{
    if (!tapped(event)) return;
    scheduleOnce(
        [this](float) {
            battle()->setRoleGiftRelive(false);
            // The rebuild goes on after the card has left; the scheduler's call keeps it until then.
            retain();
            removeFromParent();
            // The restart mark has to be set before initWithNextCrossMap, so that the rebuild can
            // see it, and shieldGuide is called on the battle once rebuilt.
            battle()->setReStart(true);
            battle()->initWithNextCrossMap(false);
            battle()->shieldGuide();
            release();
        },
        kButtonDelay, "SettlementDialog::delayOnRestart");
}

void SettlementDialog::onHome(engine::Ref*, engine::Control::EventType)
{
    // Takes the same way out as restart, but sets no restart mark, leaves the gift-revive flag as
    // it is and does not call shieldGuide.
    scheduleOnce(
        [this](float) {
            retain();
            removeFromParent();
            battle()->initWithNextCrossMap(false);
            release();
        },
        kButtonDelay, "SettlementDialog::delayOnHome");
}

void SettlementDialog::onVideo(engine::Ref*, engine::Control::EventType event)
{
    if (!tapped(event)) return;
    // Amount and flag are copied so that the callback needs no pointer to the card, which may be
    // gone when the video ends. A tap while a video is pending is refused by request and changes
    // nothing.
    const int gold = _videoGold;
    std::shared_ptr<bool> open = _open;
    _video.request("SettlementDialog", [gold, open] {
        if (!*open) return;
        if (GetDialog* reward = GetDialog::createInstance()) {
            reward->getGold(gold);
            SceneManager::getInstance()->addNodeToScene("GetDialog", reward);
        }
        JniService::getInstance()->onEventDiamondByOther(6, gold);
        engine::NotificationCenter::getInstance()->postNotification("update_gamelayer_gold");
    });
}
