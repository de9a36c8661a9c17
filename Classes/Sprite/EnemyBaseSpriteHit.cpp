// The hit entry of an enemy: head shots, score, armour, damage, the hit reaction and the common
// tail of every accepted hit.
#include "Sprite/EnemyBaseSprite.h"

#include "Dao/RoleDao.h"
#include "GameUI/Layer/Battle/GameLayer.h"
#include "Model/BulletInfo.h"
#include "Model/EnemyInfo.h"
#include "Model/RoleInfo.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/JniService.h"
#include "Service/Game/MapService.h"
#include "Service/Game/SoundService.h"
#include "Sprite/AttackNature.h"
#include "Sprite/BulletBaseSprite.h"
#include "Sprite/ElementPickupSprite.h"
#include "engine/physics/PhysicsBody.h"
#include "Sprite/ElementThrowSprite.h"
#include "Sprite/MapEffect.h"
#include "Sprite/RoleBaseSprite.h"
#include "Trigger/DropElementVO.h"
#include "Util/UtilMath.h"
#include "Util/NotificationPayload.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/ProgressTo.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Director.h"
#include "engine/base/EventTap.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/widgets/ProgressTimer.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/armature/Bone.h"
#include "skeleton/display/ArmatureDisplay.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// The death type of a hit without a bullet row, or whose special attack roll fails;
// chooseDeathType takes the bullet's own types otherwise.
constexpr int kPlainDeath = 16;
// A hit less than this far above the enemy's position is raised by the same amount in startHit.
constexpr float kHitPointLift = 10.0f;
constexpr int kMaxHitScore = 100;
constexpr float kHeadShotAchDelay = 0.5f;
const char* const kHeadShotAchKey = "BattleService::checkHeadShootAch";
constexpr int kStuckZOrder = -1;
constexpr float kKnockBack = 36.0f;
constexpr float kKnockBackSeconds = 0.08f;
constexpr int kHitEffectZOrder = 250;

// Returns null both without a database service and without a row, so each use of hit.bullet has to
// test it. A missing row is logged under a key made of the bullet id.
const BulletInfo* findBullet(int id)
{
    DataBaseService* service = DataBaseService::getInstance();
    if (!service) return nullptr;
    const auto* row = dynamic_cast<BulletInfo*>(service->findUniqueByProperty(BulletInfo::CLAZZ, "id", id, nullptr, true));
    if (!row) SpriteBase::logOnce("hit-bullet:" + std::to_string(id), "a hit of bullet " + std::to_string(id) +
                                                                          " has no BulletInfo row: a plain death, no hit sounds");
    return row;
}

void playSound(const std::string& name)
{
    if (!name.empty()) SoundService::getInstance()->playEffect(name, false);
}

// The sound changes at exactly 5, 10, 15 and 20. A count of 6 falls back to the first sound, and
// so does everything from 21 on.
const char* headShotSound(int count)
{
    switch (count) {
    case 5: return "ui_headshot_2";
    case 10: return "ui_headshot_3";
    case 15: return "ui_headshot_4";
    case 20: return "ui_headshot_5";
    default: return "ui_headshot_1";
    }
}

// The RoleInfo row of the hero that made the hit, or null.
const RoleInfo* attackerRow(const AttackNature& nature)
{
    const auto* shooter = dynamic_cast<const RoleBaseSprite*>(nature.getAttacker());
    return shooter ? shooter->getRoleInfo() : nullptr;
}

// Gives 0 when there is no hero or no row, which matches no case in heroEffects, so no hero effect
// is placed.
int heroRoleId()
{
    const RoleBaseSprite* hero = BattleService::getInstance()->getUserRole();
    const RoleInfo* row = hero ? hero->getRoleInfo() : nullptr;
    return row ? row->getId() : 0;
}

} // namespace

