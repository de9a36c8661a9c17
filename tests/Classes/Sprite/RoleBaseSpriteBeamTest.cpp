/*
 * Raises beam and special-volley frame events by hand and checks what they hit, how the beam bones
 * turn or stretch, and how often the phone vibrates. beamHero starts a battle and puts the muzzle
 * at a known spot, enemyAt and wall fill the line of fire, and raise hands the hero a named event
 * without waiting for an animation. Results are read from the targets' own records, the armature's
 * bone offsets, and the events and host calls that the fixture collects. Enemies and walls must be
 * in place before raise, because the checks follow it directly.
 */
#include "HeroFixture.h"

#include "Dao/RoleDao.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/MapService.h"
#include "Sprite/AttackNature.h"
#include "Sprite/RoleBaseSprite.h"
#include "Trigger/CollisionShape.h"
#include "engine/events/EventCustom.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/armature/Bone.h"
#include "skeleton/event/EventObject.h"
#include "support/game/ProbeSkeleton.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using testsupport::HeroFixture;
using testsupport::HeroTargetDouble;

// A probe-bodied enemy (its body box 30 x 20 at x + 10 .. x + 40, y .. y + 20) that records the
// points it was hit at.
class BeamTarget : public HeroTargetDouble {
public:
    // Changes nothing but the two records, so one target can be hit several times in a test.
    // hitPoints grows by one entry a hit, while damage keeps just the last value.
    int underAttack(AttackNature* attack) override
    {
        hitPoints.push_back(attack->getHitPoint());
        damage = attack->getDamage();
        return 0;
    }
    std::vector<engine::Vec2> hitPoints;
    float damage = 0.0f;
};

class RoleBaseSpriteBeamTest : public HeroFixture {
protected:
    // The battle with hero `heroId` at rest, facing `scaleX`, its muzzle at (100, 200) and its gun
    // held at 0 degrees; the next section's walls are group 51.
    RoleBaseSprite* beamHero(int heroId, float scaleX = 1.0f)
    {
        // ADD_FAILURE marks the test failed without leaving the function; the ASSERT macros cannot
        // be used in one that returns a value. Callers therefore check the returned hero for null.
        if (!testsupport::loadProbeSkeleton()) {
            ADD_FAILURE() << "the probe skeleton did not load";
            return nullptr;
        }
        // Vibration on, so that the beams' shakes reach the host.
        setSetting("zhendong", 1);
        // startHeroBattle is given no id here, so the hero in use has to be chosen before the
        // battle starts.
        RoleDao::getInstance()->setUsedRole(heroId);
        RoleBaseSprite* hero = startHeroBattle();
        if (!hero) return nullptr;
        hero->stopAllActions();
        hero->setRoleState(SpriteBase::ROLE_STATE_ATTACK);
        // Clearing the animation and updating the transforms puts the bones at rest, so that the
        // muzzle is not measured in the middle of a movement.
        hero->getArmature()->getAnimation()->reset();
        hero->getArmature()->updateTransforms();
        hero->setScaleX(scaleX);
        // At the origin the muzzle's position equals its offset from the hero, with the facing
        // already applied. An offset of (40, 70), for example, puts the hero at (60, 130) and the
        // muzzle at (100, 200). Changing scaleX after this would mirror the offset and move the
        // muzzle.
        hero->setPosition(0.0f, 0.0f);
        const engine::Vec2 muzzle = hero->getAttPoint("attPointBone", true);
        hero->setPosition(100.0f - muzzle.x, 200.0f - muzzle.y);
        hero->setGunAngle(0.0f);
        // Turn 50 makes 51 the next section, the group that wall() gives its shapes.
        BattleService::getInstance()->setGameTurn(50);
        return hero;
    }
    // The y given is the bottom of the body box. For a beam along y 200, an enemy at 180 is
    // touched by its top edge (180 to 200), one at 190 is crossed in the middle, and one at 400 is
    // missed.
    BeamTarget* enemyAt(float x, float y, bool dead = false)
    {
        auto* enemy = new BeamTarget();
        enemy->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        enemy->setContentSize(engine::Size(30.0f, 20.0f));
        enemy->setPosition(x, y);
        enemy->setDeadth(dead);
        testsupport::dressWithProbe(enemy);
        // Its own reference goes to the sprite pool with it at the tear-down, as a pooled enemy's does.
        BattleService::getInstance()->getEnemys()->pushBack(enemy);
        return enemy;
    }
    static void wall(float x, float y, float width, float height)
    {
        MapService::getInstance()->getCollisionShapeArray()->pushBack(shape(x, y, width, height, 1, 51));
    }
    static void raise(RoleBaseSprite* hero, const std::string& name)
    {
        skeleton::EventObject object(skeleton::EventObject::FRAME_EVENT, hero->getArmature(), nullptr, name);
        engine::EventCustom event(skeleton::EventObject::FRAME_EVENT);
        event.setUserData(&object);
        hero->frameEventHandler(&event);
    }
    static float boneRotation(RoleBaseSprite* hero, const char* bone)
    {
        return hero->getArmature()->getBone(bone)->getOffsetRotation();
    }
    static float boneScaleX(RoleBaseSprite* hero, const char* bone)
    {
        return hero->getArmature()->getBone(bone)->getOffsetScaleX();
    }
    std::vector<int> volleys() const
    {
        std::vector<int> ids;
        for (const engine::EventFields& shot : eventsNamed("shot")) ids.push_back(field(shot, "volley").asInt());
        return ids;
    }
    int vibrations() const { return static_cast<int>(host.callsTo("vibrate").size()); }
    // Joins the hit keys of the logged beams into one list. Repeats are kept, so two enemies of
    // the same kind give the same key twice.
    std::vector<std::string> beamHits() const
    {
        std::vector<std::string> keys;
        for (const engine::EventFields& beam : eventsNamed("hero_beam")) {
            const engine::Value hits = field(beam, "hits");
            for (const engine::Value& key : hits.asValueVector()) keys.push_back(key.asString());
        }
        return keys;
    }
};

