/*
 * Sets the wheel up for the battle's mode and plays out one spin per accepted tap. Loading resets
 * the state, picks a prize hero and fills the labels. A tap uses up a spin and draws the outcome
 * at once; the per-frame update then only turns the wheel to the place that fits it. The travel is
 * worked out ahead with the same slowing rule that update applies, so the two must stay in step.
 * When the speed drops below zero, control passes to settle(), which pays the prize.
 */
#include "GameUI/Layer/Battle/Turntable_1Dialog.h"

#include "Dao/DictionaryDao.h"
#include "Dao/RoleDao.h"
#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "GameUI/Layer/Battle/RunEndScreens.h"
#include "GameUI/Layer/Battle/TurntableLayer.h"
#include "Model/ModelList.h"
#include "Model/RoleInfo.h"
#include "Model/UserRole.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/JniService.h"
#include "Service/Game/SoundService.h"
#include "Util/UtilMath.h"

#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// The roll limits are exclusive: with a lower bound of 1, 101 gives 1 to 100 and 85 gives 1 to 84.
// In stage mode 84 is the last roll before outcome 1, so a hero already won cannot be drawn again.
constexpr int kPlainRollMax = 101;
constexpr int kPlainRollMaxAfterHero = 85;
constexpr int kGoldRollMax = 76;
// Leaves out roll 75, the only gold roll that gives outcome 1.
constexpr int kGoldRollMaxAfterStageHero = 75;
constexpr int kStopOffsetMax = 90;
constexpr int kHeroChannel = 1;
constexpr int kPiecesChannel = 5;
constexpr int kMaxPieces = 5;

BattleService* battle()
{
    return BattleService::getInstance();
}

DictionaryDao* settings()
{
    return DictionaryDao::getInstance();
}

// The format must take exactly one int. Text beyond 47 characters would be cut off; the formats
// used here stay well below that.
std::string formatted(const char* format, int value)
{
    char text[48];
    std::snprintf(text, sizeof(text), format, value);
    return text;
}

// The speed of spin frame `frame` (2 onwards) after the one before.
float slowedDown(int frame, float speed)
{
    // From 35 the speed is 34.7 at frame 2, about 17.6 after frame 59 and about 2.6 after frame
    // 119, then creeps down to zero. spinTravel() and update() both go through here, so a changed
    // step still lands on the target.
    if (frame < 60) return speed - 0.3f;
    if (frame < 120) return speed - 0.25f;
    return speed - 0.05f;
}

} // namespace

Turntable_1Dialog* Turntable_1Dialog::createInstance()
{
    // The dialog's layout embeds the artwork layer, so the loaders of both classes are handed
    // over.
    return dynamic_cast<Turntable_1Dialog*>(
        SceneFactory::getLayer(kScreen, {{"Turntable_1Dialog", CCBBaseLoader<Turntable_1Dialog>::loader()},
                                         {"TurntableLayer", CCBBaseLoader<TurntableLayer>::loader()}}));
}

const CCBMemberTable<Turntable_1Dialog>& Turntable_1Dialog::ccbMembers()
{
    // Built on the first call and then shared. The strings are the names the layout is matched by,
    // so they stay as they are even if a C++ member is renamed.
    static const auto table = CCBMemberTable<Turntable_1Dialog>()
                                  .member("turntableNode", &Turntable_1Dialog::turntableNode)
                                  .member("gold_1Label", &Turntable_1Dialog::gold_1Label)
                                  .member("gold_2Label", &Turntable_1Dialog::gold_2Label)
                                  .member("gold_3Label", &Turntable_1Dialog::gold_3Label)
                                  .member("gold_4Label", &Turntable_1Dialog::gold_4Label)
                                  .member("goldNode", &Turntable_1Dialog::goldNode)
                                  .member("roleSprite", &Turntable_1Dialog::roleSprite)
                                  .member("goldLabel", &Turntable_1Dialog::goldLabel)
                                  .member("rewardControl", &Turntable_1Dialog::rewardControl)
                                  .member("rewardS9Sprite", &Turntable_1Dialog::rewardS9Sprite)
                                  .member("rewardLabel", &Turntable_1Dialog::rewardLabel)
                                  .member("getSprite", &Turntable_1Dialog::getSprite)
                                  .member("roleNode", &Turntable_1Dialog::roleNode)
                                  .member("fragment_1Sprite", &Turntable_1Dialog::fragment_1Sprite)
                                  .member("fragment_1Label", &Turntable_1Dialog::fragment_1Label)
                                  .handler("onReward", &Turntable_1Dialog::onReward);
    return table;
}

