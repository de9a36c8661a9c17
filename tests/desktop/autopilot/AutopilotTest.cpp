/*
 * Checks the autopilot in three layers: the geometry that decides whether a shot is sure, the
 * choices it makes in a real battle, and the button it presses on each screen. Most tests set up a
 * situation, call beforeFrame with a frame number and read the "autopilot" events it logs, often
 * with the game's own reaction as a second proof. Frame numbers matter, because the pilot spaces
 * its taps and measures its patience by them. Battle, settings and services are shared singletons,
 * so a test sets the values it depends on before the pilot acts.
 */
#include "Classes/GameUI/Layer/other/HomeFixture.h"
#include "Classes/GameUI/Layer/other/PopupFixture.h"

#include "autopilot/Autopilot.h"
#include "autopilot/AutopilotAim.h"
#include "autopilot/AutopilotScreens.h"

#include "Dao/DictionaryDao.h"
#include "Dao/RoleDao.h"
#include "GameUI/Base/ScreenPath.h"
#include "GameUI/Layer/Battle/GameLayer.h"
#include "GameUI/Layer/Battle/TrialDialog.h"
#include "GameUI/Layer/hero/Game_RoleDialog.h"
#include "GameUI/Layer/marvel/MarvelDialog.h"
#include "GameUI/Layer/marvel/Marvel_RewardDialog.h"
#include "GameUI/Layer/other/ChristmasDialog.h"
#include "GameUI/Layer/other/DailyDialog.h"
#include "GameUI/Layer/other/Get_HeroDialog.h"
#include "GameUI/Layer/other/HomeDialog.h"
#include "GameUI/Layer/other/PlaceholderDialog.h"
#include "GameUI/Layer/other/Time_RewardDialog.h"
#include "GameUI/Layer/other/ZongziDialog.h"
#include "GameUI/Layer/other/Zongzi_RewardDialog.h"
#include "GameUI/Layer/other/ZongziduihuanDialog.h"
#include "Model/UserRole.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/MapService.h"
#include "Service/Game/SceneManager.h"
#include "Service/Game/UiService.h"
#include "Sprite/RoleBaseSprite.h"
#include "Trigger/CollisionShape.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/armature/Bone.h"
#include "skeleton/animation/Animation.h"
#include "support/game/ProbeSkeleton.h"

#include "engine/scene/Scene.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

const float kPi = 3.14159265f;

// The point at a distance from a start, with the angle counted counter-clockwise from the positive
// x axis. At 90 degrees and 150 units it lies 150 straight above the start. Gun rotations in this
// file count the other way.
engine::Vec2 along(const engine::Vec2& from, float degrees, float distance)
{
    return from + engine::Vec2(std::cos(degrees * kPi / 180.0f), std::sin(degrees * kPi / 180.0f)) * distance;
}

TEST(AutopilotAimRayTest, RayEntersABoxOnlyAhead)
{
    // The box spans x 100 to 120 and y -10 to 10. A ray from the origin at 45 degrees is already
    // at y 100 when it reaches x 100, so it misses, and a miss gives a negative distance. From
    // (110, -50) straight up the lower edge at -10 is 40 away.
    const engine::Rect box(100, -10, 20, 20);
    EXPECT_FLOAT_EQ(AutopilotAim::entryDistance(engine::Vec2::ZERO, 0.0f, box), 100.0f);
    EXPECT_LT(AutopilotAim::entryDistance(engine::Vec2::ZERO, 180.0f, box), 0.0f) << "behind the muzzle";
    EXPECT_LT(AutopilotAim::entryDistance(engine::Vec2::ZERO, 45.0f, box), 0.0f);
    EXPECT_FLOAT_EQ(AutopilotAim::entryDistance(engine::Vec2(110, 0), 90.0f, box), 0.0f) << "from inside";
    EXPECT_FLOAT_EQ(AutopilotAim::entryDistance(engine::Vec2(110, -50), 90.0f, box), 40.0f) << "straight up";
    // A gun rotation is clockwise, so its sign flips: -30 becomes a shot at 30 degrees. Facing -1
    // mirrors it to 180 - 30 = 150.
    EXPECT_FLOAT_EQ(AutopilotAim::shotAngle(-30.0f, 1.0f), 30.0f);
    EXPECT_FLOAT_EQ(AutopilotAim::shotAngle(-30.0f, -1.0f), 150.0f);
    EXPECT_FLOAT_EQ(AutopilotAim::shotAngle(-30.0f, -0.5f), 30.0f) << "only a facing of exactly -1 turns it";
}

