/*
 * Hits the battle's hero in different states and checks what follows: a shield absorbs the hit and
 * the exchange restarts, while an unshielded hero dies and the mode and the run's state choose the
 * end screen. heroUnderFire sets up hero and attacker and bulletHit describes a bullet; a null
 * description takes a separate death path, the saw's cut. Delayed results are reached by running
 * frames of 1/60 s, often just short of a deadline and then just past it. A trigger row, a
 * recording action and a replaced achievement hook catch side effects, and what they leave in
 * shared state is undone in TearDown.
 */
#include "HeroFixture.h"

#include "Dao/RoleDao.h"
#include "GameUI/Layer/Battle/GameLayer.h"
#include "GameUI/Layer/Battle/Settlement_3Dialog.h"
#include "GameUI/Layer/Battle/TrialDialog.h"
#include "GameUI/Layer/other/PlaceholderDialog.h"
#include "Model/EnemyInfo.h"
#include "Model/UserRole.h"
#include "Reflect/ClassFactory.h"
#include "Reflect/Condition.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/MapService.h"
#include "Service/Game/SceneManager.h"
#include "Sprite/AttackNature.h"
#include "Sprite/ElementMoveSprite.h"
#include "Sprite/ObstaclesBase.h"
#include "Sprite/RoleBaseSprite.h"
#include "Trigger/GameEvent.h"
#include "Trigger/SpriteAction.h"
#include "engine/layout/TimelineManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/widgets/ProgressTimer.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/animation/AnimationState.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"
#include "support/game/TestElementDouble.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using testsupport::EffectsOn;
using testsupport::HeroFixture;
using testsupport::HeroTargetDouble;

// The pool key of a debris piece. A test registers it so that the pool can make the piece, then
// uses it to pick its pieces out of the battle's elements.
const char* const kDebrisKey = "ElementDebrisSprite_debris_enemy_1";

// Keeps an object alive for the test's scope, so that it can be read after its owner let it go.
class Held {
public:
    // The object must not be null, as it is retained without a check.
    explicit Held(engine::Ref* object) : object(object) { object->retain(); }
    ~Held() { object->release(); }
    // A copy would release the object a second time without having retained it, so copying is
    // ruled out.
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

private:
    engine::Ref* object;
};

// The "natureType" of every event 111 dispatched.
std::vector<int>& deathEvents()
{
    // The probe is built from its class name and has no link to the running test, so its record is
    // static. It outlives a single test and is therefore emptied in both SetUp and TearDown.
    static std::vector<int> seen;
    return seen;
}

class HeroDeathProbe : public SpriteAction {
public:
    static engine::Ref* create(const std::string&) { return new HeroDeathProbe(); }
    void exec(GameEvent* event) override
    {
        // An event without the value is recorded as -1. It still counts as an event but cannot
        // pass for the expected 1.
        Condition* nature = event->getData("natureType");
        deathEvents().push_back(nature ? nature->getValue<int>() : -1);
    }
};

class RoleBaseSpriteDamageTest : public HeroFixture {
protected:
    void SetUp() override
    {
        HeroFixture::SetUp();
        deathEvents().clear();
        changePackaged(DataBaseService::kInfoDataBase,
                       "INSERT INTO \"TriggerInfo\" (\"id\", \"conditionLambda\", \"actionName\", \"actionId\", "
                       "\"count\", \"eventType\", \"targetId\") VALUES (9111, '1', 'HeroDeathProbe', 0, 1, 111, -1);");
        // The trigger row names its action by text. Registering the probe under the same text lets
        // that name be turned into an object when event 111 is raised.
        ClassFactory::getInstance()->registClass("HeroDeathProbe", &HeroDeathProbe::create);
        RoleDao::AchievementHooks& hooks = RoleDao::achievementHooks();
        // The hook is global and the new lambda holds this fixture's address. The old one must be
        // put back before the fixture is destroyed, or a later check would write into a dead
        // object.
        savedAchievementCheck = hooks.checkAchievement;
        hooks.checkAchievement = [this](int type, bool) { achievements.push_back(type); };
    }
    void TearDown() override
    {
        RoleDao::achievementHooks().checkAchievement = savedAchievementCheck;
        // The hero drops its target before the test's reference goes, so it is not left aiming at
        // a released object. The base tear-down runs last because battleHero() still needs the
        // battle.
        if (RoleBaseSprite* hero = battleHero()) hero->setAttackTarget(nullptr);
        if (target) target->release();
        deathEvents().clear();
        HeroFixture::TearDown();
    }

