// The death of an enemy (a hit left it no hit points): its variant, rewards, counters, the turn
// it advances, and the things it drops (coins, debris pieces, blood).
#include "Sprite/EnemyBaseSprite.h"

#include "Dao/RoleDao.h"
#include "GameUI/Layer/Battle/GameLayer.h"
#include "Model/BulletInfo.h"
#include "Model/EnemyInfo.h"
#include "Model/RoleInfo.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/MapService.h"
#include "Service/Game/SoundService.h"
#include "Sprite/AttackNature.h"
#include "Sprite/BulletBaseSprite.h"
#include "Sprite/ElementBodySprite.h"
#include "Sprite/ElementEnemyDebrisSprite.h"
#include "Sprite/ElementMoveSprite.h"
#include "Sprite/MapEffect.h"
#include "Sprite/ObstaclesBase.h"
#include "Sprite/RoleBaseSprite.h"
#include "Trigger/DropElementVO.h"
#include "Trigger/GameEvent.h"
#include "Trigger/TriggerService.h"
#include "Util/UtilMath.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/EventTap.h"
#include "engine/widgets/ParticleSystem.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/armature/Bone.h"
#include "skeleton/display/ArmatureDisplay.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// The dead type for kills without a wound to show: it gets no bullet in the corpse, no special hit
// sound of the bullet and no achievement 5, and deadMove gives it a rise and fall of its own.
constexpr int kPlainDeath = 16;
// Gold added for one coin sprite. deathRewards divides by the same value to turn gold back into a
// number of coins.
constexpr float kCoinValue = 3;
constexpr double kPi = 3.14159265358979323846;
constexpr float kBodyBloodDelay = 0.1f;

// Resource fields hold either an empty string or "0" when there is nothing to load.
bool usable(const std::string& res)
{
    return !res.empty() && res != "0";
}

std::string formatted(const char* format, int n)
{
    char text[64];
    std::snprintf(text, sizeof(text), format, n);
    return text;
}

void playSound(const std::string& name)
{
    if (!name.empty()) SoundService::getInstance()->playEffect(name, false);
}

engine::ParticleSystem* particle(const char* file)
{
    engine::ParticleSystem* effect = engine::ParticleSystem::create(std::string("armature/effect/") + file);
    effect->setPositionType(engine::ParticleSystem::PositionType::RELATIVE);
    return effect;
}

} // namespace

// Runs the whole death in one call, and the order matters. deadType is settled first, because the
// sounds, the bullet, the effects and the animation are chosen by it. Rewards and counters come
// before reportKill, which sends their new values, and the turn advances after the shooter has let
// go of this target.
void EnemyBaseSprite::die(Hit& hit)
{
    HP = 0;
    deadth = true;
    underAttacking = false;
    stopAllActions();
    if (shieldArmature) {
        // The shield's clock is removed while the armature is still held, before the reference is
        // given up.
        DragonBoneManager::getInstance()->removeClock(shieldArmature);
        removeChildByTag(kShieldTag, true);
        engine::safeRelease(shieldArmature);
    }
    const RoleBaseSprite* target = hero();
    // An enemy with a moveType or a magic shield takes the plain death whatever the bullet asked
    // for, and is mirrored against the hero's scale first. Effects created later read this new
    // scale.
    if (moveType > 0 || magicShieldType > 0) {
        if (target) setScaleX(-target->getScaleX());
        deadType = kPlainDeath;
    }
    const int race = enemyInfo ? enemyInfo->getRace() : 0;
    if (race == 9 && form == 2) {
        MapEffect::place("baozha", getPosition(), "wait_1_1", {200, getScaleX(), 1.0f, DragonBoneManager::CLOCK_ROLE});
        showElementMove(8);
    }
    BattleService* battle = BattleService::getInstance();
    battle->setLastBulletKillEnemy(battle->getBulletNum() == 0);
    // This is the last change of deadType in this call. A kill without a bullet must end up plain,
    // since several of the other variants draw on the bullet or its hit.
    if (enemyId == kBonusEnemyId || !hit.bullet) deadType = kPlainDeath;
    deathSounds(hit);
    if (enemyId != kBonusEnemyId && enemyInfo && usable(enemyInfo->getArmatureGunRes()) &&
        battle->getGameMode() != GAME_MODE_BALLOON) {
        battle->throwWeapon(enemyInfo->getArmatureGunRes(),
                            engine::Vec2(getPositionX(), getPositionY() + getContentSize().height), headHit);
    }
    if (deadType != kPlainDeath) checkAchievement(5);
    if (battle->getGameMode() == GAME_MODE_HEADSHOT) checkAchievement(12);
    deathRewards(hit);
    checkTask(isBoss ? 2 : 1);
    // Must run before deathVariant: spray and headBlood read the bulletPlaced and hitOffset set
    // here, and the draw layer set here may be replaced by the variant's own.
    placeDeathBullet(hit);
    deathVariant(hit);
    static const int deadArms[] = {2, 3, 8, 9, 10, 11, 12, 18};
    for (int kind : deadArms) {
        if (deadType == kind)
            MapService::getInstance()->addDeadArm(engine::Vec2(getPositionX(), getPositionY() + getContentSize().height / 2));
    }
    if (enemyId == kBonusEnemyId)
        MapEffect::place("jinbisiwang", engine::Vec2(getPositionX(), getPositionY() + getContentSize().height / 2),
                         "wait_1_1", {2000, 1.0f, 0.5f, DragonBoneManager::CLOCK_ROLE});
    // Counted before reportKill, so the event's killNum and killTotal already include this enemy.
    countKill();
    hit.effect = "bxbeiji";
    reportKill(hit);
    deathAnimation(hit);
    // The shooter drops its reference to the dying enemy before the next turn begins.
    if (RoleBaseSprite* shooter = hero()) {
        shooter->setAttackTarget(nullptr);
        shooter->setSameTarget(false);
    }
    battle->nextTurn(0.0f);
    if (engine::Node* bar = getChildByTag(kBarTag)) bar->setVisible(false);
}

