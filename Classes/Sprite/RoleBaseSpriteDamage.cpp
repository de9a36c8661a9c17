// The hero under fire: hits, the shield and its break, the two deaths and the death flow that
// picks the run's next screen, the body pieces, the revive and the death hook.

#include "Sprite/RoleBaseSprite.h"

#include "Dao/DictionaryDao.h"
#include "Dao/RoleDao.h"
#include "GameUI/Layer/Battle/GameLayer.h"
#include "GameUI/Layer/Battle/RunEndScreens.h"
#include "GameUI/Layer/Battle/TrialDialog.h"
#include "Model/EnemyInfo.h"
#include "Model/UserRole.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/JniService.h"
#include "Service/Game/SceneManager.h"
#include "Service/Game/SoundService.h"
#include "Sprite/AttackNature.h"
#include "Sprite/ElementMoveSprite.h"
#include "Sprite/EnemyBaseSprite.h"
#include "Sprite/MapEffect.h"
#include "Trigger/DropElementVO.h"
#include "Trigger/GameEvent.h"
#include "Trigger/GameEventType.h"
#include "Trigger/TriggerService.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/EventTap.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/animation/AnimationState.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

const char* const kShieldArmature = "UI_bhz";
const char* const kShieldBurstArmature = "baohuzhao";
const char* const kSawDeathArmature = "siwnag";
const char* const kHitArmature = "beiji";
// A shield display that plays its break keeps tag 120 until it goes, under this name.
const char* const kBreakingShieldName = "shieldBreaking";
const char* const kDebrisPrefix = "ElementDebrisSprite_";
const char* const kHeroDebris = "debris_enemy_1";
// A fixed key lets a second revive cancel the restore still pending from the first.
const char* const kReviveSwingKey = "RoleBaseSprite::reliveSwing";
constexpr float kShieldBreakSeconds = 0.7f;
constexpr float kShieldBurstSeconds = 0.6f;
constexpr float kDeathPauseSeconds = 1.0f;
constexpr float kReviveSwingSeconds = 2.0f;
constexpr float kReviveSwingScale = 0.5f;
constexpr int kDeathEffectZOrder = 250;
constexpr int kDebrisPieces = 9;
constexpr int kDebrisCount = 20;
constexpr int kDebrisForce = 8;
constexpr int kDeathAchievement = 1;
constexpr int kFloorAnalyticsBase = 800000;
constexpr int kKillsBeforeClosedCheck = 3;
constexpr int kBossKillsForWheel = 3;

BattleService* battle()
{
    return BattleService::getInstance();
}

void checkDeathAchievement()
{
    // The hook may be unset, and the check is then left out.
    const RoleDao::AchievementHooks& hooks = RoleDao::achievementHooks();
    if (hooks.checkAchievement) hooks.checkAchievement(kDeathAchievement, true);
}

// The display's armature leaves its clock and is disposed, and the display leaves its parent,
// `seconds` from now: an action on the display itself, so it touches only that display.
void releaseAfter(skeleton::ArmatureDisplay* display, float seconds)
{
    display->runAction(engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create([display] {
        // The armature is released while the display is still in its parent, because removal may
        // free the display that the armature is read from.
        DragonBoneManager::getInstance()->releaseDragonBone("", display->getArmature());
        display->removeFromParent();
    })));
}

// A display of the armature `name` built and put on the hero clock looping "wait_1_1"; null,
// logged once, when it cannot be built.
skeleton::ArmatureDisplay* buildLooping(const char* name)
{
    DragonBoneManager* manager = DragonBoneManager::getInstance();
    skeleton::Armature* built = manager->buildArmature(name);
    skeleton::ArmatureDisplay* display = manager->getDisplay(built);
    // Only the display is tested; past this point the armature is known to have one, and it can go
    // on the clock.
    if (!display) {
        SpriteBase::logOnce(std::string("hero:armature:") + name,
                            std::string("the hero's effect armature ") + name + " cannot be built: it is left out");
        return nullptr;
    }
    manager->addClock(built, DragonBoneManager::CLOCK_ROLE);
    // The animation starts here, but the display has no parent yet: the caller places it and adds
    // it.
    built->getAnimation()->play("wait_1_1", 0);
    return display;
}