    // The battle's hero aiming at a target that shot it, at (300, 900) facing left.
    RoleBaseSprite* heroUnderFire(int mode = GAME_MODE_STAGE)
    {
        // Call this once per test. The target is kept in a single field and released once in
        // TearDown, so a second call would lose track of the first target.
        RoleBaseSprite* hero = startHeroBattle(mode, 1);
        aimAt(hero, 300.0f, 900.0f, -1.0f);
        target = HeroTargetDouble::make(600.0f, 900.0f, 60.0f, 120.0f);
        hero->setAttackTarget(target);
        return hero;
    }
    // An enemy bullet's hit at `point`.
    AttackNature* bulletHit(const engine::Vec2& point = engine::Vec2(310.0f, 960.0f))
    {
        // The target is named as the attacker, so heroUnderFire has to run first. The default
        // point is 10 to the right of the hero's position and 60 above it.
        AttackNature* hit = AttackNature::create(30.0f, target);
        hit->setHitPoint(point);
        return hit;
    }
    static BattleService* battle() { return BattleService::getInstance(); }
    // Looks up the delayed fallback kill in the scheduler by its key and owner. Tests schedule one
    // before a hit to see whether the hit cancels it.
    static bool killPending()
    {
        return engine::Director::getInstance()->getScheduler()->isScheduled(BattleService::kNoticeKillRoleKey,
                                                                            battle());
    }
    // Gives one value per logged event of that name, in order and as text, so comparing with an
    // expected list checks the number of events as well as their content.
    std::vector<std::string> fields(const char* event, const char* key) const
    {
        std::vector<std::string> values;
        for (const engine::EventFields& line : eventsNamed(event)) values.push_back(field(line, key).asString());
        return values;
    }

    HeroTargetDouble* target = nullptr;
    // The achievement types checked, in order.
    std::vector<int> achievements;
    std::function<void(int, bool)> savedAchievementCheck;
};

// ---------------------------------------------------------------------------------------------
// The shield

class RoleBaseSpriteShieldTest : public RoleBaseSpriteDamageTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RoleBaseSpriteShieldTest, TheShieldTakesTheHitAndTheExchangeStartsAgain)
{
    const EffectsOn effects;
    RoleBaseSprite* hero = heroUnderFire();
    hero->addShield();
    engine::Node* display = hero->getChildByTag(RoleBaseSprite::kShieldTag);
    ASSERT_NE(display, nullptr);
    // The state is set to the opposite of what the hit should leave, so the checks below prove a
    // change: turn 4 becomes 5, the turn and touch switch on again, the target's attack flag is
    // cleared and the pending kill is dropped.
    battle()->setGameTurn(4);
    battle()->setTurnOn(false);
    layer->setCanTouch(false);
    target->setStartAttack(true);
    battle()->scheduleNoticeKillRole(1.0f);

    // A hit that the shield takes returns 0, where an ordinary death returns 1. A bullet and a
    // null description must both end this way.
    EXPECT_EQ(hero->underAttack(GetParam() ? bulletHit() : nullptr), 0);
    EXPECT_FALSE(killPending());
    EXPECT_FALSE(hero->getShield());
    EXPECT_FALSE(hero->getDeadth());
    EXPECT_EQ(hero->getRoleState(), SpriteBase::ROLE_STATE_AIM);
    EXPECT_EQ(battle()->getGameTurn(), 5);
    EXPECT_TRUE(battle()->getTurnOn());
    EXPECT_TRUE(layer->getCanTouch());
    EXPECT_EQ(target->getRoleState(), SpriteBase::ROLE_STATE_ATTACK);
    EXPECT_TRUE(target->getIdleStart());
    EXPECT_FALSE(target->getStartAttack());
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"ui_shield_1"});
    EXPECT_EQ(fields("hero_hit", "outcome"), std::vector<std::string>{"absorbed"});
    EXPECT_EQ(screensAdded("Settlement_3Dialog") + screensAdded("GamblingDialog"), 0);

    // The shield's display is not removed at the hit. It plays its break animation while a
    // separate burst is shown beside it.
    auto* breaking = dynamic_cast<skeleton::ArmatureDisplay*>(display);
    EXPECT_EQ(breaking->getArmature()->getAnimation()->getLastAnimationName(), "wait_2_1");
    engine::Node* burst = nullptr;
    // The burst is found by its armature's name, since the shield tag still belongs to the
    // breaking display.
    for (engine::Node* child : hero->getChildren()) {
        const auto* shown = dynamic_cast<const skeleton::ArmatureDisplay*>(child);
        if (shown && shown->getArmature() && shown->getArmature()->getName() == "baohuzhao") burst = child;
    }
    ASSERT_NE(burst, nullptr);
    // The burst is read again after the hero has let it go, so the test needs its own reference.
    // The old display needs none, because it is not read once it has been removed.
    const Held keepBurst(burst);
    EXPECT_EQ(burst->getLocalZOrder(), RoleBaseSprite::kShieldZOrder);
    EXPECT_FLOAT_EQ(burst->getPositionX(), hero->getContentSize().width / 2.0f);

    // At 60 frames a second the checks fall at 33, 37 and 43 frames. The burst has to go between
    // the first two and the shield's display between the last two.
    runFrames(33); // 0.55 s
    EXPECT_EQ(burst->getParent(), hero);
    EXPECT_EQ(hero->getChildByTag(RoleBaseSprite::kShieldTag), display);
    runFrames(4); // 0.62 s
    EXPECT_EQ(burst->getParent(), nullptr) << "the burst is gone after 0.6 s";
    EXPECT_EQ(hero->getChildByTag(RoleBaseSprite::kShieldTag), display) << "the break still shows";
    runFrames(6); // 0.72 s
    EXPECT_EQ(hero->getChildByTag(RoleBaseSprite::kShieldTag), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Hits, RoleBaseSpriteShieldTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& hit) {
                             return std::string(hit.param ? "bulletHit" : "noDescription");
                         });