// Returns 0 for a refused hit and 1 for an accepted one. The steps pass one Hit record along and
// each relies on the fields set before it: startHit finds the bullet and the head flag, scoreHit
// sets the damage, headShotFeedback doubles it, takeArmour and bossFigure may change it, and
// applyHit takes the result from HP. Reordering them changes the damage.
int EnemyBaseSprite::underAttack(AttackNature* nature)
{
    if (!nature || deadth || shieldHit) return 0;
    // Keep the enemy alive through a death that may hand it back to the pool.
    retain();
    Hit hit;
    hit.nature = nature;
    startHit(hit);
    scoreHit(hit);
    headShotFeedback(hit);
    BattleService* battle = BattleService::getInstance();
    // The balloon mode keeps the battle score as it is and clears the hit's own score, so the
    // event sent by reportHit carries 0 too.
    if (battle->getGameMode() != GAME_MODE_BALLOON) {
        battle->setGameScore(battle->getGameScore() + hit.score);
        if (GameLayer* layer = battle->getBattleLayer()) layer->scoreNum(hit.score);
    } else {
        hit.score = 0;
    }
    chooseDeathType(hit);
    // A hit during the entrance drops the running sequence together with the end callback that
    // sets startMoveEnd. The landings in jump make up for that through endCutEntrance.
    if (!startMoveEnd) stopAllActions();
    hitAngle = static_cast<float>(nature->getAttackAngle());
    // This stands before the HP test, so the bonus enemy gives gold for every accepted hit, not
    // just for the last one.
    if (enemyId == kBonusEnemyId) dropGold(hit.head ? 3 : 2);
    // Armour has to come before bossFigure, which reads hit.absorbed, and before applyHit, which
    // spends the damage that the armour leaves.
    if (form == 2) takeArmour(hit);
    bossFigure(hit);
    applyHit(hit);
    if (HP > 0) {
        hitReaction(hit);
    } else {
        die(hit);
    }
    // Runs for a killed enemy as well, with deadth already telling the two cases apart. It still
    // reads members, which is why the release waits until after it.
    hitTail(hit);
    release();
    return 1;
}

void EnemyBaseSprite::startHit(Hit& hit)
{
    // Lets advance start once the role state turns to moving; advance clears the flag when it has
    // begun a move.
    canAdvance = true;
    if (armature && !armature->isDisposed()) {
        stopAnimation("waitAtt_1_" + std::to_string(form));
        armature->getAnimation()->reset();
    }
    splitOffset = getPosition();
    hitPoint = hit.nature->getHitPoint();
    // With the enemy at y 200, a hit at 205 is moved to 215, while one at 212 stays. The head test
    // below reads the point held by the nature, not this raised one.
    if (hitPoint.y - getPositionY() < kHitPointLift) hitPoint.y += kHitPointLift;
    hit.bullet = findBullet(hit.nature->getBulletId());
    hit.head = isHeadShot(*hit.nature);
    // Kept in a member because the local Hit ends with this call. It stays set until advance
    // clears it for the next move.
    headHit = hit.head;
    if (!hit.head) return;
    if (RoleBaseSprite* target = hero()) target->setAttackHead(true);
    JniService::getInstance()->vibrate(10);
    checkTask(3);
}

// The head bone's height is relative to the enemy, so the enemy's own y is added. With the bone at
// 90 and the enemy at 200 the limit is 290: a hit at 290 counts as a body shot, one just above it
// as a head shot. Without an armature or the bone, every hit is a body shot.
bool EnemyBaseSprite::isHeadShot(const AttackNature& nature) const
{
    if (BattleService::getInstance()->getGameMode() == GAME_MODE_BALLOON) return false;
    const skeleton::Bone* head = armature ? armature->getBone("touBone") : nullptr;
    if (!head) return false;
    return nature.getHitPoint().y > head->getGlobalPosition().y + getPositionY();
}

void EnemyBaseSprite::scoreHit(Hit& hit)
{
    BattleService* battle = BattleService::getInstance();
    // The cast drops any fraction before the later doublings work on it.
    hit.damage = static_cast<int>(hit.nature->getDamage());
    // Stage mode scores by level and leaves the head shot streak alone: level 7 gives 7 for the
    // body and 14 for the head.
    if (battle->getGameMode() == GAME_MODE_STAGE) {
        hit.score = battle->getGameLevel() * (hit.head ? 2 : 1);
        return;
    }
    if (!hit.head) {
        battle->setEnemyHoldHeadShot(0);
        hit.score = 2;
        return;
    }
    // The streak runs across enemies and a body shot resets it. The first head shot gives 2 * (1 +
    // 1) = 4, the second 6, and the 49th reaches the cap of 100.
    const int count = battle->getEnemyHoldHeadShot() + 1;
    battle->setEnemyHoldHeadShot(count);
    hit.score = std::min(kMaxHitScore, 2 * (count + 1));
}

