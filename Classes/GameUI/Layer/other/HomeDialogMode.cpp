// The hub's mode choice and run start: the three mode buttons, the start button, a run asked for
// by a notice, the mode switch with its backdrop cross-fade and background swap.
#include "GameUI/Layer/other/HomeDialog.h"

#include "Dao/DictionaryDao.h"
#include "GameUI/Layer/Battle/GameLayer.h"
#include "GameUI/Layer/hero/StageBackdrop.h"
#include "GameUI/Layer/other/ScreenOpener.h"
#include "Model/RoleInfo.h"
#include "Service/Game/BattleLayer.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/SoundService.h"
#include "Sprite/RoleBaseSprite.h"
#include "Util/NotificationPayload.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/layout/TimelineManager.h"

#include <cstdio>

namespace {

constexpr float kModeButtonSeconds = 0.2f;
// The selected mode's button stands 30 units further right than the others, at the same height.
const engine::Vec2 kSelectedModeButton(110.0f, 62.0f);
const engine::Vec2 kOtherModeButton(80.0f, 62.0f);

// Text longer than 95 characters is cut, since the buffer also holds the terminator.
std::string formatted(const char* format, int value)
{
    char buffer[96];
    std::snprintf(buffer, sizeof(buffer), format, value);
    return buffer;
}

// With no battle hero or no info the result is 0, which runStart takes as a mismatch with a
// non-zero _roleId.
int battleHeroId()
{
    RoleBaseSprite* hero = BattleService::getInstance()->getUserRole();
    RoleInfo* info = hero ? hero->getRoleInfo() : nullptr;
    return info ? info->getId() : 0;
}

} // namespace

void HomeDialog::onStart(engine::Ref*, engine::Control::EventType)
{
    if (!isFree()) return;
    DictionaryDao* settings = DictionaryDao::getInstance();
    // Counts accepted taps on start, before it is known whether the run begins.
    settings->setValue(settings->findIntValue("loginGame") + 1, "loginGame", true);
    // In this test mode each button is a start button of its own: start means mode 1, the other
    // two start modes 2 and 3, and onCheckpoint does nothing.
    if (_teaModeTest) {
        BattleService::getInstance()->setGameMode(1);
        settings->setValue(1, "gameMode", true);
    }
    runStart();
}

void HomeDialog::onCheckpoint(engine::Ref*, engine::Control::EventType)
{
    if (!isFree() || _teaModeTest) return;
    BattleService* battle = BattleService::getInstance();
    // Choosing the current mode again posts nothing, so the switch is not replayed.
    if (battle->getGameMode() == 1) return;
    battle->setGameMode(1);
    NotificationPayload::post("change_challenge", 1);
}

void HomeDialog::onEscape(engine::Ref*, engine::Control::EventType)
{
    if (isFree()) modeButton(2);
}

void HomeDialog::onHeadshot(engine::Ref*, engine::Control::EventType)
{
    if (isFree()) modeButton(3);
}

// Shared by modes 2 and 3, which need an unlock; mode 1 has no such test. For mode 2 the keys are
// "unLockMode2" and "lockMode2".
void HomeDialog::modeButton(int mode)
{
    DictionaryDao* settings = DictionaryDao::getInstance();
    if (settings->findIntValue(formatted("unLockMode%d", mode)) == 0) {
        ScreenOpener::explainHeroDialog(settings->findInfoStringValue(formatted("lockMode%d", mode)), 0, true);
        return;
    }
    BattleService* battle = BattleService::getInstance();
    if (_teaModeTest) {
        battle->setGameMode(mode);
        // Stored here because this path starts the run at once and posts no "change_challenge".
        settings->setValue(mode, "gameMode", true);
        runStart();
        return;
    }
    if (battle->getGameMode() == mode) return;
    battle->setGameMode(mode);
    NotificationPayload::post("change_challenge", mode);
}