TEST_F(RoleBaseSpriteBeamTest, TheLaserPassesThroughEveryLiveEnemyInItsBox)
{
    RoleBaseSprite* hero = beamHero(10506);
    ASSERT_NE(hero, nullptr);
    BeamTarget* first = enemyAt(400.0f, 180.0f);
    // Its box (y 185 to 205) lies across the beam and nearer than the other two, so being dead is
    // what leaves it out.
    BeamTarget* dead = enemyAt(300.0f, 185.0f, true);
    BeamTarget* second = enemyAt(600.0f, 190.0f);
    BeamTarget* above = enemyAt(500.0f, 400.0f);
    wall(250.0f, 100.0f, 20.0f, 200.0f);

    raise(hero, "laser_attack_x");
    EXPECT_TRUE(first->hitPoints.empty()) << "the laser's name must match whole";
    EXPECT_TRUE(eventsNamed("hero_beam").empty());

    raise(hero, "laser_attack");
    ASSERT_EQ(first->hitPoints.size(), 1u);
    EXPECT_NEAR(first->hitPoints[0].x, 400.0f, 0.01f);
    EXPECT_NEAR(first->hitPoints[0].y, 200.0f, 0.01f);
    EXPECT_FLOAT_EQ(first->damage, hero->getAtt());
    EXPECT_TRUE(dead->hitPoints.empty());
    ASSERT_EQ(second->hitPoints.size(), 1u) << "walls do not stop the laser";
    EXPECT_NEAR(second->hitPoints[0].x, 600.0f, 0.01f);
    EXPECT_TRUE(above->hitPoints.empty());
    EXPECT_EQ(beamHits(), (std::vector<std::string>{"enemy_401111", "enemy_401111"}));
    EXPECT_EQ(vibrations(), 0);
}

TEST_F(RoleBaseSpriteBeamTest, TheSupermanBeamStopsAtTheNextSectionsWallAndPointsAtIt)
{
    RoleBaseSprite* hero = beamHero(10605);
    ASSERT_NE(hero, nullptr);
    BeamTarget* enemy = enemyAt(400.0f, 180.0f);
    wall(300.0f, 150.0f, 40.0f, 100.0f);
    // This wall is nearer (x 200 to 240) but belongs to group 50, the current turn, so the beam
    // goes through it and stops at x 300.
    MapService::getInstance()->getCollisionShapeArray()->pushBack(shape(200.0f, 150.0f, 40.0f, 100.0f, 1, 50));
    const int splashes = BattleService::getInstance()->getSplashCount();

    raise(hero, "superman_attack2");
    EXPECT_TRUE(enemy->hitPoints.empty()) << "the wall takes the hit";
    BattleService* battle = BattleService::getInstance();
    EXPECT_EQ(battle->getSplashCount(), splashes + 1) << "only the next section's wall counts";
    // The splash sits off the contact point (300, 200): 15 back towards the hero and 5 up.
    EXPECT_NEAR(battle->getSplashPoint().x, 285.0f, 0.01f);
    EXPECT_NEAR(battle->getSplashPoint().y, 205.0f, 0.01f);
    EXPECT_EQ(battle->getSplashKind(), 3);
    EXPECT_EQ(battle->getSplashDirection(), 1);
    const engine::Vec2 gun = hero->getAttPoint("superman_gun", true);
    // The angle runs from the gun bone's own position to the contact point, not from the muzzle,
    // and the bone's rotation has the opposite sign to atan2.
    EXPECT_NEAR(boneRotation(hero, "superman_gun"), -std::atan2(200.0f - gun.y, 300.0f - gun.x), 1e-4f);
    const auto beams = eventsNamed("hero_beam");
    ASSERT_EQ(beams.size(), 1u);
    EXPECT_TRUE(field(beams[0], "wall").asBool());
    EXPECT_EQ(vibrations(), 1);
}