TEST_F(RoleBaseSpriteDamageTest, AShieldPutUpWhileTheOldOneBreaksStays)
{
    RoleBaseSprite* hero = heroUnderFire();
    hero->addShield();
    engine::Node* old = hero->getChildByTag(RoleBaseSprite::kShieldTag);
    ASSERT_NE(old, nullptr);
    const Held keepOld(old);
    hero->underAttack(bulletHit());
    runFrames(18); // 0.3 s
    // Both displays now carry the same tag, so the removal still due for the old one must go by
    // the object. A removal by tag could take down the new shield instead.
    hero->addShield();
    engine::Node* fresh = nullptr;
    for (engine::Node* child : hero->getChildren()) {
        if (child->getTag() == RoleBaseSprite::kShieldTag && child != old) fresh = child;
    }
    ASSERT_NE(fresh, nullptr) << "a new display goes up beside the breaking one";
    // 48 frames in all are 0.8 s, past the moment when the breaking display leaves. The new
    // display and the shield flag must outlast it.
    runFrames(30); // 0.8 s
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_EQ(hero->getChildByTag(RoleBaseSprite::kShieldTag), fresh);
    EXPECT_TRUE(hero->getShield());
    EXPECT_EQ(fields("hero_shield", "cause"), (std::vector<std::string>{"add", "hit", "add"}));

    // A direct removal takes the display down at once, with no break to wait for. It comes after
    // the list of causes was checked, so it is not in that list.
    hero->removeShield();
    EXPECT_EQ(hero->getChildByTag(RoleBaseSprite::kShieldTag), nullptr);
    EXPECT_FALSE(hero->getShield());
}

// ---------------------------------------------------------------------------------------------
// The death flow after a bullet

struct FlowCase {
    // A case starts as a plain first death with nothing earned and sets just what differs. The
    // name also becomes the test's name, so it may hold no spaces.
    const char* name;
    int mode;
    int deadCount = 0;     // before the death
    bool ownsTryout = false;
    int probation = 0;     // "usedRoleProbation"
    int usedRole = 10001;  // the hero in use
    bool offerUsed = false;
    int kills = 0;         // enemyKillTotal
    bool reviveOpen = false;
    bool won = false;
    int gold = 0;
    int bossKill = 0;
    const char* screen = ""; // "" none
    bool afterPause = false; // 1 s after the death, else at once
};

FlowCase stage(const char* name)
{
    FlowCase c;
    c.name = name;
    c.mode = GAME_MODE_STAGE;
    return c;
}

// The saw is the default mode here. The table also passes the headshot and balloon modes, which
// follow the same rules.
FlowCase challenge(const char* name, int mode = GAME_MODE_SAW)
{
    FlowCase c;
    c.name = name;
    c.mode = mode;
    return c;
}

// Takes the case by value, so the caller's own copy keeps its state and can be changed into the
// next row.
FlowCase expect(FlowCase c, const char* screen, bool afterPause)
{
    c.screen = screen;
    c.afterPause = afterPause;
    return c;
}

std::vector<FlowCase> flowCases()
{
    std::vector<FlowCase> cases;
    FlowCase c = stage("tryoutOffer");
    // One earlier death makes this the second of the run, and that is when a stage death offers
    // the tryout hero.
    c.deadCount = 1;
    cases.push_back(expect(c, "TrialDialog", true));
    // c still has its dead count of 1, so just the hero in use differs from the row before. 10803
    // is the hero on offer, and a player already using it gets the run-end screen after the same
    // pause.
    c.name = "tryoutHeroInUseGoesOn";
    c.usedRole = 10803;
    cases.push_back(expect(c, "Settlement_3Dialog", true));
    c = stage("tryoutHeroOwned");
    c.deadCount = 1;
    c.ownsTryout = true;
    // Owning the hero rules out the tryout, and the used revive offer makes the run-end screen
    // open without a pause.
    c.offerUsed = true;
    cases.push_back(expect(c, "Settlement_3Dialog", false));
    c = stage("onTryout");
    c.deadCount = 1;
    c.probation = 10803;
    cases.push_back(expect(c, "Settlement_3Dialog", true));
    c = stage("offerUsed");
    c.offerUsed = true;
    // Once the revive offer is used, an open revive dialog no longer holds the screen back.
    c.reviveOpen = true;
    cases.push_back(expect(c, "Settlement_3Dialog", false));
    c = stage("fewKillsEvenWithTheReviveOffer");
    // Two kills are too few for the revive offer, so its open dialog changes nothing. From three
    // kills on, as two rows further down, it keeps the run-end screen away.
    c.kills = 2;
    c.reviveOpen = true;
    cases.push_back(expect(c, "Settlement_3Dialog", true));
    c = stage("threeKills");
    c.kills = 3;
    cases.push_back(expect(c, "Settlement_3Dialog", true));
    c.name = "threeKillsWithTheReviveOffer";
    c.reviveOpen = true;
    cases.push_back(expect(c, "", false));
    c = stage("threeKillsWon");
    c.kills = 3;
    // After a won battle the death opens no end screen at all, even without a revive dialog.
    c.won = true;
    cases.push_back(expect(c, "", false));
    c = challenge("offerUsedWithGold");
    c.offerUsed = true;
    // With the offer used, gold decides: the GamblingDialog opens although four bosses would
    // otherwise lead to the turntable.
    c.gold = 5;
    c.bossKill = 4;
    cases.push_back(expect(c, "GamblingDialog", false));
    c = challenge("offerUsedNoGold", GAME_MODE_HEADSHOT);
    c.offerUsed = true;
    cases.push_back(expect(c, "Settlement_3Dialog", false));
    c = challenge("fourBosses");
    // Four bosses win over gold. With three, the next row falls back to the gold, and with neither
    // the run simply ends.
    c.bossKill = 4;
    c.gold = 5;
    cases.push_back(expect(c, "Turntable_1Dialog", true));
    c = challenge("threeBossesWithGold", GAME_MODE_BALLOON);
    c.bossKill = 3;
    c.gold = 5;
    cases.push_back(expect(c, "GamblingDialog", true));
    c = challenge("neither");
    cases.push_back(expect(c, "Settlement_3Dialog", true));
    c = challenge("reviveOfferOpen");
    c.bossKill = 4;
    c.reviveOpen = true;
    cases.push_back(expect(c, "", false));
    return cases;
}