void EnemyBaseSprite::deathSounds(const Hit& hit)
{
    if (hit.bullet && deadType != kPlainDeath) playSound(hit.bullet->getSpecialHitSound());
    playSound(formatted("dead_%d", deadType));
}

// A boss raises the total and the held kills but not enemyKillNum, which counts ordinary enemies.
// The counters are raised before achievements 3 and 2 are checked.
void EnemyBaseSprite::countKill()
{
    BattleService* battle = BattleService::getInstance();
    if (isBoss) {
        checkAchievement(8);
    } else {
        battle->setEnemyKillNum(battle->getEnemyKillNum() + 1);
    }
    battle->setEnemyKillTotal(battle->getEnemyKillTotal() + 1);
    battle->setEnemyHoldKill(battle->getEnemyHoldKill() + 1);
    checkAchievement(3);
    checkAchievement(2);
    if (battle->getGameMode() == GAME_MODE_STAGE) checkAchievement(4);
    if (battle->getGameMode() == GAME_MODE_SAW) checkAchievement(11);
}

void EnemyBaseSprite::reportKill(const Hit& hit) const
{
    const BattleService* battle = BattleService::getInstance();
    engine::EventTap::getInstance()->emit("kill", {{"target", engine::Value(getClassName())},
                                                  {"index", engine::Value(index)},
                                                  {"deathType", engine::Value(deadType)},
                                                  {"boss", engine::Value(isBoss)},
                                                  {"head", engine::Value(hit.head)},
                                                  {"coins", engine::Value(hit.coins)},
                                                  {"goldGet", engine::Value(battle->getGoldGet())},
                                                  {"killNum", engine::Value(battle->getEnemyKillNum())},
                                                  {"killTotal", engine::Value(battle->getEnemyKillTotal())}});
}

// ---------------------------------------------------------------------------------------------
// Rewards

void EnemyBaseSprite::deathRewards(Hit& hit)
{
    // The coins for the report are measured, not added up: the gold is noted before the drops and
    // compared after. Four coins raise it by 12, and 12 / 3 gives 4. A coin whose sprite could not
    // be created adds no gold and so is not reported either.
    BattleService* battle = BattleService::getInstance();
    const int goldBefore = battle->getGoldGet();
    if (isBoss) {
        bossRewards(hit);
    } else {
        // The bonus enemy of the stage mode is paid as every ordinary enemy and then its own coins.
        if (battle->getGameMode() == GAME_MODE_STAGE) {
            if (hit.head) dropGold(1);
            // A count of 0 drops no coin, but an enemy of race 4 ignores the count and drops its
            // own piece even here.
            dropGold(0);
            if (isElite) dropGold(1);
            battle->setEnemyHoldKill(battle->getEnemyHoldKill() + 1);
        }
        if (enemyId == kBonusEnemyId) dropGold(hit.head ? 3 : 2);
    }
    hit.coins = static_cast<int>((battle->getGoldGet() - goldBefore) / kCoinValue);
}

