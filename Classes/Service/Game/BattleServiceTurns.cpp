// The battle controller's exchanges: how a shot resolves into the next exchange (nextTurn), the
// sending-in of a new enemy with a boss's entrance (addEnemy), the obstacles of the section that
// becomes active (changeObs, changeObsBitMap) and the revival of the battle (relive).
#include "Service/Game/BattleService.h"

#include "GameUI/Layer/Battle/GameLayer.h"
#include "Dao/DictionaryDao.h"
#include "Model/EnemyInfo.h"
#include "Model/RoleInfo.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/JniService.h"
#include "Service/Game/MapService.h"
#include "Service/Game/SoundService.h"
#include "Sprite/EnemyBaseSprite.h"
#include "Sprite/MapEffect.h"
#include "Sprite/ObstaclesBase.h"
#include "Sprite/RoleBaseSprite.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/EventTap.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShapeCache.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Obstacles whose special wait names their physics shape, and the one that is only raised.
constexpr int kLeftShapeObstacle = 6001;
constexpr int kNumberShapeObstacle = 6002;
constexpr int kRaisedObstacle = 6003;
// Only obstacles of this type are considered for a physics body.
constexpr int kBodyObstacleType = 1;
constexpr int kObstacleBodyZOrder = 80;
// The obstacle sits in category 2, and its two masks below name category 1, so it collides with
// and reports contacts for bodies of that category and not for other obstacles.
constexpr int kObstacleCategoryMask = 2;
constexpr int kObstacleCollisionMask = 1;
constexpr int kObstacleContactMask = 1;
// The bonus enemy flees once its exchange count is above this.
constexpr int kBonusExchanges = 2;
// A boss's entrance.
constexpr float kBossHoldSeconds = 1.0f;
// This skeleton is in the list that stageEffects queues, so it has to stay there for the entrance
// to find it.
constexpr const char* kBossEffect = "chuxian";
constexpr int kBossEffectZOrder = 250;
constexpr float kBossEffectSeconds = 0.5f;
constexpr float kBossEffectRightX = 720.0f;
// A revival in saw mode gives the hero this much room.
constexpr float kReliveSawDrop = 300.0f;
// Bullets a revival in head-shot mode gives, whatever was left before.
constexpr int kReliveMagazine = 5;