void HomeDialog::runStart()
{
    BattleService* battle = BattleService::getInstance();
    // The run must use the hero on the stage: if the battle holds hero 3 and _roleId is 5, the
    // battle changes its hero first.
    if (battleHeroId() != _roleId) battle->changeRole();
    battle->setFirstStart(true);
    battle->setRoleGiftRelive(false);
    // The wins into levels 21 and 36 open the hub over the battle's wait for its continue tap:
    // this start starts play itself, and a later tap must not start it a second time.
    if (GameLayer* layer = battle->getBattleLayer()) layer->setWaitStart(false);
    // The hub closes only when the battle reports a start; otherwise it stays open for another
    // try.
    if (battle->startGame()) closeForRun();
}

// Starts a run in the given mode directly: no unlock test, no stored "gameMode" and no change of
// the battle's hero.
void HomeDialog::gotoSpecialMode(int mode)
{
    BattleService* battle = BattleService::getInstance();
    battle->setGameMode(mode);
    battle->setFirstStart(true);
    battle->setRoleGiftRelive(false);
    if (GameLayer* layer = battle->getBattleLayer()) layer->setWaitStart(false);
    if (battle->startGame()) closeForRun();
}

void HomeDialog::closeForRun()
{
    // The voice is stopped first, because removal can release the hub and _stage with it. For the
    // same reason callers touch no member after closeForRun.
    _stage.stopVoice();
    removeFromParent();
}

// The mode goes to the settings and the battle before anything is drawn, because the end of
// "tlHome_switch" reads it back from the battle. The upper row takes the new pictures now, and the
// lower keeps the old ones until that end.
void HomeDialog::changeChallenge(int mode)
{
    BattleService* battle = BattleService::getInstance();
    DictionaryDao::getInstance()->setValue(mode, "gameMode", true);
    battle->setGameMode(mode);
    battle->changeGameLevel();
    changeS9BG(mode);
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->runAnimationsForSequenceNamed("tlHome_switch");
    setModeRow(true, mode);
    changeModeButton(mode);
    if (bestLabel) {
        const std::string text = DictionaryDao::getInstance()->findInfoStringValue("game_best_score");
        bestLabel->setString(text + " " + std::to_string(battle->getBestScore()));
    }
}

// The upper row carries the incoming mode during a switch, the lower row the settled one.
void HomeDialog::setModeRow(bool upper, int mode)
{
    if (upper) {
        setRowPictures(bg_14Sprite, bg_15Sprite, bg_16Sprite, "ui_CH/home/home_beijing_%d_%d.png", mode);
    } else {
        setRowPictures(bg_11Sprite, bg_12Sprite, bg_13Sprite, "ui_CH/home/home_beijing_%d_%d.png", mode);
    }
}

void HomeDialog::setRowPictures(engine::Sprite* a, engine::Sprite* b, engine::Sprite* c, const char* format, int value)
{
    StageBackdrop::setRow(a, b, c, format, value);
}

void HomeDialog::changeModeButton(int mode)
{
    // The order matters: index i stands for mode i + 1. For mode 2, escapeControl moves to x 110
    // and the other two to x 80.
    engine::ControlButton* buttons[] = {checkpointControl, escapeControl, headshotControl};
    // An unknown mode leaves the buttons where they are instead of moving all three to the
    // unselected place.
    if (mode < 1 || mode > 3) return;
    for (int i = 0; i < 3; ++i) {
        if (!buttons[i]) continue;
        const engine::Vec2& to = i + 1 == mode ? kSelectedModeButton : kOtherModeButton;
        buttons[i]->runAction(engine::MoveTo::create(kModeButtonSeconds, to));
    }
}

// Game modes pass their own number as the kind, and changeBG passes the channel plus 4, so mode 1
// uses kind 1 and channel 1 uses kind 5.
void HomeDialog::changeS9BG(int kind)
{
    StageBackdrop::fadeTo(bgS9Sprite, kind);
}
