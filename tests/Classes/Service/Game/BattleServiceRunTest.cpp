/*
 * Takes a battle through starting a run, swapping heroes and using the screens around a run, and
 * checks the controller's state against the events and screens it produces. Tests build a level
 * with start, then call the controller or press a button on a screen. startGame either sets the
 * run going or refuses it, and both outcomes are read back from "run_start" events. Screens are
 * looked up by name on the running scene, while the home hub stands on the battle layer. Within a
 * test, later steps build on what earlier ones left.
 */
#include "BattleServiceFixture.h"

#include "Dao/RoleDao.h"
#include "GameUI/Base/ScreenPath.h"
#include "GameUI/Layer/Battle/GameLayer.h"
#include "GameUI/Layer/Battle/RunEndScreens.h"
#include "GameUI/Layer/Battle/Settlement_3Dialog.h"
#include "GameUI/Layer/Battle/TrialDialog.h"
#include "GameUI/Layer/Battle/Turntable_1Dialog.h"
#include "GameUI/Layer/Battle/Turntable_2Dialog.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "GameUI/Layer/other/ExplainDialog.h"
#include "GameUI/Layer/other/Explain_HeroDialog.h"
#include "GameUI/Layer/other/PlaceholderDialog.h"
#include "engine/layout/TimelineManager.h"
#include "Model/RoleInfo.h"
#include "Model/UserRole.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/SceneManager.h"
#include "engine/scene/Label.h"
#include "support/game/TestEnemyDouble.h"
#include "support/game/TestRoleDouble.h"

#include "engine/scene/Scene.h"

#include <string>
#include <vector>

using testsupport::BattleServiceFixture;

namespace {

BattleService* battle()
{
    return BattleService::getInstance();
}

PlaceholderDialog* shown(const std::string& name)
{
    return PlaceholderDialog::findShown(name);
}

// The real screen of class T shown under `name` on the running scene, or null.
template <typename T> T* shownScreen(const std::string& name)
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // Null can mean no scene, no child of that name, or a child of another class; a check that
    // expects null passes in all three cases.
    return scene ? dynamic_cast<T*>(scene->getChildByName(name)) : nullptr;
}

// The screen must not be null, so callers assert that first. A screen without a timeline manager
// gives a text that matches no timeline, which makes the comparison fail readably.
std::string runningTimeline(CCBBase* screen)
{
    engine::TimelineManager* manager = screen->getCCBAnimationManager();
    return manager ? manager->getRunningSequenceName() : "<no timelines>";
}

// The home hub over the battle, or null.
engine::Node* home()
{
    return battle()->getBattleLayer()->getChildByName("HomeDialog");
}

class BattleRunTest : public BattleServiceFixture {
protected:
    GameLayer* start(int mode, int level = 1)
    {
        registerDoubles();
        return initBattle(mode, level);
    }
    // The hero double stands for hero 10001 with its row, on try-out when `tryout`.
    void heroOnTryout(int tryout)
    {
        // The hero double gets the row of the same id as the record changed below, so hero and
        // record both speak of 10001.
        RoleInfo* row = RoleDao::getInstance()->getRoleInfoById(10001);
        ASSERT_NE(row, nullptr);
        hero()->setRoleInfo(row);
        UserRole* record = RoleDao::getInstance()->getUserRoleByRoleId(10001);
        // An ASSERT in a helper leaves only the helper: the calling test goes on, and its own
        // checks then fail.
        ASSERT_NE(record, nullptr);
        record->setTryout(tryout);
    }
    std::string lastTimeline() const
    {
        // Each start overwrites the one before, so the latest wins; the result is empty when no
        // timeline has started.
        std::string last;
        for (const auto& line : eventsNamed("timeline")) {
            if (field(line, "phase").asString() == "start") last = field(line, "name").asString();
        }
        return last;
    }
    int runStarts(bool started) const
    {
        int count = 0;
        // A refused start is an event as well, with `started` false, so the same loop can count
        // either outcome.
        for (const auto& line : eventsNamed("run_start")) count += field(line, "started").asBool() == started;
        return count;
    }
};

// ---- startGame ----------------------------------------------------------------------------

