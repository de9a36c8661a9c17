/*
 * Takes the battle from level to level: it builds the map and the hero, starts the frame step, and
 * tears all of it down before the next build. init() makes the first level; initWithNextCrossMap()
 * makes a later one by calling destroy(), settling the mode, rebuilding the map and placing the
 * hero again. The sprite lists, the hero reference and the counters are kept in this single
 * controller, and the battle link and UI links look it up when they are called. mapBuilt decides
 * whether a level runs: without a map no frame step is scheduled.
 */
#include "Service/Game/BattleService.h"
#include "Dao/CrossDao.h"
#include "Dao/DictionaryDao.h"
#include "Dao/RoleDao.h"
#include "GameUI/Layer/Battle/GameLayer.h"
#include "GameUI/Layer/Battle/TrialDialog.h"
#include "GameUI/Layer/other/ExplainDialog.h"
#include "Model/CrossInfo.h"
#include "Model/ModelList.h"
#include "Model/RoleInfo.h"
#include "Model/UserRole.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/JniService.h"
#include "Service/Game/MapService.h"
#include "Service/Game/SoundService.h"
#include "Service/Game/UiService.h"
#include "Sprite/ElementMoveSprite.h"
#include "Sprite/EnemyBaseSprite.h"
#include "Sprite/ObstaclesBase.h"
#include "Sprite/RoleBaseSprite.h"
#include "Sprite/BulletBaseSprite.h"
#include "Sprite/SpriteBase.h"
#include "Trigger/BattleLink.h"
#include "Trigger/TriggerService.h"

#include "engine/base/EventTap.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

engine::Scheduler* scheduler()
{
    return engine::Director::getInstance()->getScheduler();
}

// The hero a sprite stands for: its row's id, else the hero in use.
int heroIdOf(const RoleBaseSprite* hero)
{
    const RoleInfo* info = hero ? hero->getRoleInfo() : nullptr;
    return info ? info->getId() : RoleDao::getInstance()->getUsedRoleId();
}

const char* bestScoreKey(int mode)
{
    switch (mode) {
    case GAME_MODE_STAGE:
        return "bestScoreMode1";
    case GAME_MODE_SAW:
        return "bestScoreMode2";
    case GAME_MODE_HEADSHOT:
        return "bestScoreMode3";
    default:
        // Balloon mode ends up here; the null key makes changeGameLevel() leave bestScore as it
        // was.
        return nullptr;
    }
}

} // namespace

BattleService*& BattleService::instance()
{
    static BattleService* service = nullptr;
    return service;
}

BattleService* BattleService::getInstance()
{
    BattleService*& service = instance();
    if (!service) service = new BattleService();
    return service;
}

void BattleService::resetForTest()
{
    BattleService*& service = instance();
    BattleService* old = service;
    // The sprites go back to the pool while the controller is still the one they reach.
    if (old) old->releaseSprites();
    // The slot is emptied before the release, so getInstance() cannot hand out the controller
    // while it is being destroyed.
    service = nullptr;
    if (old) old->release();
    // The map world and the battle link are the controller's: they go with it.
    MapService::resetForTest();
    BattleLink::resetForTest();
}

// The map world is looked up once and the pointer kept, which is why resetForTest() drops the
// controller and the map world together.
BattleService::BattleService() : mapService(MapService::getInstance()) {}

BattleService::~BattleService()
{
    // The scheduled callbacks capture this, so they have to be gone before the object is.
    scheduler()->unscheduleAllForTarget(this);
    engine::safeRelease(userRole);
}

void BattleService::releaseSprites()
{
    scheduler()->unscheduleAllForTarget(this);
    // As at a tear-down, without reaching the removal list of a controller that is going away.
    tearDownLists(SpriteBase::kTearDownReason);
    fileRemovedSprites();
    if (userRole) {
        userRole->removeFromParent();
        // The pool takes the hero while the controller still holds its own reference; that
        // reference is given up afterwards.
        RoleBaseSprite::putRoleToPool(userRole);
        engine::safeRelease(userRole);
    }
}

// Levels past kLastOwnStageLevel replay a block of 48 stages. From level 289 on the result cycles
// through 241 to 288: 289 gives 241, 300 gives 252, 336 gives 288 and 337 gives 241 again.
int BattleService::mapLevel(int level)
{
    if (level <= kLastOwnStageLevel) return level;
    return 241 + (level - 289) % 48;
}

