#pragma once

#include "Service/Game/BattleLayer.h"
#include "Util/RefVector.h"

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/base/Vec2.h"
#include "engine/events/EventKeyboard.h"

#include <map>
#include <string>
#include <vector>

class BulletBaseSprite;
class CollisionShape;
class CrossInfo;
class ElementBodySprite;
class ElementMoveSprite;
class ElementThrowSprite;
class EnemyBaseSprite;
class MapService;
class ObstaclesBase;
class RoleBaseSprite;
class RoleInfo;
class SpriteBase;

namespace engine {
class Event;
class EventCustom;
class Node;
} // namespace engine

namespace skeleton {
class ArmatureDisplay;
} // namespace skeleton

// The game modes.
enum EM_GAME_MODE {
    GAME_MODE_NONE = 0,
    GAME_MODE_STAGE = 1,
    GAME_MODE_SAW = 2,
    GAME_MODE_HEADSHOT = 3,
    GAME_MODE_BALLOON = 4,
};

// The battle controller: the state of the level being played (the hero, the lists of bullets,
// enemies, moving elements and obstacles with their add-lists and removal list, the counters of
// turns, score, kills, bosses and rewards, the game mode and the flags the run's screens read and
// write), the set-up of the first level on the battle layer (init), the tear-down (destroy) and
// the rebuild for the next level (initWithNextCrossMap). The per-frame step runs on the engine's
// scheduler while a level stands.
//
// The lists retain their sprites; a sprite leaves them only through the removal list, between
// frames. Raw sprite pointers (the current enemy, the saw) are not retained; the hero is.
//
// Singleton: created on first use and never destroyed (resetForTest excepted); engine thread only.
class BattleService : public engine::Ref {
public:
    // The schedule keys of the frame step and of the saw-mode step.
    static constexpr const char* kGameLogicKey = "BattleService::gameLogic";
    static constexpr const char* kGasModeKey = "BattleService::gameGasMode";
    static constexpr const char* kNoticeKillRoleKey = "BattleService::noticeKillRole";
    static constexpr float kGasModeInterval = 2.0f;
    static constexpr int kSawId = 9001;
    // Where the chasing saw starts.
    static constexpr float kSawX = 360.0f;
    static constexpr float kSawY = 300.0f;
    // Levels above this one reuse the stages from 241 on in a cycle of 48.
    static constexpr int kLastOwnStageLevel = 288;
    // The z-order of the home screen over the battle.
    static constexpr int kHomeZOrder = 9999;
    // A hero bullet's floor strike: the thrown gun and the weapon's landing display sit at this
    // z-order, the mark the bullet leaves on the floor at kBulletMarkZOrder; a gun of the heroes
    // that throw one to land comes down kThrowLandingDelay seconds after the strike.
    static constexpr int kThrownGunZOrder = 100;
    static constexpr int kBulletMarkZOrder = 69;
    static constexpr float kThrowLandingDelay = 2.0f;

    static BattleService* getInstance();
    // Drops the instance and everything it holds: the sprites on its lists are destroyed as at a
    // tear-down and the hero is given back, so each hands its owning reference to the sprite pool;
    // then the map world and the battle link's operations. The next getInstance() starts fresh.
    // Tests only.
    static void resetForTest();
    ~BattleService() override;

    // The stage level a level number plays: above 288, 241 + (level - 289) mod 48.
    static int mapLevel(int level);

