// The hero's shots: the tap's attack, the end of a shot's animation, the miss, the frame and sound
// events of the attack animations (the volley, event 130).

#include "Sprite/RoleBaseSprite.h"

#include "GameUI/Layer/Battle/GameLayer.h"
#include "GameUI/Layer/Battle/ResurrectionDialog.h"
#include "Model/ActionFiredBulletsInfo.h"
#include "Model/RoleInfo.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/JniService.h"
#include "Service/Game/MapService.h"
#include "Service/Game/SceneManager.h"
#include "Service/Game/SoundService.h"
#include "Sprite/AttackNature.h"
#include "Sprite/DropElementSprite.h"
#include "Sprite/ElementMoveSprite.h"
#include "Trigger/BulletVO.h"
#include "Trigger/DropElementVO.h"
#include "Trigger/GameEvent.h"
#include "Trigger/GameEventType.h"
#include "Trigger/TriggerService.h"
#include "Util/UtilMath.h"
#include "engine/base/EventTap.h"
#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/NotificationCenter.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/animation/AnimationState.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/armature/Bone.h"
#include "skeleton/display/ArmatureDisplay.h"
#include "skeleton/event/EventObject.h"

#include <cstdio>
#include <string>

namespace {

constexpr float kTouchAgainDelay = 0.2f;
constexpr int kShotVibration = 5;
constexpr int kVolleyVibration = 100;
// Six characters long, the same six that frameEventHandler cuts from a sound event's name, so the
// two must change together: "sound_shot" plays "shot".
const char* const kSoundPrefix = "sound_";
const char* const kTouchAgainKey = "RoleBaseSprite::touchAgain";
// Heroes whose shots end with the beam bones put back, and the one that does so on odd steps only.
constexpr int kBeamHeroes[] = {10505, 10506, 10605};
constexpr int kOddStepBeamHero = 10801;
constexpr int kSupermanHero = 10605;
// The heroes whose special volleys fire one of three rows, and the first of those rows.
constexpr int kSpecialVolleyHero = 10701;
constexpr int kSpecialVolleyRows = 21037;
constexpr int kSpecialVolleyHero2 = 11004;
constexpr int kSpecialVolleyRows2 = 21065;

BattleService* battle()
{
    return BattleService::getInstance();
}

bool contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// Step 2 gives "attack_2_1". attack starts the swing by this name and animationEventHandler
// recognises its end by it, so both have to build it here or the shot never ends.
std::string attackAnimation(int step)
{
    char name[32];
    std::snprintf(name, sizeof(name), "attack_%d_1", step);
    return name;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The shot

void RoleBaseSprite::attack()
{
    // The lock is held from the tap until endShot, so a tap in between changes nothing: no step,
    // bullet or attack is counted for it.
    if (fireLock || deadth) return;
    JniService::getInstance()->vibrate(kShotVibration);
    // Moving on from 4 to 5 keeps the next shots from reporting this event again.
    if (battle()->getFirstLogin() == 4) {
        JniService::getInstance()->onEventOneByOne(10604, "id", "10604", "", "");
        battle()->setFirstLogin(5);
    }
    battle()->setAttackNum(battle()->getAttackNum() + 1);
    // Steps count from 1 while a shot runs and 0 means the chain is at its start. The animation
    // name, the volley row and the end-of-shot check all read this number, so it has to rise
    // before any of them.
    ++shotCount;
    fireLock = true;
    approachPending = true;
    // The gun's angle is taken before the swing is stopped and replaced, because the animation
    // moves the bone. It is held in degrees for the whole shot: shotAngle aims with it and
    // gunBackToRest starts the return from it. Without the bone the shot leaves level, at 0.
    const skeleton::Bone* gun = armature ? armature->getBone("gun") : nullptr;
    gunAngle = gun ? gun->getGlobalRotation() * kRadiansToDegrees : 0.0f;
    if (armature) armature->getAnimation()->stop();
    playAnimation(attackAnimation(shotCount), "attack", -1.0f, true, -1.0f);
    setRoleState(ROLE_STATE_ATTACK);
    showAimLine(false);
    attackHead = false;
    // The bullet is taken at the tap, before the notification goes out, and endShot later sees 0
    // when this was the last one.
    battle()->setBulletNum(battle()->getBulletNum() - 1);
    if (battle()->getGameMode() == GAME_MODE_HEADSHOT) {
        engine::NotificationCenter::getInstance()->postNotification("reload_bullet");
    }
    if (UtilMath::getRandNumber(4, 0) == 0 && roleInfo && !roleInfo->getAttackDialogueSound().empty()) {
        SoundService::getInstance()->playEffect(roleInfo->getAttackDialogueSound(), false);
    }
    // With no battle layer the value is -1, which matches neither guide step, so the map is left
    // alone.
    const int guide = battle()->getBattleLayer() ? battle()->getBattleLayer()->getGuild() : -1;
    if (guide == 1 || guide == 3) MapService::getInstance()->removeChildToMap(kGuideTag);
    engine::EventTap::getInstance()->emit("hero_shot", {{"shot", engine::Value(shotCount)},
                                                        {"gunAngle", engine::Value(gunAngle)},
                                                        {"bullets", engine::Value(battle()->getBulletNum())}});
}

// ---------------------------------------------------------------------------------------------
// The end of a shot

void RoleBaseSprite::animationEventHandler(engine::EventCustom* event)
{
    const auto* object = event ? static_cast<const skeleton::EventObject*>(event->getUserData()) : nullptr;
    if (!object || object->getType() != skeleton::EventObject::COMPLETE) return;
    // Only the swing of the running step ends the shot. The end of "waitAtt_1_1" or of another
    // step's swing is passed over, and so is anything that completes once the chain is back at 0.
    if (shotCount < 1 || object->getAnimationName() != attackAnimation(shotCount)) return;
    // The hero may leave the battle from a callback of what follows; it lives until the end.
    retain();
    endShot();
    release();
}

bool RoleBaseSprite::isSpecialShot() const
{
    const int id = roleInfo ? roleInfo->getId() : 0;
    for (const int hero : kBeamHeroes) {
        if (id == hero) return true;
    }
    // Steps 1, 3 and 5 count for this hero, steps 2 and 4 do not. Step 0 would count too, so
    // endShot has to ask before it sets shotCount back.
    return id == kOddStepBeamHero && shotCount != 2 && shotCount != 4;
}

void RoleBaseSprite::endShot()
{
    const int mode = battle()->getGameMode();
    const bool bulletsLeft = battle()->getBulletNum() != 0;
    if (isSpecialShot()) {
        fireLock = false;
        if (mode == GAME_MODE_HEADSHOT) showAimLine(false);
        // The gun keeps swinging when another shot can follow straight away: in head-shot mode
        // while bullets are left, in balloon mode regardless of the count. Otherwise it goes back
        // to rest. The branch for ordinary shots below applies the same rule.
        if ((mode == GAME_MODE_HEADSHOT && bulletsLeft) || mode == GAME_MODE_BALLOON) {
            swingOn();
        } else {
            gunBackToRest();
        }
        // A scale offset of 1 and a rotation offset of 0 are neutral, so the beam of this shot
        // leaves no stretch or turn on the bones for the next one.
        if (skeleton::Bone* beam = armature ? armature->getBone("jiguang") : nullptr) beam->setOffsetScaleX(1.0f);
        skeleton::Bone* superman = armature ? armature->getBone("superman_gun") : nullptr;
        if (superman && roleInfo && roleInfo->getId() == kSupermanHero) {
            superman->setOffsetScaleX(1.0f);
            superman->setOffsetRotation(0.0f);
        }
    } else if ((mode == GAME_MODE_HEADSHOT && bulletsLeft) || mode == GAME_MODE_BALLOON) {
        swingOn();
    } else {
        gunBackToRest();
    }
    // The lock opens at once, for beam and ordinary shots alike, while the touch switch below
    // follows 0.2 seconds later.
    fireLock = false;
    // Without a target, head-shot mode does not switch touches back on from here.
    if (mode == GAME_MODE_HEADSHOT && bulletsLeft && attackTarget) {
        scheduleOnce([](float) { setBattleCanTouch(true); }, kTouchAgainDelay, kTouchAgainKey);
    }
    // Balloon mode needs no target and also returns the hero to aiming, in the same delayed step
    // that lets taps through.
    if (mode == GAME_MODE_BALLOON) {
        scheduleOnce(
            [this](float) {
                setBattleCanTouch(true);
                setRoleState(ROLE_STATE_AIM);
            },
            kTouchAgainDelay, kTouchAgainKey);
    }
    // This comes last because isSpecialShot above still needs the step. With three attack types
    // the steps run 1, 2, 3 and then 0, so the next tap is step 1 again; with a count of 0 or 1
    // every shot is step 1.
    if (shotCount >= attackTypeCount) shotCount = 0;
}

void RoleBaseSprite::swingOn()
{
    if (!armature) return;
    // A swing state that still exists is set going again first. Playing in group "attack" then
    // fades out only that group, so the attack swing gives way and the body's "normal" animation
    // goes on.
    if (skeleton::AnimationState* state = armature->getAnimation()->getState("waitAtt_1_1")) state->play();
    playAnimation("waitAtt_1_1", "attack", -1.0f, true, -1.0f);
}

void RoleBaseSprite::gunBackToRest()
{
    if (!armature) return;
    armature->getAnimation()->reset();
    playAnimation("waitAtt_1_1", "normal", -1.0f, false, -1.0f);
    if (skeleton::Bone* gun = armature->getBone("gun")) {
        // The held angle goes back on the bone as an offset, so the gun starts its return from
        // where it fired instead of jumping to rest. Bones take radians: 30 degrees becomes about
        // 0.52.
        gun->setOffsetRotation(gunAngle * kDegreesToRadians);
        gun->setGlobalRotation(0.0f);
    }
    gunReturning = true;
}

void RoleBaseSprite::missAttack()
{
    // Nothing here marks the offer as used; relive does that with kind 1. Until then each miss
    // opens the dialog again, and only afterwards does a miss let the enemy shoot.
    if (!reviveOfferUsed) {
        if (ResurrectionDialog* offer = ResurrectionDialog::createInstance()) {
            offer->setName("ResurrectionDialog");
            SceneManager::getInstance()->addNodeToScene("ResurrectionDialog", offer);
        }
    } else {
        battle()->noticeEnemyAttack();
    }
    battle()->setSawMove(false);
}

// ---------------------------------------------------------------------------------------------
// Frame and sound events

void RoleBaseSprite::frameEventHandler(engine::EventCustom* event)
{
    const auto* object = event ? static_cast<const skeleton::EventObject*>(event->getUserData()) : nullptr;
    if (!object) return;
    const std::string& name = object->getName();
    if (object->getType() == skeleton::EventObject::SOUND_EVENT) {
        if (contains(name, kSoundPrefix)) SoundService::getInstance()->playEffect(name.substr(6), false);
        // Sound events stop here whether or not one was played, so they fire nothing and are not
        // raised as frame events.
        return;
    }
    if (object->getType() != skeleton::EventObject::FRAME_EVENT) return;
    // Firing may lead to the hero being released, and its members are used up to the last call. A
    // return added before the matching release would leak a reference.
    retain();
    JniService* host = JniService::getInstance();
    // The checks are independent, not a chain. The laser and lightning names must match exactly,
    // while the others only have to contain their part, so "gunBullet2" fires a volley as well.
    if (name == "laser_attack") fireLaser();
    if (contains(name, "superman_attack")) {
        host->vibrate(kVolleyVibration);
        fireSuperman();
    }
    if (name == "lightning_attack") {
        host->vibrate(kVolleyVibration);
        fireLightning();
    }
    if (contains(name, "gunBullet")) {
        host->vibrate(kVolleyVibration);
        fireVolley();
    }
    if (contains(name, "specialBullet1") || contains(name, "specialBullet2") || contains(name, "specialBullet3")) {
        host->vibrate(kVolleyVibration);
        fireSpecialVolley();
    }
    if (contains(name, "specialBullet4")) host->vibrate(kVolleyVibration);
    // Every frame event is passed on, including names that matched no check above, and only after
    // its shot has been fired.
    raiseFrameEvent(name);
    release();
}

float RoleBaseSprite::shotAngle() const
{
    // For a held angle of 30, a hero mirrored with scale -1 shoots at 210 and any other at -30.
    // The test is for exactly -1, so a mirrored hero of another size would take the second case.
    return getScaleX() == -1.0f ? gunAngle + 180.0f : -gunAngle;
}

int RoleBaseSprite::volleyId() const
{
    return volleyIdOfStep(shotCount);
}

int RoleBaseSprite::volleyIdOfStep(int step) const
{
    const ActionFiredBulletsInfo* first = roleInfo ? roleInfo->getActionFiredBulletsInfo() : nullptr;
    // The row names only the first volley, and the later steps use the ids that follow it, so a
    // chain's rows must be numbered without gaps: from 50, step 3 is row 52. The result means
    // something only for steps from 1.
    return first && first->getId() > 0 ? first->getId() + step - 1 : 0;
}

const ActionFiredBulletsInfo* RoleBaseSprite::nextVolley() const
{
    // After endShot has wrapped the chain, shotCount is 0 and this is the first row again.
    return findVolley(volleyIdOfStep(shotCount + 1));
}

ActionFiredBulletsInfo* RoleBaseSprite::findVolley(int id)
{
    DataBaseService* service = DataBaseService::getInstance();
    // Id 0 is how volleyIdOfStep says there is no row, so it is answered without a table search.
    if (!service || id == 0) return nullptr;
    return dynamic_cast<ActionFiredBulletsInfo*>(
        service->findUniqueByProperty(ActionFiredBulletsInfo::CLAZZ, "id", id, nullptr, true));
}

void RoleBaseSprite::fireVolley()
{
    ActionFiredBulletsInfo* volley = findVolley(volleyId());
    if (!volley) {
        // A missing row costs only the bullets: the swing plays on and endShot still opens the
        // lock. The id in the key gives each missing row one log line.
        logOnce("hero:volley:" + std::to_string(volleyId()),
                getClassName() + ": no fired-bullets row " + std::to_string(volleyId()) + " for its shot");
        return;
    }
    const engine::Vec2 muzzle = getAttPoint("attPointBone", true);
    dispatchVolley(volley, muzzle);
    // roleInfo needs no null check from here on, because a row is found only when volleyIdOfStep
    // had a roleInfo to read.
    if (roleInfo->getShake() != 0) MapService::getInstance()->runShakeAction(0);
    if (roleInfo->getDankeType() == 1) throwShell(muzzle);
}

void RoleBaseSprite::fireSpecialVolley()
{
    const int r = UtilMath::getRandNumber(3, 0);
    const int hero = roleInfo ? roleInfo->getId() : 0;
    const int first = hero == kSpecialVolleyHero ? kSpecialVolleyRows : hero == kSpecialVolleyHero2 ? kSpecialVolleyRows2 : 0;
    if (first == 0) return;
    // The step plays no part here. Hero 10701 with a draw of 2 fires row 21039, and heroes other
    // than the two listed have already returned without a shot.
    ActionFiredBulletsInfo* volley = findVolley(first + r);
    if (!volley) {
        logOnce("hero:volley:" + std::to_string(first + r),
                getClassName() + ": no fired-bullets row " + std::to_string(first + r) + " for its special volley");
        return;
    }
    dispatchVolley(volley, getAttPoint("attPointBone", true));
}

void RoleBaseSprite::dispatchVolley(ActionFiredBulletsInfo* volley, const engine::Vec2& muzzle)
{
    const float angle = shotAngle();
    AttackNature* nature = AttackNature::create(att, this);
    BulletVO* shot = BulletVO::create(angle, muzzle, engine::Vec2::ZERO, nature, 0, nullptr);
    shot->setActionFiredBulletsInfo(volley);
    shot->setGroup(battle()->getGameTurn() + 1);
    // The attack keeps whole degrees, cut towards zero, while the bullet flies at the exact angle:
    // -30.7 is stored as -30.
    nature->setAttackAngle(static_cast<int>(angle));
    nature->setBulletId(volley->getBulletId());
    nature->setBulletArmatureRes(roleInfo ? roleInfo->getBulletArmatureRes() : std::string());
    GameEvent* event = GameEvent::create(GAME_EVENT_FIRE, this);
    event->addObjectData("bulletVo", shot);
    // The event goes out last, once the shot carries its row, its group and the finished attack,
    // since listeners read them from it.
    TriggerService::getInstance()->dispatchEvent(event);
}

void RoleBaseSprite::throwShell(const engine::Vec2& muzzle)
{
    const int direction = getScaleX() > 0.0f ? DropElementVO::ELEMENT_TYPE_LEFT : DropElementVO::ELEMENT_TYPE_RIGHT;
    // The shell starts at the hero's own x but at the muzzle's height, and is drawn one layer
    // above the hero.
    const DropElementVO vo("ElementShellSprite", getPositionX(), muzzle.y, direction, 0, 0, 0, 0.0f, "", false, 0.0f);
    if (ElementMoveSprite* shell = throwElement(vo, "hero:shell")) shell->setLocalZOrder(getLocalZOrder() + 1);
}

ElementMoveSprite* RoleBaseSprite::throwElement(const DropElementVO& vo, const std::string& logKey)
{
    DropElementSprite* element = DropElementSprite::getDropForPool(vo);
    auto* piece = dynamic_cast<ElementMoveSprite*>(element);
    if (!piece) {
        logOnce(logKey, "no moving element " + vo.className + " can be made: it is left out");
        // The pool may hand out an element that is not a moving one. It goes straight back, so the
        // reference taken from the pool is not lost.
        if (element) DropElementSprite::putDropToPool(element);
        return nullptr;
    }
    // The element keeps the pool's owning reference while it flies; its own end files it again.
    BattleService::getInstance()->getElementMoveSprites()->pushBack(piece);
    // A reused element can still be on the map, and a node that has a parent must not be added a
    // second time.
    if (!piece->getParent()) MapService::getInstance()->addChildToMap(piece);
    piece->setVisible(true);
    return piece;
}

void RoleBaseSprite::raiseFrameEvent(const std::string& name)
{
    GameEvent* event = GameEvent::create(GAME_EVENT_FRAME, this);
    // One event type serves all frame events, and listeners tell them apart by this text.
    event->addTextData("frameEventId", name);
    TriggerService::getInstance()->dispatchEvent(event);
}