// The run-end screen; `resetRun` also ends the score and the streak of won levels.
void openSettlement(bool resetRun)
{
    RunEndScreens::openSettlement(resetRun);
}

// The slot-machine multiplier when the level brought gold, else the run-end screen.
void openGamblingOrSettlement()
{
    if (battle()->getGoldGet() != 0) {
        RunEndScreens::openGambling();
    } else {
        openSettlement(false);
    }
}

// The delayed screens open only while the revive offer is not on the scene and the level is not won.
bool deathScreensClosed()
{
    // Asked when the pause ends and not when the hero dies, so a revive offer or a win that came
    // in between keeps the screen shut.
    return !SceneManager::getInstance()->isNodeAlreadyAdded("ResurrectionDialog") && !battle()->getIsWin();
}

void sendFloorAnalytics()
{
    // The enemy count goes out raised by one, and the event number is the level on top of the
    // base: level 12 sends 800012.
    const std::string kills = std::to_string(battle()->getEnemyKillNum() + 1);
    JniService::getInstance()->onEventOneByOne(battle()->getGameLevel() + kFloorAnalyticsBase, "GameFloor",
                                               kills.c_str(), "", "");
}

} // namespace

// ---------------------------------------------------------------------------------------------
// A hit

int RoleBaseSprite::underAttack(AttackNature* hit)
{
    // A bullet that hits first replaces the enemy's fallback kill.
    battle()->unscheduleNoticeKillRole();
    // A hero already dead takes no second death: the hit is reported, and 0 is returned with no
    // counter, screen or effect touched.
    if (deadth) {
        emitHit(hit, "ignored");
        return 0;
    }
    // What follows may take the hero out of the battle; it lives until the end of the hit.
    retain();
    int result = 0;
    // The shield takes one hit whole, whatever its damage, and absorbHit lowers it, so the next
    // hit kills.
    if (shield) {
        absorbHit();
        emitHit(hit, "absorbed");
    } else {
        battle()->setEnemyHoldKill(0);
        // Sent before the death itself, so listeners get the hit event ahead of the death event.
        emitHit(hit, "died");
        // A null hit is a death without an attacker and takes its own path, since dieByHit reads
        // the hit at once.
        result = hit ? dieByHit(hit) : dieWithoutHit();
    }
    release();
    return result;
}

// Turns a blocked hit into the start of the next exchange: the turn count goes up, the target is
// put back to its attack state, and the hero returns to aiming. The reset comes before the break
// and the final state, because it sets a state and an animation of its own.
void RoleBaseSprite::absorbHit()
{
    if (attackTarget) attackTarget->stopAllActions();
    // Cleared here as well as in breakShield, which returns early when no shield display is found.
    shield = false;
    gunAngle = 0.0f;
    sameTarget = true;
    setBattleCanTouch(true);
    battle()->setGameTurn(battle()->getGameTurn() + 1);
    battle()->setTurnOn(true);
    if (attackTarget) {
        // The target's actions were stopped above, so its state and start flags are set again by
        // hand.
        attackTarget->setRoleState(ROLE_STATE_ATTACK);
        attackTarget->setIdleStart(true);
        attackTarget->setStartAttack(false);
    }
    SoundService::getInstance()->playEffect("ui_shield_1", false);
    showAimLine(true);
    // The partial reset is needed: a full one would hide the aim line and call removeShield,
    // taking the display away before its break could play.
    resetRoleState(false);
    breakShield();
    emitShield(false, "hit");
    if (armature) armature->getAnimation()->reset();
    playAnimation("waitAtt_1_1", "normal", -1.0f, false, -1.0f);
    // Must follow resetRoleState, which leaves the hero in the attack state, where move() does not
    // aim.
    setRoleState(ROLE_STATE_AIM);
    deadth = false;
    showShieldBurst();
}