    // Set-up of the first level on `layer` (not retained). Called once by the first screen.
    void init(GameLayer* layer);
    // Tears the level down and builds the next one in the same scene.
    void initWithNextCrossMap(bool releasePool);
    // Tear-down of the level; `releasePool` also empties the sprite pool.
    void destroy(bool releasePool);
    void exitBattle() { destroy(true); }
    // Reads the best score of the current mode and the level from the settings.
    void changeGameLevel();
    // The per-frame step of the battle, scheduled every frame while a level stands: merges the
    // add-lists and the removal list, runs the timers, the balloon spawns, the AI and the saw's
    // contacts, then moves, lands and scrolls (frames above 1/48 s in slices of at most 1/60 s).
    void gameLogic(float dt);
    // Moves the hero, the enemies, the moving elements (body pieces in sub-steps of at most 10
    // units) and the bullets (sub-steps of at most 20 units, each followed by the contact tests).
    void move(float step);
    // Lands the hero and then every enemy on the map's shapes.
    void collision(float step);
    // The saw-mode step, scheduled every 2 s in mode 2: lifts a saw left below the screen while
    // the hero has not advanced.
    void gameGasMode(float dt);
    // The schedule key of the next turn a kind-3 splash asks for, and its delay.
    static constexpr const char* kSplashNextTurnKey = "BattleService::splashNextTurn";
    static constexpr float kSplashNextTurnDelay = 0.3f;
    // A splash of `kind` at `point` (map coordinates) towards `direction` (>= 0 to the left, else
    // to the right): stores the three and makes the splash at once (showElementMoveSch). Kind 3
    // (a floor strike) also shakes the map and resolves the exchange 0.3 s later; kind 1 is a head
    // shot, 2 a body hit, 4 a hit an armour or shield took. One "splash" event per call.
    void showElementMove(const engine::Vec2& point, int kind, int direction);
    // The splash of the stored kind: 12 red gore pieces (kind 1), 8 (kind 2), 6 in the map's body
    // colour (3), 6 grey (4), nothing for other kinds. The pieces made.
    int showElementMoveSch(float dt);
    // `count` gore pieces at the stored point, red, or in the map's moderated colour while the
    // info value "game_hexie_test" is not 0 (read for each piece). The pieces made; a piece the
    // pool cannot make is skipped (logged once).
    int makeExplosive(int count);
    // A dying enemy's weapon `body` (a skeleton and shape name) dropped at `point` (map
    // coordinates), thrown towards the left when x is above 360; `headHit` is the description's
    // first int. Nothing for an empty name or when the pool cannot make one (logged once).
    void throwWeapon(const std::string& body, const engine::Vec2& point, bool headHit);
    // Ends every screen element (the hero previews' cases) on the element list.
    void destroyUIShell();
    const engine::Vec2& getSplashPoint() const { return splashPoint; }
    int getSplashKind() const { return splashKind; }
    int getSplashDirection() const { return splashDirection; }
    // Splashes asked for since the controller was made.
    int getSplashCount() const { return splashCount; }
    // Animation-complete events of the weapon displays of a floor strike (and of an enemy's death):
    // at the end of "wait_1_2" hero 10606 throws the gun "gun_1036" from the display and hero
    // 10803 drops "gun_1046" there; at the end of "wait_1_3" hero 10803 drops "gun_1046" with the
    // description's first int 1. The display is removed for those heroes and for 10602 and 11304.
    void animationEventHandler(engine::EventCustom* event);
    // Starts play after the home screen: the exchange opens, the hero sets off towards the placed
    // enemy, and the mode's start follows (timelines, analytics, the head-shot rules once).
    // False, with nothing started, without a hero or map, or when a hero on try-out is taken into
    // a mode other than 1 (a notice opens instead).
    bool startGame();
    // At level 4 of mode 1 while the shield is locked: the shield notice and the hero's shield.
    void shieldGuide();
    void addRoleShield();
    // The battle layer's tap while the hero aims: the hero fires, unless the battle is paused.
    void roleAttack();
    // In saw mode, lets the saw move (true) or stops it (false); nothing in other modes or
    // without a saw.
    void setSawMove(bool move);
    // The hero's target (borrowed) shoots at the hero; null and nothing without a hero or target.
    EnemyBaseSprite* noticeEnemyAttack();
    // The hero takes skin line 1 or 2.
    void changeUserdRoleSkin(int line);
    // After a won level: the end of a hero try-out; the hero returns to the one played before.
    void checkTryoutHero();
    // changeRoleById with the selected hero.
    void changeRole();
    // Replaces the battle's hero by hero `heroId` at the map's hero point (facing right in mode
    // 4, left otherwise), keeping the shield; nothing when it is the hero already or cannot be
    // made (the new hero is made before the old one goes).
    void changeRoleById(int heroId);
    // As changeRoleById for a dead hero replaced by a try-out hero that revives at once: the new
    // hero takes the old one's death point, x scale, target and boss flag, and role state 4.
    void changeRoleByIdToRelive(int heroId);
    // The battle goes on after the hero's death: kind 1 after a rewarded video, 0 the hero's own
    // free revival.
    void relive(int kind);
    // Queue one hero's screen armature (and its level-up armature when it has one) with the
    // skeleton manager; the calling screen starts the loading. Nothing for null.
    void loadUIRoleRes(RoleInfo* hero);
    void loadUILevelMaxRoleRes(RoleInfo* hero);
    // The battle's resources, asked for by the loading screen: each runs its step once, 0.1 s
    // from now, on the engine's scheduler.
    void loadRes();
    void loadRes2();
    // The first stage: staging switched on with empty lists (what was loaded before stays
    // loaded), then the obstacles, the effect, pick-up and bullet skeletons, the gore skeleton,
    // the obstacles' body shapes and the enemies of the stored level's chapter, staged one file
    // set per frame from the next frame on. Re-reads "gameLevel".
    void loadRes(float dt);
    // The second stage: the textures and skeletons of the hero in use.
    void loadRes2(float dt);
    // Whether the next set-up is the first launch's (the setting "FirstLogin" was never stored).
    bool isFirstLaunch() const;
    // Resolves the open exchange (see the outcomes in the .cpp); nothing when none is open. Every
    // call is counted, the ones that find the exchange closed too.
    void nextTurn(float dt);
    int getNextTurnCalls() const { return nextTurnCalls; }
    // Places the next enemy of the map's queue and sends it in, with a boss's entrance.
    void addEnemy();
    // Recolours the obstacles of section `turn` (not once the level is won).
    void changeObs(int turn);
    // Gives the obstacles of the sections up to `turn` their physics bodies.
    void changeObsBitMap(int turn);
    // The tint of `kind` (1 body pieces, 2 obstacles, 3 moderated gore) for the map's colour
    // index; black for a kind or an index outside the tables.
    engine::Color3B getObstacleColor(int colorIndex, int kind) const;
    // "level_end" on the host's event stream with `result` ("win", "dead", "timeout").
    void noticeLevelEnd(const char* result) const;
    // A call that moves the run on (a level rebuilt, a revival, the target's shot, a restart, the
    // shield tutorial, a hero swap) reported to the host's event stream as "run_flow"; `arg` is
    // the call's argument (null for none).
    static void reportRunFlow(const char* call, const engine::Value& arg = engine::Value());
    // "saw" on the host's event stream: `action` of the chasing saw, with its elevation, screen
    // height and speed.
    void reportSaw(const char* action, int enemyId = 0) const;
    // The head-shot achievement check a head shot schedules 0.5 s later (counted for tests).
    static void checkHeadShootAch(float dt);
    int getHeadShootAchChecks() const { return headShootAchChecks; }
    // The enemy's answering shot has had its time: a hero still alive takes the hit.
    void noticeKillRole(float dt);
    // noticeKillRole, once, `delay` seconds from now; a later call replaces a pending one.
    void scheduleNoticeKillRole(float delay);
    // Drops a pending noticeKillRole (a hit on the hero came first).
    void unscheduleNoticeKillRole();