void EnemyBaseSprite::bossRewards(Hit& hit)
{
    BattleService* battle = BattleService::getInstance();
    const int mode = battle->getGameMode();
    if (mode == GAME_MODE_STAGE) {
        battle->setIsWin(true);
        playSound("ui_win_1");
        battle->setBossIndex(battle->getBossIndex() + 1);
        // The index runs from 0 to getMaxBossNum() - 1. With a maximum of 3, the third boss brings
        // it to 3, which resets it to 0 and raises the boss reward by one.
        if (battle->getBossIndex() >= battle->getMaxBossNum()) {
            battle->setBossIndex(0);
            battle->setBossReward(battle->getBossReward() + 1);
        }
    } else {
        // Outside the stage mode the fight goes on after the boss, so the hero's boss flag is
        // cleared and the boss display is played out.
        if (RoleBaseSprite* target = hero()) target->setIsBoss(false);
        battle->setBossKill(battle->getBossKill() + 1);
        if (GameLayer* layer = battle->getBattleLayer()) layer->runTimeline("tlChallenge_boss_out");
        battle->setBossIndex(battle->getBossIndex() + 1);
        const int r = UtilMath::getRandNumber(100, 0);
        // The limit grows by 5 with each boss that yields no piece: 14 at index 1, 19 at index 2.
        // Once the draw succeeds the index returns to 0 and the chance starts low again.
        if (r <= battle->getBossIndex() * 5 + 9) {
            battle->setBossIndex(0);
            dropHeroPiece();
        }
    }
    if (mode == GAME_MODE_STAGE || mode == GAME_MODE_SAW || mode == GAME_MODE_HEADSHOT) {
        dropGold(UtilMath::getRandNumber(6, 3));
        if (isElite) dropGold(UtilMath::getRandNumber(6, 3));
        // Only a shielded boss with more than one guard pays this extra: a draw of 4 with a
        // guardCount of 2 drops 8 more coins.
        if (magicShieldType != 0 && guardCount > 1) dropGold(UtilMath::getRandNumber(6, 3) * guardCount);
    }
    // The loop walks a copy, so it stays valid if removing a display changes the battle's own
    // list.
    std::vector<engine::Node*> stuck(battle->getBulletOnMap()->begin(), battle->getBulletOnMap()->end());
    for (engine::Node* display : stuck) display->removeFromParentAndCleanup(true);
    if (ObstaclesBase* saw = battle->getSawObs()) saw->setSawElevation(saw->getSawElevation() - 150.0f);
}

// Drops a random role's debris piece, with nothing dropped when the id is 0. An id of 7 gives the
// path debris/enemy_debris_7/enemy_debris_7, and the resource is loaded before the sprite that
// shows it is made. The role id is then written into the piece.
void EnemyBaseSprite::dropHeroPiece()
{
    const int id = RoleDao::getInstance()->getRandomDebrisId();
    if (id == 0) return;
    const std::string name = formatted("enemy_debris_%d", id);
    char path[160];
    std::snprintf(path, sizeof(path), "debris/%s/%s", name.c_str(), name.c_str());
    DragonBoneManager::getInstance()->loadRes(path, name.c_str());
    const DropElementVO vo(ElementEnemyDebrisSprite::CLAZZ + name, getPositionX(),
                           getPositionY() + getContentSize().height, facingType(), 1, 20, 8, 90.0f, "wait_1_1", false,
                           0.0f);
    auto* piece = dynamic_cast<ElementEnemyDebrisSprite*>(dropDescribed(vo));
    if (!piece) return;
    piece->setLocalZOrder(120);
    piece->setRoleId(id);
}