CrossInfo* BattleService::stageOfLevel(int level) const
{
    return CrossDao::getInstance()->getCrossInfoByLevel(mapLevel(level));
}

void BattleService::setUserRole(RoleBaseSprite* role)
{
    engine::assignRetained(userRole, role);
}

// ---------------------------------------------------------------------------------------------
// The first level

void BattleService::init(GameLayer* layer)
{
    // The links are set before the map and hero are made, so sprites created further down can
    // already reach the controller through them.
    installBattleLink();
    installUiLinks();
    battleLayer = layer;
    resetRunCounters();
    readFirstLogin();
    JniService::zhendong = DictionaryDao::getInstance()->findIntValue("zhendong") != 0;
    chooseGameMode();
    // Remembers the mode this level was built in; chooseNextScreen() compares it with gameMode at
    // the next rebuild to see whether the mode changed.
    builtGameMode = gameMode;
    roleGiftRelive = false;
    // Has to follow chooseGameMode(), since the mode picks the best-score key, and come before
    // stageOfLevel(), which needs the gameLevel read here.
    changeGameLevel();
    CrossInfo* stage = stageOfLevel(gameLevel);
    mapService->setCrossInfo(stage);
    if (stage) CrossDao::getInstance()->setCurMapIndex(stage->getBcrossId());
    mapBuilt = buildLevelMap(layer, stage);
    if (mapBuilt) createHero();
    resetLevelState();
    nowCrossType = stage ? stage->getChapterType() : 0;
    engine::NotificationCenter::getInstance()->postNotification("update_ui");
    if (layer) layer->addHomeLayer();
    startLevel();
    // The saw is placed after resetLevelState(), which sets sawObs to null and would otherwise
    // lose the saw.
    if (mapBuilt && gameMode == GAME_MODE_SAW) placeSaw();
    emitLevelBuilt("battle_init");
}

void BattleService::installHostHooks()
{
    JniService::getInstance()->hooks().setTimeCount = [](float seconds) {
        BattleService::getInstance()->setTimeCount(seconds);
    };
}

void BattleService::installBattleLink()
{
    // Each operation asks the singletons when it runs, so none outlives what it reaches.
    BattleLink& link = BattleLink::get();
    link.userRole = [] { return BattleService::getInstance()->getUserRole(); };
    link.gaming = [] { return BattleService::getInstance()->getGaming(); };
    link.addBullet = [](BulletBaseSprite* bullet) { BattleService::getInstance()->getAddBulletArray()->pushBack(bullet); };
    link.addToDestroyList = [](BulletBaseSprite* bullet) {
        BattleService::getInstance()->getDestroyArray()->pushBackOnce(bullet);
    };
    link.removeFromDestroyList = [](BulletBaseSprite* bullet) {
        BattleService::getInstance()->getDestroyArray()->eraseObject(bullet);
    };
    link.addChildToMap = [](engine::Node* node) { return MapService::getInstance()->addChildToMap(node); };
    link.getMapPosition = [] { return MapService::getInstance()->getMapPosition(); };
    link.isInVisibleRange = [](const engine::Rect& box, bool wide) {
        return MapService::getInstance()->isInVisibleRange(box, wide);
    };
    link.runShakeAction = [](int kind) { MapService::getInstance()->runShakeAction(kind); };
    link.gameTurn = [] { return BattleService::getInstance()->getGameTurn(); };
    link.sawObs = [] { return BattleService::getInstance()->getSawObs(); };
    link.bullets = [] { return BattleService::getInstance()->getBullets(); };
    link.nextTurn = [] { BattleService::getInstance()->nextTurn(0.0f); };
    link.obstacleColor = [](int kind) {
        return BattleService::getInstance()->getObstacleColor(MapService::getInstance()->getColorIndex(), kind);
    };
}

void BattleService::installUiLinks()
{
    // The UI-side state service reads the run's mode, score and level through its links.
    UiServiceLinks& ui = UiService::getInstance()->links();
    ui.gameMode = [] { return BattleService::getInstance()->getGameMode(); };
    ui.gameScore = [] { return BattleService::getInstance()->getGameScore(); };
    ui.gameLevel = [] { return BattleService::getInstance()->getGameLevel(); };
}