class RoleBaseSpriteDeathFlowTest : public RoleBaseSpriteDamageTest, public ::testing::WithParamInterface<FlowCase> {
protected:
    int endScreens() const
    {
        // Adds up all four end screens and not just the expected one, so a wrong or repeated
        // screen shows up too. The revive dialog is not counted.
        int count = 0;
        for (const char* name : {"TrialDialog", "Settlement_3Dialog", "GamblingDialog", "Turntable_1Dialog"})
            count += screensAdded(name);
        return count;
    }
};

TEST_P(RoleBaseSpriteDeathFlowTest, TheModeAndTheRunsStatePickTheScreenAndWhenItOpens)
{
    const FlowCase& c = GetParam();
    RoleBaseSprite* hero = heroUnderFire(c.mode);
    // relive(1) is what marks the revive offer as used, so it has to come before the deadly hit.
    if (c.offerUsed) hero->relive(1);
    RoleDao::getInstance()->getUserRoleByRoleId(10803)->setStatus(c.ownsTryout ? 1 : 0);
    setSetting("usedRoleProbation", c.probation);
    RoleDao::getInstance()->setUsedRole(c.usedRole);
    battle()->setDeadCount(c.deadCount);
    battle()->setEnemyKillTotal(c.kills);
    battle()->setIsWin(c.won);
    battle()->setGoldGet(c.gold);
    battle()->setBossKill(c.bossKill);
    // An open revive offer is recognised by a node of this name in the scene, so a plain
    // placeholder is enough.
    if (c.reviveOpen) SceneManager::getInstance()->addNodeToScene("ResurrectionDialog", PlaceholderDialog::create("ResurrectionDialog"));

    hero->underAttack(bulletHit());
    const bool none = std::string(c.screen).empty();
    // A screen without a pause must be there as soon as underAttack returns. One with a pause must
    // still be missing after 57 frames (0.95 s) and be there after 63 (1.05 s).
    EXPECT_EQ(endScreens(), none || c.afterPause ? 0 : 1);
    runFrames(57); // 0.95 s
    EXPECT_EQ(endScreens(), none || c.afterPause ? 0 : 1);
    runFrames(6);
    EXPECT_EQ(endScreens(), none ? 0 : 1);
    if (!none) {
        EXPECT_EQ(screensAdded(c.screen), 1);
        const engine::Node* shown = engine::Director::getInstance()->getRunningScene()->getChildByName(c.screen);
        ASSERT_NE(shown, nullptr);
        if (std::string(c.screen) == "Turntable_1Dialog") {
            EXPECT_EQ(shown->getTag(), RoleBaseSprite::kTurntableTag);
        }
    }
    // Another second, up to 123 frames in all, gives a second scheduled screen time to show
    // itself.
    runFrames(60);
    EXPECT_EQ(endScreens(), none ? 0 : 1) << "one screen, once";
    // The run-end screen starts the next run's count.
    const bool runEnded = std::string(c.screen) == "Settlement_3Dialog";
    // A stage death adds 1 and the other modes add nothing. The tryout offer, for example, goes
    // from 1 to 2, while a case that reaches the run-end screen reads 0.
    EXPECT_EQ(battle()->getDeadCount(), runEnded ? 0 : c.deadCount + (c.mode == GAME_MODE_STAGE ? 1 : 0));
    // Even a case that began with the offer used ends with the mark cleared.
    EXPECT_FALSE(hero->getReviveOfferUsed());
}