// Race 4 drops a single piece of its own whatever the count, and that piece adds no gold. For the
// others each coin is created first and paid after, so the gold matches the coins that really
// appeared.
void EnemyBaseSprite::dropGold(int count)
{
    const float y = getPositionY() + getContentSize().height;
    if (enemyInfo && enemyInfo->getRace() == 4) {
        const DropElementVO vo("ElementNanguaDebrisSprite_UI_yb", getPositionX(), y, facingType(), 1, 20, 8, 90.0f,
                               "wait_1_1", false, 0.0f);
        if (ElementMoveSprite* piece = dropDescribed(vo)) piece->setLocalZOrder(120);
        return;
    }
    BattleService* battle = BattleService::getInstance();
    for (int i = 0; i < count; ++i) {
        const DropElementVO vo("ElementGoldSprite", getPositionX(), y, facingType(), 1, 20, 8, 90.0f, "wait_1_1", headHit,
                               0.0f);
        ElementMoveSprite* coin = dropDescribed(vo);
        if (!coin) continue;
        coin->setLocalZOrder(getLocalZOrder() + 1);
        battle->setGoldGet(battle->getGoldGet() + static_cast<int>(kCoinValue));
        battle->setTotalGoldGet(battle->getTotalGoldGet() + static_cast<int>(kCoinValue));
    }
}

// ---------------------------------------------------------------------------------------------
// The bullet in the corpse and the variant's effects

void EnemyBaseSprite::placeDeathBullet(const Hit& hit)
{
    // Cleared first, so a death that leaves below makes spray and headBlood start from the
    // corpse's origin instead of an offset left by an earlier hit.
    bulletPlaced = false;
    if (deadType == kPlainDeath || deadType == 25 || deadType == 26 || moveType == 4 || moveType == 5) return;
    const float sx = getScaleX();
    // The offset is relative to the corpse: half its width, signed by the scale, and the height of
    // the hit. With a width of 80, a scale of -1, the corpse at y 200 and the hit at y 260 it is
    // (-40, 60).
    hitOffset = engine::Vec2(getContentSize().width * 0.5f * sx, hit.nature->getHitPoint().y - getPositionY());
    bulletPlaced = true;
    const skeleton::Bone* bone = armature ? armature->getBone("bulletBone") : nullptr;
    if (bone) {
        // Stores the hit as an angle and a distance from the bone, so woundPoint can turn it with
        // the bone while the death animation plays. An offset of (0, -10) gives atan2 = -90,
        // stored as 270, and a distance of 10.
        hitBonePoint = bone->getGlobalPosition();
        const engine::Vec2 d = hitOffset - hitBonePoint;
        double degrees = std::atan2(d.y, d.x) * 180.0 / kPi;
        if (degrees < 0.0) degrees += 360.0;
        hitBoneAngle = static_cast<float>(degrees);
        hitBoneDistance = std::hypot(d.x, d.y);
    }
    const bool stuck = deadType == 1 || deadType == 4 || deadType == 5 || deadType == 6;
    // Only a bullet whose getDisappear() is 0 is left in the corpse, and only for the four types
    // whose motion is a fling or a flight.
    if (hit.bullet && hit.bullet->getDisappear() == 0 && stuck) {
        RefVector<SpriteBase>* bullets = BattleService::getInstance()->getBullets();
        if (!bullets->empty()) {
            if (auto* first = dynamic_cast<BulletBaseSprite*>(bullets->at(0))) first->onReach();
        }
        // An ordinary enemy shows one stuck bullet, so the earlier one is removed. A boss keeps
        // its earlier displays on the map, and only the pointer moves on to the newest one.
        if (!isBoss && stuckDisplay) {
            stuckDisplay->removeFromParentAndCleanup(true);
            stuckDisplay = nullptr;
        }
        const engine::Vec2 at = hitOffset + getPosition();
        skeleton::ArmatureDisplay* display =
            MapEffect::place(hit.bullet->getRes(), at, "wait_1_2", {94, 1.0f, 0.0f, DragonBoneManager::CLOCK_ROLE});
        // The pointer is replaced only when the effect was really created. From then on deadMove
        // moves and turns this display with the bone.
        if (display) {
            display->setScaleY(-1.0f);
            display->setRotation(static_cast<float>(hit.nature->getAttackAngle()) * sx);
            stuckDisplay = display;
        }
    }
    // A base layer for corpses with the bone; deathVariant runs later and raises it for some
    // types.
    if (bone) setLocalZOrder(75);
}

// Drops a body part whose sprite name joins the body resource and the enemy id, so each enemy id
// needs its own entry. Enemies without a body resource drop nothing.
void EnemyBaseSprite::dropBodyPart(float angle, const std::string& animation, bool flag, float speed)
{
    if (!enemyInfo || !usable(enemyInfo->getArmatureBodyRes())) return;
    const DropElementVO vo("ElementBloodSprite_" + enemyInfo->getArmatureBodyRes() + std::to_string(enemyId),
                           getPositionX(), getPositionY() + getContentSize().height, facingType(), 1, 20, 8, angle,
                           animation, flag, speed);
    dropDescribed(vo);
}