// init() calls this and initWithNextCrossMap() does not, so a value such as holdVictory carries on
// from level to level. goldGet and nanguaNum are also cleared at each tear-down by
// resetLevelCounters().
void BattleService::resetRunCounters()
{
    showHomeAd = false;
    goldGet = 0;
    deadCount = 0;
    holdVictory = 0;
    probationSpecial = false;
    roleChooseGuide = 0;
    balloonLimitTime = 0;
    nextNormalGameMode = 0;
    tryoutRoleId = 0;
    nanguaNum = 0;
    totalNanguaNum = 0;
    totalGoldGet = 0;
    clickCrossVideo = 0;
    gold_multip = 1;
}

bool BattleService::isFirstLaunch() const { return DictionaryDao::getInstance()->findIntValue("FirstLogin") == 0; }

void BattleService::readFirstLogin()
{
    // The flag is read before it is stored as 1; in the other order no launch would count as the
    // first. firstLogin then stays 1 until the first destroy() clears it.
    const bool first = isFirstLaunch();
    DictionaryDao::getInstance()->setValue(1, "FirstLogin", true);
    firstLogin = first ? 1 : 0;
}

void BattleService::chooseGameMode()
{
    const std::string test = DictionaryDao::getInstance()->findRemoteConfigStringValue("flag120", "A");
    // A capital A anywhere in the value forces the stage mode and overwrites the stored mode with
    // it. With any other value the stored mode is used.
    teaModeTest = test.find('A') != std::string::npos;
    if (teaModeTest) {
        gameMode = GAME_MODE_STAGE;
        DictionaryDao::getInstance()->setValue(GAME_MODE_STAGE, "gameMode", true);
        return;
    }
    gameMode = DictionaryDao::getInstance()->findIntValue("gameMode");
    // The test relies on GAME_MODE_STAGE being the lowest mode and GAME_MODE_BALLOON the highest,
    // so a mode added outside that range would be turned into the stage mode here.
    if (gameMode < GAME_MODE_STAGE || gameMode > GAME_MODE_BALLOON) {
        ENGINE_TRACE("the stored game mode %d is not a mode: the stage mode is played", gameMode);
        gameMode = GAME_MODE_STAGE;
    }
}

void BattleService::changeGameLevel()
{
    if (const char* key = bestScoreKey(gameMode)) bestScore = DictionaryDao::getInstance()->findIntValue(key);
    gameLevel = DictionaryDao::getInstance()->findIntValue("gameLevel");
}

bool BattleService::buildLevelMap(GameLayer* layer, CrossInfo* stage)
{
    if (gameMode == GAME_MODE_STAGE) {
        const bool built = mapService->initMapData(layer);
        countChapterBosses(stage);
        return built;
    }
    maxBossNum = 3;
    bossIndex = 0;
    return mapService->initMapDataModeGas(layer);
}

void BattleService::countChapterBosses(CrossInfo* stage)
{
    maxBossNum = 0;
    bossIndex = 0;
    if (!stage) return;
    // maxBossNum counts the records that share the stage's BcrossId, and bossIndex those with a
    // lower id. With ids 5, 6 and 7 and stage 6 current, that gives 3 and 1. A null stage leaves
    // both at 0.
    for (ModelBase* record : *CrossDao::getInstance()->getCrossInfoById(stage->getBcrossId())) {
        auto* other = dynamic_cast<CrossInfo*>(record);
        if (!other) continue;
        ++maxBossNum;
        if (other->getId() < stage->getId()) ++bossIndex;
    }
}

void BattleService::createHero()
{
    const int heroId = RoleDao::getInstance()->getUsedRoleId();
    RoleBaseSprite* hero = RoleBaseSprite::create(heroId, engine::ValueMap());
    if (!hero) {
        ENGINE_TRACE("the hero %d cannot be made: the level has no hero", heroId);
        return;
    }
    // The previous hero is touched once the new one exists, so a failed create() leaves it in
    // place. It goes to the pool before setUserRole() replaces the controller's reference.
    if (userRole) {
        userRole->removeFromParent();
        RoleBaseSprite::putRoleToPool(userRole);
    }
    // The hero keeps the pool's owning reference while it is the battle's hero; this is the
    // controller's own reference.
    setUserRole(hero);
    hero->setPosition(mapService->getUserPoint());
    hero->setOrigin(mapService->getUserPoint());
    // getShootDirect() is true for a positive X scale, so the hero starts with that answer false.
    hero->setScaleX(-1.0f);
    mapService->addChildToMap(hero);
    mapService->move(-1.0f);
}

