// The enemy's shot and its order, the per-life reset, the magic shield's bullet test, running
// away, balloons, phantoms and the short effect armatures it leaves on the map.
#include "Sprite/EnemyBaseSprite.h"

#include "Model/EnemyInfo.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/MapService.h"
#include "Sprite/BulletBaseSprite.h"
#include "Sprite/ElementEnemyFenshen.h"
#include "Sprite/ElementMoveSprite.h"
#include "Sprite/MapEffect.h"
#include "Sprite/RoleBaseSprite.h"
#include "Trigger/DropElementVO.h"
#include "Util/OrientedBoundingBox.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/base/EventTap.h"
#include "engine/events/NotificationCenter.h"
#include "engine/widgets/ParticleSystem.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/animation/AnimationState.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/armature/Bone.h"
#include "skeleton/display/ArmatureDisplay.h"

#include <cmath>
#include <string>

namespace {

constexpr float kAimStepBack = 50.0f;
constexpr float kRadiansToDegrees = 57.29578f;
constexpr int kEffectZOrder = 2000;
constexpr float kEffectSeconds = 1.5f;
constexpr int kHitEffectZOrder = 200;
constexpr float kHitEffectSeconds = 1.0f;
constexpr float kShieldLift = 50.0f;
constexpr int kPhantomZOrder = 120;
// Checked after the new phantom is added, so a third one is on the map for a moment before the
// oldest goes.
constexpr std::size_t kMaxPhantoms = 2;

std::string numbered(const char* prefix, int n)
{
    return prefix + std::to_string(n);
}

// A bone that is not there counts as 0 degrees, so the caller can still add up the angles.
float boneRotationDegrees(skeleton::Armature* armature, const std::string& name)
{
    const skeleton::Bone* bone = armature->getBone(name);
    return bone ? bone->getGlobalRotation() * kRadiansToDegrees : 0.0f;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The shot

void EnemyBaseSprite::resetRoleState(bool)
{
    // The enemy is pooled, so whatever its last life left in these flags has to go before the next
    // one.
    deadth = underAttacking = balloonMove = pinned = startMoveEnd = startAttack = false;
    canAdvance = true;
    clearDeathEffects();
    fallSpeed = 0.0f;
    hitAngle = 0.0f;
    turnCount = 0;
    if (getChildByTag(kResetRemovedTag)) removeChildByTag(kResetRemovedTag, true);
}

// Movement kind 4 takes the aiming state only after it has walked to its place. All other kinds
// take it at once.
void EnemyBaseSprite::noticeAttack()
{
    if (moveType != 4) {
        startAttack = true;
        roleState = ROLE_STATE_AIM;
        return;
    }
    // A walk or idle step still running would pull the position against the moves queued below.
    stopAllActions();
    const float facing = getScaleX();
    // The goal lies 50 past the stand point in the facing direction: for a stand point at x 400 it
    // is 450 with scale 1 and 350 with scale -1.
    const float b = standPoint.x + facing * kAimStepBack;
    const float x = getPositionX();
    const float y = getPositionY();
    // Runs as the last step of either route, so startAttack and the aiming state stay unset while
    // the enemy walks. Stopping the actions on the way drops the order too.
    auto aimOrder = call([this]() {
        resetGun();
        startAttack = true;
        roleState = ROLE_STATE_AIM;
        idleMoving = false;
        if (const RoleBaseSprite* target = hero()) setScaleX(-target->getScaleX());
    });
    // True while the goal is still in front. With scale 1 and a goal at 450, x 300 walks straight
    // there, but x 450 or 500 goes round by the screen edges. The test is exact: a scale other
    // than 1 or -1 is never ahead and takes the edges of scale -1.
    const bool ahead = (facing == 1.0f && x < b) || (facing == -1.0f && x >= b);
    if (ahead) {
        runSequence(engine::Sequence::create(engine::MoveTo::create(0.1f, engine::Vec2(b, y)), aimOrder));
        return;
    }
    // The enemy leaves by the edge it faces, is set at the opposite one and walks on to the goal,
    // so it never turns round. With scale 1 it goes out at 820 and comes back from -100.
    const float out = facing == 1.0f ? kRightEdge : kLeftEdge;
    const float back = facing == 1.0f ? kLeftEdge : kRightEdge;
    runSequence(engine::Sequence::create(engine::MoveTo::create(0.2f, engine::Vec2(out, y)),
                                         call([this, back]() { setPositionX(back); }),
                                         engine::MoveTo::create(0.1f, engine::Vec2(b, y)), aimOrder));
}

void EnemyBaseSprite::attack()
{
    const RoleBaseSprite* target = hero();
    // Without a living hero the enemy keeps its present state and no kill notice is scheduled.
    if (!target || target->getDeadth()) return;
    playAnimation("attack_1", "normal", -1.0f, false, -1.0f);
    roleState = ROLE_STATE_ATTACK;
    BattleService::getInstance()->scheduleNoticeKillRole(1.0f);
}

// ---------------------------------------------------------------------------------------------
// Magic shield

void EnemyBaseSprite::checkMagicShield(float dt)
{
    if (!shieldArmature) return;
    RefVector<SpriteBase>* bullets = BattleService::getInstance()->getBullets();
    // Held: a hit may run code that changes the list or lets the shield go.
    retain();
    // Size and armature are read again on each pass, because a hit can shorten the list or break
    // the shield.
    for (std::size_t i = 0; i < bullets->size() && shieldArmature; ++i) {
        auto* bullet = dynamic_cast<BulletBaseSprite*>(bullets->at(i));
        if (!bullet) break;
        for (int part = 1; part <= 3 && shieldArmature; ++part) {
            if (!shieldPartHit(part, bullet)) continue;
            onShieldHit(part, bullet, dt);
        }
    }
    release();
}

// After one hit shieldHit turns down every other part and bullet until it is cleared, so a shot
// costs one guard at most.
bool EnemyBaseSprite::shieldPartHit(int part, BulletBaseSprite* bullet)
{
    skeleton::ArmatureDisplay* display = shieldArmature->getDisplay();
    const skeleton::Bone* guard = shieldArmature->getBone(numbered("hd", part));
    if (!display || shieldHit || !guard || !guard->getVisible() || deadth) return false;
    if (bullet->getCampType() == campType) return false;
    const engine::Rect b = display->getSlotBoundingBox(numbered("head", part));
    float angle = boneRotationDegrees(shieldArmature, numbered("head", part)) +
                  boneRotationDegrees(shieldArmature, "hudun_1");
    // The angle changes sign for a display scale of 1 and again for a negative enemy scale, so
    // when both hold it ends as it began.
    if (display->getScaleX() == 1.0f) angle = -angle;
    const float sx = getScaleX();
    engine::Vec2 origin(b.origin.x + getPositionX(), b.origin.y + kShieldLift + getPositionY());
    // With a negative scale the width below turns negative, so the origin moves to the far side
    // first. At scale -1 a box from 310 with width 40 becomes origin 350 and width -40, which
    // covers the same span.
    if (sx < 0.0f) {
        origin.x += b.size.width;
        angle = -angle;
    }
    const engine::Rect box(origin, engine::Size(b.size.width * sx, b.size.height));
    const engine::Vec2 centre(0.5f, 0.5f);
    return OrientedBoundingBox::IsNodeOverlapsToNode(box, angle, centre, bullet->getBoundingBox(), 0.0f, centre);
}

void EnemyBaseSprite::onShieldHit(int part, BulletBaseSprite* bullet, float dt)
{
    shieldPartIndex = part;
    if (RoleBaseSprite* target = hero()) {
        target->setAttackTarget(nullptr);
        target->setSameTarget(false);
    }
    // Set before onReach and nextTurn, so code run by them already sees the shield as hit.
    underAttacking = shieldHit = true;
    --guardCount;
    bullet->onReach();
    BattleService::getInstance()->nextTurn(dt);
    // The new turn may have let the shield go.
    if (!shieldArmature) return;
    skeleton::AnimationState* state = shieldArmature->getAnimation()->fadeIn(
        "shield_3_3", -1.0f, 1, 0, "ATTACK_ANIMATION_GROUP", skeleton::FadeOutMode::SameLayerAndGroup);
    // The mask keeps the hit animation to the struck part.
    if (state) state->addBoneMask(numbered("hd", part));
    MapEffect::place("beiji", bullet->getPosition(), "wait_2",
                     {kHitEffectZOrder, 1.0f, kHitEffectSeconds, DragonBoneManager::CLOCK_ROLE});
    if (magicShieldType == 2) {
        // The clock speeds up as guards are lost: 2 left gives 2, 1 left gives 3.
        DragonBoneManager::getInstance()->changeMagicClock(static_cast<float>(4 - guardCount));
    } else if (magicShieldType == 3 && guardCount <= 0) {
        breakShield();
    }
}

void EnemyBaseSprite::breakShield()
{
    if (RoleBaseSprite* target = hero()) target->setAttackTarget(this);
    underAttacking = shieldHit = false;
    DragonBoneManager* bones = DragonBoneManager::getInstance();
    bones->changeMagicClock(1.0f);
    // The armature leaves its clock while the enemy still holds its reference, which is given up
    // last.
    bones->removeClock(shieldArmature);
    removeChildByTag(kShieldTag, true);
    engine::safeRelease(shieldArmature);
}

// ---------------------------------------------------------------------------------------------
// Running away, balloons, phantoms, effects

void EnemyBaseSprite::escape()
{
    if (deadth) return;
    BattleService* battle = BattleService::getInstance();
    battle->setEnemyKillNum(battle->getEnemyKillNum() + 1);
    battle->setEnemyKillTotal(battle->getEnemyKillTotal() + 1);
    // Set before the notification and the animation, and tested on entry, so one enemy is counted
    // only once.
    deadth = true;
    deadType = 21;
    engine::EventTap::getInstance()->emit("enemy_escaped",
                                          {{"target", engine::Value(getClassName())}, {"index", engine::Value(index)}});
    // The form is added here by hand because playAnimation adds it itself: form 2 looks for
    // "escape_1_2".
    const bool canRun = armature && armature->getAnimation()->hasAnimation("escape_1_" + std::to_string(form));
    engine::NotificationCenter::getInstance()->postNotification("update_ui");
    if (canRun) {
        playAnimation("escape_1", "normal", -1.0f, false, -1.0f);
    } else {
        // Without the run-away animation nothing would ever end its life.
        destroy(0.0f);
    }
}

ElementMoveSprite* EnemyBaseSprite::dropElement(const std::string& className, const std::string& animation,
                                                bool flag)
{
    const DropElementVO vo(className, getPositionX(), getPositionY(), facingType(), 1, 20, 8, 90.0f, animation, flag,
                           0.0f);
    return dropDescribed(vo);
}

void EnemyBaseSprite::addBalloon()
{
    const skeleton::Bone* top = armature ? armature->getBone("touBone") : nullptr;
    // Without the bone "touBone" the balloon hangs at the height of the content size.
    const float lift = top ? top->getGlobalPosition().y : getContentSize().height;
    ElementMoveSprite* balloon = dropElement("ElementBalloonSprite", "wait_1_1", headHit);
    if (!balloon) return;
    balloon->setPosition(getPositionX(), getPositionY() + lift);
    balloon->setVisible(true);
    // Ten below the enemy, so the balloon is drawn behind it.
    balloon->setLocalZOrder(getLocalZOrder() - 10);
    balloon->setTag(kBalloonTag);
    elementBalloon = balloon;
}

void EnemyBaseSprite::addPhantom()
{
    const std::string res = enemyInfo ? enemyInfo->getArmatureRes() : std::string();
    ElementMoveSprite* phantom = dropElement("ElementEnemyFenshen_" + res, "waitAtt_1_1", false);
    if (!phantom) return;
    if (auto* own = dynamic_cast<ElementEnemyFenshen*>(phantom)) own->setEnemy(this);
    phantom->setLocalZOrder(kPhantomZOrder);
    phantoms.pushBack(phantom);
    if (phantoms.size() > kMaxPhantoms) {
        ElementMoveSprite* oldest = phantoms.at(0);
        // The list may hold the last reference, so the phantom is kept alive from its removal
        // until destroy has returned.
        oldest->retain();
        phantoms.eraseObject(oldest);
        oldest->destroy(0.0f);
        oldest->release();
    }
}

void EnemyBaseSprite::impact(float dt)
{
    if (impactSpeed <= 0.0f) return;
    const float before = impactSpeed;
    // The speed drops by 1 per call whatever dt is, while the distance scales with dt. At 60
    // frames a second a speed of 10 moves 1.0 against the facing, then 0.9, and so on, 5.5 in all.
    impactSpeed -= 1.0f;
    setPositionX(getPositionX() + before / 10.0f * (dt * 60.0f) * -getScaleX());
}

void EnemyBaseSprite::addArmToMap(const std::string& name)
{
    MapEffect::place(name, getPosition(), "wait_1", {kEffectZOrder, 1.0f, kEffectSeconds, DragonBoneManager::CLOCK_ROLE});
}