void EnemyBaseSprite::spray(const char* file, const Hit& hit)
{
    engine::ParticleSystem* effect = particle(file);
    effect->setGravity(engine::Vec2::ZERO);
    const float angle = static_cast<float>(hit.nature->getAttackAngle());
    // The spray goes back against the shot. An attack angle of 30 becomes 210 at a positive scale.
    // At a negative scale -30 is used, because the effect is a child of the mirrored corpse and
    // appears at 210 there too.
    effect->setAngle(getScaleX() >= 0.0f ? angle + 180.0f : -angle);
    effect->setPosition(bulletPlaced ? hitOffset : engine::Vec2::ZERO);
    addChild(effect, 1000);
}

void EnemyBaseSprite::bloodPool(float scale)
{
    engine::ParticleSystem* effect = particle("biaoxue_4.plist");
    effect->setDuration(2.0f);
    effect->setScale(scale);
    effect->setLocalZOrder(getLocalZOrder() + 1);
    // The bleeding lies on the map, not in the corpse, so followBleed has to carry it along. It is
    // remembered only if the map accepted it.
    if (MapService::getInstance()->addChildToMap(effect)) bleedEffect = effect;
}

// Adds the blood as a child of the corpse, so the position is in the corpse's own coordinates.
// Keeping it in woundEffect lets followWound move it with the head bone for types 2, 7 and 10.
void EnemyBaseSprite::headBlood(const char* file, const engine::Vec2& at, float seconds)
{
    engine::ParticleSystem* effect = particle(file);
    effect->setScale(0.5f);
    effect->setDuration(seconds);
    effect->setPosition(at);
    addChild(effect, 1000);
    woundEffect = effect;
}

const skeleton::Bone* EnemyBaseSprite::headBone() const
{
    return armature ? armature->getBone("touBone") : nullptr;
}

void EnemyBaseSprite::headBloodAtHead(const char* file)
{
    if (const skeleton::Bone* head = headBone())
        headBlood(file, head->getGlobalPosition() + engine::Vec2(20.0f, 0.0f), 2.0f);
}

// Varies the size of the blood: a draw of 8 gives a scale of 0.8.
float EnemyBaseSprite::drawPoolScale()
{
    return static_cast<float>(UtilMath::getRandNumber(11, 5)) / 10.0f;
}

// Starts the effects that belong to the dead type; deadMove later moves the ones kept in
// bleedEffect and woundEffect. It needs the result of placeDeathBullet, and types without a case
// here go on to lyingDeath.
void EnemyBaseSprite::deathVariant(const Hit& hit)
{
    switch (deadType) {
    case 1:
    case 4:
        setLocalZOrder(95);
        bloodPool(drawPoolScale());
        spray(deadType == 1 ? "jianxue_1.plist" : "jianxue_2.plist", hit);
        break;
    case 2:
        headBlood("biaoxue_1.plist", bulletPlaced ? hitOffset : engine::Vec2::ZERO, 2.0f);
        spray("jianxue_3.plist", hit);
        break;
    case 3:
        dropBodyPart(0.0f, "wait_1_" + std::to_string(form), false, 0.0f);
        spray("jianxue_3.plist", hit);
        break;
    case 5:
    case 6:
        flyingDeath(hit);
        break;
    case 7:
        // The part leaves leaning to one side of straight up: 110 degrees at a scale of 1 and 70
        // at a scale of -1.
        dropBodyPart(getScaleX() * 20.0f + 90.0f, "wait_1_1", true, 2.0f);
        headBloodAtHead("biaoxue_1.plist");
        break;
    case 8:
        setLocalZOrder(95);
        // The blood comes a moment after the death. The action can be started here because die
        // stopped the enemy's earlier actions before this point; stopping them later would cancel
        // it.
        runAction(engine::Sequence::create(engine::DelayTime::create(kBodyBloodDelay),
                                           engine::CallFunc::create([this]() { bodyBlood(); })));
        throwStuckBullets(hit);
        break;
    case 9: {
        const RoleBaseSprite* shooter = hero();
        const RoleInfo* row = shooter ? shooter->getRoleInfo() : nullptr;
        // When the shooter is role 10703 the bullets stuck in the boss are not thrown. If the
        // shooter or its role data is missing, they are.
        if (!row || row->getId() != 10703) throwStuckBullets(hit);
        break;
    }
    case 10:
        headBloodAtHead("biaoxue_1.plist");
        spray("jianxue_3.plist", hit);
        showElementMove(1);
        break;
    case 11:
        dropBodyPart(getScaleX() * 20.0f + 90.0f, "wait_1_1", true, 2.0f);
        spray("jianxue_3.plist", hit);
        showElementMove(2);
        break;
    default:
        lyingDeath();
        break;
    }
}