// Plays the break on the display and lets it go after 0.7 seconds. Only the display is affected by
// the wait; the hero is unshielded at once.
void RoleBaseSprite::breakShield()
{
    skeleton::ArmatureDisplay* display = liveShieldDisplay();
    if (!display) return;
    if (display->getArmature()) display->getArmature()->getAnimation()->play("wait_2_1", 1);
    // The new name hides the display from liveShieldDisplay, so a shield added during those 0.7
    // seconds gets its own display. removeShield goes by the tag alone and still finds both.
    display->setName(kBreakingShieldName);
    shield = false;
    releaseAfter(display, kShieldBreakSeconds);
}

void RoleBaseSprite::showShieldBurst()
{
    skeleton::ArmatureDisplay* display = buildLooping(kShieldBurstArmature);
    if (!display) return;
    // Only x is set, to the middle of the hero's width; the burst stays at the height of the
    // hero's origin.
    display->setPositionX(getContentSize().width / 2.0f);
    addChild(display, kShieldZOrder);
    releaseAfter(display, kShieldBurstSeconds);
}

// ---------------------------------------------------------------------------------------------
// The two deaths

int RoleBaseSprite::dieWithoutHit()
{
    // Set first, so that another hit arriving during this death is ignored by underAttack.
    deadth = true;
    emitDeath(false, reviveOfferUsed);
    // This path has no pause and no revive or try-out check: the next screen opens at once, chosen
    // by the gold of the level.
    openGamblingOrSettlement();
    MapEffect::Options effect;
    effect.zOrder = kDeathEffectZOrder;
    effect.seconds = kDeathPauseSeconds;
    MapEffect::place(kSawDeathArmature, getPosition(), "wait_1_1", effect);
    // The hero is hidden and its pieces fly instead. The pieces and the effect start from its
    // place, so it is hidden but not moved.
    setVisible(false);
    showDebris(0, engine::Vec2::ZERO);
    SoundService::getInstance()->playEffect("escape_saw_2", false);
    checkDeathAchievement();
    return 1;
}

int RoleBaseSprite::dieByHit(AttackNature* hit)
{
    // The place of death is kept only when there is an attacker; otherwise the earlier value
    // stays.
    if (hit->getAttacker()) deadPoint = getPosition();
    deadth = true;
    showAimLine(false);
    // Taken before the flow runs, because both flows clear the flag when they use it up.
    const bool offerUsed = reviveOfferUsed;
    bool flowRan = true;
    if (battle()->getGameMode() == GAME_MODE_STAGE) {
        // Counted before the flow, since tryoutOfferDue reads the count and expects this death to
        // be in it. Only stage mode counts here.
        battle()->setDeadCount(battle()->getDeadCount() + 1);
        emitDeath(true, offerUsed);
        flowRan = runStageDeathFlow();
    } else {
        emitDeath(true, offerUsed);
        runChallengeDeathFlow();
    }
    if (hit->getAttacker()) showHitEffects(hit);
    checkDeathAchievement();
    // Last, so the screens and effects above still see the streak values of the run.
    endStreaks();
    // The result is 0 when a try-out offer took the place of the normal stage flow, and 1
    // otherwise.
    return flowRan ? 1 : 0;
}