    GameLayer* getBattleLayer() const { return battleLayer; }
    // The layer the battle runs on (not retained); init sets it.
    void setBattleLayer(GameLayer* layer) { battleLayer = layer; }
    MapService* getMapService() const { return mapService; }
    int getDuanwuDay() const { return 1; }
    void addDebrisNums(int heroId);
    void doubleDebrisNums();
    std::map<int, int> getDebrisNums() const { return debrisNums; }
    void clearDebrisNums() { debrisNums.clear(); }
    bool getShootDirect() const;
    void deathWeaponDrop() {}
    // The battle layer binds these to its keyboard listener; they do nothing.
    void onKeyPressed(engine::EventKeyboard::KeyCode, engine::Event*) {}
    void onKeyReleased(engine::EventKeyboard::KeyCode, engine::Event*) {}
    // Puts the controller's operations behind the battle link (init does it first; tests that build
    // no level call it).
    static void installBattleLink();
    // Fills the battle's entry of the host bridge's hooks (the rewarded video's timer of 25 s),
    // reaching the controller when it runs. Called at launch.
    static void installHostHooks();
    // The mode the current level was built for.
    int getBuiltGameMode() const { return builtGameMode; }
    int getSawCheckTurn() const { return sawCheckTurn; }
    void setSawCheckTurn(int turn) { sawCheckTurn = turn; }
    float getSecondTimer() const { return secondTimer; }
    void setSecondTimer(float seconds) { secondTimer = seconds; }
    // Whether the last set-up built its map (false: a missing stage or front map).
    bool getMapBuilt() const { return mapBuilt; }