// Prepares what flightStep uses on every later frame: the flight direction from the attack angle
// and the id of the flight sound, which flightStep stops when the corpse reaches the side. For
// type 5 the split armature is built here as well.
void EnemyBaseSprite::flyingDeath(const Hit& hit)
{
    setLocalZOrder(95);
    flyAngle = static_cast<float>(hit.nature->getAttackAngle());
    bloodPool(1.0f);
    if (deadType == 5) splitHead();
    spray("jianxue_2.plist", hit);
    throwStuckBullets(hit);
    loopSoundId = SoundService::getInstance()->playEffect(deadType == 5 ? "dead_5_1" : "dead_6_1", false);
}

// Handles the types that have no wound effects of their own in deathVariant. They scatter pieces,
// get an armature attached at the foot or just change their draw layer; other types are left
// without an effect.
void EnemyBaseSprite::lyingDeath()
{
    const engine::Vec2 foot(getContentSize().width / 2.0f, 0.0f);
    const int clock = DragonBoneManager::CLOCK_ROLE;
    switch (deadType) {
    case 12:
    case 18:
        showElementMove(3);
        break;
    case 13:
        showElementMove(4);
        break;
    case 14:
        showElementMove(5);
        break;
    case 15: {
        // The effect is chosen by enemy type: type 3 uses electric_10003, and an enemy without
        // info falls back to electric_10000.
        const int kind = enemyInfo ? enemyInfo->getEnemyType() : 0;
        MapEffect::attach(this, formatted("electric_1000%d", kind), foot, "deadMove_15_1",
                          {-1, 1.0f, 0.0f, clock, kResetRemovedTag});
        break;
    }
    case 16:
        setLocalZOrder(100);
        break;
    case 17: {
        if (const skeleton::Bone* head = headBone()) {
            engine::ParticleSystem* fire = particle("ranshao.plist");
            fire->setDuration(1.0f);
            fire->setScale(0.8f);
            // The fire takes its x from the head bone but burns at height 0, the level of the
            // corpse's origin.
            fire->setPosition(engine::Vec2(head->getGlobalPosition().x + 20.0f, 0.0f));
            addChild(fire, 1000);
            woundEffect = fire;
        }
        MapEffect::attach(this, "burn_10001", foot, "deadMove_17_1", {-1, 1.0f, 0.0f, clock, kResetRemovedTag});
        setLocalZOrder(85);
        break;
    }
    case 19:
        // The highest layer given to a corpse here, which draws it above the 75 to 100 used by the
        // other types.
        setLocalZOrder(300);
        MapEffect::attach(this, "broken_10001", foot, "deadMove_19_1", {2000, 1.0f, 1.5f, clock, kResetRemovedTag});
        break;
    default:
        break;
    }
}

void EnemyBaseSprite::bodyBlood()
{
    const skeleton::Bone* bone = armature ? armature->getBone("bulletBone_body01") : nullptr;
    if (!bone) {
        // The key contains the class name, so the missing bone is logged per enemy class and not
        // for every corpse.
        logOnce("body-blood:" + getClassName(), getClassName() + " has no bone bulletBone_body01: no body blood");
        return;
    }
    engine::ParticleSystem* blood = particle("biaoxue_3.plist");
    blood->setPosition(bone->getGlobalPosition() + engine::Vec2(20.0f, 0.0f));
    blood->setRotation(15.0f);
    blood->setDuration(1.0f);
    addChild(blood, 1000);
    woundEffect = blood;
}