TEST_F(BattleRunTest, PlayStartsWithTheExchangeOpenAndTheHeroSetOff)
{
    start(1);
    // Kept because the start raises the turn by one; the check then holds whatever turn the level
    // began with.
    const int turn = battle()->getGameTurn();
    battle()->setFirstStart(true);
    EXPECT_TRUE(battle()->startGame());
    EXPECT_TRUE(battle()->getTurnOn());
    EXPECT_EQ(battle()->getGameTurn(), turn + 1);
    EXPECT_EQ(hero()->getRoleState(), SpriteBase::ROLE_STATE_MOVE);
    EXPECT_EQ(hero()->getAttackTarget(), battle()->getEnemy());
    EXPECT_EQ(lastTimeline(), "tlGame");
    EXPECT_FALSE(battle()->getFirstStart());
    EXPECT_EQ(setting("playMode1"), 1);
    EXPECT_EQ(runStarts(true), 1);
}

TEST_F(BattleRunTest, AHeroOnTryOutCannotEnterAnotherMode)
{
    start(2);
    heroOnTryout(1);
    // A refusal shows in three places: the turn stays off, a notice comes up, and the start event
    // says it was not started.
    EXPECT_FALSE(battle()->startGame());
    EXPECT_FALSE(battle()->getTurnOn());
    auto* notice = shownScreen<Explain_HeroDialog>("Explain_HeroDialog");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(runningTimeline(notice), "tlExplain_challenge");
    EXPECT_EQ(notice->getSpecialMode(), 0);
    EXPECT_EQ(runStarts(false), 1);
}

TEST_F(BattleRunTest, TheHeadShotRulesShowOnTheFirstStartOnly)
{
    start(3);
    EXPECT_TRUE(battle()->startGame());
    auto* rules = shownScreen<ExplainDialog>("ExplainDialog");
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(runningTimeline(rules), "tlHeadshot");
    EXPECT_EQ(rules->getCloseNextCross(), 0) << "the run goes on below; OK only closes";
    EXPECT_EQ(setting("showHeadShotTip"), 1);
    EXPECT_EQ(battle()->getBattleLayer()->getCurBulletNum(), battle()->getBulletNum());
    // Taken away by hand, or the lookup after the second start would find this first screen again.
    rules->removeFromParent();

    // Ends the first run as far as the controller can tell, so the second call is a new start. The
    // stored "showHeadShotTip" is what keeps the rules away this time.
    battle()->setTurnOn(false);
    EXPECT_TRUE(battle()->startGame());
    EXPECT_EQ(shownScreen<ExplainDialog>("ExplainDialog"), nullptr);
}

TEST_F(BattleRunTest, TheShieldGuideShowsTheShieldNoticeOnceOnStageLevelFour)
{
    start(1, 4);
    // Set back to 0 so that the guide counts as not yet shown, whatever building the level did
    // with the setting.
    setSetting("unLockShield", 0);
    battle()->shieldGuide();
    auto* notice = shownScreen<Explain_HeroDialog>("Explain_HeroDialog");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(dynamic_cast<engine::Label*>(ScreenPath::find("Explain_HeroDialog/contentLabel").node)->getString(),
              "Watch a video to get a shield that blocks one hit.");
    EXPECT_EQ(runningTimeline(notice), "tlExplain_shield");
    EXPECT_EQ(notice->getSpecialMode(), 0);
    EXPECT_EQ(setting("unLockShield"), 1);
    notice->removeFromParent();

    // The first call stored "unLockShield" as 1, so this one has nothing to show.
    battle()->shieldGuide();
    EXPECT_EQ(shownScreen<Explain_HeroDialog>("Explain_HeroDialog"), nullptr) << "once";
}

class BalloonStartTest : public BattleRunTest, public ::testing::WithParamInterface<int> {};