INSTANTIATE_TEST_SUITE_P(Table, RoleBaseSpriteDeathFlowTest, ::testing::ValuesIn(flowCases()),
                         [](const ::testing::TestParamInfo<FlowCase>& c) { return std::string(c.param.name); });

TEST_F(RoleBaseSpriteDamageTest, TheTryoutOfferRunsItsThreeCallsAndSkipsTheFloorAnalytics)
{
    RoleBaseSprite* hero = heroUnderFire();
    battle()->setDeadCount(1);
    EXPECT_EQ(hero->underAttack(bulletHit()), 0) << "the offer is scheduled instead of the flow";
    runFrames(62);
    auto* trial = dynamic_cast<TrialDialog*>(
        engine::Director::getInstance()->getRunningScene()->getChildByName("TrialDialog"));
    ASSERT_NE(trial, nullptr);
    // These three values are the traces of the three calls: the hero on offer, the flag that the
    // tryout follows a death, and the timeline chosen for it.
    EXPECT_EQ(trial->getRoleId(), 10803);
    EXPECT_TRUE(trial->getDeadTryout());
    EXPECT_EQ(trial->getCCBAnimationManager()->getRunningSequenceName(), "tlTrial_resurrection");
    EXPECT_TRUE(battle()->getProbationSpecial());
    EXPECT_EQ(analytics("onEventNew", 800001), 0);
}

TEST_F(RoleBaseSpriteDamageTest, DecliningTheTryoutRunsTheDeathOnceMoreAndTheRunEnds)
{
    RoleBaseSprite* hero = heroUnderFire();
    battle()->setDeadCount(1);
    hero->underAttack(bulletHit());
    runFrames(62);
    auto* trial = dynamic_cast<TrialDialog*>(
        engine::Director::getInstance()->getRunningScene()->getChildByName("TrialDialog"));
    ASSERT_NE(trial, nullptr);
    // onClose is called directly. A hit on a dead hero is logged as "ignored", so a second "died"
    // shows that declining lets the whole death run again.
    trial->onClose(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    EXPECT_EQ(fields("hero_hit", "outcome"), (std::vector<std::string>{"died", "died"})) << "the death ran once more";
    EXPECT_TRUE(hero->getDeadth());
    EXPECT_EQ(battle()->getDeadCount(), 0);
    // Three seconds leave time for another offer or a second run-end screen to appear, had one
    // been scheduled.
    runFrames(182);
    EXPECT_EQ(screensAdded("TrialDialog"), 1) << "a count of 0 cannot offer the hero again";
    EXPECT_EQ(screensAdded("Settlement_3Dialog"), 1);
    EXPECT_EQ(analytics("onEventNew", 800001), 1) << "the re-run is a death of the run";
}

TEST_F(RoleBaseSpriteDamageTest, TheTryoutOfferWaitsForAWonBattle)
{
    RoleBaseSprite* hero = heroUnderFire();
    battle()->setDeadCount(1);
    hero->underAttack(bulletHit());
    // The win arrives during the one-second wait. The offer is already scheduled by then, so the
    // win has to be checked again when it fires.
    battle()->setIsWin(true);
    runFrames(62);
    EXPECT_EQ(screensAdded("TrialDialog"), 0);
    EXPECT_FALSE(battle()->getProbationSpecial());
}

class RoleBaseSpriteStageEndTest : public RoleBaseSpriteDamageTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RoleBaseSpriteStageEndTest, AStageDeathEndsTheRunsScoreAndSendsTheFloorAtOnce)
{
    RoleBaseSprite* hero = heroUnderFire();
    // relive(1) leads to the screen without a pause. Otherwise no kill total is set and the death
    // takes the path for fewer than three kills, with its pause. The score reset and the floor
    // report must be the same on both.
    if (GetParam()) hero->relive(1);
    battle()->setGameLevel(7);
    battle()->setEnemyKillNum(4);
    battle()->setGameScore(900);
    battle()->setHoldVictory(2);
    hero->underAttack(bulletHit());
    EXPECT_EQ(analytics("onEventNew", 800007), 1) << "at the death, not a second later";
    runFrames(62);
    EXPECT_EQ(battle()->getGameScore(), 0);
    EXPECT_EQ(battle()->getHoldVictory(), 0);
    auto* settlement = dynamic_cast<Settlement_3Dialog*>(
        engine::Director::getInstance()->getRunningScene()->getChildByName("Settlement_3Dialog"));
    ASSERT_NE(settlement, nullptr);
    EXPECT_EQ(settlement->getSettleType(), 1) << "initData(1)";
    std::string texts;
    // Other analytics events go through the same host call, so the text is taken from the one
    // whose first argument is 800007.
    for (const platform::HostCall& call : host.callsTo("onEventNew")) {
        if (call.arguments.at(0).asInt() == 800007) texts = call.arguments.at(1).asString();
    }
    EXPECT_EQ(texts, "GameFloor,5,,") << "the kills + 1";
}