// Every head shot doubles the damage, but the shake, the flash, the count and the sound come only
// while isHeadShoot is still unset on this enemy. The count kept here is separate from the streak
// that scoreHit uses. It must run before takeArmour, which reads isHeadShoot.
void EnemyBaseSprite::headShotFeedback(Hit& hit)
{
    BattleService* battle = BattleService::getInstance();
    if (!hit.head) {
        battle->setHeadshoot(0);
        battle->setIsHeadShotAll(false);
        return;
    }
    hit.damage *= 2;
    if (!isHeadShoot) {
        MapService::getInstance()->runShakeAction(1);
        const int count = battle->getHeadshoot() + 1;
        battle->setHeadshoot(count);
        battle->setIsHeadshoot(true);
        if (GameLayer* layer = battle->getBattleLayer()) {
            layer->flashScreen();
            layer->showHeadAttack(count);
        }
        engine::Director::getInstance()->getScheduler()->scheduleOnce(&BattleService::checkHeadShootAch, battle,
                                                                      kHeadShotAchDelay, kHeadShotAchKey, false);
        playSound(headShotSound(count));
    }
    isHeadShoot = true;
}

// Chosen anew for each hit, including hits the enemy survives, so the last hit decides. The roll
// must be strictly below the percent: a roll of 30 against 30 gives the plain death.
void EnemyBaseSprite::chooseDeathType(const Hit& hit)
{
    const int r = UtilMath::getRandNumber(101, 1);
    if (hit.bullet && r < hit.bullet->getSpecialAttackPercent()) {
        deadType = hit.head ? hit.bullet->getAttackHeadType() : hit.bullet->getAttackType();
    } else {
        deadType = kPlainDeath;
    }
}

// Runs only in form 2, the armoured one; setting form to 1 ends the armour for later hits. The odd
// races 5 and 7 react when isHeadShoot is set, the even races 6 and 8 when it is not.
void EnemyBaseSprite::takeArmour(Hit& hit)
{
    const int race = enemyInfo ? enemyInfo->getRace() : 0;
    switch (race) {
    case 5:
    case 6:
        if (isHeadShoot == (race == 5)) {
            // Paid in advance, because applyHit subtracts the same damage afterwards. With HP 10
            // and damage 4, HP goes to 14 here and back to 10 there, while the event still reports
            // a damage of 4, as long as bossFigure leaves the damage alone.
            HP += hit.damage;
            form = 1;
            breakArmour();
        }
        break;
    case 7:
    case 8:
        if (isHeadShoot == (race == 7)) {
            // Each matching hit costs one guard instead of health. Starting at 3, the first hit
            // leaves 2 and the armour holds; the second leaves 1, also does no damage, and breaks
            // the armour below.
            if (guardCount > 0) {
                --guardCount;
                hit.damage = 0;
            }
            if (guardCount == 1) {
                form = 1;
                breakArmour();
            }
        }
        break;
    case 9:
        armourOfRace9(hit);
        break;
    default:
        break;
    }
}

