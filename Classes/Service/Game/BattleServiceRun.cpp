// The battle controller's run flow: the start of play after the home screen (startGame), the
// shield tutorial, the hooks the screens call (shield, head-shot achievements, the screen
// elements left on the battle) and the end of a level as the host's event stream sees it.
#include "Service/Game/BattleService.h"

#include "Dao/DictionaryDao.h"
#include "Dao/RoleDao.h"
#include "GameUI/Layer/Battle/GameLayer.h"
#include "GameUI/Layer/other/ExplainDialog.h"
#include "GameUI/Layer/other/Explain_HeroDialog.h"
#include "Model/RoleInfo.h"
#include "Model/UserRole.h"
#include "Service/Game/JniService.h"
#include "Sprite/EnemyBaseSprite.h"
#include "Sprite/RoleBaseSprite.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/base/EventTap.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The first-login tutorial step that the start of play completes.
constexpr int kLoginStepAtStart = 3;
// The balloon run's walk-in.
constexpr float kBalloonWalkSeconds = 0.5f;
// The move is relative, so the hero ends 222 units to the right of where it stood, at 444 units a
// second over the half second.
constexpr float kBalloonWalk = 222.0f;
// Heroes whose first run of a level advances a seven-day task.
constexpr int kTaskHeroA = 10403;
constexpr int kTaskHeroB = 10303;

// Sends an event with a single key and value; the host call takes two more strings, which stay
// empty here.
void logEvent(int id, const char* key, const char* value)
{
    JniService::getInstance()->onEventOneByOne(id, key, value, "", "");
}

} // namespace

// Returns true only once play has really begun. Each way out reports run_start exactly once, with
// started false for a refusal, and a refusal leaves before beginPlay, so the turn counter and the
// hero's state are not touched by it.
bool BattleService::startGame()
{
    // Moves the step from 3 to 4, so the event goes out once. This comes before the checks below,
    // so a start that is then refused completes the step as well.
    if (firstLogin == kLoginStepAtStart) {
        logEvent(10603, "id", "10603");
        firstLogin = kLoginStepAtStart + 1;
    }
    destroyUIShell();
    // With both missing the trace names the hero, because the map is only blamed when a hero
    // exists.
    if (!userRole || !mapBuilt) {
        ENGINE_TRACE("play cannot start without %s: the run stays at the home screen", userRole ? "a map" : "a hero");
        reportRunStart(false);
        return false;
    }
    // Must follow the null check above, since heroOnTryout reads userRole without testing it. A
    // hero on tryout may play stage mode only; in other modes the player gets the explanation
    // instead.
    if (gameMode != GAME_MODE_STAGE && heroOnTryout()) {
        Explain_HeroDialog::show("", 0, "tlExplain_challenge");
        reportRunStart(false);
        return false;
    }
    // The field was built for another mode, so it is rebuilt before play. The rebuild can change
    // userRole, which is why the hero is tested a second time below.
    if (builtGameMode != gameMode) initWithNextCrossMap(false);
    if (!userRole) {
        ENGINE_TRACE("the rebuild for mode %d left no hero: play does not start", gameMode);
        reportRunStart(false);
        return false;
    }
    // Common state first, then the mode's own start: the balloon walk-in plays its animation after
    // beginPlay has put the hero in the move state, and later switches it to aiming.
    beginPlay();
    startByMode();
    engine::NotificationCenter::getInstance()->postNotification("reload_bullet");
    logModeStart();
    char playMode[32];
    // Gives one settings key per mode, such as "playMode4" for mode 4. Even the longest int fits
    // the 32 bytes.
    std::snprintf(playMode, sizeof(playMode), "playMode%d", gameMode);
    DictionaryDao::getInstance()->setValue(1, playMode, true);
    const RoleInfo* row = userRole->getRoleInfo();
    const std::string heroName = row ? row->getDesc() : std::string();
    JniService::getInstance()->appLogOnEvent("start_game", "hero_name", heroName.c_str(), "", "", "", "", "", "", "",
                                             "");
    reportRunStart(true);
    return true;
}