TEST_F(RoleBaseSpriteBeamTest, WithoutAWallTheSupermanBeamSortsTheEnemiesAndHitsTheFirstOverlap)
{
    RoleBaseSprite* hero = beamHero(10605);
    ASSERT_NE(hero, nullptr);
    // The enemies are added out of order: taken as listed, the far one would be hit first. Once
    // they are sorted, the one at 400 comes before 500 and 600 and takes the only hit.
    BeamTarget* far = enemyAt(600.0f, 180.0f);
    BeamTarget* near = enemyAt(400.0f, 185.0f);
    BeamTarget* middle = enemyAt(500.0f, 190.0f);

    raise(hero, "superman_attack");
    ASSERT_EQ(near->hitPoints.size(), 1u);
    EXPECT_NEAR(near->hitPoints[0].x, 400.0f, 0.01f);
    EXPECT_NEAR(near->hitPoints[0].y, 200.0f, 0.01f);
    EXPECT_TRUE(middle->hitPoints.empty());
    EXPECT_TRUE(far->hitPoints.empty());
    std::vector<SpriteBase*> order;
    for (EnemyBaseSprite* enemy : *BattleService::getInstance()->getEnemys()) {
        if (enemy == far || enemy == near || enemy == middle) order.push_back(enemy);
    }
    EXPECT_EQ(order, (std::vector<SpriteBase*>{near, middle, far})) << "the sort stays";
    const engine::Vec2 gun = hero->getAttPoint("superman_gun", true);
    EXPECT_NEAR(boneRotation(hero, "superman_gun"), -std::atan2(200.0f - gun.y, 400.0f - gun.x), 1e-4f);
}

TEST_F(RoleBaseSpriteBeamTest, FacingLeftTheSupermanBeamAimsAtTheLeftEdgeWhenNothingIsInTheWay)
{
    RoleBaseSprite* hero = beamHero(10605, -1.0f);
    ASSERT_NE(hero, nullptr);
    raise(hero, "superman_attack");
    // A = 180: the ray runs left along y 200 to the screen's left edge.
    const engine::Vec2 gun = hero->getAttPoint("superman_gun", true);
    // The left edge is x 0, so the aim goes from the gun to (0, 200). The mirrored hero needs a
    // half turn added, and remainder brings the difference into -pi to pi, so angles a full turn
    // apart count as equal.
    const float a = std::atan2(200.0f - gun.y, 0.0f - gun.x);
    // The same turn either way round.
    EXPECT_NEAR(std::remainder(boneRotation(hero, "superman_gun") - (a + 3.14159265f), 2.0f * 3.14159265f), 0.0f, 1e-4f);
    const auto beams = eventsNamed("hero_beam");
    ASSERT_EQ(beams.size(), 1u);
    EXPECT_TRUE(field(beams[0], "hits").asValueVector().empty());
}