// The shield takes body shots as long as isHeadShoot is unset. Once it is set, hits go past the
// shield and form stays 2 until shieldHp is used up.
void EnemyBaseSprite::armourOfRace9(Hit& hit)
{
    if (!isHeadShoot && shieldHp > 0) {
        shieldHp -= hit.damage;
        // The shield is shown as a share of maxHp, not of its own starting value: 50 left with a
        // maxHp of 200 shows 25 percent. The lower bound of 1 avoids a division by zero.
        if (getChildByTag(kBarTag) && armourBar)
            armourBar->setPercentage(static_cast<float>(shieldHp) / static_cast<float>(std::max(1, maxHp)) * 100.0f);
        MapEffect::place("beiji_hudun", hitPoint, "wait_1", {200, getScaleX(), 0.5f, DragonBoneManager::CLOCK_ROLE});
        hit.absorbed = true;
    }
    // Tested right after the subtraction, so the hit that empties the shield also breaks it.
    if (shieldHp <= 0) form = 1;
    if (form != 1) return;
    // Kind 0 has no idle move in startIdleMove, and it makes a boss take the short knock back in
    // hitReaction.
    moveType = 0;
    if (const RoleBaseSprite* target = hero()) setScaleX(-target->getScaleX());
    stopAllActions();
    // The stopped sequence can no longer clear this flag itself. Left set, it would hold back both
    // advance and aimStep.
    idleMoving = false;
    MapEffect::place("baozha", getPosition(), "wait_1_1", {200, getScaleX(), 1.0f, DragonBoneManager::CLOCK_ROLE});
}

void EnemyBaseSprite::breakArmour()
{
    const std::string res = enemyInfo ? enemyInfo->getShieldRes() : std::string();
    const std::string animation = "wait_1_" + std::to_string(UtilMath::getRandNumber(4, 1));
    MapEffect::place(res, getPosition(), animation, {200, getScaleX(), 1.0f, DragonBoneManager::CLOCK_ROLE});
}

// Works for a boss or the bonus enemy and may still change the damage before applyHit. An absorbed
// hit shows its full figure but costs no health. A boss with a movement kind above 0 takes double:
// a head shot of 10 arrives here as 20 and leaves as 40.
void EnemyBaseSprite::bossFigure(Hit& hit)
{
    if (!isBoss && enemyId != kBonusEnemyId) return;
    int shown = hit.damage;
    int kind = hit.head ? 4 : 1;
    if (hit.absorbed) {
        kind = 3;
        hit.damage = 0;
    } else if (isBoss && moveType > 0) {
        hit.damage *= 2;
        shown = hit.damage;
        kind = isHeadShoot ? 2 : 4;
    }
    if (GameLayer* layer = BattleService::getInstance()->getBattleLayer())
        layer->driftingblood(shown, engine::Vec2(getPositionX(), getPositionY() + getContentSize().height), kind);
}

// HP may drop below zero here. The event and the health bar clamp it for themselves, while hitTail
// hands the raw value to the battle.
void EnemyBaseSprite::applyHit(const Hit& hit)
{
    HP -= hit.damage;
    BattleService* battle = BattleService::getInstance();
    if (battle->getGameMode() != GAME_MODE_BALLOON) {
        const int kind = hit.absorbed ? 4 : (hit.head ? 1 : 2);
        battle->showElementMove(hitPoint, kind, -static_cast<int>(getScaleX()));
    }
    if (hit.bullet) playSound(hit.bullet->getNormalHitSound());
    reportHit(hit);
}

void EnemyBaseSprite::reportHit(const Hit& hit) const
{
    engine::EventTap::getInstance()->emit("enemy_hit", {{"target", engine::Value(getClassName())},
                                                       {"index", engine::Value(index)},
                                                       {"head", engine::Value(hit.head)},
                                                       {"damage", engine::Value(hit.damage)},
                                                       {"hp", engine::Value(std::max(0, HP))},
                                                       {"score", engine::Value(hit.score)},
                                                       {"absorbed", engine::Value(hit.absorbed)}});
}

// ---------------------------------------------------------------------------------------------
// The hit reaction