void RoleBaseSprite::showHitEffects(AttackNature* hit)
{
    // The effect goes opposite to the hero's facing: scale 1 gives -1. The cast drops fractions,
    // so a scale strictly between -1 and 1 would give 0.
    const int away = -static_cast<int>(getScaleX());
    battle()->showElementMove(engine::Vec2(getPositionX(), getPositionY() + getContentSize().height / 2.0f), 2, away);
    MapEffect::Options effect;
    effect.zOrder = kDeathEffectZOrder;
    effect.seconds = kDeathPauseSeconds;
    // The hit effect sits at the point of the hit, while the element above starts from the middle
    // of the hero's height.
    MapEffect::place(kHitArmature, hit->getHitPoint(), "wait_1", effect);
    // Only an enemy has a hit sound to play.
    const auto* enemy = dynamic_cast<const EnemyBaseSprite*>(hit->getAttacker());
    const EnemyInfo* row = enemy ? enemy->getEnemyInfo() : nullptr;
    if (row && !row->getHitSound().empty()) SoundService::getInstance()->playEffect(row->getHitSound(), false);
}

void RoleBaseSprite::endStreaks()
{
    battle()->setEnemyHoldKill(0);
    battle()->setHeadshoot(0);
    battle()->setIsHeadshoot(false);
    battle()->setIsHeadShotAll(false);
}

// ---------------------------------------------------------------------------------------------
// The death flow

bool RoleBaseSprite::runStageDeathFlow()
{
    // The try-out offer goes first and replaces everything below it: no run-end screen is
    // scheduled, no floor event is sent, and reviveOfferUsed keeps its value.
    if (tryoutOfferDue()) {
        offerTryout();
        return false;
    }
    // A revive was already used, so the run ends without a pause, and the flag is cleared for the
    // next run.
    if (reviveOfferUsed) {
        reviveOfferUsed = false;
        openSettlement(true);
    } else {
        afterDeathPause([] {
            // With fewer than three kills the screen opens whatever else is showing. At two kills
            // it opens even over a revive offer; at three it waits on deathScreensClosed and is
            // dropped if that fails.
            if (battle()->getEnemyKillTotal() < kKillsBeforeClosedCheck || deathScreensClosed()) openSettlement(true);
        });
    }
    sendFloorAnalytics();
    return true;
}

bool RoleBaseSprite::tryoutOfferDue() const
{
    // This death is already counted, so the first one reads 1 and brings no offer; the second is
    // the earliest that can.
    if (battle()->getDeadCount() <= 1) return false;
    const UserRole* tryout = RoleDao::getInstance()->getUserRoleByRoleId(kTryoutHeroId);
    // A missing row does not rule the offer out; only a row with status 1 does.
    if (tryout && tryout->getStatus() == 1) return false;
    if (DictionaryDao::getInstance()->findIntValue("usedRoleProbation") != 0) return false;
    // The try-out hero itself dying goes on to the other rows: an offer of itself leads nowhere.
    return RoleDao::getInstance()->getUsedRoleId() != kTryoutHeroId;
}

void RoleBaseSprite::offerTryout()
{
    afterDeathPause([] {
        // The level may have been won during the pause, and the offer is then dropped.
        if (battle()->getIsWin()) return;
        // Set before the dialog is created, and it stays set even when the dialog cannot be shown.
        battle()->setProbationSpecial(true);
        TrialDialog* dialog = TrialDialog::show(kTryoutHeroId);
        if (!dialog) return;
        dialog->setDeadTryout(true);
        dialog->runTimeline("tlTrial_resurrection");
    });
}

void RoleBaseSprite::runChallengeDeathFlow()
{
    // After a used revive the screen opens at once, with no check for other dialogs and no wheel.
    if (reviveOfferUsed) {
        reviveOfferUsed = false;
        openGamblingOrSettlement();
        return;
    }
    afterDeathPause([] {
        if (!deathScreensClosed()) return;
        // Strictly more than three: three boss kills go on to the gold check, and four open the
        // wheel.
        if (battle()->getBossKill() > kBossKillsForWheel) {
            RunEndScreens::openWheel();
        } else {
            openGamblingOrSettlement();
        }
    });
}