INSTANTIATE_TEST_SUITE_P(Paths, RoleBaseSpriteStageEndTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& used) {
                             return std::string(used.param ? "offerUsed" : "underThreeKills");
                         });

TEST_F(RoleBaseSpriteDamageTest, ABulletDeathMarksThePointThrowsBloodAndFalls)
{
    const EffectsOn effects;
    RoleBaseSprite* hero = heroUnderFire(GAME_MODE_SAW);
    // The test owns this row and only lends it to the target, whose pointer is cleared before the
    // row is released.
    EnemyInfo* row = EnemyInfo::createInstance("");
    row->setHitSound("hit_9");
    target->info = row;
    battle()->setEnemyHoldKill(3);
    battle()->setHeadshoot(2);
    battle()->setIsHeadshoot(true);
    battle()->scheduleNoticeKillRole(1.0f);

    EXPECT_EQ(hero->underAttack(bulletHit(engine::Vec2(310.0f, 960.0f))), 1);
    target->info = nullptr;
    row->release();
    EXPECT_FALSE(killPending());
    EXPECT_TRUE(hero->getDeadth());
    // The dead point is where the hero stood, not where the bullet struck. The blood starts at
    // half the hero's height, while the hit mark uses the bullet's own point.
    EXPECT_EQ(hero->getDeadPoint(), engine::Vec2(300.0f, 900.0f));
    EXPECT_FALSE(hero->getAimLine()->isVisible());
    EXPECT_EQ(battle()->getSplashPoint(), engine::Vec2(300.0f, 900.0f + hero->getContentSize().height / 2.0f));
    EXPECT_EQ(battle()->getSplashKind(), 2);
    EXPECT_EQ(battle()->getSplashDirection(), 1) << "away from a hero facing left";
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"hit_9"});
    // The death ends the streak of 3 and the 2 headshots set above, so neither carries on after a
    // revive.
    EXPECT_EQ(battle()->getEnemyHoldKill(), 0);
    EXPECT_EQ(battle()->getHeadshoot(), 0);
    EXPECT_FALSE(battle()->getIsHeadshoot());
    EXPECT_FALSE(battle()->getIsHeadShotAll());
    const std::vector<engine::Node*> hits = mapEffects("beiji");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0]->getPosition(), engine::Vec2(310.0f, 960.0f));
    EXPECT_EQ(hits[0]->getLocalZOrder(), 250);
    EXPECT_EQ(deathEvents(), std::vector<int>{}) << "the hero's death raises no event 111";
    EXPECT_EQ(achievements, std::vector<int>{1});
    // A bullet's death leaves the hero in the battle, where a revive can still use it. Being
    // listed for removal comes with onDead.
    EXPECT_FALSE(battle()->getRemoveArray()->contains(hero));

    // Half a second in, the hero is still above its start at y 900. After 62 frames the hit mark
    // has been taken off the map.
    runFrames(30);
    EXPECT_GT(hero->getPositionY(), 900.0f) << "the fall rises first";
    runFrames(32);
    EXPECT_TRUE(mapEffects("beiji").empty());

    // A second hit finds the hero dead.
    battle()->scheduleNoticeKillRole(1.0f);
    const int screens = static_cast<int>(eventsNamed("screen_added").size());
    // A hit on a dead hero returns 0 and opens no screen, yet it still cancels the pending kill
    // and logs a line. The death itself is logged once.
    EXPECT_EQ(hero->underAttack(bulletHit()), 0);
    EXPECT_FALSE(killPending());
    EXPECT_EQ(static_cast<int>(eventsNamed("screen_added").size()), screens);
    EXPECT_EQ(fields("hero_hit", "outcome"), (std::vector<std::string>{"died", "ignored"}));
    const auto deaths = eventsNamed("hero_death");
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_TRUE(field(deaths[0], "hit").asBool());
    EXPECT_EQ(field(deaths[0], "mode").asInt(), GAME_MODE_SAW);
}

// ---------------------------------------------------------------------------------------------
// The death without a hit description