// Start values for the level that init() builds. Later levels get theirs from resetLevelCounters()
// and resetRebuiltLevel(), so a new per-level field needs its start value on both paths. gaming
// follows mapBuilt here.
void BattleService::resetLevelState()
{
    gaming = mapBuilt;
    pause = false;
    timeCount = 25.0f;
    gameTime = 0.0f;
    isWin = false;
    reStart = false;
    showResultEnable = true;
    gameTurn = 0;
    turnOn = false;
    headshoot = 0;
    gameScore = 0;
    enemyKillNum = 0;
    enemyKillTotal = 0;
    isHeadshoot = false;
    bossHp = 0;
    secondTimer = 0.0f;
    isHeadShotAll = true;
    sawCheckTurn = 0;
    bossKill = 0;
    bulletNum = 5;
    bossReward = 0;
    sawObs = nullptr;
    balloonModeStart = false;
    attackNum = 0;
    lastBulletKillEnemy = false;
    enemyHoldKill = 0;
    enemyHoldHeadShot = 0;
    canAttack = true;
}

// The map's obstacles and shapes of the first turns, one frame step of 0 s and the frame step
// from then on. Without a map there is nothing to run.
void BattleService::startLevel()
{
    if (!mapBuilt) {
        ENGINE_TRACE("the level %d (mode %d) has no map: the battle does not run", gameLevel, gameMode);
        return;
    }
    mapService->addObstaclesWithMap();
    mapService->addCollisionShapeWithMap();
    gameLogic(0.0f);
    scheduleGameLogic();
}

void BattleService::scheduleGameLogic()
{
    // Registering with this as the target lets unscheduleAllForTarget(this) stop the step in
    // destroy(), and for that reason each rebuild has to schedule it again.
    scheduler()->schedule([this](float dt) { gameLogic(dt); }, this, 0.0f, false, kGameLogicKey);
}

void BattleService::placeSaw()
{
    ObstaclesBase* saw = ObstaclesBase::create(kSawId, engine::ValueMap());
    if (!saw) {
        ENGINE_TRACE("the chasing saw %d cannot be made: the saw mode runs without it", kSawId);
    } else {
        obstacles.pushBack(saw);
        mapService->addChildToMap(saw);
        saw->playSpecialAnimation();
        saw->setPosition(kSawX, kSawY);
        // A second pointer to the saw that obstacles also lists. resetLevelCounters() sets it to
        // null before the list is torn down.
        sawObs = saw;
        reportSaw("placed");
    }
    // The timer starts even when the saw could not be made, so sawObs may be null while
    // gameGasMode() runs.
    scheduler()->schedule([this](float dt) { gameGasMode(dt); }, this, kGasModeInterval, false, kGasModeKey);
}

// ---------------------------------------------------------------------------------------------
// Tear-down

void BattleService::destroy(bool releasePool)
{
    // The analytics come first: they report enemyKillNum, which resetLevelCounters() sets to 0
    // right after.
    sendLevelAnalytics();
    resetLevelCounters();
    const RoleDao::AchievementHooks& achievements = RoleDao::achievementHooks();
    // The achievement needs the flag to have stayed true through a stage-mode level; the line
    // after this block sets it to true again for the next one. The hook is optional and may be
    // empty.
    if (isHeadShotAll && gameMode == GAME_MODE_STAGE && achievements.checkAchievement) {
        achievements.checkAchievement(9, true);
    }
    isHeadShotAll = true;
    // Stops the frame step and the saw timer before the lists they work on are emptied.
    scheduler()->unscheduleAllForTarget(this);
    tearDownLists(0.0f);
    // What left the battle in this frame and still waits for the merge goes back to the pool now.
    fileRemovedSprites();
    // No volley copy still waiting to fire outlives the level that fired it.
    TriggerService::clearPendingVolleys();
    mapService->destroy(true);
    if (DataBaseService* database = DataBaseService::getInstance()) database->commit();
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene && scene->getPhysicsWorld()) scene->getPhysicsWorld()->removeAllBodies();
    // Releasing the pool comes after the level's sprites have been filed, so those sprites are
    // covered by the release as well.
    if (releasePool) SpriteBase::releasePool();
    removeArray.clear();
    bulletOnMap.clear();
    // Mode and level still describe the level that ended, because initWithNextCrossMap() applies a
    // pending mode after destroy() returns.
    engine::EventTap::getInstance()->emit("battle_destroy", {{"mode", engine::Value(gameMode)},
                                                             {"level", engine::Value(gameLevel)},
                                                             {"releasePool", engine::Value(releasePool)}});
}

