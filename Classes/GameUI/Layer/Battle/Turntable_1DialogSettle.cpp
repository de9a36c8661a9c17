// The lucky wheel after a spin stops: the prize paid, the follow-up offer or, after the extra
// spin, the way the run goes on.
#include "GameUI/Layer/Battle/Turntable_1Dialog.h"

#include "Dao/DictionaryDao.h"
#include "GameUI/Layer/Battle/RunEndScreens.h"
#include "GameUI/Layer/Battle/Turntable_2Dialog.h"
#include "GameUI/Layer/other/GetDialog.h"
#include "GameUI/Layer/other/Get_HeroDialog.h"
#include "GameUI/Layer/other/ScoreDialog.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/JniService.h"
#include "Service/Game/SceneManager.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"

#include <string>

namespace {

BattleService* battle()
{
    return BattleService::getInstance();
}

DictionaryDao* settings()
{
    return DictionaryDao::getInstance();
}

} // namespace

// Puts the spin back to its start values before paying, so that an extra spin begins at frame 1
// with full speed. The order matters: grantPrize() still needs _outcome, which is cleared only
// afterwards, and afterSettle() comes last because it decides what follows.
void Turntable_1Dialog::settle()
{
    _spinFrame = 0;
    _speed = kStartSpeed;
    _spinning = false;
    const int gold = grantPrize();
    if (goldLabel) goldLabel->setString(std::to_string(settings()->findIntValue("moneyNum")));
    // The sum is 0 when a hero or pieces were won.
    JniService::getInstance()->onEventDiamondByOther(kGoldSource, gold);
    _outcome = 0;
    afterSettle();
}

// Chooses the pop-up by outcome and mode and returns the gold sum. Outcome 3 takes _goldPrizes[1],
// which is 100; outcome 1 with a hero on offer pays no gold.
int Turntable_1Dialog::grantPrize()
{
    GetDialog* reward = GetDialog::createInstance();
    SceneManager* scenes = SceneManager::getInstance();
    int gold = 0;
    if (_outcome >= 2 || _prizeHero == 0) {
        // Outcomes 4, 3 and 2 are the gold sums in order; 1 without a hero the fourth.
        gold = _outcome >= 2 ? _goldPrizes[4 - _outcome] : _goldPrizes[3];
        if (reward) {
            reward->getGold(gold);
            scenes->addNodeToScene("GetDialog", reward);
        }
    } else {
        _heroWon = true;
        // Kept apart from _heroWon because only a hero from the extra spin can change how the next
        // level is opened.
        if (_videoWatched) _heroWonAfterVideo = true;
        if (!_pieceMode) {
            if (Get_HeroDialog* hero = Get_HeroDialog::createInstance()) {
                hero->getRole(_prizeHero);
                // continueAfterVideo() tests the same condition and then leaves out its own call
                // for the next level, so the two tests must be changed together.
                if (battle()->getNextGameMode() == GAME_MODE_BALLOON && _heroWonAfterVideo) {
                    hero->setCloseWithNextCross(true);
                }
                scenes->addNodeToScene("GetDialog", hero);
            }
        } else if (reward) {
            reward->getRoleDebris(_prizeHero, _pieceCount);
            scenes->addNodeToScene("GetDialog", reward);
        }
        if (getSprite) getSprite->setVisible(true);
        // A won hero or won pieces set the counter of that mode back to 0; gold leaves it as it
        // is.
        settings()->setValue(0, _pieceMode ? "turntableSpecoalCount" : "turntableCount", true);
    }
    if (_outcome == 1) JniService::getInstance()->onEventOneByOne(63000, "hero", "1", "", "");
    return gold;
}

// With a spin still left, the wheel just waits for another tap. After the last one, the video flag
// decides between the follow-up offer and going on.
void Turntable_1Dialog::afterSettle()
{
    if (_spinsLeft > 0) return;
    if (!_videoWatched) {
        // Stays hidden until playVideoSuc() brings the button back along with the extra spin.
        if (rewardControl) rewardControl->setVisible(false);
        if (Turntable_2Dialog* followUp = Turntable_2Dialog::createInstance()) {
            followUp->setName("Turntable_2Dialog");
            SceneManager::getInstance()->addNodeToScene("Turntable_2Dialog", followUp);
        }
        return;
    }
    // Keeps a second delayed continuation from being queued.
    if (_continuing) return;
    _continuing = true;
    runAction(engine::Sequence::create(engine::DelayTime::create(kContinueDelay),
                                       engine::CallFunc::create([this] { continueAfterVideo(); })));
}

void Turntable_1Dialog::continueAfterVideo()
{
    turntableClose(nullptr);
    // The action that called keeps the wheel alive until it returns.
    const bool heroOpensNextLevel = battle()->getNextGameMode() == GAME_MODE_BALLOON && _heroWonAfterVideo;
    // Read before the wheel is removed, so the steps after that work from local values.
    const bool stageMode = !_pieceMode;
    removeFromParent();
    if (!stageMode) {
        RunEndScreens::openSettlement(true);
        return;
    }
    if (!heroOpensNextLevel) battle()->initWithNextCrossMap(false);
    offerRating();
}

void Turntable_1Dialog::offerRating()
{
    DictionaryDao* store = settings();
    const int level = store->findIntValue("gameLevel");
    const int rateLevel = store->findIntValue("rateLevel");
    const int rated = store->findIntValue("clickRate");
    const int opened = store->findIntValue("rateOpen");
    // A level above "rateLevel", no rating yet and fewer than five earlier prompts are all needed.
    // At level 12 with "rateLevel" 10 the prompt comes and the mark moves to 20, so the next one
    // waits for level 21.
    if (rateLevel >= level || rated != 0 || opened >= kRateTimes) return;
    store->setValue(opened + 1, "rateOpen", true);
    store->setValue(rateLevel + kRateLevelStep, "rateLevel", true);
    if (ScoreDialog* rate = ScoreDialog::createInstance()) SceneManager::getInstance()->addNodeToScene("ScoreDialog", rate);
}

void Turntable_1Dialog::playVideoSuc(engine::Ref*)
{
    ++_spinsLeft;
    if (rewardControl) rewardControl->setVisible(true);
    setCaption();
    // Makes the next settle() go on with the run instead of offering the video again.
    _videoWatched = true;
}

// Only quiets the preview; the wheel itself stays in the scene. The sender is not used, so
// continueAfterVideo() can pass null.
void Turntable_1Dialog::turntableClose(engine::Ref*)
{
    _preview.stopSound();
    _preview.leaveClock();
}