TEST_P(BalloonStartTest, ABalloonStartSetsTheRunAndItsClockGoing)
{
    // A balloon level built at launch from the saved mode has no clock of its own yet (0); one that
    // came through a mode switch keeps the clock the switch gave it.
    const int carried = GetParam();
    const int clock = carried > 0 ? carried : 60; // the info value "balloonLimitTime"
    start(4);
    // Set after the level is built, so that the build cannot overwrite it. A carried 0 becomes 60
    // at the start, while a carried 12 stays 12.
    battle()->setBalloonLimitTime(carried);
    EXPECT_TRUE(battle()->startGame());
    EXPECT_TRUE(battle()->getBalloonModeStart());
    EXPECT_EQ(battle()->getBalloonLimitTime(), clock);
    // Both lists are counted, since a balloon may still be waiting to be merged into the battle.
    const std::size_t spawned = battle()->getAddEnemys()->size() + battle()->getEnemys()->size();
    // 130 frames are about 2.17 seconds: two whole seconds pass but not a third, so 60 becomes 58
    // and 12 becomes 10. The ten extra frames leave room for rounding and for the second timer
    // restarting at 0.
    runFrames(130);
    EXPECT_GT(battle()->getAddEnemys()->size() + battle()->getEnemys()->size(), spawned) << "balloons come";
    EXPECT_EQ(battle()->getBalloonLimitTime(), clock - 2) << "the clock runs";
}

INSTANTIATE_TEST_SUITE_P(Clock, BalloonStartTest, ::testing::Values(0, 12));

TEST_F(BattleRunTest, AStartInAnotherModeRebuildsTheLevelFirst)
{
    start(1);
    // This changes only the mode asked for; the level standing is still the one built for mode 1.
    // The start notices the difference and builds again before it sets off.
    battle()->setGameMode(2);
    const std::size_t built = eventsNamed("battle_init").size();
    EXPECT_TRUE(battle()->startGame());
    EXPECT_EQ(eventsNamed("battle_init").size(), built + 1);
    EXPECT_EQ(battle()->getBuiltGameMode(), 2);
    // The saw belongs to the rebuilt level, which shows that the sprites changed too and not just
    // the stored mode.
    EXPECT_NE(battle()->getSawObs(), nullptr);
    EXPECT_TRUE(battle()->getTurnOn());
}

TEST_F(BattleRunTest, WithoutAHeroNothingStarts)
{
    start(1);
    // Destroyed while the battle still points to it: once the hero is set to null, hero() has
    // nothing to return.
    hero()->destroy(0.0f);
    battle()->setUserRole(nullptr);
    EXPECT_FALSE(battle()->startGame());
    EXPECT_FALSE(battle()->getTurnOn());
}

// ---- hero changes -------------------------------------------------------------------------

TEST_F(BattleRunTest, TheEndOfATryOutReturnsToThePreviousHeroWithItsShield)
{
    // Registered before the change, because the new hero is made from whatever class is registered
    // for its id at that moment.
    TestRoleDouble::registerId(10802);
    start(1);
    battle()->changeRoleById(10802);
    auto* tried = dynamic_cast<TestRoleDouble*>(battle()->getUserRole());
    ASSERT_NE(tried, nullptr);
    tried->setRoleInfo(RoleDao::getInstance()->getRoleInfoById(10802));
    // The shield is put on the try-out hero so that the check at the end can see it pass to the
    // hero who returns.
    tried->addShield();
    UserRole* record = RoleDao::getInstance()->getUserRoleByRoleId(10802);
    ASSERT_NE(record, nullptr);
    record->setTryout(1);
    // The two settings name the hero on try-out and the one to go back to; the check clears the
    // first and puts the second into use.
    setSetting("usedRoleProbation", 10802);
    setSetting("lastUserRole", 10001);
    battle()->setIsWin(true);
    battle()->setDeadCount(2);

    battle()->checkTryoutHero();

    EXPECT_EQ(setting("usedRoleProbation"), 0);
    EXPECT_EQ(battle()->getDeadCount(), 0);
    EXPECT_EQ(record->getTryout(), 0);
    EXPECT_EQ(RoleDao::getInstance()->getUsedRoleId(), 10001);
    RoleBaseSprite* back = battle()->getUserRole();
    ASSERT_NE(back, nullptr);
    EXPECT_NE(back, tried);
    // The class name, "role_" and the id, tells which hero was made.
    EXPECT_EQ(back->getClassName(), "role_10001");
    EXPECT_TRUE(back->getShield());
}