void BattleService::sendLevelAnalytics()
{
    JniService* host = JniService::getInstance();
    switch (gameMode) {
    case GAME_MODE_STAGE:
        host->onEventLevel(60000.0f, gameLevel);
        break;
    case GAME_MODE_SAW:
        host->onEventNum(40001, enemyKillNum, "type", "normal", "", "");
        break;
    case GAME_MODE_HEADSHOT:
        host->onEventNum(41001, enemyKillNum, "type", "shothead", "", "");
        break;
    case GAME_MODE_BALLOON:
        host->onEventNum(42001, enemyKillNum, "type", "balloon", "", "");
        break;
    default:
        break;
    }
}

void BattleService::resetLevelCounters()
{
    secondTimer = 0.0f;
    gaming = false;
    gameTurn = 0;
    enemyKillNum = 0;
    enemyNum = 0;
    bossHp = 0;
    maxBossHp = 0;
    bossKill = 0;
    sawObs = nullptr;
    // Not held either: once the level's enemies have gone back to the pool (or been freed with it)
    // the pointer would dangle until the next level places one.
    enemy = nullptr;
    balloonModeStart = false;
    enemyRoleId = 0;
    goldGet = 0;
    nanguaNum = 0;
    attackNum = 0;
    firstLogin = 0;
    enemyHoldKill = 0;
}

template <typename T>
void BattleService::destroyList(RefVector<T>& list, float reason)
{
    // A sprite's destroy may touch the lists; walk a copy that keeps each sprite alive.
    std::vector<T*> members(list.begin(), list.end());
    // All members are retained before the first destroy(), since destroying one sprite may drop
    // another that the loop has yet to reach.
    for (T* member : members) member->retain();
    for (T* member : members) {
        member->destroy(reason);
        member->release();
    }
    list.clear();
}

void BattleService::tearDownLists(float spentReason)
{
    // Spent bullets waiting for their delayed end go with `spentReason` (0 at a tear-down), the
    // rest with the tear-down's.
    destroyList(destroyArray, spentReason);
    // Bullets and enemies still on their add-lists belong to the level as well: they are torn
    // down with it rather than carried into the next one.
    destroyList(bullets, SpriteBase::kTearDownReason);
    destroyList(addBulletArray, SpriteBase::kTearDownReason);
    destroyList(elementMoveSprites, SpriteBase::kTearDownReason);
    destroyList(obstacles, SpriteBase::kTearDownReason);
    destroyList(enemys, SpriteBase::kTearDownReason);
    destroyList(addEnemys, SpriteBase::kTearDownReason);
    // The nodes are copied out first, so a change to bulletOnMap during a removal cannot upset the
    // loop.
    std::vector<engine::Node*> stuck(bulletOnMap.begin(), bulletOnMap.end());
    for (engine::Node* node : stuck) node->removeFromParentAndCleanup(true);
    bulletOnMap.clear();
}

// ---------------------------------------------------------------------------------------------
// The next level

void BattleService::initWithNextCrossMap(bool releasePool)
{
    reportRunFlow("initWithNextCrossMap", engine::Value(releasePool));
    destroy(releasePool);
    applyPendingMode();
    // Balloon mode is left out, so it keeps the gameLevel and bestScore already in memory. For the
    // other modes this reads the best score that applyPendingMode() may just have stored, so it
    // must come second.
    if (gameMode >= GAME_MODE_STAGE && gameMode <= GAME_MODE_HEADSHOT) changeGameLevel();
    rebuildMap();
    engine::NotificationCenter::getInstance()->postNotification("update_ui");
    if (battleLayer) battleLayer->resumeShieldButton();
    // Needs the rebuilt map, because the hero's start point comes from it. offerTryouts() further
    // down in turn needs the hero, to avoid offering the one in use.
    replaceHero();
    keepHaveShield();
    if (userRole) userRole->setScaleX(gameMode == GAME_MODE_BALLOON ? 1.0f : -1.0f);
    offerTryouts(releasePool);
    resetRebuiltLevel();
    if (DictionaryDao::getInstance()->findIntValue("unLockShield") == 1) DictionaryDao::getInstance()->setValue(2, "unLockShield", true);
    if (userRole && gameMode != GAME_MODE_STAGE && gameMode != GAME_MODE_BALLOON) userRole->removeShield();
    // Must run before isWin and reStart are cleared and before builtGameMode is updated, as it
    // picks the screen from all three.
    chooseNextScreen();
    shieldGuide();
    isWin = false;
    reStart = false;
    finishModeSetUp();
    builtGameMode = gameMode;
    if (mapBuilt) {
        gameLogic(0.0f);
        scheduleGameLogic();
    }
    emitLevelBuilt("battle_init");
}