    // The lists (owned by the controller; each retains its entries).
    RefVector<SpriteBase>* getBullets() { return &bullets; }
    RefVector<SpriteBase>* getAddBulletArray() { return &addBulletArray; }
    RefVector<EnemyBaseSprite>* getEnemys() { return &enemys; }
    RefVector<EnemyBaseSprite>* getAddEnemys() { return &addEnemys; }
    RefVector<SpriteBase>* getRemoveArray() { return &removeArray; }
    RefVector<ElementMoveSprite>* getElementMoveSprites() { return &elementMoveSprites; }
    RefVector<ObstaclesBase>* getObstacles() { return &obstacles; }
    RefVector<SpriteBase>* getDestroyArray() { return &destroyArray; }
    RefVector<engine::Node>* getBulletOnMap() { return &bulletOnMap; }

    // The hero; the setter retains the new sprite and releases the old one.
    virtual RoleBaseSprite* getUserRole() const { return userRole; }
    virtual void setUserRole(RoleBaseSprite* role);
    virtual bool getGaming() const { return gaming; }
    virtual void setGaming(bool value) { gaming = value; }
    virtual int getGameMode() const { return gameMode; }
    virtual void setGameMode(int value) { gameMode = value; }
    virtual bool getIsWin() const { return isWin; }
    virtual void setIsWin(bool value) { isWin = value; }
    virtual bool getShowResultEnable() const { return showResultEnable; }
    virtual void setShowResultEnable(bool value) { showResultEnable = value; }
    virtual bool getPause() const { return pause; }
    virtual void setPause(bool value) { pause = value; }
    virtual float getGameTime() const { return gameTime; }
    virtual float getTimeCount() const { return timeCount; }
    virtual void setTimeCount(float value) { timeCount = value; }
    virtual int getGameTurn() const { return gameTurn; }
    virtual void setGameTurn(int value) { gameTurn = value; }
    virtual int getBossHp() const { return bossHp; }
    virtual void setBossHp(int value) { bossHp = value; }
    virtual int getMaxBossHp() const { return maxBossHp; }
    virtual void setMaxBossHp(int value) { maxBossHp = value; }
    virtual bool getOffLineReward() const { return offLineReward; }
    virtual void setOffLineReward(bool value) { offLineReward = value; }
    virtual bool getCanAttack() const { return canAttack; }
    virtual void setCanAttack(bool value) { canAttack = value; }
    virtual EnemyBaseSprite* getEnemy() const { return enemy; }
    virtual void setEnemy(EnemyBaseSprite* value) { enemy = value; }
    virtual int getHeadshoot() const { return headshoot; }
    virtual void setHeadshoot(int value) { headshoot = value; }
    virtual bool getIsHeadshoot() const { return isHeadshoot; }
    virtual void setIsHeadshoot(bool value) { isHeadshoot = value; }
    virtual int getGameScore() const { return gameScore; }
    virtual void setGameScore(int value) { gameScore = value; }
    virtual int getEnemyNum() const { return enemyNum; }
    virtual void setEnemyNum(int value) { enemyNum = value; }
    virtual int getEnemyKillNum() const { return enemyKillNum; }
    virtual void setEnemyKillNum(int value) { enemyKillNum = value; }
    virtual int getEnemyKillTotal() const { return enemyKillTotal; }
    virtual void setEnemyKillTotal(int value) { enemyKillTotal = value; }
    virtual int getGameLevel() const { return gameLevel; }
    virtual void setGameLevel(int value) { gameLevel = value; }
    virtual int getBestScore() const { return bestScore; }
    virtual void setBestScore(int value) { bestScore = value; }
    virtual int getHoldVictory() const { return holdVictory; }
    virtual void setHoldVictory(int value) { holdVictory = value; }
    virtual int getEnemyHoldKill() const { return enemyHoldKill; }
    virtual void setEnemyHoldKill(int value) { enemyHoldKill = value; }
    virtual int getEnemyHoldHeadShot() const { return enemyHoldHeadShot; }
    virtual void setEnemyHoldHeadShot(int value) { enemyHoldHeadShot = value; }
    virtual bool getIsHeadShotAll() const { return isHeadShotAll; }
    virtual void setIsHeadShotAll(bool value) { isHeadShotAll = value; }
    virtual int getBossKill() const { return bossKill; }
    virtual void setBossKill(int value) { bossKill = value; }
    virtual int getBulletNum() const { return bulletNum; }
    virtual void setBulletNum(int value) { bulletNum = value; }
    virtual ObstaclesBase* getSawObs() const { return sawObs; }
    virtual void setSawObs(ObstaclesBase* value) { sawObs = value; }
    virtual int getMaxBossNum() const { return maxBossNum; }
    virtual void setMaxBossNum(int value) { maxBossNum = value; }
    virtual int getBossIndex() const { return bossIndex; }
    virtual void setBossIndex(int value) { bossIndex = value; }
    virtual int getBossReward() const { return bossReward; }
    virtual void setBossReward(int value) { bossReward = value; }
    virtual bool getFirstStart() const { return firstStart; }
    virtual void setFirstStart(bool value) { firstStart = value; }
    virtual int getNowCrossType() const { return nowCrossType; }
    virtual void setNowCrossType(int value) { nowCrossType = value; }
    virtual int getDeadCount() const { return deadCount; }
    virtual void setDeadCount(int value) { deadCount = value; }
    virtual bool getProbationSpecial() const { return probationSpecial; }
    virtual void setProbationSpecial(bool value) { probationSpecial = value; }
    virtual bool getShowHomeAd() const { return showHomeAd; }
    virtual void setShowHomeAd(bool value) { showHomeAd = value; }
    virtual bool getSignInFirst() const { return signInFirst; }
    virtual void setSignInFirst(bool value) { signInFirst = value; }
    virtual bool getTurnOn() const { return turnOn; }
    virtual void setTurnOn(bool value) { turnOn = value; }
    virtual int getGoldGet() const { return goldGet; }
    virtual void setGoldGet(int value) { goldGet = value; }
    virtual int getTotalGoldGet() const { return totalGoldGet; }
    virtual void setTotalGoldGet(int value) { totalGoldGet = value; }
    virtual bool getReStart() const { return reStart; }
    // Reported as a "run_flow" call.
    virtual void setReStart(bool value);
    virtual int getRoleChooseGuide() const { return roleChooseGuide; }
    virtual void setRoleChooseGuide(int value) { roleChooseGuide = value; }
    virtual int getNextGameMode() const { return nextGameMode; }
    virtual void setNextGameMode(int value) { nextGameMode = value; }
    virtual int getNextNormalGameMode() const { return nextNormalGameMode; }
    virtual void setNextNormalGameMode(int value) { nextNormalGameMode = value; }
    virtual float getBalloonAddEnemyInterval() const { return balloonAddEnemyInterval; }
    virtual void setBalloonAddEnemyInterval(float value) { balloonAddEnemyInterval = value; }
    virtual float getBalloonAddEnemyCountTime() const { return balloonAddEnemyCountTime; }
    virtual void setBalloonAddEnemyCountTime(float value) { balloonAddEnemyCountTime = value; }
    virtual bool getBalloonModeStart() const { return balloonModeStart; }
    virtual void setBalloonModeStart(bool value) { balloonModeStart = value; }
    virtual int getEnemyRoleId() const { return enemyRoleId; }
    virtual void setEnemyRoleId(int value) { enemyRoleId = value; }
    virtual int getBalloonLimitTime() const { return balloonLimitTime; }
    virtual void setBalloonLimitTime(int value) { balloonLimitTime = value; }
    virtual bool getRoleGiftRelive() const { return roleGiftRelive; }
    virtual void setRoleGiftRelive(bool value) { roleGiftRelive = value; }
    virtual int getTryoutRoleId() const { return tryoutRoleId; }
    virtual void setTryoutRoleId(int value) { tryoutRoleId = value; }
    virtual int getNanguaNum() const { return nanguaNum; }
    virtual void setNanguaNum(int value) { nanguaNum = value; }
    virtual int getTotalNanguaNum() const { return totalNanguaNum; }
    virtual void setTotalNanguaNum(int value) { totalNanguaNum = value; }
    virtual int getAttackNum() const { return attackNum; }
    virtual void setAttackNum(int value) { attackNum = value; }
    virtual int getFirstLogin() const { return firstLogin; }
    virtual void setFirstLogin(int value) { firstLogin = value; }
    virtual int getClickCrossVideo() const { return clickCrossVideo; }
    virtual void setClickCrossVideo(int value) { clickCrossVideo = value; }
    virtual bool getLastBulletKillEnemy() const { return lastBulletKillEnemy; }
    virtual void setLastBulletKillEnemy(bool value) { lastBulletKillEnemy = value; }
    virtual bool getNetWorkPrompt() const { return netWorkPrompt; }
    virtual void setNetWorkPrompt(bool value) { netWorkPrompt = value; }
    virtual int getGold_multip() const { return gold_multip; }
    virtual void setGold_multip(int value) { gold_multip = value; }
    virtual int getSdkVersion() const { return sdkVersion; }
    virtual void setSdkVersion(int value) { sdkVersion = value; }
    virtual int getCrossCount() const { return crossCount; }
    virtual void setCrossCount(int value) { crossCount = value; }
    virtual bool getTeaModeTest() const { return teaModeTest; }
    virtual void setTeaModeTest(bool value) { teaModeTest = value; }

private:
    BattleService();
    static BattleService*& instance();
    // Tears the lists down and gives the hero back to the pool (reset only).
    void releaseSprites();