void RoleBaseSprite::afterDeathPause(const std::function<void()>& step)
{
    // The wait runs as an action of the hero, so stopping the hero's actions also drops the
    // pending step. The steps passed here capture nothing and read the battle afresh when they
    // run.
    runAction(engine::Sequence::create(engine::DelayTime::create(kDeathPauseSeconds), engine::CallFunc::create(step)));
}

// ---------------------------------------------------------------------------------------------
// Body pieces

void RoleBaseSprite::showDebris(int, const engine::Vec2&)
{
    // Neither argument is used: each piece starts from the middle of the hero's box, measured once
    // before the loop.
    const engine::Rect box = getBoundingBox();
    const std::string className = std::string(kDebrisPrefix) + kHeroDebris;
    for (int i = 0; i < kDebrisPieces; ++i) {
        char animation[16];
        // The animations count from 1 and the piece index from 0, so piece 0 plays wait_1_1 and
        // piece 8 plays wait_1_9, which fits the 16 bytes with its ending zero.
        std::snprintf(animation, sizeof(animation), "wait_1_%d", i + 1);
        const DropElementVO vo(className, box.getMidX(), box.getMidY(), DropElementVO::ELEMENT_TYPE_HIT, i,
                               kDebrisCount, kDebrisForce, 0.0f, animation, false, 0.0f);
        throwElement(vo, "hero:debris");
    }
}

// ---------------------------------------------------------------------------------------------
// The shield

skeleton::ArmatureDisplay* RoleBaseSprite::liveShieldDisplay() const
{
    // Skips a display that is playing its break, so null means that no whole shield is drawn. It
    // says nothing about the shield flag, which can be up without a display.
    for (engine::Node* child : getChildren()) {
        if (child->getTag() == kShieldTag && child->getName() != kBreakingShieldName)
            return dynamic_cast<skeleton::ArmatureDisplay*>(child);
    }
    return nullptr;
}

void RoleBaseSprite::addShield()
{
    // The flag alone protects the hero, so it goes up before the display is tried: a shield that
    // cannot be drawn still absorbs a hit.
    shield = true;
    emitShield(true, "add");
    // Adding a shield while one is up sends the event again but does not stack a second display or
    // a second blocked hit.
    if (liveShieldDisplay()) return;
    skeleton::ArmatureDisplay* display = buildLooping(kShieldArmature);
    if (!display) return;
    display->setPosition(getContentSize().width / 2.0f, getContentSize().height + 50.0f);
    addChild(display, kShieldZOrder, kShieldTag);
}

void RoleBaseSprite::removeShield()
{
    const bool wasUp = shield;
    shield = false;
    // The displays are collected first, because removing a child while walking the children would
    // change the list under the loop.
    std::vector<engine::Node*> displays;
    for (engine::Node* child : getChildren()) {
        if (child->getTag() == kShieldTag) displays.push_back(child);
    }
    for (engine::Node* child : displays) {
        if (auto* display = dynamic_cast<skeleton::ArmatureDisplay*>(child)) {
            // Taken off the clock before the display goes, so the clock no longer advances an
            // armature whose display was removed.
            DragonBoneManager::getInstance()->removeClock(display->getArmature());
        }
        child->removeFromParentAndCleanup(true);
    }
    // Silent when there was neither a flag nor a display, so a full reset of an unshielded hero
    // sends no event.
    if (wasUp || !displays.empty()) emitShield(false, "remove");
}

// ---------------------------------------------------------------------------------------------
// Revive and the death hook

void RoleBaseSprite::relive(int kind)
{
    // Only kind 1 uses up the offer; another kind leaves the flag as it was. The next death reads
    // it to choose between an immediate end and the pause.
    if (kind == 1) reviveOfferUsed = true;
    battle()->setSawMove(true);
    resetRoleState(false);
    if (armature) armature->getAnimation()->reset();
    // The reset has just left the attack state, so aiming must be set after it.
    setRoleState(ROLE_STATE_AIM);
    setBattleCanTouch(true);
    showAimLine(true);
    holdSlowedSwing(playAnimation("waitAtt_1_1", "normal", -1.0f, false, -1.0f));
    engine::EventTap::getInstance()->emit("revive", {{"flag", engine::Value(kind)},
                                                     {"offerUsed", engine::Value(reviveOfferUsed)},
                                                     {"state", engine::Value(static_cast<int>(roleState))}});
}