TEST_F(BattleRunTest, AHeroThatCannotBeMadeLeavesTheOldOne)
{
    start(1);
    RoleBaseSprite* old = battle()->getUserRole();
    // No double is registered under 99999, so no hero can be made. Both ways of changing must then
    // keep the old one, or the battle would be left without a hero.
    battle()->changeRoleById(99999);
    EXPECT_EQ(battle()->getUserRole(), old);
    battle()->changeRoleByIdToRelive(99999);
    EXPECT_EQ(battle()->getUserRole(), old);
}

TEST_F(BattleRunTest, ATryOutHeroRevivesInTheDeadHerosPlace)
{
    TestRoleDouble::registerId(10803);
    start(1);
    RoleBaseSprite* old = battle()->getUserRole();
    auto* target = new TestEnemyDouble(402111);
    // The target is put among the battle's enemies like one met in play, so the battle holds it
    // while both heroes point to it.
    battle()->getEnemys()->pushBack(target);
    old->setAttackTarget(target);
    old->setIsBoss(true);
    old->setScaleX(-1.0f);
    // Target, boss flag and dead point are set to values of their own so that the checks below can
    // tell they were carried over.
    old->setDeadPoint(engine::Vec2(200.0f, 300.0f));

    battle()->changeRoleByIdToRelive(10803);

    RoleBaseSprite* hero = battle()->getUserRole();
    // The test stops here if the hero did not change, since the old one would pass most of the
    // checks that follow.
    ASSERT_NE(hero, old);
    EXPECT_EQ(hero->getClassName(), "role_10803");
    EXPECT_EQ(hero->getDeadPoint(), engine::Vec2(200.0f, 300.0f));
    EXPECT_EQ(hero->getAttackTarget(), target);
    EXPECT_TRUE(hero->getIsBoss());
    // The revived hero goes straight on attacking its target instead of moving off as at a normal
    // start.
    EXPECT_EQ(hero->getRoleState(), SpriteBase::ROLE_STATE_ATTACK);
    EXPECT_NE(hero->getParent(), nullptr);
}

// ---- the home hub and the placeholder screens -------------------------------------------

TEST_F(BattleRunTest, TheHubsStartButtonStartsTheRunAndTheHubLeaves)
{
    start(1);
    ASSERT_NE(home(), nullptr);
    // `fired` only says that the button's handler ran, not that a run began; the checks after it
    // show that.
    EXPECT_TRUE(ScreenPath::press("HomeDialog/onStart").fired);
    EXPECT_EQ(home(), nullptr);
    EXPECT_TRUE(battle()->getTurnOn());
    EXPECT_EQ(hero()->getRoleState(), SpriteBase::ROLE_STATE_MOVE);
    EXPECT_EQ(setting("loginGame"), 1);
    EXPECT_EQ(runStarts(true), 1);
}

TEST_F(BattleRunTest, TheHubStaysWhenPlayCannotStart)
{
    start(2);
    heroOnTryout(1);
    // The press fires here too although the start is refused, so the hub that stays and the event
    // with `started` false carry the test.
    EXPECT_TRUE(ScreenPath::press("HomeDialog/onStart").fired);
    EXPECT_NE(home(), nullptr);
    EXPECT_EQ(runStarts(false), 1);
}

// Shows the placeholder `name` as the game does; borrowed.
PlaceholderDialog* open(const std::string& name)
{
    PlaceholderDialog* dialog = PlaceholderDialog::create(name);
    SceneManager::getInstance()->addNodeToScene(name, dialog);
    return dialog;
}

// The try-out offer of `heroId` as the game shows it (after a death when `dead`); borrowed.
TrialDialog* offer(int heroId, bool dead = false)
{
    // The result may be null, which tap reports before it uses the dialog.
    TrialDialog* dialog = TrialDialog::show(heroId);
    if (dialog) dialog->setDeadTryout(dead);
    return dialog;
}