void EnemyBaseSprite::hitReaction(Hit& hit)
{
    BattleService* battle = BattleService::getInstance();
    // Set only for a hit the enemy survived: it records whether the bullet count stands at 0
    // afterwards.
    if (battle->getGameMode() == GAME_MODE_HEADSHOT) battle->setLastBulletKillEnemy(battle->getBulletNum() == 0);
    if (RoleBaseSprite* target = hero()) {
        target->setAttackTarget(nullptr);
        target->setSameTarget(false);
    }
    if (const RoleInfo* row = attackerRow(*hit.nature)) playSound(row->getHitSound());
    if (enemyInfo) playSound(enemyInfo->getUnderAttackSound());
    // The second reaction is for an armoured enemy with more than one guard left. A hit that takes
    // the guards from 3 to 2 plays it; the one from 2 to 1 does not.
    playAnimation(guardCount > 1 && form == 2 ? "unattack_2" : "unattack_1", "normal", -1.0f, false, -1.0f);
    // From here on move returns early and jump ignores shapes, until noticeMove clears the flag
    // and sends the enemy on to its next stand point.
    underAttacking = true;
    impactSpeed = hit.nature->getImpact();
    hit.effect = "beiji";
    if (hit.bullet && hit.bullet->getDisappear() == 0 && enemyId != kBonusEnemyId) stickBullet(hit);
    updateBars();
    if (!isBoss) return;
    if (moveType == 0) {
        // The push goes against the facing direction and the reverse brings it back: facing right,
        // 36 to the left and 36 to the right, 0.08 seconds each, so the boss ends where it stood.
        engine::MoveBy* push = engine::MoveBy::create(kKnockBackSeconds, engine::Vec2(-getScaleX() * kKnockBack, 0.0f));
        // Kinds 1 and 2 keep their idle loop running through the hit. The others are stopped, so
        // idleMoving must be cleared by hand.
        runAction(engine::Sequence::create(push, push->reverse()));
    } else if (moveType != 1 && moveType != 2) {
        stopAllActions();
        idleMoving = false;
    }
}

void EnemyBaseSprite::stickBullet(const Hit& hit)
{
    BattleService* battle = BattleService::getInstance();
    // The loop walks over a copy, so the battle's list may change inside onReach without breaking
    // the iteration.
    std::vector<SpriteBase*> flying(battle->getBullets()->begin(), battle->getBullets()->end());
    for (SpriteBase* sprite : flying) {
        auto* bullet = dynamic_cast<BulletBaseSprite*>(sprite);
        if (bullet && bullet->getIsAttacked()) bullet->onReach();
    }
    const std::string& res = hit.bullet->getRes();
    if (res.empty()) return;
    DragonBoneManager* bones = DragonBoneManager::getInstance();
    skeleton::Armature* built = bones->buildArmature(res);
    skeleton::ArmatureDisplay* display = built ? bones->getDisplay(built) : nullptr;
    if (!display) {
        logOnce("stuck:" + res, "the bullet armature " + res + " cannot be built: nothing stays in the body");
        return;
    }
    // One stuck bullet at a time. The old one goes only after the new armature has been built, so
    // a failed build leaves it in place.
    if (getChildByTag(kStuckTag)) removeChildByTag(kStuckTag, true);
    const float sx = getScaleX();
    const float angle = static_cast<float>(hit.nature->getAttackAngle());
    display->setScaleX(1.0f);
    display->setScaleY(-1.0f);
    display->setPosition(getContentSize().width / 6.0f * sx + static_cast<float>(UtilMath::getRandNumber(20, 0)) + 20.0f,
                         hit.nature->getHitPoint().y - getPositionY() + 5.0f);
    // An attack angle of 30 becomes -30 on an enemy facing right and 210 on one facing left.
    display->setRotation(sx > 0.0f ? -angle : angle + 180.0f);
    display->setTag(kStuckTag);
    addChild(display, kStuckZOrder);
    bones->addClock(built, DragonBoneManager::CLOCK_ROLE);
    built->getAnimation()->play("wait_1_2");
    stuckDisplay = display;
    if (isBoss) battle->getBulletOnMap()->pushBack(display);
}

// The front bar jumps to the new value and the back bar follows, at one second for a full bar.
// From 100 down to 75 percent it takes 0.25 seconds. The clamp keeps the duration from going
// negative if the value rose.
void EnemyBaseSprite::updateBars()
{
    if (!getChildByTag(kBarTag) || !hpBar) return;
    const float old = hpBar->getPercentage();
    const float now = static_cast<float>(std::max(0, HP)) / static_cast<float>(std::max(1, maxHp)) * 100.0f;
    hpBar->setPercentage(now);
    if (hpBarBack) hpBarBack->runAction(engine::ProgressTo::create(std::max(0.0f, old - now) / 100.0f, now));
}