void BattleService::applyPendingMode()
{
    // In both fields 0 means that no change is waiting. nextGameMode wins if both are set, and
    // nextNormalGameMode then stays waiting for a later rebuild.
    if (nextGameMode != 0) {
        // In a mode other than the stage mode this stage lasts through the rebuild, because
        // rebuildMap() looks one up there just when none is set.
        mapService->setCrossInfo(stageOfLevel(gameLevel - 1));
        gameMode = nextGameMode;
        nextGameMode = 0;
        bestScore = std::max(bestScore, gameScore);
        if (gameMode == GAME_MODE_BALLOON) {
            balloonLimitTime = DictionaryDao::getInstance()->findInfoIntValue("balloonLimitTime");
            if (battleLayer) battleLayer->loadBalloonTime(balloonLimitTime);
        }
        setBestScore(bestScore);
        DictionaryDao::getInstance()->setValue(bestScore, "bestScoreMode1", true);
        // Notes the shield before the hero is reset, so keepHaveShield() can give it back on a
        // stage level.
        if (userRole && userRole->getShield()) DictionaryDao::getInstance()->setValue(1, "haveShield", true);
    } else if (nextNormalGameMode != 0) {
        gameMode = nextNormalGameMode;
        nextNormalGameMode = 0;
    }
}

void BattleService::rebuildMap()
{
    if (gameMode == GAME_MODE_STAGE) {
        CrossInfo* stage = stageOfLevel(gameLevel);
        mapService->setCrossInfo(stage);
        if (stage) CrossDao::getInstance()->setCurMapIndex(stage->getBcrossId());
        mapBuilt = mapService->initMapData(battleLayer);
        countChapterBosses(stage);
        storeBestScore();
        return;
    }
    maxBossNum = 3;
    bossIndex = 0;
    // The tear-down forgot the stage; a rebuild of the same mode needs one for its map rows and
    // enemy ids.
    if (!mapService->getCrossInfo()) mapService->setCrossInfo(stageOfLevel(gameLevel));
    mapBuilt = mapService->initMapDataModeGas(battleLayer);
}

void BattleService::storeBestScore()
{
    bestScore = std::max(bestScore, gameScore);
    setBestScore(bestScore);
    DictionaryDao::getInstance()->setValue(bestScore, "bestScoreMode1", true);
    char heroEvent[32];
    // The event number is 9 written in front of the hero's id: hero 10802 gives "910802", which
    // atoi turns into 910802.
    std::snprintf(heroEvent, sizeof(heroEvent), "9%d", heroIdOf(userRole));
    const std::string level = std::to_string(gameLevel - 1);
    JniService::getInstance()->onEventOneByOne(std::atoi(heroEvent), "GameLevelWin", level.c_str(), "", "");
    const RoleDao::AchievementHooks& achievements = RoleDao::achievementHooks();
    // The report names the level before gameLevel, so the first one sent, at gameLevel 31, carries
    // 30.
    if (gameLevel > 30 && achievements.checkGoogleAchievement) achievements.checkGoogleAchievement(3, gameLevel - 1);
    if (userRole && userRole->getShield()) DictionaryDao::getInstance()->setValue(1, "haveShield", true);
}

void BattleService::replaceHero()
{
    if (!mapBuilt) {
        gaming = false;
        return;
    }
    // An earlier level may have failed to make a hero, so another attempt is made here; if that
    // fails too, gaming stays false.
    if (!userRole) {
        createHero();
        gaming = userRole != nullptr;
        if (!userRole) return;
    }
    RoleBaseSprite* hero = userRole;
    const engine::Vec2 point = mapService->getUserPoint();
    hero->setPosition(point);
    hero->setOrigin(point);
    gaming = true;
    // The hero is moved from the old parent to the new map; the extra reference keeps it alive
    // while it has no parent.
    hero->retain();
    hero->removeFromParentAndCleanup(false);
    mapService->addChildToMap(hero);
    hero->release();
    hero->setPosition(point);
    hero->setOrigin(point);
    hero->setInitOver(false);
    hero->resetRoleState(true);
    hero->setDeadth(false);
    hero->setRoleState(SpriteBase::ROLE_STATE_WALK_IN);
    canAttack = true;
}