// Events use 0 for no enemy.
int enemyIdOf(const EnemyBaseSprite* enemy)
{
    return enemy ? enemy->getEnemyId() : 0;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// nextTurn

void BattleService::nextTurn(float)
{
    // Counts every call, including those turned away on the next line.
    ++nextTurnCalls;
    // turnOn works as a latch: the first call for a shot takes it and clears it, and later calls
    // do nothing until play starts, the battle is revived or other code sets it again.
    if (!turnOn) return;
    turnOn = false;
    if (battleLayer) battleLayer->setScoreSpriteNum(0);
    if (!userRole) {
        ENGINE_TRACE("the exchange closes without a hero: nothing follows");
        return;
    }
    // A hero without a target at this point means the shot killed it. The answer has to be read
    // before the exchange resolves, because resolveKill may assign a new target.
    EnemyBaseSprite* target = userRole->getAttackTarget();
    logFirstLevelShot(target == nullptr);
    const char* outcome = target ? resolveMiss(target) : resolveKill();
    // Sent last, so the event carries the new turn number and the new target, while the kill flag
    // still speaks of the shot just fired.
    reportTurn(outcome, target == nullptr);
}

void BattleService::logFirstLevelShot(bool killed)
{
    if (gameLevel > 2) return;
    char id[32];
    // Level 2, attack 7 and a kill give "12071": a 1, the level, the attack in two digits, and 1
    // for a kill or 0 for a miss. Levels above 2 are not logged.
    std::snprintf(id, sizeof(id), "1%d%02d%d", gameLevel, attackNum, killed ? 1 : 0);
    const std::string level = std::to_string(gameLevel);
    JniService::getInstance()->onEventOneByOne(std::atoi(id), "stage", level.c_str(), "", "");
}

// Called only with a live target pointer. Head-shot mode is decided first, then the bonus enemy,
// and what remains is the ordinary miss. The returned names are string literals, so the caller may
// keep the pointer.
const char* BattleService::resolveMiss(EnemyBaseSprite* target)
{
    if (gameMode == GAME_MODE_HEADSHOT) {
        const char* outcome = "aim_again";
        // With bullets left the hero simply aims again and the turn stays the same. Only an empty
        // magazine counts as a miss.
        if (bulletNum > 0) {
            userRole->setRoleState(SpriteBase::ROLE_STATE_AIM);
        } else {
            // The turn steps back before the hero takes the miss. relive adds one again, so a run
            // at turn 6 goes to 5 and returns to 6.
            --gameTurn;
            userRole->missAttack();
            outcome = "miss";
        }
        // A miss always ends the streak: with the flag down, streakCheck sets headshoot to 0.
        isHeadshoot = false;
        streakCheck();
        refreshMap();
        return outcome;
    }
    if (target->getEnemyId() == EnemyBaseSprite::kBonusEnemyId) {
        const char* outcome = "bonus_move";
        // Failing to kill the bonus enemy costs nothing, and the run moves on. Starting from 0,
        // counts 1 and 2 let it walk to the next section, and count 3 is above the limit, so it
        // flees and addEnemy sends in another.
        target->setTurnCount(target->getTurnCount() + 1);
        ++gameTurn;
        if (target->getTurnCount() > kBonusExchanges) {
            target->escape();
            addEnemy();
            outcome = "bonus_flee";
        } else {
            // Close to followOn, but canAttack is left as it is.
            moveEnemyOn(target);
            sendHeroOn();
            changeObs(gameTurn + 1);
            changeObsBitMap(gameTurn);
        }
        streakCheck();
        refreshMap();
        return outcome;
    }
    --gameTurn;
    userRole->missAttack();
    streakCheck();
    refreshMap();
    return "miss";
}

// The loop does not stop at a match, so the last fitting enemy in the list wins. For a boss the
// test is only whether the enemy is one, so a dead boss can be returned and callers must check;
// otherwise dead enemies are passed over. Null means nobody fits.
EnemyBaseSprite* BattleService::nextCandidate(bool bossTarget) const
{
    EnemyBaseSprite* found = nullptr;
    for (EnemyBaseSprite* candidate : enemys) {
        if (bossTarget ? candidate->getIsBoss() : !candidate->getDeadth()) found = candidate;
    }
    return found;
}

const char* BattleService::resolveKill()
{
    // The turn advances before anything else, because addEnemy and followOn choose the obstacle
    // sections from the new number.
    ++gameTurn;
    // addEnemy stored this on the hero when it set the target. It is needed here because the
    // target itself is already gone.
    const bool bossTarget = userRole->getIsBoss();
    EnemyBaseSprite* candidate = nextCandidate(bossTarget);
    if (candidate && candidate->getEnemyId() == EnemyBaseSprite::kBonusEnemyId) {
        candidate->setTurnCount(candidate->getTurnCount() + 1);
        if (candidate->getTurnCount() > kBonusExchanges) {
            candidate->escape();
            addEnemy();
            streakCheck();
            return "bonus_flee";
        }
        if (!candidate->getDeadth()) {
            candidate->setTurnCount(candidate->getTurnCount() + 1);
            moveEnemyOn(candidate);
            followOn();
            streakCheck();
            refreshMap();
            return "bonus_move";
        }
    }
    if (!bossTarget) {
        // Nobody alive is left, so the map is asked for a new enemy. addEnemy gives the hero its
        // target, its movement and the obstacles, so followOn is not called here.
        if (!candidate) {
            addEnemy();
            return "next_enemy";
        }
        moveEnemyOn(candidate);
        // The kill left the hero without a target; without this line the next call of nextTurn
        // would read the shot as another kill.
        userRole->setAttackTarget(candidate);
        followOn();
        refreshMap();
        return "next_target";
    }
    // A boss that is still alive becomes the target again. If it is dead or missing, the hero
    // moves on without a target from here.
    if (candidate && !candidate->getDeadth()) {
        candidate->noticeMove();
        candidate->setIsHeadShoot(false);
        userRole->setAttackTarget(candidate);
        if (gameMode == GAME_MODE_SAW || gameMode == GAME_MODE_HEADSHOT) mapService->reloadEnemy();
    }
    followOn();
    streakCheck();
    refreshMap();
    return "boss_follow";
}

// Sends a living enemy to its next place and clears its head-shot mark, so the last hit on it does
// not count for the coming exchange.
void BattleService::moveEnemyOn(EnemyBaseSprite* enemyToMove)
{
    enemyToMove->noticeMove();
    enemyToMove->setIsHeadShoot(false);
    mapService->reloadEnemy();
}

// Expects gameTurn to be advanced already. At turn 5, group 6 changes colour, groups up to 5 can
// get their bodies, and the raised obstacle comes forward up to group 6. Attacks stay off while
// the hero walks.
void BattleService::followOn()
{
    sendHeroOn();
    canAttack = false;
    changeObs(gameTurn + 1);
    changeObsBitMap(gameTurn);
}

void BattleService::sendHeroOn()
{
    if (!userRole) return;
    userRole->setRoleState(SpriteBase::ROLE_STATE_MOVE);
    // The speed is put back to the hero's own value from its row; without a row the current speed
    // stays.
    if (const RoleInfo* row = userRole->getRoleInfo()) userRole->setMoveSpeed(row->getMoveSpeed());
}

// Uses up the mark of the last shot. The streak count survives only if that shot was a head shot,
// and the mark is cleared in either case so the next shot must earn it anew.
void BattleService::streakCheck()
{
    if (!isHeadshoot) headshoot = 0;
    isHeadshoot = false;
}

void BattleService::refreshMap()
{
    mapService->addObstaclesWithMap();
    mapService->addCollisionShapeWithMap();
}

void BattleService::reportTurn(const char* outcome, bool killed) const
{
    engine::EventTap* tap = engine::EventTap::getInstance();
    if (!tap->hasSink()) return;
    // Read at the time of the report, so after a kill this is the hero's next target, or 0 in the
    // event if there is none.
    const EnemyBaseSprite* target = userRole ? userRole->getAttackTarget() : nullptr;
    tap->emit("turn", {{"turn", engine::Value(gameTurn)},
                       {"outcome", engine::Value(std::string(outcome))},
                       {"kill", engine::Value(killed)},
                       {"target", engine::Value(enemyIdOf(target))},
                       {"bullets", engine::Value(bulletNum)}});
}

// ---------------------------------------------------------------------------------------------
// addEnemy

void BattleService::addEnemy()
{
    // The map call's result is judged by whether this list grew. If it did not, the enemy field
    // still holds an earlier enemy, which must not be started again.
    const std::size_t waiting = addEnemys.size();
    mapService->addEnemyWithMap();
    if (addEnemys.size() == waiting) {
        ENGINE_TRACE("the map placed no further enemy at turn %d: nobody is sent in", gameTurn);
        return;
    }
    EnemyBaseSprite* placed = enemy;
    placed->startMove();
    if (userRole) {
        userRole->setAttackTarget(placed);
        // resolveKill reads this flag after the target is gone, so it has to be refreshed with
        // every new target sent in.
        userRole->setIsBoss(placed->getIsBoss());
    }
    changeObs(gameTurn + 1);
    changeObsBitMap(gameTurn);
    // A boss makes the hero wait for its entrance, and the hero is sent on by that entrance's
    // callback. For any other enemy the hero starts at once and notes the turn.
    if (placed->getIsBoss()) {
        bossEntrance(placed);
    } else if (userRole) {
        sendHeroOn();
        userRole->setNowTurn(gameTurn);
    }
}

// Holds hero and saw for one second while name, effect, timeline and sound introduce the boss, and
// then fills in the boss's hit points. Each part depends only on what it needs: no layer means no
// name or timeline, no hero means no hold.
void BattleService::bossEntrance(EnemyBaseSprite* boss)
{
    const EnemyInfo* row = boss->getEnemyInfo();
    if (battleLayer && row) battleLayer->bossName(row->getC_desc());
    if (userRole) {
        userRole->setRoleState(SpriteBase::ROLE_STATE_HOLD);
        RoleBaseSprite* hero = userRole;
        hero->runAction(engine::Sequence::create(engine::DelayTime::create(kBossHoldSeconds),
                                                 engine::CallFunc::create([this, hero] {
                                                     // The battle may have taken another hero during that
                                                     // second; this callback then belongs to the old one
                                                     // and must not move the new one.
                                                     if (userRole != hero) return;
                                                     sendHeroOn();
                                                     // The saw of the moment: a rebuild may have replaced it.
                                                     if (sawObs) setSawStopped(false);
                                                 })));
    }
    if (sawObs) setSawStopped(true);
    placeBossEffect(boss);
    if (battleLayer) battleLayer->runTimeline(gameMode == GAME_MODE_STAGE ? "tlBoss" : "tlChallenge_boss");
    SoundService::getInstance()->playEffect("ui_boss_1", false);
    maxBossHp = boss->getMaxHp();
    setBossHp(boss->getHP());
}

void BattleService::placeBossEffect(EnemyBaseSprite* boss)
{
    // A boss with a scale of exactly 1 has its effect at the left edge, x = 0; any other scale,
    // such as a mirrored -1, puts it at 720. The effect takes the same scale, so it faces the way
    // the boss does.
    const float x = boss->getScaleX() == 1.0f ? 0.0f : kBossEffectRightX;
    MapEffect::place(kBossEffect, engine::Vec2(x, boss->getPositionY()), "wait_1",
                     {kBossEffectZOrder, boss->getScaleX(), kBossEffectSeconds, DragonBoneManager::CLOCK_ROLE});
}

// ---------------------------------------------------------------------------------------------
// Obstacles of a section

void BattleService::changeObs(int turn)
{
    // After a win there is no next section to show, so the colours stay.
    if (isWin) return;
    for (ObstaclesBase* obstacle : obstacles) {
        if (obstacle->getGroup() == turn) obstacle->changeColor();
    }
}

void BattleService::changeObsBitMap(int turn)
{
    for (ObstaclesBase* obstacle : obstacles) {
        // Makes repeated calls harmless: an obstacle that has its body is passed over and never
        // receives a second one.
        if (obstacle->getPhysicsBody()) continue;
        // Takes all sections up to this turn and not just the current one, so an obstacle added
        // late still gets its body on a later call.
        if (obstacle->getGroup() <= turn && obstacle->getObsType() == kBodyObstacleType && obstacle->getIsAddBody() == 0) {
            giveObstacleBody(obstacle);
        }
        // Looks one section further ahead than the bodies do: at turn 4 it raises such obstacles
        // in groups up to 5.
        if (obstacle->getGroup() <= turn + 1 && obstacle->getObsId() == kRaisedObstacle) {
            obstacle->setLocalZOrder(kObstacleBodyZOrder);
        }
    }
}

void BattleService::giveObstacleBody(ObstaclesBase* obstacle)
{
    const int wait = obstacle->getSpecialWait();
    const int id = obstacle->getObsId();
    // Only these two name a shape; any other obstacle of the kind keeps no body, flag or z-order.
    if (wait <= 0 || (id != kLeftShapeObstacle && id != kNumberShapeObstacle)) return;
    char shape[32];
    // The wait value picks the shape: obstacle 6001 with a wait of 3 asks for "left3", and 6002
    // with the same wait asks for "3".
    std::snprintf(shape, sizeof(shape), id == kLeftShapeObstacle ? "left%d" : "%d", wait);
    engine::PhysicsBody* body = engine::PhysicsShapeCache::getInstance()->createBodyWithName(shape);
    if (!body) {
        // The obstacle keeps its flag at 0, so each later exchange tries it again; logging once
        // per shape keeps the same message from repeating.
        SpriteBase::logOnce(std::string("obstacle shape ") + shape,
                            std::string("the shape cache has no body \"") + shape + "\": obstacle " +
                                std::to_string(id) + " stays without one");
        return;
    }
    obstacle->setPhysicsBody(body);
    // Set only after a body exists, since changeObsBitMap leaves out obstacles whose flag is not
    // 0.
    obstacle->setIsAddBody(1);
    body->setCategoryBitmask(kObstacleCategoryMask);
    body->setCollisionBitmask(kObstacleCollisionMask);
    body->setContactTestBitmask(kObstacleContactMask);
    obstacle->setLocalZOrder(kObstacleBodyZOrder);
}

// ---------------------------------------------------------------------------------------------
// relive

void BattleService::relive(int kind)
{
    reportRunFlow("relive", engine::Value(kind));
    // Gives back the turn a miss took away, so the revived hero faces the same section again.
    ++gameTurn;
    canAttack = true;
    if (userRole) {
        userRole->relive(kind);
    } else {
        ENGINE_TRACE("a revival without a hero: only the battle goes on");
    }
    mapService->relive();
    if (enemy) {
        // The current enemy returns to its waiting attack: the idle starts over and no attack
        // counts as begun.
        enemy->setRoleState(SpriteBase::ROLE_STATE_ATTACK);
        enemy->setIdleStart(true);
        enemy->setStartAttack(false);
    } else {
        ENGINE_TRACE("a revival without a current enemy: no enemy waits again");
    }
    // The exchange that ended the run had cleared the latch; without this the next shot would not
    // resolve.
    turnOn = true;
    DictionaryDao* settings = DictionaryDao::getInstance();
    settings->setValue(settings->findIntValue("reliveNum") + 1, "reliveNum", true);
    if (gameMode == GAME_MODE_HEADSHOT) {
        // A kill has already moved the turn on and needs nothing given back: 5 became 6, the line
        // above made it 7, and this returns it to 6. After a miss, 5 became 4 and is 5 again
        // without this step.
        if (lastBulletKillEnemy) --gameTurn;
        if (userRole) userRole->setNowTurn(gameTurn);
        // Filled before the notification goes out, so whoever redraws the magazine on it can read
        // the new number.
        bulletNum = kReliveMagazine;
        engine::NotificationCenter::getInstance()->postNotification("reload_bullet");
    }
    if (gameMode == GAME_MODE_SAW && sawObs) {
        // A saw at 450 comes back at 150. The drop is relative, so every revival lowers it by
        // another 300 from where it stands.
        sawObs->setSawElevation(sawObs->getSawElevation() - kReliveSawDrop);
        reportSaw("lowered");
    }
    // Comes last so that the event shows the corrected turn and the refilled magazine.
    reportTurn("relive", false);
}