// Level 1's boss shot: the ray at 39 degrees clears the corner of the boss's floor by a unit, but
// the bullet is a 5-unit box and the volley may turn it a degree down: it strikes the floor.
TEST(AutopilotAimRayTest, ABulletThatMayGrazeAFloorCornerIsNotASureHit)
{
    const engine::Vec2 muzzle(197.1f, 2590.5f);
    const engine::Rect boss(487.7f, 2808.3f, 50.0f, 100.0f);
    const std::vector<engine::Rect> floor{engine::Rect(468.0f, 2772.0f, 108.0f, 36.0f)};
    // The floor's near upper corner is at (468, 2808), 270.9 units right of the muzzle. At 39
    // degrees the ray is at about y 2809.9 there, just above the corner, so the bare ray passes
    // while a bullet with width does not. At 38 degrees it is at about 2802 and runs into the
    // floor; at 43 degrees it is at about 2843.
    ASSERT_TRUE(AutopilotAim::reachesFirst(muzzle, 39.0f, boss, floor)) << "the bare ray passes";
    const AutopilotAim::Volley plain;
    EXPECT_FALSE(AutopilotAim::surelyHits(muzzle, 39.0f, plain, boss, floor));
    EXPECT_FALSE(AutopilotAim::surelyHits(muzzle, 38.0f, plain, boss, floor)) << "the turned bullet's line";
    EXPECT_TRUE(AutopilotAim::surelyHits(muzzle, 43.0f, plain, boss, floor)) << "well above the corner";
    EXPECT_TRUE(AutopilotAim::surelyHits(muzzle, 43.0f, plain, boss, {})) << "nothing in the way";

    AutopilotAim::Volley shifted;
    // The line at 43 degrees passes about 26 units from the corner, measured across the line. That
    // is less than a side shift of 30, so the angle that was sure for a plain volley no longer is.
    shifted.side = 30.0f;
    EXPECT_FALSE(AutopilotAim::surelyHits(muzzle, 43.0f, shifted, boss, floor)) << "a shift may bring it down";
    AutopilotAim::Volley fan;
    // Three bullets 4 degrees apart around 39 include one at 43, the angle found sure above. One
    // sure bullet is enough for the whole volley.
    fan.count = 3;
    fan.step = 4.0f;
    EXPECT_TRUE(AutopilotAim::surelyHits(muzzle, 39.0f, fan, boss, floor)) << "the fan's upper bullet is sure";
}

// The real hero on level 1, aiming, with one enemy on the probe skeleton and the map's shapes
// replaced by the test's.
class AutopilotBattleTest : public testsupport::PopupFixture {
protected:
    // The probe skeleton is loaded first because enemyAt dresses its enemies with it. A failed
    // ASSERT here keeps the test body from running, so the tests can use hero and battle without
    // checking them. Clearing the map's shapes leaves the walls from wallAt as the ones a shot can
    // meet.
    void SetUp() override
    {
        PopupFixture::SetUp();
        ASSERT_TRUE(testsupport::loadProbeSkeleton());
        hero = startHeroBattle();
        ASSERT_NE(hero, nullptr);
        battle = BattleService::getInstance();
        // Play has started: the home screen is gone, the map's shapes are the test's.
        if (engine::Node* home = layer->getChildByName("HomeDialog")) home->removeFromParent();
        battle->getMapService()->getCollisionShapeArray()->clear();
    }

    // The hero aiming mid-screen facing `scaleX` with its gun at `gunDegrees` (clockwise).
    void aim(float scaleX, float gunDegrees)
    {
        aimAt(hero, 360.0f, hero->getPositionY(), scaleX);
        // The animation is stopped before the gun is turned, since one still playing could move
        // the bone away from the angle under test. The bone takes radians, so -30 degrees is
        // passed as about -0.52.
        hero->getArmature()->getAnimation()->stop();
        hero->getArmature()->getBone("gun")->setGlobalRotation(gunDegrees * kPi / 180.0f);
        // Leave to attack, no pause and an open touch are the starting point for a shot. Tests
        // that expect the pilot to hold change one of these after calling aim().
        battle->setCanAttack(true);
        battle->setPause(false);
        layer->setCanTouch(true);
    }
    // An enemy whose body box (30 x 20) is centred on `centre`.
    void enemyAt(const engine::Vec2& centre)
    {
        // The double is 50 by 20, so half of each is taken from the centre to get the corner it is
        // made from.
        testsupport::HeroTargetDouble* enemy = testsupport::HeroTargetDouble::make(centre.x - 25, centre.y - 10, 50, 20);
        ASSERT_TRUE(testsupport::dressWithProbe(enemy));
        battle->getMapService()->addChildToMap(enemy);
        // The list's tear-down hands the owning reference to the sprite pool.
        battle->getEnemys()->pushBack(enemy);
    }
    // A square wall of 40 units, so its sides lie 20 units from the centre. The tests pass the
    // current game turn plus one as the group for a wall that has to stop shots.
    void wallAt(const engine::Vec2& centre, int group)
    {
        battle->getMapService()->getCollisionShapeArray()->pushBack(
            new CollisionShape(0, centre.x - 20, centre.y - 20, 40, 40, 1, group, 1));
    }
    // Tests read this after aim(), once the hero has been placed and its gun turned, and lay
    // enemies and walls out from the result.
    engine::Vec2 muzzle() const { return hero->getAttPoint("attPointBone", true); }