// ---- the draws ----

int Turntable_1Dialog::outcomeOfRoll(int roll, bool stageMode)
{
    // Stage mode: 1 to 28 gives 4, 29 to 56 gives 3, 57 to 84 gives 2, 85 to 100 gives 1. In other
    // modes outcome 1 starts at 76, so it can still come up after a hero win, on 76 to 84.
    const int step = stageMode ? 28 : 25;
    if (roll <= step) return 4;
    if (roll <= 2 * step) return 3;
    if (roll <= 3 * step) return 2;
    return 1;
}

int Turntable_1Dialog::outcomeOfGoldRoll(int roll)
{
    if (roll <= 14) return 4;
    if (roll <= 49) return 3;
    if (roll <= 74) return 2;
    return 1;
}

int Turntable_1Dialog::drawOutcome(bool stageMode, bool heroWon, bool giveGold)
{
    const int roll = UtilMath::getRandNumber(heroWon ? kPlainRollMaxAfterHero : kPlainRollMax, 1);
    int outcome = outcomeOfRoll(roll, stageMode);
    RunEndScreens::reportDraw(kScreen, "wheelOutcome", roll, outcome);
    if (!giveGold) return outcome;
    // The second roll replaces the first outcome altogether; the first is still rolled and
    // reported. Outside stage mode roll 75 stays possible after a hero win, as pieces can be won
    // again.
    const int goldRoll = UtilMath::getRandNumber(stageMode && heroWon ? kGoldRollMaxAfterStageHero : kGoldRollMax, 1);
    outcome = outcomeOfGoldRoll(goldRoll);
    RunEndScreens::reportDraw(kScreen, "wheelRedraw", goldRoll, outcome);
    return outcome;
}

int Turntable_1Dialog::pieceCountOf(int bossKill)
{
    // 4 bosses give 1 piece, 8 give 3 and 12 give 5. Below 4 the sum can drop under 1, as 0 bosses
    // give -1, and is raised to 1.
    return std::clamp((bossKill - 4) / 2 + 1, 1, kMaxPieces);
}

float Turntable_1Dialog::spinTravel()
{
    float speed = kStartSpeed;
    float travel = 0.0f;
    int step = 1;
    while (speed > 0.0f) {
        // Counted up before use, because update() spends frame 1 on placing the wheel and first
        // turns it on frame 2.
        ++step;
        speed = slowedDown(step, speed);
        // The last, negative step is added too, although update() settles without turning by it;
        // it is smaller than 0.05 degrees.
        travel += speed;
    }
    return travel;
}

// ---- set-up ----

void Turntable_1Dialog::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    // Must come before the set-up below, which fills in the prize hero, candidate count and piece
    // count that this clears.
    resetState();
    if (rewardS9Sprite) rewardS9Sprite->setCapInsets(engine::Rect::ZERO);
    setCaption();
    if (goldLabel) goldLabel->setString(std::to_string(settings()->findIntValue("moneyNum")));
    _pieceMode = battle()->getGameMode() != GAME_MODE_STAGE;
    if (_pieceMode) {
        setUpPieces();
    } else {
        setUpStage();
    }
    engine::Label* labels[] = {gold_1Label, gold_2Label, gold_3Label, gold_4Label};
    for (int i = 0; i < 4; ++i) {
        if (labels[i]) labels[i]->setString(formatted("+%d", _goldPrizes[i]));
    }
    scheduleUpdate();
}