void RoleBaseSprite::holdSlowedSwing(skeleton::AnimationState* state)
{
    // An earlier restore is cancelled and its state released before the new one is held. Otherwise
    // the old timer would fire early and end the new slow swing.
    unschedule(kReviveSwingKey);
    if (slowedSwing) slowedSwing->release();
    slowedSwing = state;
    if (!state) return;
    // The gun swings at half speed for the first two seconds after a revive; the restore goes to
    // the state slowed here, even when another swing has started since.
    state->retain();
    state->setTimeScale(kReviveSwingScale);
    scheduleOnce(
        [this](float) {
            // The release matches the retain above, and clearing the pointer keeps the next revive
            // from releasing the state twice.
            if (!slowedSwing) return;
            slowedSwing->setTimeScale(1.0f);
            slowedSwing->release();
            slowedSwing = nullptr;
        },
        kReviveSwingSeconds, kReviveSwingKey);
}

// Takes the hero out of the battle: a full reset, one entry in the remove list, and a death event
// for the triggers. No end screen is opened and no hit is reported.
void RoleBaseSprite::onDead(AttackNature*)
{
    if (armature) armature->getAnimation()->reset();
    // The full reset also hides the aim line and removes the shield.
    resetRoleState(true);
    // Added at most once, so a repeated call does not queue the hero twice.
    battle()->getRemoveArray()->pushBackOnce(this);
    GameEvent* event = GameEvent::create(GAME_EVENT_DEAD, this);
    event->addIntData("natureType", natureType);
    TriggerService::getInstance()->dispatchEvent(event);
    deadth = true;
    battle()->setDeadCount(battle()->getDeadCount() + 1);
}

// ---------------------------------------------------------------------------------------------
// The host's event stream

void RoleBaseSprite::emitHit(AttackNature* hit, const char* outcome) const
{
    engine::EventTap* tap = engine::EventTap::getInstance();
    if (!tap->hasSink()) return;
    // Without a hit the event carries damage 0, an empty attacker name and the hero's own
    // position.
    const SpriteBase* attacker = hit ? hit->getAttacker() : nullptr;
    // Without a hit the event carries damage 0, an empty attacker name and the hero's own
    // position.
    tap->emit("hero_hit", {{"damage", engine::Value(hit ? hit->getDamage() : 0.0f)},
                           {"attacker", engine::Value(attacker ? attacker->getClassName() : std::string())},
                           {"point", engine::EventTap::pointValue(hit ? hit->getHitPoint() : getPosition())},
                           {"outcome", engine::Value(outcome)},
                           {"hp", engine::Value(HP)}});
}

void RoleBaseSprite::emitDeath(bool withHit, bool offerUsed) const
{
    engine::EventTap::getInstance()->emit("hero_death", {{"mode", engine::Value(battle()->getGameMode())},
                                                         {"hit", engine::Value(withHit)},
                                                         {"deadCount", engine::Value(battle()->getDeadCount())},
                                                         {"point", engine::EventTap::pointValue(getPosition())},
                                                         {"offerUsed", engine::Value(offerUsed)}});
    // Also tells the battle that the level ended, so this is more than a report: it must run once
    // for each death, even with nobody listening.
    battle()->noticeLevelEnd("dead");
}

void RoleBaseSprite::emitShield(bool on, const char* cause) const
{
    engine::EventTap::getInstance()->emit("hero_shield", {{"on", engine::Value(on)}, {"cause", engine::Value(cause)}});
}
