// The hero's shots: the tap's attack, the end of a shot's animation, the miss, the frame and sound
// events of the attack animations (the volley, event 130), the shield, the revive and the death hook.

#include "Sprite/RoleBaseSprite.h"

#include "GameUI/Layer/Battle/GameLayer.h"
#include "GameUI/Layer/other/PlaceholderDialog.h"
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
const char* const kSoundPrefix = "sound_";
const char* const kTouchAgainKey = "RoleBaseSprite::touchAgain";
const char* const kShieldArmature = "UI_bhz";
// Heroes whose shots end with the beam bones put back, and the one that does so on odd steps only.
constexpr int kBeamHeroes[] = {10505, 10506, 10605};
constexpr int kOddStepBeamHero = 10801;
constexpr int kSupermanHero = 10605;

BattleService* battle()
{
    return BattleService::getInstance();
}

void setCanTouch(bool canTouch)
{
    if (GameLayer* layer = battle()->getBattleLayer()) layer->setCanTouch(canTouch);
}

bool contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

std::string attackAnimation(int step)
{
    char name[32];
    std::snprintf(name, sizeof(name), "attack_%d_1", step);
    return name;
}

ActionFiredBulletsInfo* findVolley(int id)
{
    DataBaseService* service = DataBaseService::getInstance();
    if (!service) return nullptr;
    return dynamic_cast<ActionFiredBulletsInfo*>(
        service->findUniqueByProperty(ActionFiredBulletsInfo::CLAZZ, "id", id, nullptr, true));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The shot

void RoleBaseSprite::attack()
{
    if (fireLock || deadth) return;
    JniService::getInstance()->vibrate(kShotVibration);
    if (battle()->getFirstLogin() == 4) {
        JniService::getInstance()->onEventOneByOne(10604, "id", "10604", "", "");
        battle()->setFirstLogin(5);
    }
    battle()->setAttackNum(battle()->getAttackNum() + 1);
    ++shotCount;
    fireLock = true;
    approachPending = true;
    const skeleton::Bone* gun = armature ? armature->getBone("gun") : nullptr;
    gunAngle = gun ? gun->getGlobalRotation() * kRadiansToDegrees : 0.0f;
    if (armature) armature->getAnimation()->stop();
    playAnimation(attackAnimation(shotCount), "attack", -1.0f, true, -1.0f);
    setRoleState(ROLE_STATE_ATTACK);
    showAimLine(false);
    attackHead = false;
    battle()->setBulletNum(battle()->getBulletNum() - 1);
    if (battle()->getGameMode() == GAME_MODE_HEADSHOT) {
        engine::NotificationCenter::getInstance()->postNotification("reload_bullet");
    }
    if (UtilMath::getRandNumber(4, 0) == 0 && roleInfo && !roleInfo->getAttackDialogueSound().empty()) {
        SoundService::getInstance()->playEffect(roleInfo->getAttackDialogueSound(), false);
    }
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
    return id == kOddStepBeamHero && shotCount != 2 && shotCount != 4;
}

void RoleBaseSprite::endShot()
{
    const int mode = battle()->getGameMode();
    const bool bulletsLeft = battle()->getBulletNum() != 0;
    if (isSpecialShot()) {
        fireLock = false;
        if (mode == GAME_MODE_HEADSHOT) showAimLine(false);
        if ((mode == GAME_MODE_HEADSHOT && bulletsLeft) || mode == GAME_MODE_BALLOON) {
            swingOn();
        } else {
            gunBackToRest();
        }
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
    fireLock = false;
    if (mode == GAME_MODE_HEADSHOT && bulletsLeft && attackTarget) {
        scheduleOnce([](float) { setCanTouch(true); }, kTouchAgainDelay, kTouchAgainKey);
    }
    if (mode == GAME_MODE_BALLOON) {
        scheduleOnce(
            [this](float) {
                setCanTouch(true);
                setRoleState(ROLE_STATE_AIM);
            },
            kTouchAgainDelay, kTouchAgainKey);
    }
    if (shotCount >= attackTypeCount) shotCount = 0;
}

void RoleBaseSprite::swingOn()
{
    if (!armature) return;
    if (skeleton::AnimationState* state = armature->getAnimation()->getState("waitAtt_1_1")) state->play();
    playAnimation("waitAtt_1_1", "attack", -1.0f, true, -1.0f);
}

void RoleBaseSprite::gunBackToRest()
{
    if (!armature) return;
    armature->getAnimation()->reset();
    playAnimation("waitAtt_1_1", "normal", -1.0f, false, -1.0f);
    if (skeleton::Bone* gun = armature->getBone("gun")) {
        gun->setOffsetRotation(gunAngle * kDegreesToRadians);
        gun->setGlobalRotation(0.0f);
    }
    gunReturning = true;
}

void RoleBaseSprite::missAttack()
{
    if (!reviveOfferUsed) {
        if (PlaceholderDialog* dialog = PlaceholderDialog::create("ResurrectionDialog")) {
            dialog->setName("ResurrectionDialog");
            SceneManager::getInstance()->addNodeToScene("ResurrectionDialog", dialog);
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
        return;
    }
    if (object->getType() != skeleton::EventObject::FRAME_EVENT) return;
    retain();
    // The beams and the special volleys are not built yet: their names raise event 130 only.
    if (contains(name, "gunBullet")) {
        JniService::getInstance()->vibrate(kVolleyVibration);
        fireVolley();
    }
    if (contains(name, "specialBullet4")) JniService::getInstance()->vibrate(kVolleyVibration);
    raiseFrameEvent(name);
    release();
}

float RoleBaseSprite::shotAngle() const
{
    return getScaleX() == -1.0f ? gunAngle + 180.0f : -gunAngle;
}

int RoleBaseSprite::volleyId() const
{
    const ActionFiredBulletsInfo* first = roleInfo ? roleInfo->getActionFiredBulletsInfo() : nullptr;
    return first && first->getId() > 0 ? first->getId() + shotCount - 1 : 0;
}

void RoleBaseSprite::fireVolley()
{
    ActionFiredBulletsInfo* volley = findVolley(volleyId());
    if (!volley) {
        logOnce("hero:volley:" + std::to_string(volleyId()),
                getClassName() + ": no fired-bullets row " + std::to_string(volleyId()) + " for its shot");
        return;
    }
    const float angle = shotAngle();
    const engine::Vec2 muzzle = getAttPoint("attPointBone", true);
    AttackNature* nature = AttackNature::create(att, this);
    BulletVO* shot = BulletVO::create(angle, muzzle, engine::Vec2::ZERO, nature, 0, nullptr);
    shot->setActionFiredBulletsInfo(volley);
    shot->setGroup(battle()->getGameTurn() + 1);
    nature->setAttackAngle(static_cast<int>(angle));
    nature->setBulletId(volley->getBulletId());
    nature->setBulletArmatureRes(roleInfo->getBulletArmatureRes());
    GameEvent* event = GameEvent::create(GAME_EVENT_FIRE, this);
    event->addObjectData("bulletVo", shot);
    TriggerService::getInstance()->dispatchEvent(event);
    if (roleInfo->getShake() != 0) MapService::getInstance()->runShakeAction(0);
    if (roleInfo->getDankeType() == 1) throwShell(muzzle);
}

void RoleBaseSprite::throwShell(const engine::Vec2& muzzle)
{
    const int direction = getScaleX() > 0.0f ? DropElementVO::ELEMENT_TYPE_LEFT : DropElementVO::ELEMENT_TYPE_RIGHT;
    const DropElementVO vo("ElementShellSprite", getPositionX(), muzzle.y, direction, 0, 0, 0, 0.0f, "", false, 0.0f);
    DropElementSprite* element = DropElementSprite::getDropForPool(vo);
    auto* shell = dynamic_cast<ElementMoveSprite*>(element);
    if (!shell) {
        logOnce("hero:shell", "no shell casing (ElementShellSprite) can be made: the shot throws none");
        if (element) DropElementSprite::putDropToPool(element);
        return;
    }
    // The shell keeps the pool's owning reference while it flies; its own end files it again.
    battle()->getElementMoveSprites()->pushBack(shell);
    if (!shell->getParent()) MapService::getInstance()->addChildToMap(shell);
    shell->setVisible(true);
    shell->setLocalZOrder(getLocalZOrder() + 1);
}

void RoleBaseSprite::raiseFrameEvent(const std::string& name)
{
    GameEvent* event = GameEvent::create(GAME_EVENT_FRAME, this);
    event->addTextData("frameEventId", name);
    TriggerService::getInstance()->dispatchEvent(event);
}

// ---------------------------------------------------------------------------------------------
// Shield, revive and the death hook

void RoleBaseSprite::addShield()
{
    shield = true;
    if (getChildByTag(kShieldTag)) return;
    DragonBoneManager* manager = DragonBoneManager::getInstance();
    skeleton::Armature* built = manager->buildArmature(kShieldArmature);
    skeleton::ArmatureDisplay* display = manager->getDisplay(built);
    if (!display) {
        logOnce("hero:shield", std::string("the shield display cannot be made (") + kShieldArmature + ")");
        return;
    }
    display->setPosition(getContentSize().width / 2.0f, getContentSize().height + 50.0f);
    addChild(display, kShieldZOrder, kShieldTag);
    manager->addClock(built, DragonBoneManager::CLOCK_ROLE);
    built->getAnimation()->play("wait_1_1", 0);
}

void RoleBaseSprite::removeShield()
{
    shield = false;
    auto* display = dynamic_cast<skeleton::ArmatureDisplay*>(getChildByTag(kShieldTag));
    if (!display) return;
    if (display->getArmature()) DragonBoneManager::getInstance()->removeClock(display->getArmature());
    display->removeFromParentAndCleanup(true);
}

void RoleBaseSprite::relive(int kind)
{
    if (kind == 1) reviveOfferUsed = true;
    battle()->setSawMove(true);
    resetRoleState(false);
    if (armature) armature->getAnimation()->reset();
    setRoleState(ROLE_STATE_AIM);
    setCanTouch(true);
    showAimLine(true);
    skeleton::AnimationState* swing = playAnimation("waitAtt_1_1", "normal", -1.0f, false, -1.0f);
    if (!swing) return;
    // The gun swings at half speed for the first two seconds after a revive.
    swing->setTimeScale(0.5f);
    scheduleOnce(
        [this](float) {
            if (skeleton::AnimationState* state = armature ? armature->getAnimation()->getState("waitAtt_1_1") : nullptr)
                state->setTimeScale(1.0f);
        },
        2.0f, "RoleBaseSprite::reliveSwing");
}

void RoleBaseSprite::onDead(AttackNature*)
{
    if (armature) armature->getAnimation()->reset();
    resetRoleState(true);
    battle()->getRemoveArray()->pushBackOnce(this);
    GameEvent* event = GameEvent::create(GAME_EVENT_DEAD, this);
    event->addIntData("natureType", natureType);
    TriggerService::getInstance()->dispatchEvent(event);
    deadth = true;
    battle()->setDeadCount(battle()->getDeadCount() + 1);
}