void BattleService::keepHaveShield()
{
    // Other modes return before the flag is touched, so a stored shield waits for the next stage
    // level.
    if (DictionaryDao::getInstance()->findIntValue("haveShield") == 0 || gameMode != GAME_MODE_STAGE) return;
    if (!userRole || userRole->getShield()) return;
    userRole->addShield();
    // Cleared once the shield has been handed over, so one stored flag restores one shield. A hero
    // that still has its shield returns above and leaves the flag set.
    DictionaryDao::getInstance()->setValue(0, "haveShield", true);
}

void BattleService::resetRebuiltLevel()
{
    mapService->move(-1.0f);
    gameTime = 0.0f;
    showResultEnable = true;
    gameTurn = 0;
    // The headshot count survives a win and starts over after anything else, which works because
    // isWin is cleared later in the rebuild.
    if (!isWin) headshoot = 0;
    if (engine::ProgressTimer* killBar = battleLayer ? battleLayer->getKillProgressBar() : nullptr) killBar->setPercentage(0.0f);
    bossHp = 0;
    maxBossHp = 0;
    secondTimer = 0.0f;
    sawCheckTurn = 0;
    ++holdVictory;
    bulletNum = 5;
    bossReward = 0;
    goldGet = 0;
    if (!mapBuilt) return;
    mapService->addObstaclesWithMap();
    mapService->addCollisionShapeWithMap();
    CrossInfo* stage = mapService->getCrossInfo();
    const int chapterType = stage ? stage->getChapterType() : 0;
    // The transition sound plays when the chapter type differs from that of the last level built.
    // A level without a map returns before this point and leaves nowCrossType alone, so the change
    // is still noticed on the next one that has a map.
    if (chapterType != nowCrossType) {
        SoundService::getInstance()->playEffect("ui_transfer_" + std::to_string(chapterType), false);
    }
    nowCrossType = chapterType;
}

void BattleService::offerTryouts(bool releasePool)
{
    const bool ready = JniService::getInstance()->isRewardReady();
    // The stored pace goes from 0 to 1 to 12 and from then on is the lowest level for the next
    // offer. Past level 2 it becomes 1, past level 7 it becomes 12, and an offer round at level 12
    // raises it to 16. A player at level 10 with pace 0 passes both early steps in one call.
    int pace = DictionaryDao::getInstance()->findIntValue("probationType");
    const int heroId = userRole ? heroIdOf(userRole) : 0;
    auto offerEarly = [&](int offered, int nextPace) {
        const UserRole* row = RoleDao::getInstance()->getUserRoleByRoleId(offered);
        if (heroId != offered && row && row->getStatus() == 0 && ready) offerTryout(offered);
        // The pace moves on even if nothing was offered, so each early hero gets a single chance.
        DictionaryDao::getInstance()->setValue(nextPace, "probationType", true);
        pace = nextPace;
    };
    if (gameLevel > 2 && pace == 0) offerEarly(10802, 1);
    if (gameLevel > 7 && pace == 1) offerEarly(11103, 12);
    probationSpecial = false;
    if (gameLevel <= 11 || gameLevel < pace || gameMode != GAME_MODE_STAGE) return;
    ModelList* heroes = RoleDao::getInstance()->getNoOwnUserRoleByChannel(2);
    if (heroes->empty()) return;
    int index = DictionaryDao::getInstance()->findIntValue("videoTryRoleIndex");
    // Restarts the rotation when the stored index is past the end: with three heroes, a stored 3
    // becomes 0. The list may also have shrunk since the index was saved.
    if (index < 0 || static_cast<std::size_t>(index) >= heroes->size()) index = 0;
    // Levels 21 and 36 are those where chooseNextScreen() brings up the home layer after a win.
    // Even when no offer is made here, the index and the pace below still advance.
    if (ready && gameLevel != 21 && gameLevel != 36 && !releasePool) {
        auto* row = dynamic_cast<UserRole*>(heroes->at(static_cast<std::size_t>(index)));
        if (row && row->getRoleInfo()) offerTryout(row->getRoleInfo()->getId());
    }
    DictionaryDao::getInstance()->setValue(index + 1, "videoTryRoleIndex", true);
    DictionaryDao::getInstance()->setValue(pace + 4, "probationType", true);
}