    // Steps of init.
    static void installUiLinks();
    void resetRunCounters();
    void readFirstLogin();
    void chooseGameMode();
    bool buildLevelMap(GameLayer* layer, CrossInfo* stage);
    void countChapterBosses(CrossInfo* stage);
    void createHero();
    void resetLevelState();
    void startLevel();
    void placeSaw();
    void scheduleGameLogic();

    // Steps of nextTurn and addEnemy.
    void logFirstLevelShot(bool killed);
    const char* resolveMiss(EnemyBaseSprite* target);
    const char* resolveKill();
    EnemyBaseSprite* nextCandidate(bool bossTarget) const;
    void moveEnemyOn(EnemyBaseSprite* enemyToMove);
    void followOn();
    void sendHeroOn();
    void streakCheck();
    void refreshMap();
    void reportTurn(const char* outcome, bool killed) const;
    void bossEntrance(EnemyBaseSprite* boss);
    void placeBossEffect(EnemyBaseSprite* boss);
    void giveObstacleBody(ObstaclesBase* obstacle);
    // The saw holds still (true) or chases again, reported as "stopped" or "released".
    void setSawStopped(bool stopped);

    // Steps of startGame and the hero changes.
    bool heroOnTryout() const;
    void beginPlay();
    void startByMode();
    void startBalloonClock();
    void walkIntoBalloonRun();
    void logModeStart();
    void reportRunStart(bool started) const;
    // The hero `heroId` placed at the hero point (the caller's reference is the pool's), or null
    // when it is the hero already or cannot be made.
    RoleBaseSprite* makeNewHero(int heroId);