    RoleBaseSprite* hero = nullptr;
    BattleService* battle = nullptr;
};

// One aiming situation and whether it should end in a shot. The two angles run in opposite senses:
// gunDegrees is clockwise and enemyDegrees counter-clockwise, so -30 and 30 line up for a hero
// facing right.
struct AimCase {
    const char* name;
    float scaleX;
    float gunDegrees;
    float enemyDegrees; // where the enemy stands from the muzzle, 150 units off
    float wallAt;       // the distance of a wall on the enemy's line; 0 for none
    bool fire;
};

class AutopilotAimTest : public AutopilotBattleTest, public ::testing::WithParamInterface<AimCase> {};

// Each case is judged twice on the same battle: first by decide alone, then by a whole Autopilot,
// which must log and tap exactly when decide said to fire.
TEST_P(AutopilotAimTest, FiresOnlyWhenTheShotReachesTheEnemyFirst)
{
    const AimCase& c = GetParam();
    aim(c.scaleX, c.gunDegrees);
    const engine::Vec2 from = muzzle();
    enemyAt(along(from, c.enemyDegrees, 150.0f));
    // The wall stands on the line from muzzle to enemy, so its distance alone settles whether the
    // shot meets it before the enemy at 150.
    if (c.wallAt > 0.0f) wallAt(along(from, c.enemyDegrees, c.wallAt), battle->getGameTurn() + 1);
    const AutopilotAim::Shot shot = AutopilotAim::decide(battle);
    EXPECT_EQ(shot.fire, c.fire);
    // The angle and the target are filled in for a held shot too, so these checks run whether or
    // not the case fires. The target is the last enemy in the list, the one enemyAt has just
    // added.
    EXPECT_NEAR(shot.angle, AutopilotAim::shotAngle(c.gunDegrees, c.scaleX), 1e-3f);
    EXPECT_EQ(shot.target, battle->getEnemys()->at(battle->getEnemys()->size() - 1)->getEnemyId());

    Autopilot pilot;
    pilot.beforeFrame(1);
    const auto lines = eventsNamed("autopilot");
    ASSERT_EQ(lines.size(), c.fire ? 1u : 0u);
    if (c.fire) {
        EXPECT_EQ(field(lines[0], "do").asString(), "fire");
        EXPECT_EQ(field(lines[0], "screen").asString(), "");
        EXPECT_NEAR(field(lines[0], "angle").asFloat(), shot.angle, 1e-3f);
        EXPECT_EQ(field(lines[0], "target").asInt(), shot.target);
        // The log shows only what the pilot meant to do. The input event and the hero's attack
        // state show that the tap reached the battle and was taken.
        ASSERT_EQ(eventsNamed("input").size(), 1u);
        EXPECT_TRUE(field(eventsNamed("input")[0], "accepted").asBool());
        EXPECT_EQ(hero->getRoleState(), SpriteBase::ROLE_STATE_ATTACK) << "the tap fired";
    }
}