void Turntable_1Dialog::resetState()
{
    // _giveGold is left alone, so a value set by the creator of the wheel is kept.
    _spinsLeft = 1;
    _spinning = false;
    _spinFrame = 0;
    _speed = kStartSpeed;
    _target = 0.0f;
    _outcome = 0;
    _videoWatched = false;
    _heroWon = false;
    _heroWonAfterVideo = false;
    _prizeHero = 0;
    _candidateCount = 0;
    _pieceCount = 0;
    _continuing = false;
}

void Turntable_1Dialog::setCaption()
{
    if (rewardLabel) rewardLabel->setString(settings()->findInfoStringValue("game_reward"));
}

void Turntable_1Dialog::setUpStage()
{
    RoleDao* roles = RoleDao::getInstance();
    int highest = 0;
    // Ends on the highest quality of which at least three heroes are owned, even if lower ones
    // fall short.
    for (int quality = 1; quality <= kMaxQuality; ++quality) {
        ModelList* owned = roles->getOwnUserRoleByChannelAndQuality(kHeroChannel, quality);
        if (owned && owned->size() > 2) highest = quality;
    }
    // One quality below that is offered first, and the next one up if nothing is left there. With
    // three heroes owned at quality 4, quality 3 is tried, then 4. With no such quality, 0 is
    // tried, then 1.
    const int offered = highest > 0 ? highest - 1 : 0;
    ModelList* candidates = roles->getNoOwnUserRoleByChannelAndQuality(kHeroChannel, offered);
    if ((!candidates || candidates->empty()) && offered < 6) {
        candidates = roles->getNoOwnUserRoleByChannelAndQuality(kHeroChannel, offered + 1);
    }
    _prizeHero = pickPrizeHero(candidates);
    if (_prizeHero > 0 && roleSprite) roleSprite->setSpriteFrame(formatted("role_%d.png", _prizeHero));
    showPrizeOrGold(_prizeHero > 0);
}

void Turntable_1Dialog::setUpPieces()
{
    if (roleSprite) roleSprite->setVisible(false);
    _prizeHero = pickPrizeHero(RoleDao::getInstance()->getNoOwnUserRoleByChannel(kPiecesChannel));
    if (_prizeHero > 0 && fragment_1Sprite) {
        fragment_1Sprite->setSpriteFrame(formatted("game_suipian_%d.png", _prizeHero));
        fragment_1Sprite->setVisible(true);
    }
    // Without a hero the fourth prize is gold, so its picture takes the place of the pieces.
    if (goldNode) goldNode->setVisible(_prizeHero == 0);
    _pieceCount = pieceCountOf(battle()->getBossKill());
    if (fragment_1Label) {
        fragment_1Label->setString(formatted("x%d", _pieceCount));
        fragment_1Label->setVisible(_prizeHero > 0);
    }
}

int Turntable_1Dialog::pickPrizeHero(ModelList* candidates)
{
    std::vector<RoleInfo*> heroes;
    if (candidates) {
        for (ModelBase* record : *candidates) {
            auto* row = dynamic_cast<UserRole*>(record);
            RoleInfo* hero = row ? row->getRoleInfo() : nullptr;
            if (hero) {
                heroes.push_back(hero);
            } else if (row) {
                ENGINE_TRACE("Turntable_1Dialog: the hero row %d has no RoleInfo and is not offered", row->getID());
            }
        }
    }
    // Counts only rows that have a RoleInfo, so it can be smaller than the list. It is also the
    // exclusive limit of the pick and tells showPreview() whether there is a hero to show.
    _candidateCount = static_cast<int>(heroes.size());
    if (heroes.empty()) return 0;
    const int pick = UtilMath::getRandNumber(_candidateCount, 0);
    const int heroId = heroes[static_cast<std::size_t>(pick)]->getId();
    RunEndScreens::reportDraw(kScreen, "wheelHero", pick, heroId);
    return heroId;
}