    // Steps of destroy.
    void sendLevelAnalytics();
    void resetLevelCounters();
    void tearDownLists(float spentReason);
    template <typename T>
    void destroyList(RefVector<T>& list, float reason);

    // Steps of initWithNextCrossMap.
    void applyPendingMode();
    void storeBestScore();
    void rebuildMap();
    void replaceHero();
    void resetRebuiltLevel();
    void offerTryouts(bool releasePool);
    bool offerTryout(int heroId);
    void chooseNextScreen();
    void finishModeSetUp();
    void keepHaveShield();
    void openExplainDialog(const char* timeline);

    // Steps of the frame (see gameLogic).
    void mergeLists(bool withShapes);
    // "enemy_removed" on the event tap for an enemy that the merge files in the pool.
    void reportEnemyRemoved(SpriteBase* sprite) const;
    // Files every sprite of the removal list that waits for it and empties the list (tear-downs).
    void fileRemovedSprites();
    void dropStuckBullets();
    void runTimers(float dt);
    void onFullSecond();
    void spawnBalloonEnemies(float dt);
    void runAI(float dt, bool withObstacles);
    void sawContacts();
    void runSlices(float dt);
    void moveElements(float step);
    void moveBullets(float step);
    // Each answers false when the bullet pass of this move ends (the bullets not yet handled move
    // in the next step).
    bool moveBullet(BulletBaseSprite* bullet, float step);
    bool testBulletContacts(BulletBaseSprite* bullet, float step);
    bool floorStrike(BulletBaseSprite* bullet, CollisionShape* shape, float step);
    // `landing`: the hero is one whose gun comes down again as a weapon display.
    void throwGunOffFloor(const CollisionShape& shape, bool rightward, bool landing);
    void landThrownGun(ElementThrowSprite* gun, const std::string& bulletRes);
    void leaveBulletMark(BulletBaseSprite* bullet, float angle);
    // A thrown gun "ElementThrowSprite_<gunRes>" from the pool at `at`, on the element list,
    // visible at z-order 100; `placed` tells whether it had no parent and was just added to the
    // map (the throwers push it then). Null, after a log line, when the pool cannot make one.
    ElementThrowSprite* throwGun(const std::string& gunRes, const engine::Vec2& at, int firstInt, bool& placed);
    void throwGunFromDisplay(skeleton::ArmatureDisplay* display, int heroId, const char* gunRes, int firstInt);
    // The hero's id (RoleInfo), or 0 without a hero or its row.
    int heroId() const;