// ---------------------------------------------------------------------------------------------
// The tail

void EnemyBaseSprite::hitTail(Hit& hit)
{
    const RoleInfo* attacker = attackerRow(*hit.nature);
    const int attackerId = attacker ? attacker->getId() : 0;
    if (attackerId == 10506) hit.effect = "beiji_1021";
    if (attackerId == 10505) hit.effect = "beiji_1024";
    // A higher hit throws faster. A hit 60 above the position of an enemy 80 high gives (60 + 40)
    // * 0.02 = 2. The cap of 3 comes before the head shot doubling, so the highest result is 6.
    flySpeedX = std::min(3.0f, (hitPoint.y - getPositionY() + getContentSize().height / 2.0f) * 0.02f);
    if (hit.head) flySpeedX *= 2.0f;
    MapEffect::place(hit.effect, hit.nature->getHitPoint(), "wait_1",
                     {kHitEffectZOrder, 1.0f, 1.0f, DragonBoneManager::CLOCK_ROLE});
    BattleService* battle = BattleService::getInstance();
    if (isBoss) battle->setBossHp(HP);
    headShotAmmunition(hit, isBoss && deadth);
    heroEffects(hit);
    if (isBoss) {
        NotificationPayload::post("update_gamelayer_attack_end", 1);
    } else {
        NotificationPayload::post("update_gamelayer_attack_end");
    }
}

// A head shot gives one round per turn, held by headHitThisTurn until noticeMove clears it. A
// boss's death adds its own rounds on top, so one killing head shot can drop four.
void EnemyBaseSprite::headShotAmmunition(const Hit& hit, bool bossDied)
{
    if (BattleService::getInstance()->getGameMode() != GAME_MODE_HEADSHOT) return;
    const DropElementVO vo("ElementBulletSprite", getPositionX(), getPositionY() + getContentSize().height, facingType(),
                           1, 20, 8, 90.0f, "wait_1_1", headHit, 0.0f);
    auto dropRound = [this, &vo]() {
        if (ElementMoveSprite* round = dropDescribed(vo)) round->setLocalZOrder(150);
    };
    if (hit.head && !headHitThisTurn) {
        headHitThisTurn = true;
        dropRound();
    }
    if (!bossDied) return;
    // The boss kill count already holds this boss.
    const int kills = BattleService::getInstance()->getBossKill();
    // Later bosses give less: kill 5 drops three rounds, kills 6 to 10 drop two, and from kill 11
    // on there is one.
    const int rounds = kills > 10 ? 1 : (kills >= 6 ? 2 : 3);
    for (int i = 0; i < rounds; ++i) dropRound();
}

// The choice follows the battle's current hero, whereas hitTail picks its effect by the role that
// made the hit.
void EnemyBaseSprite::heroEffects(const Hit& hit)
{
    const int heroId = heroRoleId();
    const engine::Vec2& at = hit.nature->getHitPoint();
    const std::string bulletRes = hit.bullet ? hit.bullet->getRes() : std::string();
    const DragonBoneManager::EM_CLOCK_TYPE role = DragonBoneManager::CLOCK_ROLE;
    switch (heroId) {
    case 10602:
    case 11304: {
        MapEffect::Options options{100, 1.0f, 0.0f, role};
        options.completionToBattle = true;
        MapEffect::place(bulletRes, at, "wait_1_2", options);
        break;
    }
    case 10704:
        throwHeroGun(hit, 10.0f);
        break;
    case 10705:
    case 10804:
    case 11501:
        throwHeroGun(hit, getScaleX() >= 0.0f ? -10.0f : 10.0f);
        break;
    case 10702:
        if (hit.head)
            MapEffect::place("bullet_1033_2", at, "wait_1_1", {250, -getScaleX(), 0.5f, DragonBoneManager::CLOCK_ENEMY});
        else
            MapEffect::place("bullet_1033_1", getPosition() + engine::Vec2(0.0f, 20.0f), "wait_1_1",
                             {250, -getScaleX(), 0.5f, DragonBoneManager::CLOCK_ENEMY});
        break;
    case 11603:
        MapEffect::place("bullet_1082", at, "wait_1_2", {20000, 1.0f, 0.9f, role});
        break;
    case 11604:
        MapEffect::place("bullet_1083", getPosition(), "wait_1_2", {200, 1.0f, 0.5f, role});
        break;
    default:
        break;
    }
}