// Builds a second armature from the enemy's own resource and places it on the map at the corpse,
// where splitHeadStep watches it. Failing to build or place it leaves splitArmature as it was, and
// deadMove skips the step when that is null.
void EnemyBaseSprite::splitHead()
{
    if (!enemyInfo) return;
    DragonBoneManager* bones = DragonBoneManager::getInstance();
    skeleton::Armature* head = bones->buildArmature(enemyInfo->getArmatureRes());
    skeleton::ArmatureDisplay* display = head ? bones->getDisplay(head) : nullptr;
    if (!display) return;
    display->setScaleX(getScaleX());
    display->setLocalZOrder(getLocalZOrder());
    display->setContentSize(display->getSlotBoundingBox("slot_body").size);
    display->setPosition(getPosition());
    if (!MapService::getInstance()->addChildToMap(display)) return;
    // The clock is added only once the display is on the map, so a refused display leaves no
    // armature running on the clock.
    bones->addClock(head, DragonBoneManager::CLOCK_ROLE);
    head->getAnimation()->play("deadMove_5_4_" + std::to_string(form), 1);
    splitArmature = head;
    const skeleton::Bone* top = head->getBone("touBone");
    // Without a head bone the split armature still plays, only without its blood.
    if (!top) return;
    engine::ParticleSystem* blood = particle("biaoxue_1.plist");
    blood->setScale(0.5f);
    blood->setDuration(1.0f);
    blood->setLocalZOrder(getLocalZOrder() + 1);
    // The blood is a child of the map, so the corpse's position is added to the bone's.
    blood->setPosition(top->getGlobalPosition() + getPosition());
    if (MapService::getInstance()->addChildToMap(blood)) woundEffect = blood;
}

// Turns each bullet stuck in a boss into a thrown weapon and removes its display. They are thrown
// with the resource of the killing hit, not their own, and the loop uses a copy because the
// displays are removed on the way.
void EnemyBaseSprite::throwStuckBullets(const Hit& hit)
{
    if (!isBoss) return;
    BattleService* battle = BattleService::getInstance();
    std::vector<engine::Node*> stuck(battle->getBulletOnMap()->begin(), battle->getBulletOnMap()->end());
    for (engine::Node* display : stuck) {
        battle->throwWeapon(hit.nature->getBulletArmatureRes(),
                            engine::Vec2(getPositionX(), getPositionY() + getContentSize().height), headHit);
        display->removeFromParentAndCleanup(true);
    }
}

void EnemyBaseSprite::deathAnimation(Hit& hit)
{
    switch (deadType) {
    case 5: {
        const skeleton::Bone* head = armature ? armature->getBone("touBone") : nullptr;
        // Measures how far above the head bone the shot landed. With the hit at y 300, the corpse
        // at 200 and the bone at 70 it is 30, which plays deadMove_5_1; 18 would play 5_2 and 10
        // would play 5_3. Without the bone the height is measured from the corpse's position.
        const float d = hitPoint.y - getPositionY() - (head ? head->getGlobalPosition().y : 0.0f);
        playAnimation(d >= 25.0f ? "deadMove_5_1" : (d >= 15.0f ? "deadMove_5_2" : "deadMove_5_3"), "normal", -1.0f,
                      false, -1.0f);
        break;
    }
    case 20:
    case 22:
    case 24:
    case 26:
    case 27:
        // For these types the corpse does not play a death itself: it is ended at once and the
        // bullet's armature shows the death in its place.
        destroy(0.0f);
        deathByBulletArmature(hit);
        break;
    case 23:
        playAnimation("deadMove_4", "normal", -1.0f, false, -1.0f);
        deathByBulletArmature(hit);
        break;
    case 25:
        // The animation is looked up with the form appended, so form 2 needs dead_25_2.
        if (armature && armature->getAnimation()->hasAnimation("dead_25_" + std::to_string(form))) {
            playAnimation("dead_25", "normal", -1.0f, false, -1.0f);
        } else {
            // Nothing would ever end its life.
            destroy(0.0f);
        }
        break;
    default:
        playAnimation(formatted("deadMove_%d", deadType), "normal", -1.0f, false, -1.0f);
        underAttacking = false;
        break;
    }
}

// Plays the death with the bullet's own armature, and does nothing for a kill without a bullet.
// Types 26 and 27 show it at the corpse's position, the others at the hit point.
void EnemyBaseSprite::deathByBulletArmature(const Hit& hit)
{
    if (!hit.bullet) return;
    AttackNature* nature = hit.nature;
    // Keeps the effect at least 40 above the corpse's position: a hit 15 above it is raised to 40.
    // The new point is written back into the attack, so later readers of its hit point see the
    // raised one. Type 20 keeps the true point.
    if (deadType != 20 && nature->getHitPoint().y - getPositionY() < 40.0f)
        nature->setHitPoint(engine::Vec2(nature->getHitPoint().x, getPositionY() + 40.0f));
    std::string animation = "wait_1_2";
    if (deadType == 22 && hit.head) animation = "wait_1_3";
    if (deadType == 26) animation = formatted("wait_1_%d", UtilMath::getRandNumber(5, 2));
    if (deadType == 27) animation = formatted("wait_1_%d", UtilMath::getRandNumber(4, 2));
    // Type 20 is shown unmirrored; the others face against the corpse's scale.
    MapEffect::Options options{100, deadType == 20 ? 1.0f : -getScaleX(), 0.0f, DragonBoneManager::CLOCK_ROLE};
    options.completionToBattle = deadType == 20 || deadType == 22 || deadType == 23;
    MapEffect::place(hit.bullet->getRes(), deadType >= 26 ? getPosition() : nature->getHitPoint(), animation, options);
}