// Needs a hero in battle. A missing role row or player record answers false, so incomplete data
// never bars a hero from a mode.
bool BattleService::heroOnTryout() const
{
    const RoleInfo* row = userRole->getRoleInfo();
    const UserRole* record = row ? RoleDao::getInstance()->getUserRoleByRoleId(row->getId()) : nullptr;
    if (!record) {
        ENGINE_TRACE("the hero in battle has no player record: it counts as owned");
        return false;
    }
    return record->getTryout() > 0;
}

// Opens the first exchange. turnOn is the switch nextTurn tests, so no shot could resolve without
// it. The caller guarantees a hero, while a missing enemy is tolerated and only traced.
void BattleService::beginPlay()
{
    turnOn = true;
    pause = false;
    userRole->setRoleState(SpriteBase::ROLE_STATE_MOVE);
    if (enemy) {
        enemy->startMove();
        userRole->setAttackTarget(enemy);
    } else {
        ENGINE_TRACE("play starts without a placed enemy: the hero has no target");
    }
    ++gameTurn;
    // From turn 0 the counter becomes 1, so group 2 changes colour and groups up to 2 may get
    // bodies. The exchanges that follow pass gameTurn alone to changeObsBitMap, one section less
    // than here.
    changeObs(gameTurn + 1);
    changeObsBitMap(gameTurn + 1);
}

void BattleService::startByMode()
{
    JniService* host = JniService::getInstance();
    const std::string level = std::to_string(gameLevel);
    switch (gameMode) {
    case GAME_MODE_STAGE: {
        host->startReCorder();
        // The flag is cleared even when there is no layer to run the timeline, so a later stage
        // start skips tlGame unless something sets it again.
        if (firstStart) {
            if (battleLayer) battleLayer->runTimeline("tlGame");
            firstStart = false;
        }
        host->onEventCross(1003.0f, gameLevel);
        logEvent(10501, "stage", level.c_str());
        const int hero = heroId();
        char heroEvent[32];
        // Puts a 9 in front of the hero id to form the event id: hero 10403 gives "910403", sent
        // as 910403, with the level as its value.
        std::snprintf(heroEvent, sizeof(heroEvent), "9%d", hero);
        logEvent(std::atoi(heroEvent), "GameLevelStart", level.c_str());
        // The hook may be unset, so it is tested before each call.
        const RoleDao::AchievementHooks& hooks = RoleDao::achievementHooks();
        if (hooks.checkTask && hero == kTaskHeroA) hooks.checkTask(4);
        if (hooks.checkTask && hero == kTaskHeroB) hooks.checkTask(5);
        break;
    }
    case GAME_MODE_BALLOON:
        if (battleLayer) battleLayer->runTimeline("tlContinue_balloon_out");
        startBalloonClock();
        walkIntoBalloonRun();
        break;
    // Every mode other than stage and balloon opens with the same challenge timeline.
    default:
        if (battleLayer) battleLayer->runTimeline("tlChallenge");
        break;
    }
}

void BattleService::startBalloonClock()
{
    // The balloons and the run's clock start with the walk-in, as they do when the battle layer's
    // tap or the hero selection's continue starts a balloon run. A run not entered through a
    // pending mode switch (a restart, a saved balloon mode) has no clock yet: it gets a full one.
    balloonModeStart = true;
    // Time already on the clock is kept, so only a value of zero or less is refilled from the
    // configuration and shown on the layer.
    if (balloonLimitTime > 0) return;
    balloonLimitTime = DictionaryDao::getInstance()->findInfoIntValue("balloonLimitTime");
    if (battleLayer) battleLayer->loadBalloonTime(balloonLimitTime);
}

void BattleService::walkIntoBalloonRun()
{
    // The callback keeps this pointer rather than reading userRole later, so it acts on the sprite
    // that runs the action even if the battle has since taken another hero.
    RoleBaseSprite* hero = userRole;
    hero->playAnimation("move_1_1", "normal", -1.0f, false, -1.0f);
    // The steps run in order: the hero reaches its place after half a second and only then turns
    // to waiting and aiming.
    hero->runAction(engine::Sequence::create(
        engine::MoveBy::create(kBalloonWalkSeconds, engine::Vec2(kBalloonWalk, 0.0f)), engine::CallFunc::create([hero] {
            hero->playAnimation("waitAtt_1_1", "normal", -1.0f, false, -1.0f);
            hero->setRoleState(SpriteBase::ROLE_STATE_AIM);
        })));
}