// In RightTooHigh the shot leaves at 60 degrees with the enemy at 30, so it passes about 75 units
// from the centre of a 30 by 20 body. Facing left with the gun at -30 gives 150 degrees, which
// hits the enemy at 150 and misses the one at 30. The two wall cases differ only in distance: 60
// is in front of the enemy at 150, 260 is behind it.
INSTANTIATE_TEST_SUITE_P(
    Shots, AutopilotAimTest,
    ::testing::Values(AimCase{"RightOnTarget", 1.0f, -30.0f, 30.0f, 0.0f, true},
                      AimCase{"RightTooHigh", 1.0f, -60.0f, 30.0f, 0.0f, false},
                      AimCase{"LeftOnTarget", -1.0f, -30.0f, 150.0f, 0.0f, true},
                      AimCase{"LeftGunWouldMissTheRightSide", -1.0f, -30.0f, 30.0f, 0.0f, false},
                      AimCase{"RightLevel", 1.0f, 0.0f, 0.0f, 0.0f, true},
                      AimCase{"WallBeforeTheEnemy", 1.0f, -30.0f, 30.0f, 60.0f, false},
                      AimCase{"WallBehindTheEnemy", 1.0f, -30.0f, 30.0f, 260.0f, true}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(AutopilotBattleTest, TheTutorialHandHoldingTheGunIsAnsweredByAShotEvenIntoAWall)
{
    // The aiming tutorial stops the hero's animations until the next shot, so a gun held on a
    // wall would never clear it: the autopilot taps as the hand asks.
    aim(1.0f, -30.0f);
    const engine::Vec2 from = muzzle();
    enemyAt(along(from, 30.0f, 150.0f));
    wallAt(along(from, 30.0f, 60.0f), battle->getGameTurn() + 1);
    // A bare node with the guide tag is enough to act as the hand, because it is looked up on the
    // map by that tag.
    engine::Node* hand = engine::Node::create();
    hand->setTag(RoleBaseSprite::kGuideTag);
    ASSERT_TRUE(battle->getMapService()->addChildToMap(hand));
    struct Step {
        int guild;
        bool fire;
    };
    // The hand and the wall stay in place for all four steps, so only the step number changes the
    // answer. Steps 1 and 3 fire in spite of the wall; 2 and 4 keep to the normal rule and hold.
    for (const Step& step : {Step{2, false}, Step{4, false}, Step{1, true}, Step{3, true}}) {
        layer->setGuild(step.guild);
        EXPECT_EQ(AutopilotAim::decide(battle).fire, step.fire) << "guide step " << step.guild;
    }
    // The loop ends on step 3, which has just fired. Taking away the hand alone must bring back
    // the refusal to shoot into the wall, so the step number by itself is not enough.
    battle->getMapService()->removeChildToMap(RoleBaseSprite::kGuideTag);
    EXPECT_FALSE(AutopilotAim::decide(battle).fire) << "step 3 without the hand: the gun swings on";

    // With the hand back and step 3 still set, the whole pilot is run as well, to show that the
    // forced shot is really tapped and not only decided.
    hand = engine::Node::create();
    hand->setTag(RoleBaseSprite::kGuideTag);
    ASSERT_TRUE(battle->getMapService()->addChildToMap(hand));
    Autopilot pilot;
    pilot.beforeFrame(1);
    const auto lines = eventsNamed("autopilot");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(field(lines[0], "do").asString(), "fire");
    EXPECT_EQ(hero->getRoleState(), SpriteBase::ROLE_STATE_ATTACK) << "the tap fired";
}

TEST_F(AutopilotBattleTest, HoldsWhilePausedOrWithoutAnEnemyOnScreen)
{
    aim(1.0f, -30.0f);
    const engine::Vec2 from = muzzle();
    // Two reasons to hold are tried in turn with the same pilot: at frame 1 the enemy is alive but
    // the battle is paused, at frame 2 the pause is over but the enemy is marked dead. The record
    // is checked once at the end, so a shot in either frame fails the test.
    battle->setPause(true);
    enemyAt(along(from, 30.0f, 150.0f));
    Autopilot pilot;
    pilot.beforeFrame(1);
    battle->setPause(false);
    battle->getEnemys()->at(battle->getEnemys()->size() - 1)->setDeadth(true);
    pilot.beforeFrame(2);
    EXPECT_TRUE(eventsNamed("autopilot").empty());
    EXPECT_FALSE(AutopilotAim::decide(battle).fire);
}

TEST_F(AutopilotBattleTest, WithoutTheBattlesLeaveToAttackItFiresOnlyInBalloonMode)
{
    // The battle layer asks the battle's leave to attack in every mode but balloon mode.
    aim(1.0f, -30.0f);
    enemyAt(along(muzzle(), 30.0f, 150.0f));
    battle->setCanAttack(false);
    Autopilot pilot;
    pilot.beforeFrame(1);
    EXPECT_TRUE(eventsNamed("autopilot").empty());
    // Leave to attack stays withdrawn and only the mode changes, so the shot at frame 2 can be put
    // down to balloon mode.
    battle->setGameMode(GAME_MODE_BALLOON);
    pilot.beforeFrame(2);
    const auto lines = eventsNamed("autopilot");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(field(lines[0], "do").asString(), "fire");
    EXPECT_EQ(hero->getRoleState(), SpriteBase::ROLE_STATE_ATTACK) << "the layer fired";
}

TEST_F(AutopilotBattleTest, AWaitingStartIsTappedAtTheBattlePoint)
{
    // A hero in the walk-in state with the layer's touch open is what the pilot takes for a start
    // waiting to be tapped. No enemy is added, so the tap cannot be a shot.
    hero->setRoleState(SpriteBase::ROLE_STATE_WALK_IN);
    battle->getBattleLayer()->setCanTouch(true);
    Autopilot pilot;
    pilot.beforeFrame(1);
    const auto lines = eventsNamed("autopilot");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(field(lines[0], "do").asString(), "start");
    EXPECT_FLOAT_EQ(field(lines[0], "x").asFloat(), Autopilot::kBattlePoint.x);
    EXPECT_FLOAT_EQ(field(lines[0], "y").asFloat(), Autopilot::kBattlePoint.y);
}

// Taps the battle ignores (its touch stays open) are no way on: the stall is reported; the same
// taps answered by the battle are not.
TEST_F(AutopilotBattleTest, TapsTheBattleIgnoresDoNotHideAStall)
{
    for (const bool ignored : {true, false}) {
        SCOPED_TRACE(ignored ? "ignored" : "answered");
        events.clear();
        // A hero-choice guide of 1 makes the battle ignore the start taps, while 0 lets it answer
        // them. Nothing else differs between the two rounds.
        battle->setRoleChooseGuide(ignored ? 1 : 0);
        Autopilot pilot;
        // The count includes kTapPatience itself, the frame by which the stall has to be reported.
        for (long frame = 1; frame <= Autopilot::kTapPatience; ++frame) {
            // State and touch are put back before every frame, because an answered tap may change
            // them and the pilot would then have no start left to tap.
            hero->setRoleState(SpriteBase::ROLE_STATE_WALK_IN);
            layer->setCanTouch(true);
            pilot.beforeFrame(frame);
        }
        const auto lines = eventsNamed("autopilot");
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(field(lines.front(), "do").asString(), "start");
        // Both rounds begin with a start tap. Only the ignored one ends in a single "stuck" line,
        // so logging taps is not enough to count as progress.
        EXPECT_EQ(pilot.getStuckCount(), ignored ? 1 : 0);
        EXPECT_EQ(field(lines.back(), "do").asString(), ignored ? "stuck" : "start");
        if (ignored) {
            EXPECT_EQ(field(lines.back(), "reason").asString(), "no tap");
        }
    }
}

// The in-run hero screen: continued, or in its tutorial the new hero's cell, then the return.
TEST_F(AutopilotBattleTest, TheInRunHeroScreenContinuesOrWalksItsTutorial)
{
    DragonBoneManager::getInstance()->loadRes("effect/yindao/yindao", "yindao");
    struct Case {
        const char* name;
        int guide;
        std::vector<std::string> buttons;
    };
    UserRole* fresh = RoleDao::getInstance()->getUserRoleByIndex(5);
    ASSERT_NE(fresh, nullptr);
    for (const Case& c : {Case{"continued", 0, {"onStart"}}, Case{"tutorial", 3, {"cell", "onReturn"}}}) {
        SCOPED_TRACE(c.name);
        events.clear();
        // Both cases use the same hero, so its status and level are put back each time; the round
        // before may have changed them.
        fresh->setStatus(1);
        fresh->setLevel(0);
        setSetting("lastGetRole", c.guide ? 10802 : 0);
        battle->setRoleChooseGuide(c.guide);
        Game_RoleDialog* screen = Game_RoleDialog::createInstance();
        ASSERT_NE(screen, nullptr);
        SceneManager::getInstance()->addNodeToScene("Game_RoleDialog", screen);
        runFrames(40); // past the opening timeline
        Autopilot pilot;
        long frame = 41;
        // The frame number moves on by kScreenTapInterval for each expected button, since the
        // pilot does not tap a screen again sooner. Only one real frame is run in between, for the
        // screen to react to the press.
        for (std::size_t i = 0; i < c.buttons.size(); ++i, frame += Autopilot::kScreenTapInterval) {
            pilot.beforeFrame(frame);
            runFrames(1);
        }
        std::vector<std::string> pressed;
        for (const auto& line : eventsNamed("autopilot")) pressed.push_back(field(line, "button").asString());
        // The whole list is compared, so an extra press or a wrong order fails as well as a
        // missing one.
        EXPECT_EQ(pressed, c.buttons);
        EXPECT_EQ(battle->getRoleChooseGuide(), 0);
        // The screen gets 30 frames to close before its path is looked up.
        runFrames(30);
        EXPECT_EQ(ScreenPath::find("Game_RoleDialog").node, nullptr);
    }
}

// Screens over a plain scene.
// The wins into levels 21 and 36 open the hub while the battle waits for its continue tap: the
// hub's start starts play, so the battle's next tap is an ordinary one, not a second start.
TEST_F(AutopilotBattleTest, TheHubsStartEndsTheBattlesWaitForTheContinueTap)
{
    auto* home = HomeDialog::createInstance();
    ASSERT_NE(home, nullptr);
    home->setName("HomeDialog");
    layer->addChild(home);
    layer->setWaitStart(true);
    // Setting up the battle may already have logged a start, so only the increase is checked.
    const size_t startsBefore = eventsNamed("run_start").size();
    home->onStart(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    EXPECT_EQ(eventsNamed("run_start").size() - startsBefore, 1u);
    EXPECT_FALSE(layer->getWaitStart());
}

// With gold for a second hero, the hero guide's hand points at the battle's hero button and the
// battle ignores other taps: the autopilot presses that button.
TEST_F(AutopilotBattleTest, TheHeroGuidesHandIsAnsweredByTheHeroButton)
{
    DictionaryDao::getInstance()->setValue(500, "moneyNum", true);
    layer->setCanTouch(true);
    // The end of the timeline is reported by hand instead of playing it, which brings up the guide
    // at once. The money is set beforehand because the guide depends on it.
    layer->completedAnimationSequenceNamed("tlContinue"); // the continue timeline shows the guide
    ASSERT_TRUE(layer->getHeroGuideShown());
    Autopilot pilot;
    pilot.beforeFrame(100);
    const auto lines = eventsNamed("autopilot");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(field(lines[0], "do").asString(), "screen");
    EXPECT_EQ(field(lines[0], "screen").asString(), "GameLayer");
    EXPECT_EQ(field(lines[0], "button").asString(), "onHero");
    EXPECT_FALSE(layer->getHeroGuideShown()) << "the press took the hand away";
}

using AutopilotScreenTest = testsupport::PopupFixture;

TEST_F(AutopilotScreenTest, TheTableButtonOfABuiltScreenIsPressed)
{
    struct Case {
        const char* screen;
        const char* button;
        std::function<void()> open;
    };
    // The third row adds the screen under the name "GetDialog" but still expects "Get_HeroDialog"
    // in the log: the pilot has to go by the screen itself, not by the name it was added with.
    const Case cases[] = {
        {"Get_HeroDialog", "onNothanks",
         [] { SceneManager::getInstance()->addNodeToScene("Get_HeroDialog", Get_HeroDialog::createInstance()); }},
        {"TrialDialog", "onClose", [] { TrialDialog::show(10206); }},
        // The lucky wheel's hero prize, shown under the plain reward screen's name.
        {"Get_HeroDialog", "onNothanks",
         [] { SceneManager::getInstance()->addNodeToScene("GetDialog", Get_HeroDialog::createInstance()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        events.clear();
        c.open();
        // Exactly one child also proves that the previous row's screen is gone, so the pilot has a
        // single screen to choose.
        ASSERT_EQ(scene()->getChildrenCount(), 1u);
        runFrames(40); // past the pop-up's opening timeline
        // A new pilot for each row starts without a memory of earlier taps, so frame 41 can be
        // used every time without the tap interval holding it back.
        Autopilot pilot;
        pilot.beforeFrame(41);
        const auto lines = eventsNamed("autopilot");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(field(lines[0], "do").asString(), "screen");
        EXPECT_EQ(field(lines[0], "screen").asString(), c.screen);
        EXPECT_EQ(field(lines[0], "button").asString(), c.button);
        runFrames(1);
        EXPECT_EQ(scene()->getChildrenCount(), 0u) << "the button closed it";
    }
}

TEST_F(AutopilotScreenTest, APlaceholderTakesItsFirstWayAndIsNotTappedAgainAtOnce)
{
    PlaceholderDialog* trial = PlaceholderDialog::create("OfferDialog");
    std::vector<std::string> taken;
    // This way returns false and the placeholder stays up after it, which lets the test tap the
    // same screen a second time.
    trial->addWay("decline", [&taken] {
        taken.push_back("decline");
        return false;
    });
    trial->addWay("video", [&taken] {
        taken.push_back("video");
        return true;
    });
    scene()->addChild(trial, 20000);
    Autopilot pilot;
    // The tap falls on frame 1 and the remaining frames up to the interval must pass without
    // another. The next one is due at kScreenTapInterval + 1.
    for (long frame = 1; frame <= Autopilot::kScreenTapInterval; ++frame) pilot.beforeFrame(frame);
    EXPECT_EQ(taken, std::vector<std::string>{"decline"});
    const auto lines = eventsNamed("autopilot");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(field(lines[0], "screen").asString(), "OfferDialog");
    EXPECT_EQ(field(lines[0], "button").asString(), "decline");
    pilot.beforeFrame(Autopilot::kScreenTapInterval + 1);
    EXPECT_EQ(taken.size(), 2u) << "tapped again once it had time to react";
}

TEST_F(AutopilotScreenTest, AScreenItCannotLeaveIsReportedOncePerCause)
{
    // The placeholder is given no ways, so there is nothing on it for the pilot to press.
    PlaceholderDialog* unknown = PlaceholderDialog::create("MysteryDialog");
    scene()->addChild(unknown, 20000);
    Autopilot pilot;
    // The first cause, "no way", must be logged once and not again in the frames that follow, even
    // though the screen stays the same.
    for (long frame = 1; frame <= 700; ++frame) pilot.beforeFrame(frame);
    auto lines = eventsNamed("autopilot");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(field(lines[0], "do").asString(), "stuck");
    EXPECT_EQ(field(lines[0], "screen").asString(), "MysteryDialog");
    EXPECT_EQ(field(lines[0], "reason").asString(), "no way");
    EXPECT_EQ(pilot.getStuckCount(), 1);
    // The count carries on with the same pilot until its patience for going without a tap runs
    // out. That is a second cause with its own line, so the total becomes two. This needs
    // kTapPatience to be greater than 700.
    for (long frame = 701; frame <= Autopilot::kTapPatience; ++frame) pilot.beforeFrame(frame);
    lines = eventsNamed("autopilot");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(field(lines[1], "reason").asString(), "no tap");
    EXPECT_EQ(pilot.getStuckCount(), 2);
}

// The day's and the festival's screens as they first come up, each left by its row's button.
class AutopilotDayScreensTest : public testsupport::PopupFixture {
protected:
    void SetUp() override
    {
        // The clock value is in seconds, and year, month and day are set separately, so all four
        // have to name the same day. The effects are loaded here, before any test opens a screen.
        PopupFixture::SetUp();
        UiService* ui = UiService::getInstance();
        ui->setNetMillis(1546430400); // 2019-01-02 12:00 UTC
        ui->setYear(2019);
        ui->setMonth(1);
        ui->setDay(2);
        for (const char* name : {"huode", "huode_2", "qiandao"})
            DragonBoneManager::getInstance()->loadRes((std::string("effect/") + name + "/" + name).c_str(), name);
    }
    // Creates a screen and adds it to the scene under the given name. When creation fails nothing
    // is added and null is returned, which the rows turn into a failed open().
    template <typename T> static T* show(const char* name)
    {
        T* screen = T::createInstance();
        if (screen) SceneManager::getInstance()->addNodeToScene(name, screen);
        return screen;
    }
    // Looks through the scene's direct children and compares the name each screen reports for
    // events, not the name it was added under. Children that are not screens are skipped.
    bool standing(const std::string& name) const
    {
        for (engine::Node* child : scene()->getChildren()) {
            auto* screen = dynamic_cast<CCBBase*>(child);
            if (screen && screen->getScreenEventName() == name) return true;
        }
        return false;
    }
};

TEST_F(AutopilotDayScreensTest, EachScreenIsLeftByItsPayingButton)
{
    struct Case {
        const char* screen;
        const char* button;
        std::function<bool()> open;
    };
    // DailyDialog appears twice because the stored day count decides which button leaves it. The
    // count is set inside open(), just before the screen is built, so each row gets its own value.
    const std::vector<Case> cases = {
        {"Time_RewardDialog", "onClaim", [] { return show<Time_RewardDialog>("Time_RewardDialog") != nullptr; }},
        {"DailyDialog", "onClaim",
         [this] {
             setSetting("dailyCount", 0); // a gold day
             return show<DailyDialog>("DailyDialog") != nullptr;
         }},
        {"DailyDialog", "onOk",
         [this] {
             setSetting("dailyCount", 1); // a hero day
             return show<DailyDialog>("DailyDialog") != nullptr;
         }},
        {"ChristmasDialog", "onOk", [] { return show<ChristmasDialog>("ChristmasDialog") != nullptr; }},
        {"MarvelDialog", "onReturn", [] { return show<MarvelDialog>("MarvelDialog") != nullptr; }},
        {"Marvel_RewardDialog", "onClose",
         [] { return show<Marvel_RewardDialog>("Marvel_RewardDialog") != nullptr; }},
        {"ZongziDialog", "onReceive", [] { return show<ZongziDialog>("ZongziDialog") != nullptr; }},
        {"Zongzi_RewardDialog", "onClaim",
         [] {
             Zongzi_RewardDialog* reward = show<Zongzi_RewardDialog>("Zongzi_RewardDialog");
             // The reward is filled in after the screen has been added, and only if it could be
             // created; a null result fails the row.
             if (reward) reward->initData(1);
             return reward != nullptr;
         }},
        {"ZongziduihuanDialog", "onClose",
         [] { return show<ZongziduihuanDialog>("ZongziduihuanDialog") != nullptr; }},
    };
    long frame = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " " + c.button);
        ASSERT_TRUE(c.open());
        runFrames(60); // past the opening timelines
        // Cleared after the opening frames, so the single line expected below can only come from
        // this row's pilot.
        events.clear();
        Autopilot pilot;
        // The frame number keeps growing over the rows, by more than one tap interval each time.
        pilot.beforeFrame(frame += Autopilot::kScreenTapInterval + 1);
        const auto lines = eventsNamed("autopilot");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(field(lines[0], "screen").asString(), c.screen);
        EXPECT_EQ(field(lines[0], "button").asString(), c.button);
        runFrames(2);
        EXPECT_FALSE(standing(c.screen));
        // A button may open a further screen, so whatever is left is removed before the next row.
        // The list is copied first because each removal changes it.
        for (engine::Node* child : std::vector<engine::Node*>(scene()->getChildren().begin(), scene()->getChildren().end()))
            child->removeFromParent();
    }
}

// The home hub over a plain scene.
class AutopilotHomeTest : public testsupport::HomeFixture {
protected:
    // The button the autopilot presses on the hub as it comes up.
    std::string pressed()
    {
        // An empty result covers both a hub that did not open and a pilot that logged no line or
        // several. It matches no button name, so the caller's comparison fails in each case.
        // Records are cleared after opening to leave only the pilot's own line.
        if (!openHome()) return "";
        clearRecords();
        Autopilot pilot;
        pilot.beforeFrame(1);
        const auto lines = eventsNamed("autopilot");
        if (lines.size() != 1u) return "";
        EXPECT_EQ(field(lines[0], "screen").asString(), "HomeDialog");
        return field(lines[0], "button").asString();
    }
};

TEST_F(AutopilotHomeTest, TheHubIsStartedUnlessAGuideHandPointsAtAnotherButton)
{
    EXPECT_EQ(pressed(), "onStart");
    // The hub is taken away before pressed() opens it again, so that the new one is built from the
    // settings changed in between.
    home->removeFromParent();

    // The hero shop's guide: more than 399 gold, one hero owned, not shown before.
    setSetting("moneyNum", 450);
    // 450 is above the limit of 399, so the hand points at the hero button and the pilot follows
    // it instead of starting.
    EXPECT_EQ(pressed(), "onHero");
    EXPECT_EQ(home->getGuideState(), HomeDialog::kGuideNone) << "the press reached the guided button";
    ASSERT_NE(shown("RoleDialog"), nullptr);
    // The press opened the hero shop over the hub. Both have to go, or the next hub would come up
    // with the shop still on the scene.
    shown("RoleDialog")->removeFromParent();
    home->removeFromParent();

    // The production rooms' guide: above level 45 with the network time known.
    setSetting("roleGuide", 1);
    setSetting("unLockMode2", 1);
    setSetting("unLockMode3", 1);
    // The level is set in the stored settings and in the running battle service so that the two
    // agree. 46 is the first level above the limit of 45.
    setSetting("gameLevel", 46);
    BattleService::getInstance()->setGameLevel(46);
    setNetworkTime(1798000000LL);
    EXPECT_EQ(pressed(), "onProduce");
    EXPECT_EQ(home->getGuideState(), HomeDialog::kGuideNone);
}

} // namespace