// A resource of "0" counts as no gun, just like an empty one. A pooled object of another type is
// given back before leaving, since nothing else here keeps hold of it.
void EnemyBaseSprite::throwHeroGun(const Hit& hit, float spin)
{
    const RoleBaseSprite* target = hero();
    const RoleInfo* row = target ? target->getRoleInfo() : nullptr;
    if (!row || row->getGunArmatureRes().empty() || row->getGunArmatureRes() == "0") return;
    const engine::Vec2& at = hit.nature->getHitPoint();
    const DropElementVO vo(ElementThrowSprite::CLAZZ + row->getGunArmatureRes(), at.x, at.y, 0, 0, 0, 0, 0.0f, "",
                           false, 0.0f);
    DropElementSprite* taken = DropElementSprite::getDropForPool(vo);
    auto* gun = dynamic_cast<ElementThrowSprite*>(taken);
    if (!gun) {
        if (taken) DropElementSprite::putDropToPool(taken);
        logOnce("hero-gun:" + vo.className, vo.className + " cannot be made: the gun is not thrown");
        return;
    }
    BattleService::getInstance()->getElementMoveSprites()->pushBack(gun);
    // The push and the spin are given only to a gun that this call puts on the map; one that
    // already has a parent is just shown again.
    if (!gun->getParent() && MapService::getInstance()->addChildToMap(gun)) {
        gun->addFouce(engine::Vec2(getScaleX() < 0.0f ? -3000.0f : 3000.0f, 5000.0f));
        if (engine::PhysicsBody* body = gun->getPhysicsBody()) body->setAngularVelocity(spin);
    }
    gun->setVisible(true);
    gun->setLocalZOrder(100);
}

// ---------------------------------------------------------------------------------------------
// Shared steps

int EnemyBaseSprite::facingType() const
{
    return getScaleX() < 0.0f ? DropElementVO::ELEMENT_TYPE_LEFT : DropElementVO::ELEMENT_TYPE_RIGHT;
}

void EnemyBaseSprite::checkAchievement(int type) const
{
    const RoleDao::AchievementHooks& hooks = RoleDao::achievementHooks();
    if (hooks.checkAchievement) hooks.checkAchievement(type, true);
}

void EnemyBaseSprite::checkTask(int type)
{
    const RoleDao::AchievementHooks& hooks = RoleDao::achievementHooks();
    if (hooks.checkTask) hooks.checkTask(type);
}

// A non-null result does not prove that the element reached the map, as it is listed and returned
// even if adding it failed. placedNow tells: it is true only when this call added it, and false
// for an element that already had a parent.
ElementMoveSprite* EnemyBaseSprite::dropDescribed(const DropElementVO& vo, bool* placedNow)
{
    if (placedNow) *placedNow = false;
    DropElementSprite* dropped = DropElementSprite::getDropForPool(vo);
    auto* element = dynamic_cast<ElementMoveSprite*>(dropped);
    if (!element) {
        if (dropped) DropElementSprite::putDropToPool(dropped);
        logOnce("drop:" + vo.className, vo.className + " cannot be made: the enemy goes without it");
        return nullptr;
    }
    BattleService::getInstance()->getElementMoveSprites()->pushBack(element);
    if (!element->getParent()) {
        const bool placed = MapService::getInstance()->addChildToMap(element);
        if (placedNow) *placedNow = placed;
    }
    element->setVisible(true);
    // Only elements that can be picked up are reported as drops.
    if (dynamic_cast<ElementPickupSprite*>(element)) {
        engine::EventTap::getInstance()->emit("drop", {{"key", engine::Value(vo.className)},
                                                      {"point", engine::EventTap::pointValue(element->getPosition())},
                                                      {"head", engine::Value(vo.isHeadShot)}});
    }
    return element;
}