bool BattleService::offerTryout(int heroId)
{
    return TrialDialog::show(heroId) != nullptr;
}

void BattleService::chooseNextScreen()
{
    if (!battleLayer) {
        // No screen to choose, but a win still clears the deaths of the run.
        if (isWin) deadCount = 0;
        return;
    }
    // builtGameMode still names the mode of the level that ended, so equality means the mode was
    // kept. A change of mode other than a won balloon level leading back to the stage mode picks
    // no screen in this block.
    if (builtGameMode == gameMode) {
        if (gameMode == GAME_MODE_STAGE) {
            if (isWin || reStart) {
                battleLayer->runContinueAnimation(1);
                battleLayer->setWaitStart(true);
                if (!isWin) battleLayer->setCanTouch(true);
            } else {
                battleLayer->addHomeLayer();
            }
        } else if (reStart) {
            startGame();
        } else {
            battleLayer->addHomeLayer();
        }
    } else if (builtGameMode == GAME_MODE_BALLOON && gameMode == GAME_MODE_STAGE && isWin) {
        battleLayer->runContinueAnimation(1);
        battleLayer->setWaitStart(true);
        battleLayer->setCanTouch(true);
    }
    if (!isWin) return;
    deadCount = 0;
    // On these two levels a win adds the home layer on top of whatever the branches above started.
    if (gameMode == GAME_MODE_STAGE && (gameLevel == 21 || gameLevel == 36)) battleLayer->addHomeLayer();
}

void BattleService::finishModeSetUp()
{
    if (!mapBuilt) return;
    switch (gameMode) {
    case GAME_MODE_SAW:
        // Placed anew on each rebuild, since destroy() emptied the obstacles and stopped the saw's
        // timer.
        placeSaw();
        // The score is cleared this late because applyPendingMode() still compares the ended run's
        // score with the best. The stage and balloon cases do not clear it here.
        gameScore = 0;
        break;
    case GAME_MODE_HEADSHOT:
        gameScore = 0;
        break;
    case GAME_MODE_BALLOON:
        if (battleLayer) battleLayer->runTimeline("tlContinue_challenge");
        // The stored flag limits the explanation to the first balloon level.
        if (DictionaryDao::getInstance()->findIntValue("balloonFirstNotice") == 0) {
            openExplainDialog("tlBalloon");
            DictionaryDao::getInstance()->setValue(1, "balloonFirstNotice", true);
        }
        break;
    default:
        break;
    }
}

void BattleService::openExplainDialog(const char* timeline)
{
    ExplainDialog::show(timeline);
}

// ---------------------------------------------------------------------------------------------
// Pieces and small questions

void BattleService::addDebrisNums(int heroId)
{
    // The index operator creates a missing entry as 0, so a hero's first piece gives 1.
    debrisNums[heroId] += 1;
}

void BattleService::doubleDebrisNums()
{
    for (auto& entry : debrisNums) {
        const int picked = entry.second;
        entry.second = picked * 2;
        // Just the added half is reported: 3 pieces become 6 in the map, and 3 are passed to
        // addKillRoleNum().
        RoleDao::getInstance()->addKillRoleNum(entry.first, picked);
    }
}

bool BattleService::getShootDirect() const
{
    return userRole && userRole->getScaleX() > 0.0f;
}

void BattleService::emitLevelBuilt(const char* event) const
{
    engine::EventTap* tap = engine::EventTap::getInstance();
    // Leaves before the event's values are gathered when there is no sink to receive them.
    if (!tap->hasSink()) return;
    CrossInfo* stage = mapService->getCrossInfo();
    tap->emit(event, {{"mode", engine::Value(gameMode)},
                      {"level", engine::Value(gameLevel)},
                      {"stage", engine::Value(stage ? stage->getId() : 0)},
                      {"built", engine::Value(mapBuilt)},
                      {"hero", engine::Value(userRole != nullptr)},
                      {"enemies", engine::Value(static_cast<int>(mapService->getMonsters().size()))},
                      {"segments", engine::Value(mapService->getSegmentCount())}});
}