TEST_F(RoleBaseSpriteDamageTest, TheSawsCutShowsNinePiecesAndTheRunEndAtOnce)
{
    const EffectsOn effects;
    // Without this key the pool cannot make the pieces that are checked below.
    TestElementDouble::registerKey(kDebrisKey);
    RoleBaseSprite* hero = heroUnderFire(GAME_MODE_SAW);
    // No gold leads to the run-end screen. It is checked right after the hit because the cut,
    // unlike a bullet, has no one-second wait.
    battle()->setGoldGet(0);
    const int deaths = battle()->getDeadCount();

    EXPECT_EQ(hero->underAttack(nullptr), 1);
    EXPECT_EQ(screensAdded("Settlement_3Dialog"), 1);
    EXPECT_TRUE(hero->getDeadth());
    EXPECT_FALSE(hero->isVisible());
    EXPECT_EQ(battle()->getDeadCount(), deaths);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"escape_saw_2"});
    EXPECT_EQ(achievements, std::vector<int>{1});
    ASSERT_EQ(mapEffects("siwnag").size(), 1u);
    EXPECT_EQ(mapEffects("siwnag")[0]->getPosition(), hero->getPosition());

    // The hero is hidden, but its box can still be read and gives the centre from which the pieces
    // start.
    const engine::Rect box = hero->getBoundingBox();
    std::vector<std::string> animations;
    for (ElementMoveSprite* element : *battle()->getElementMoveSprites()) {
        auto* piece = dynamic_cast<TestElementDouble*>(element);
        if (!piece || piece->getClassName() != kDebrisKey) continue;
        const DropElementVO& vo = piece->getLastVO();
        // The number of pieces seen so far is the expected index, so they must be listed in order:
        // index 0 goes with wait_1_1 and index 8 with wait_1_9.
        EXPECT_EQ(vo.animationIndex, static_cast<int>(animations.size()));
        EXPECT_EQ(vo.elementType, DropElementVO::ELEMENT_TYPE_HIT);
        EXPECT_EQ(vo.count, 20);
        EXPECT_EQ(vo.power, 8);
        EXPECT_FLOAT_EQ(vo.x, box.getMidX());
        EXPECT_FLOAT_EQ(vo.y, box.getMidY());
        EXPECT_TRUE(piece->isVisible());
        EXPECT_NE(piece->getParent(), nullptr);
        animations.push_back(vo.animationName);
    }
    EXPECT_EQ(animations, (std::vector<std::string>{"wait_1_1", "wait_1_2", "wait_1_3", "wait_1_4", "wait_1_5",
                                                    "wait_1_6", "wait_1_7", "wait_1_8", "wait_1_9"}));
    const auto lines = eventsNamed("hero_hit");
    ASSERT_EQ(lines.size(), 1u);
    // Without a hit description there is no damage or attacker to report, so the log carries 0 and
    // an empty name.
    EXPECT_EQ(field(lines[0], "damage").asFloat(), 0.0f);
    EXPECT_EQ(field(lines[0], "attacker").asString(), "");
    // A second later the death effect is gone, and no delayed flow has added another screen to the
    // one shown at once.
    runFrames(62);
    EXPECT_TRUE(mapEffects("siwnag").empty());
    EXPECT_EQ(screensAdded("Settlement_3Dialog") + screensAdded("GamblingDialog"), 1);
}

TEST_F(RoleBaseSpriteDamageTest, TheSawsCutWithGoldOpensTheMultiplierAndSkipsPiecesThePoolCannotMake)
{
    RoleBaseSprite* hero = heroUnderFire(GAME_MODE_SAW);
    // Gold turns the same cut to the GamblingDialog. The debris key is not registered here, so no
    // piece joins the battle's elements, and the death still goes through.
    battle()->setGoldGet(12);
    const std::size_t elements = battle()->getElementMoveSprites()->size();
    EXPECT_EQ(hero->underAttack(nullptr), 1);
    EXPECT_EQ(screensAdded("GamblingDialog"), 1);
    EXPECT_EQ(screensAdded("Settlement_3Dialog"), 0);
    EXPECT_EQ(battle()->getElementMoveSprites()->size(), elements);
}

// The real saw climbing through a shielded hero for 30 frames: one contact, one hit, which the
// shield takes; the hero keeps aiming and no run-end screen opens.
TEST_F(RoleBaseSpriteDamageTest, AShieldedHeroInTheSawsBladeForThirtyFramesSurvivesItsOneHit)
{
    copySampleFolder("res/armature/obstacles");
    RoleBaseSprite* hero = heroUnderFire(GAME_MODE_SAW);
    // The saw made next is the real one, so its skeleton is copied and loaded beforehand.
    DragonBoneManager::getInstance()->loadDragonBoneRes("obstacles/saw_9001/saw_9001", "saw_9001");
    auto* saw = static_cast<ObstaclesBase*>(ObstaclesBase::create(ObstaclesBase::getClassNameById(ObstaclesBase::kSawId)));
    ASSERT_NE(saw, nullptr);
    // The test's own reference keeps the saw valid up to the final destroy call, whatever the map
    // and the battle do with theirs.
    const Held keepSaw(saw);
    saw->resetState({});
    MapService::getInstance()->addChildToMap(saw);
    battle()->setSawObs(saw);
    hero->addShield();
    // The blade's box spans 250 to 350 below the saw's anchor: the hero stands in it.
    saw->setPosition(hero->getPositionX(), hero->getPositionY() + 300.0f);
    // With the hero at y 900 the saw's anchor is at 1200 and its blade covers 850 to 950. The
    // elevation starts at the same height as the anchor.
    saw->setSawElevation(saw->getPositionY());

    for (int frame = 0; frame < 30; ++frame) {
        saw->AI(1.0f / 60.0f);
        // The blade touches the hero in each of the 30 frames, yet a single hit is logged. If
        // every frame of contact were a hit, the second would kill the hero, as the shield would
        // be gone.
        EXPECT_TRUE(saw->collisionCheck(hero->getBoundingBox(), 0.0f, engine::Vec2())) << frame;
    }
    EXPECT_EQ(fields("hero_hit", "outcome"), std::vector<std::string>{"absorbed"});
    EXPECT_FALSE(hero->getDeadth());
    EXPECT_FALSE(hero->getShield());
    EXPECT_EQ(hero->getRoleState(), SpriteBase::ROLE_STATE_AIM);
    EXPECT_EQ(screensAdded("Settlement_3Dialog") + screensAdded("GamblingDialog"), 0);
    saw->destroy(7.0f);
}