    // Steps of loadRes(float).
    void stageObstacles();
    void stageEffects();
    void stageChapterEnemies();
    // A "boot" "queued" event of a stage with the lists' growth since `skeletons`, `atlases`.
    void emitQueued(int stage, size_t skeletons, size_t atlases) const;
    // One gore piece of the stored splash on the element list and the map at z-order 120, or null
    // (logged once) when the pool cannot make one.
    ElementBodySprite* addGorePiece();

    CrossInfo* stageOfLevel(int level) const;
    void emitLevelBuilt(const char* event) const;

    RoleBaseSprite* userRole = nullptr;
    int nextTurnCalls = 0;
    int headShootAchChecks = 0;
    bool gaming = false;
    int gameMode = GAME_MODE_NONE;
    RefVector<SpriteBase> bullets;
    RefVector<SpriteBase> addBulletArray;
    RefVector<EnemyBaseSprite> enemys;
    RefVector<EnemyBaseSprite> addEnemys;
    RefVector<SpriteBase> removeArray;
    RefVector<ElementMoveSprite> elementMoveSprites;
    RefVector<ObstaclesBase> obstacles;
    RefVector<SpriteBase> destroyArray;
    bool isWin = false;
    bool showResultEnable = true;
    bool pause = false;
    float gameTime = 0.0f;
    float timeCount = 0.0f;
    int gameTurn = 0;
    RefVector<engine::Node> bulletOnMap;
    int bossHp = 0;
    int maxBossHp = 0;
    bool offLineReward = false;
    bool canAttack = false;
    EnemyBaseSprite* enemy = nullptr;
    int headshoot = 0;
    bool isHeadshoot = false;
    int gameScore = 0;
    int enemyNum = 0;
    int enemyKillNum = 0;
    int enemyKillTotal = 0;
    int gameLevel = 0;
    int bestScore = 0;
    int holdVictory = 0;
    int enemyHoldKill = 0;
    int enemyHoldHeadShot = 0;
    bool isHeadShotAll = true;
    int bossKill = 0;
    int bulletNum = 0;
    ObstaclesBase* sawObs = nullptr;
    int maxBossNum = 0;
    int bossIndex = 0;
    int bossReward = 0;
    bool firstStart = false;
    int nowCrossType = 0;
    int deadCount = 0;
    bool probationSpecial = false;
    bool showHomeAd = false;
    bool signInFirst = false;
    bool turnOn = false;
    int goldGet = 0;
    int totalGoldGet = 0;
    bool reStart = false;
    int roleChooseGuide = 0;
    int nextGameMode = 0;
    int nextNormalGameMode = 0;
    float balloonAddEnemyInterval = 0.0f;
    float balloonAddEnemyCountTime = 0.0f;
    bool balloonModeStart = false;
    int enemyRoleId = 0;
    int balloonLimitTime = 0;
    bool roleGiftRelive = false;
    int tryoutRoleId = 0;
    int nanguaNum = 0;
    int totalNanguaNum = 0;
    int attackNum = 0;
    int firstLogin = 0;
    int clickCrossVideo = 0;
    bool lastBulletKillEnemy = false;
    bool netWorkPrompt = false;
    int gold_multip = 1;
    int sdkVersion = 0;
    int crossCount = 0;
    bool teaModeTest = false;

    GameLayer* battleLayer = nullptr;
    MapService* mapService = nullptr;
    engine::Vec2 splashPoint;
    int splashKind = 0;
    int splashDirection = 0;
    int splashCount = 0;
    float secondTimer = 0.0f;
    int builtGameMode = GAME_MODE_NONE;
    int sawCheckTurn = 0;
    std::map<int, int> debrisNums;
    bool mapBuilt = false;
};