void Turntable_1Dialog::showPrizeOrGold(bool hasPrize)
{
    if (roleSprite) roleSprite->setVisible(hasPrize);
    if (goldNode) goldNode->setVisible(!hasPrize);
}

void Turntable_1Dialog::onEnter()
{
    CCBDialog::onEnter();
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    // Both callbacks capture this, so onExit() has to remove them under the same names.
    center->addObserver(this, [this](engine::Ref* sender) { playVideoSuc(sender); }, "play_video_suc");
    center->addObserver(this, [this](engine::Ref* sender) { turntableClose(sender); }, "turntable_close");
    // Entering the scene again must not build the preview a second time.
    if (!_previewShown) showPreview();
    _previewShown = true;
}

void Turntable_1Dialog::onExit()
{
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    center->removeObserver(this, "play_video_suc");
    center->removeObserver(this, "turntable_close");
    unscheduleUpdate();
    CCBDialog::onExit();
}

void Turntable_1Dialog::showPreview()
{
    if (_candidateCount < 1) {
        if (roleNode) roleNode->setVisible(false);
        return;
    }
    UserRole* row = RoleDao::getInstance()->getUserRoleByRoleId(_prizeHero);
    _preview.show(row ? row->getRoleInfo() : nullptr, roleNode);
}

// ---- the spin ----

void Turntable_1Dialog::onReward(engine::Ref*, engine::Control::EventType)
{
    // Taps during a spin, or with no spin left, change nothing, so an outcome already drawn cannot
    // be replaced.
    if (_spinning || _spinsLeft <= 0) return;
    --_spinsLeft;
    battle()->setBossReward(_spinsLeft);
    setCaption();
    SoundService::getInstance()->playEffect("ui_draw_1", false);
    // The prize is fixed here, before the wheel moves. A hero won on the first spin narrows the
    // draw of the extra one.
    _outcome = drawOutcome(!_pieceMode, _heroWon, _giveGold);
    _spinning = true;
    reportSpin();
}

void Turntable_1Dialog::reportSpin() const
{
    JniService* host = JniService::getInstance();
    // These three modes each have their own event; the award click and the "update_ui"
    // notification go out in every mode.
    switch (battle()->getGameMode()) {
    case GAME_MODE_SAW: host->onEventOneByOne(40002, "gas", "1", "", ""); break;
    case GAME_MODE_HEADSHOT: host->onEventOneByOne(41002, "shothead", "1", "", ""); break;
    case GAME_MODE_BALLOON: host->onEventOneByOne(42002, "balloon", "1", "", ""); break;
    default: break;
    }
    host->appLogOnEvent("click_award", "award_type", "turntable", "", "", "", "", "", "", "", "");
    engine::NotificationCenter::getInstance()->postNotification("update_ui");
}

void Turntable_1Dialog::update(float)
{
    if (!_spinning) return;
    ++_spinFrame;
    // The first frame only draws the resting place and jumps the wheel back to its start; turning
    // begins with the next one.
    if (_spinFrame == 1) {
        const int stopOffset = UtilMath::getRandNumber(kStopOffsetMax, 1);
        RunEndScreens::reportDraw(kScreen, "wheelStop", stopOffset, _outcome);
        beginTravel(stopOffset);
        return;
    }
    _speed = slowedDown(_spinFrame, _speed);
    // The prize is paid in the very frame the speed turns negative, and the wheel is not turned
    // backwards.
    if (_speed < 0.0f) {
        settle();
        return;
    }
    if (turntableNode) turntableNode->setRotation(turntableNode->getRotation() + _speed);
}

void Turntable_1Dialog::beginTravel(int stopOffset)
{
    // Each outcome has a quarter turn centred on 0, 90, 180 or 270 degrees, and an offset of 1 to
    // 89 stays off its edges. Outcome 2 with offset 45 gives a target of 90, so the wheel starts
    // at about -2091.46.
    _target = static_cast<float>(stopOffset - 45 + (_outcome - 1) * 90);
    if (turntableNode) turntableNode->setRotation(_target - spinTravel());
}