// ---------------------------------------------------------------------------------------------
// The fallback kill, the revive and the death hook

TEST_F(RoleBaseSpriteDamageTest, TheEnemysFallbackKillHitsALivingHeroOnly)
{
    RoleBaseSprite* hero = heroUnderFire(GAME_MODE_SAW);
    battle()->scheduleNoticeKillRole(1.0f);
    // No bullet arrives, so the scheduled kill fires after one second and causes an ordinary
    // death.
    runFrames(62);
    EXPECT_TRUE(hero->getDeadth());
    EXPECT_EQ(fields("hero_hit", "outcome"), std::vector<std::string>{"died"});
    // The dead hero is skipped before underAttack is reached; otherwise an "ignored" line would
    // follow the "died" one.
    battle()->noticeKillRole(0.0f);
    EXPECT_EQ(fields("hero_hit", "outcome"), std::vector<std::string>{"died"}) << "a dead hero is not hit again";
}

TEST_F(RoleBaseSpriteDamageTest, AReviveAimsAgainWithAHalfSpeedSwingForTwoSeconds)
{
    RoleBaseSprite* hero = heroUnderFire(GAME_MODE_SAW);
    hero->underAttack(bulletHit());
    layer->setCanTouch(false);
    // The battle hands the revive on to its hero. Aiming, the aim line and touch come back, while
    // the dead flag stays set.
    battle()->relive(1);
    EXPECT_TRUE(hero->getReviveOfferUsed());
    EXPECT_TRUE(hero->getDeadth()) << "a revive does not bring the dead back";
    EXPECT_EQ(hero->getRoleState(), SpriteBase::ROLE_STATE_AIM);
    EXPECT_TRUE(layer->getCanTouch());
    EXPECT_TRUE(hero->getAimLine()->isVisible());
    skeleton::AnimationState* swing = hero->getArmature()->getAnimation()->getState("waitAtt_1_1");
    ASSERT_NE(swing, nullptr);
    // The dead hero's fall fades the swing out; the state is read after that.
    const Held keepSwing(swing);
    EXPECT_FLOAT_EQ(swing->getTimeScale(), 0.5f);
    // 115 frames are 1.92 s and 123 are 2.05 s, so normal speed must return between the two, at
    // about two seconds.
    runFrames(115);
    EXPECT_FLOAT_EQ(swing->getTimeScale(), 0.5f);
    runFrames(8);
    EXPECT_FLOAT_EQ(swing->getTimeScale(), 1.0f);
    const auto lines = eventsNamed("revive");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(field(lines[0], "flag").asInt(), 1);
    EXPECT_TRUE(field(lines[0], "offerUsed").asBool());
    EXPECT_EQ(field(lines[0], "state").asInt(), 3);
}

TEST_F(RoleBaseSpriteDamageTest, TheRestoreTouchesOnlyTheSwingItSlowed)
{
    RoleBaseSprite* hero = heroUnderFire();
    // A flag of 0 revives without using up the offer, unlike the 1 passed elsewhere.
    hero->relive(0);
    EXPECT_FALSE(hero->getReviveOfferUsed());
    skeleton::Animation* animation = hero->getArmature()->getAnimation();
    // Another swing takes over; the slowed one is gone from the armature.
    animation->reset();
    skeleton::AnimationState* other = animation->play("waitAtt_1_1");
    ASSERT_NE(other, nullptr);
    // The new swing has the same name as the slowed one, so a restore by name would catch it. 0.25
    // is neither the slowed 0.5 nor the normal 1, so a change by the restore would show.
    other->setTimeScale(0.25f);
    runFrames(125);
    EXPECT_FLOAT_EQ(other->getTimeScale(), 0.25f);
}

TEST_F(RoleBaseSpriteDamageTest, TheDeathHookRemovesTheHeroOnceAndRaisesItsEvent)
{
    RoleBaseSprite* hero = heroUnderFire();
    hero->addShield();
    const int deaths = battle()->getDeadCount();
    // The second call raises the event and adds to the dead count again, but must not list the
    // hero for removal twice.
    hero->onDead(nullptr);
    hero->onDead(nullptr);
    int listed = 0;
    // The entries are counted because contains() would not reveal a duplicate.
    for (SpriteBase* sprite : *battle()->getRemoveArray()) listed += sprite == hero ? 1 : 0;
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(deathEvents(), (std::vector<int>{1, 1}));
    EXPECT_TRUE(hero->getDeadth());
    EXPECT_FALSE(hero->getShield());
    EXPECT_EQ(battle()->getDeadCount(), deaths + 2);
    // The battle keeps its hero: it does not leave at the next merge here.
    battle()->getRemoveArray()->eraseObject(hero);
}

} // namespace