// Balloon mode falls to the default and logs nothing here.
void BattleService::logModeStart()
{
    switch (gameMode) {
    case GAME_MODE_STAGE:
        logEvent(61000, "normal", "1");
        break;
    case GAME_MODE_SAW:
        logEvent(40000, "gas", "1");
        break;
    case GAME_MODE_HEADSHOT: {
        DictionaryDao* settings = DictionaryDao::getInstance();
        // The flag is stored before the dialog opens, so the tip appears on the first head-shot
        // run only.
        if (settings->findIntValue("showHeadShotTip") == 0) {
            settings->setValue(1, "showHeadShotTip", true);
            ExplainDialog::show("tlHeadshot");
        }
        logEvent(41000, "shothead", "1");
        // The layer receives the magazine count before the notification goes out. startGame has
        // already posted the same notification once, before the layer had this number.
        if (battleLayer) battleLayer->setCurBulletNum(bulletNum);
        engine::NotificationCenter::getInstance()->postNotification("reload_bullet");
        break;
    }
    default:
        break;
    }
}

void BattleService::reportRunStart(bool started) const
{
    engine::EventTap* tap = engine::EventTap::getInstance();
    // With no listener the event's values are not even built.
    if (!tap->hasSink()) return;
    tap->emit("run_start", {{"mode", engine::Value(gameMode)},
                            {"level", engine::Value(gameLevel)},
                            {"hero", engine::Value(heroId())},
                            {"started", engine::Value(started)}});
}

void BattleService::shieldGuide()
{
    // Reported ahead of the conditions, so the stream shows the call even when no tutorial
    // follows.
    reportRunFlow("shieldGuide");
    if (gameLevel != 4 || gameMode != GAME_MODE_STAGE) return;
    DictionaryDao* settings = DictionaryDao::getInstance();
    // A non-zero flag means the shield was already given, which keeps the tutorial and its free
    // shield to a single time.
    if (settings->findIntValue("unLockShield") != 0) return;
    // show may return null. Only the figure in the dialog depends on it; the flag and the shield
    // below are granted either way.
    if (Explain_HeroDialog* notice =
            Explain_HeroDialog::show(settings->findInfoStringValue("unlockShieldTip"), 0, "tlExplain_shield"))
        notice->addArmRole();
    settings->setValue(1, "unLockShield", true);
    addRoleShield();
}

void BattleService::addRoleShield()
{
    if (userRole) userRole->addShield();
}

// Works on the shared instance, and counts the check even when no achievement hook is set. Stage
// mode checks achievements 7 and 6, the other modes 6 alone.
void BattleService::checkHeadShootAch(float)
{
    BattleService* battle = getInstance();
    ++battle->headShootAchChecks;
    const RoleDao::AchievementHooks& achievements = RoleDao::achievementHooks();
    if (!achievements.checkAchievement) return;
    if (battle->gameMode == GAME_MODE_STAGE) achievements.checkAchievement(7, true);
    achievements.checkAchievement(6, true);
}

void BattleService::reportRunFlow(const char* call, const engine::Value& arg)
{
    engine::EventTap* tap = engine::EventTap::getInstance();
    if (!tap->hasSink()) return;
    tap->emit("run_flow", {{"call", engine::Value(std::string(call))}, {"arg", engine::Value(arg)}});
}

// The event goes out before the field changes, and its argument is the new value.
void BattleService::setReStart(bool value)
{
    reportRunFlow("setReStart", engine::Value(value));
    reStart = value;
}

// Changes nothing and reads the counters as they stand, so it has to be called before score, kills
// or gold are reset for another level.
void BattleService::noticeLevelEnd(const char* result) const
{
    engine::EventTap* tap = engine::EventTap::getInstance();
    if (!tap->hasSink()) return;
    tap->emit("level_end", {{"mode", engine::Value(gameMode)},
                            {"level", engine::Value(gameLevel)},
                            {"result", engine::Value(std::string(result))},
                            {"score", engine::Value(gameScore)},
                            {"turn", engine::Value(gameTurn)},
                            {"kills", engine::Value(enemyKillNum)},
                            {"gold", engine::Value(goldGet)},
                            {"deaths", engine::Value(deadCount)}});
}