// ---------------------------------------------------------------------------------------------
// Scattered pieces

void EnemyBaseSprite::showElementMove(int kind)
{
    // Pieces are scattered only from a visible enemy, and a kind outside 1 to 8 drops nothing,
    // which also keeps the table index in range.
    if (!isVisible()) return;
    // Each row holds the first and last piece number, both included. Kind 2 drops pieces 4 to 9,
    // six in total, playing wait_1_4 to wait_1_9 with indexes 3 to 8. A new row also needs the
    // limit of 8 below raised.
    static const int ranges[][2] = {{1, 3}, {4, 9}, {1, 9}, {10, 10}, {11, 15}, {19, 20}, {19, 21}, {22, 30}};
    if (kind < 1 || kind > 8) return;
    const engine::Rect box = getBoundingBox();
    const engine::Vec2 centre(box.getMidX(), box.getMidY());
    for (int n = ranges[kind - 1][0]; n <= ranges[kind - 1][1]; ++n) {
        const DropElementVO vo("ElementDebrisSprite_debris_enemy_1", centre.x, centre.y, DropElementVO::ELEMENT_TYPE_HIT,
                               n - 1, 20, 8, 0.0f, formatted("wait_1_%d", n), false, 0.0f);
        dropDescribed(vo);
    }
}

// Throws six drops of blood from each side of the body, from a height 20 below its middle. The
// type passed along matches the side, so the right edge uses the right-hand element type and the
// left edge the left-hand one.
void EnemyBaseSprite::bossMoveEndElement()
{
    playSound("enemy_land_1");
    const float y = getPositionY() + getContentSize().height * 0.5f - 20.0f;
    const float half = getContentSize().width * 0.5f;
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? getPositionX() + half : getPositionX() - half;
        const int type = side == 0 ? DropElementVO::ELEMENT_TYPE_RIGHT : DropElementVO::ELEMENT_TYPE_LEFT;
        for (int i = 0; i < 6; ++i) {
            const DropElementVO vo(std::string(ElementBodySprite::CLAZZ) + "xue", x, y, type, 1, 20, 6, 0.0f, "wait_7_1",
                                   false, 0.0f);
            ElementMoveSprite* blood = dropDescribed(vo);
            if (!blood) continue;
            blood->setLocalZOrder(200);
            // Only pieces that really are an ElementBodySprite can take the arm colour; any other
            // drop keeps its look.
            if (auto* piece = dynamic_cast<ElementBodySprite*>(blood)) piece->setArmColor();
        }
    }
}

// Lets ten drops of blood leave from the top of the body, towards the side given by facingType().
void EnemyBaseSprite::biaoxue()
{
    for (int i = 0; i < 10; ++i) {
        const DropElementVO vo(std::string(ElementBodySprite::CLAZZ) + "xue", getPositionX(),
                               getPositionY() + getContentSize().height, facingType(), 1, 20, 8, 0.0f, "wait_0_1", false,
                               0.0f);
        bool placedNow = false;
        ElementMoveSprite* blood = dropDescribed(vo, &placedNow);
        // The layer is set only for a drop that dropDescribed reports as placed during this call.
        if (blood && placedNow) blood->setLocalZOrder(120);
    }
}

// Ends the enemy's life in the battle. The animation is reset only while the armature still
// exists, and the enemy is put in the battle's remove list instead of being deleted here, so it is
// still valid when event 111 hands it to the listeners.
void EnemyBaseSprite::onDead(AttackNature*)
{
    if (armature && !armature->isDisposed()) armature->getAnimation()->reset();
    BattleService::getInstance()->getRemoveArray()->pushBackOnce(this);
    TriggerService::getInstance()->dispatchEvent(GameEvent::create(111, this));
}