TEST_F(RoleBaseSpriteBeamTest, TheLightningStretchesToWhatItHitsOrEightUnitsLong)
{
    RoleBaseSprite* hero = beamHero(10801);
    ASSERT_NE(hero, nullptr);
    raise(hero, "lightning_attack");
    EXPECT_FLOAT_EQ(boneScaleX(hero, "jiguang"), 8.0f);
    BeamTarget* enemy = enemyAt(400.0f, 180.0f);
    raise(hero, "lightning_attack");
    ASSERT_EQ(enemy->hitPoints.size(), 1u);
    // One unit of scale covers 150 units of distance: from the muzzle at 100 to the enemy at 400
    // is 300, and 300 / 150 = 2. At that rate the full 8 reaches 1200.
    EXPECT_NEAR(boneScaleX(hero, "jiguang"), 2.0f, 1e-4f) << "300 units away";
    // The longer name is not the lightning event, so the hit count stays at 1 and the vibrations
    // at 2, one for each real lightning.
    raise(hero, "lightning_attack_2");
    EXPECT_EQ(enemy->hitPoints.size(), 1u);
    EXPECT_EQ(vibrations(), 2);
}

TEST_F(RoleBaseSpriteBeamTest, AnEnemyAtTheMuzzleIsHitThere)
{
    RoleBaseSprite* hero = beamHero(10801);
    ASSERT_NE(hero, nullptr);
    // Its vertical line passes through the muzzle: the crossing parameter is 0.
    BeamTarget* enemy = enemyAt(100.0f, 190.0f);
    // A hit at distance 0 must count. The body box starts at x 110 and spans y 190 to 210, and the
    // bone shrinks to 0 / 150 = 0 instead of taking the no-hit length of 8.
    raise(hero, "lightning_attack");
    ASSERT_EQ(enemy->hitPoints.size(), 1u);
    EXPECT_NEAR(enemy->hitPoints[0].x, 100.0f, 0.01f);
    EXPECT_NEAR(enemy->hitPoints[0].y, 200.0f, 0.01f);
    EXPECT_NEAR(boneScaleX(hero, "jiguang"), 0.0f, 1e-4f);
}

TEST_F(RoleBaseSpriteBeamTest, AHeroWithoutAnAttackBoxHitsNoEnemy)
{
    RoleBaseSprite* hero = beamHero(10001);
    ASSERT_NE(hero, nullptr);
    BeamTarget* enemy = enemyAt(400.0f, 180.0f);
    // Both beams are still fired and logged, so the missing attack box costs the hits but not the
    // beam itself.
    raise(hero, "laser_attack");
    raise(hero, "lightning_attack");
    EXPECT_TRUE(enemy->hitPoints.empty());
    EXPECT_FLOAT_EQ(boneScaleX(hero, "jiguang"), 8.0f);
    EXPECT_EQ(eventsNamed("hero_beam").size(), 2u);
}

// firstRow is the lowest of three consecutive volley ids, so 21037 stands for 21037 to 21039.
struct SpecialCase {
    const char* name;
    int heroId;
    int firstRow; // 0: vibration only
};

class RoleBaseSpriteSpecialTest : public RoleBaseSpriteBeamTest, public ::testing::WithParamInterface<SpecialCase> {};

TEST_P(RoleBaseSpriteSpecialTest, ASpecialVolleyFiresOneOfItsHerosThreeRows)
{
    const SpecialCase& c = GetParam();
    RoleBaseSprite* hero = beamHero(c.heroId);
    ASSERT_NE(hero, nullptr);
    std::set<int> rows;
    // One volley shows one row, so the test repeats until all three should have appeared. If the
    // pick is even and random, 24 tries miss a row with a chance of about 3 x (2/3)^24, or 0.02%.
    for (int shot = 0; shot < 24; ++shot) {
        // Cleared so that volleys() sees only the latest volley. The host's calls are not cleared,
        // which is why the vibrations add up to 24.
        events.clear();
        raise(hero, "specialBullet2");
        const std::vector<int> fired = volleys();
        if (c.firstRow == 0) {
            EXPECT_TRUE(fired.empty());
            continue;
        }
        ASSERT_FALSE(fired.empty());
        rows.insert(fired.front());
    }
    if (c.firstRow != 0) {
        EXPECT_EQ(rows, (std::set<int>{c.firstRow, c.firstRow + 1, c.firstRow + 2}));
    }
    EXPECT_EQ(vibrations(), 24);
    raise(hero, "specialBullet4");
    EXPECT_EQ(vibrations(), 25) << "the fourth only shakes the phone";
}

// The case name becomes part of the test's name, where the framework accepts only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Heroes, RoleBaseSpriteSpecialTest,
                         ::testing::Values(SpecialCase{"hero10701", 10701, 21037}, SpecialCase{"hero11004", 11004, 21065},
                                           SpecialCase{"plainHero", 10001, 0}),
                         [](const ::testing::TestParamInfo<SpecialCase>& c) { return std::string(c.param.name); });

} // namespace