// Calls a button's handler through a member pointer, with no sender and the event of a finger
// lifted inside the button.
void tap(TrialDialog* dialog, void (TrialDialog::*button)(engine::Ref*, engine::Control::EventType))
{
    ASSERT_NE(dialog, nullptr);
    (dialog->*button)(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
}

TEST_F(BattleRunTest, TheTryOutOfferPutsTheHeroInOrRunsTheDeathAgain)
{
    TestRoleDouble::registerId(10803);
    start(1);
    // Accepting an offer made to a living hero only swaps the hero; no revival is recorded.
    tap(offer(10803), &TrialDialog::onVideo);
    EXPECT_EQ(battle()->getUserRole()->getClassName(), "role_10803");
    EXPECT_TRUE(hero()->getRelives().empty()) << "not a death offer";

    TestRoleDouble::registerId(10001);
    // Accepting after a death puts the hero in and also revives it, which the double records as a
    // single entry of 1.
    tap(offer(10001, true), &TrialDialog::onVideo);
    EXPECT_EQ(battle()->getUserRole()->getClassName(), "role_10001");
    EXPECT_EQ(hero()->getRelives(), std::vector<int>{1});

    TrialDialog* declined = offer(10803, true);
    // The dead flag and the count are given values that differ from the expected ones, so the
    // checks below prove that declining resets both.
    hero()->setDeadth(true);
    battle()->setDeadCount(3);
    // Compared with the number before the tap, so only the hit that comes from declining counts.
    const int hits = hero()->getHits();
    tap(declined, &TrialDialog::onClose);
    EXPECT_EQ(hero()->getHits(), hits + 1) << "10803's death offer declined: the death runs again";
    EXPECT_FALSE(hero()->getDeadth());
    EXPECT_EQ(battle()->getDeadCount(), 0);
}

TEST_F(BattleRunTest, TheRunEndScreensLeadOnToTheNextLevelOrHome)
{
    start(1, 3);
    // Each level build sends one "battle_init" event, so counting them counts the builds.
    const auto builds = [this] { return eventsNamed("battle_init").size(); };
    std::size_t built = builds();

    RunEndScreens::openSettlement(false);
    EXPECT_EQ(builds(), built) << "the run-end screen alone rebuilds nothing";
    // The levels that follow are built in this same scene, so the pointer serves for the lookups
    // to the end of the test.
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    auto* end = dynamic_cast<Settlement_3Dialog*>(scene->getChildByName("Settlement_3Dialog"));
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->getSettleType(), 1);

    end->onHome(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    // Raising the expected number by one at each step demands exactly one build, so a second build
    // by the same button would fail.
    EXPECT_EQ(builds(), ++built);
    EXPECT_EQ(scene->getChildByName("Settlement_3Dialog"), nullptr);
    EXPECT_NE(home(), nullptr);

    // The wheel's only spin, then its follow-up declined: the next level in the same scene.
    Turntable_1Dialog* wheel = RunEndScreens::openWheel();
    ASSERT_NE(wheel, nullptr);
    wheel->onReward(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    // 175 frames are about 2.9 seconds, enough for the spin to end and bring up the follow-up
    // screen.
    runFrames(175);
    auto* followUp = dynamic_cast<Turntable_2Dialog*>(scene->getChildByName("Turntable_2Dialog"));
    ASSERT_NE(followUp, nullptr);
    followUp->onNothanks(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    // A few frames let the decline take effect before the builds are counted and the screens
    // looked up.
    runFrames(10);
    EXPECT_EQ(builds(), ++built);
    // The wheel is found by its tag and the follow-up by its name; both must be gone, or they
    // would stand over the new level.
    EXPECT_EQ(scene->getChildByTag(RunEndScreens::kWheelTag), nullptr);
    EXPECT_EQ(scene->getChildByName("Turntable_2Dialog"), nullptr);

    for (const char* closer : {"Get_HeroDialog", "ExplainDialog", "Explain_HeroDialog"}) {
        // Taking the first way out of each of these placeholders must close it, which the lookup
        // after it confirms.
        ASSERT_TRUE(open(closer)->takeFirstWay()) << closer;
        EXPECT_EQ(shown(closer), nullptr) << closer;
    }
}

} // namespace
