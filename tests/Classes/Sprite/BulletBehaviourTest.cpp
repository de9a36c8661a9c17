/*
 * Checks what a bullet's attached behaviours do: the collision behaviour decides whether a contact
 * hurts and whether it ends the flight, and the follow behaviour turns the bullet towards a
 * target. Collision behaviours are built by hand and called directly, so the outcome depends on
 * one row and one pass value. Homing is tested in two layers, first the static angle functions
 * alone and then whole bullets that carry the behaviour and are moved step by step. Hero and enemy
 * bullets are tried separately because their rules differ.
 */
#include "Sprite/BulletCollisionAction.h"
#include "Sprite/BulletFollowAction.h"

#include "Classes/Trigger/TriggerTestFixture.h"
#include "Classes/Trigger/VolleyRows.h"
#include "Model/ActionFiredBulletsInfo.h"
#include "Model/BulletCollisionInfo.h"
#include "Model/BulletHaveActionInfo.h"
#include "Reflect/ClassFactory.h"
#include "Service/DataBase/DataBaseService.h"
#include "Sprite/AttackNature.h"
#include "Sprite/BulletBaseSprite.h"
#include "Trigger/BulletVO.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace {

using testsupport::FakeBattle;
using testsupport::ProbeEnemy;
using testsupport::ProbeHero;

class BulletBehaviourTest : public testsupport::TriggerTestFixture {
protected:
    std::string infoRows() const override { return testsupport::volleyRows(); }
    void SetUp() override
    {
        TriggerTestFixture::SetUp();
        testsupport::registerVolleyBullets();
        battle = new FakeBattle();
        battle->install();
    }
    void TearDown() override
    {
        delete battle;
        TriggerTestFixture::TearDown();
    }

    // Fires from volley 3002 with a damage of 20. Speed and group are not set here, unlike in a
    // test that depends on them.
    BulletBaseSprite* fire(int bulletId, float angle, SpriteBase* attacker, const engine::Vec2& from)
    {
        auto* volley = dynamic_cast<ActionFiredBulletsInfo*>(DataBaseService::getInstance()->findUniqueByProperty(
            ActionFiredBulletsInfo::CLAZZ, "id", 3002, nullptr, true));
        BulletVO* vo =
            BulletVO::create(angle, from, engine::Vec2::ZERO, AttackNature::create(20.0f, attacker), bulletId, volley);
        return BulletBaseSprite::att(vo);
    }
    // A collision behaviour over the BulletCollisionInfo row `rowId`, owned by `bullet`.
    static BulletCollisionAction* collision(BulletBaseSprite* bullet, int rowId)
    {
        auto* action = ClassFactory::getInstance()->getClassByName<BulletCollisionAction>("BulletCollisionAction");
        action->setOwner(bullet);
        action->init(rowId);
        return action;
    }

    FakeBattle* battle = nullptr;
};

// A hero contact: the row's "hurt", the pass value and what the hero's underAttack answers.
struct HeroContactCase {
    int row; // 1 hurt 1, 2 hurt 2, 3 hurt 0, 9 no row
    // With 1 the bullet ends at the contact even when the hit result would let it fly on.
    int passValue;
    int answer;
    // Whether the hit reaches the hero at all, counted through hitCount; when it does not, the
    // answer above plays no part.
    bool hurts;
    bool ends;
};

void PrintTo(const HeroContactCase& c, std::ostream* os)
{
    *os << "row " << c.row << ", pass " << c.passValue << ", answer " << c.answer;
}

class HeroContactTest : public BulletBehaviourTest, public ::testing::WithParamInterface<HeroContactCase> {};

TEST_P(HeroContactTest, TheHurtColumnAndTheHitsResultDecide)
{
    const HeroContactCase& c = GetParam();
    ProbeHero* hero = ProbeHero::create(10001);
    hero->answer = c.answer;
    ProbeEnemy* shooter = ProbeEnemy::create(400111);
    BulletBaseSprite* bullet = fire(40008, 180.0f, shooter, engine::Vec2(300.0f, 300.0f));
    // Calls the behaviour itself instead of going through the bullet, so the bullet's own contact
    // rules stay out of the result.
    collision(bullet, c.row)->onCollision(hero, engine::Rect(), c.passValue, false);
    EXPECT_EQ(hero->hitCount, c.hurts ? 1 : 0);
    EXPECT_EQ(bullet->getReached(), c.ends);
}

// In this table the bullet flies on in one case alone: the hit lands, the answer is 1 and the pass
// value is 0. Changing the answer to 0 or the pass value to 1 ends it, and so does a contact that
// does not hurt.
INSTANTIATE_TEST_SUITE_P(Rows, HeroContactTest,
                         ::testing::Values(HeroContactCase{3, 0, 1, false, true},   // hurt 0: ends unhurt
                                           HeroContactCase{2, 0, 1, false, true},   // hurt 2 spares the hero
                                           HeroContactCase{1, 0, 0, true, true},    // the shield took it
                                           HeroContactCase{1, 0, 1, true, false},   // the hit killed: flies on
                                           HeroContactCase{1, 1, 1, true, true},    // vanishes at first contact
                                           HeroContactCase{9, 0, 1, false, true})); // no row

TEST_F(BulletBehaviourTest, EnemyContactsHurtForAnyHurtValueAndEndOnPassOne)
{
    ProbeHero* hero = ProbeHero::create(10001);
    struct Case {
        int row;
        int passValue;
        std::size_t hits;
        bool ends;
    };
    // For enemies the two results are independent. Hurt 1 and 2 both hit while 0 and a lacking row
    // do not, and the flight ends just where the pass value is 1. Row 3 with pass 0 therefore
    // flies on unhurt, where the same row ends the bullet on a hero.
    const Case cases[] = {{1, 0, 1, false}, {2, 0, 1, false}, {2, 1, 1, true}, {3, 0, 0, false}, {9, 1, 0, true}};
    for (const Case& c : cases) {
        BulletBaseSprite* bullet = fire(40008, 0.0f, hero, engine::Vec2(300.0f, 300.0f));
        ProbeEnemy* enemy = ProbeEnemy::create(400111);
        collision(bullet, c.row)->onCollisionEnemy(enemy, engine::Rect(), c.passValue, false);
        EXPECT_EQ(enemy->hits.size(), c.hits) << "row " << c.row;
        EXPECT_EQ(bullet->getReached(), c.ends) << "row " << c.row;
    }
    EXPECT_EQ(collision(nullptr, 2)->getBulletCollisionInfo()->getHurt(), 2);
    EXPECT_EQ(collision(nullptr, 9)->getBulletCollisionInfo(), nullptr);
}

TEST_F(BulletBehaviourTest, BehavioursAreMadeByTheRowsClassName)
{
    auto* row = BulletHaveActionInfo::createInstance("");
    row->autorelease();
    row->setBulletActionName("BulletFollowAction");
    row->setActionId(4);
    // The class name picks the type and the action id picks that type's own row, which supplies
    // the delay of 0.25 s checked below.
    BulletAction* follow = BulletAction::create(row, nullptr);
    ASSERT_NE(dynamic_cast<BulletFollowAction*>(follow), nullptr);
    EXPECT_EQ(follow->getActionId(), 4);
    EXPECT_FLOAT_EQ(static_cast<BulletFollowAction*>(follow)->getFollowDelay(), 0.25f);
    row->setBulletActionName("NoSuchBehaviour");
    // An unregistered name gives null instead of an error, so whoever builds the list of
    // behaviours has to leave such entries out.
    EXPECT_EQ(BulletAction::create(row, nullptr), nullptr);
}

// A heading, the wanted heading and the heading after one step, all in degrees.
struct TurnCase {
    float current;
    float wanted;
    float turned;
};

void PrintTo(const TurnCase& c, std::ostream* os)
{
    *os << c.current << " towards " << c.wanted;
}

// The turning function is static and needs neither battle nor rows, so the plain parameter fixture
// is enough.
class HomingTurnTest : public ::testing::TestWithParam<TurnCase> {};

TEST_P(HomingTurnTest, TurnsByThreeAndAHalfDegreesTheShortWay)
{
    EXPECT_FLOAT_EQ(BulletFollowAction::turnTowards(GetParam().current, GetParam().wanted), GetParam().turned);
}

// A step is 3.5 degrees and does not stop at the wanted angle: 90 towards 90 gives 93.5, and the
// next step returns to 90. Towards 300 from 1 the short way is down, 1 - 3.5 = -2.5, brought back
// to 357.5; 358 + 3.5 = 361.5 becomes 1.5. The pair 179 and 181 shows the side changing at half a
// turn.
INSTANTIATE_TEST_SUITE_P(Angles, HomingTurnTest,
                         ::testing::Values(TurnCase{90.0f, 90.0f, 93.5f}, TurnCase{93.5f, 90.0f, 90.0f},
                                           TurnCase{350.0f, 10.0f, 353.5f}, TurnCase{10.0f, 350.0f, 6.5f},
                                           TurnCase{1.0f, 300.0f, 357.5f}, TurnCase{358.0f, 359.0f, 1.5f},
                                           TurnCase{0.0f, 179.0f, 3.5f}, TurnCase{0.0f, 181.0f, 356.5f}));

TEST(HomingDirectionTest, DirectionsAreBroughtIntoAFullTurn)
{
    // An angle of -45.5 degrees has to come out as 360 - 45.5 = 314.5, since negative headings are
    // not used.
    const double radians = -45.5 * 3.14159265358979323846 / 180.0;
    EXPECT_NEAR(
        BulletFollowAction::directionOf(static_cast<float>(std::cos(radians)), static_cast<float>(std::sin(radians))),
        314.5f, 1e-4);
    EXPECT_FLOAT_EQ(BulletFollowAction::directionOf(-1.0f, 0.0f), 180.0f);
    EXPECT_FLOAT_EQ(BulletFollowAction::directionOf(0.0f, 1.0f), 90.0f);
}

TEST_F(BulletBehaviourTest, AHeroBulletHomesOnTheAttackTargetAfterItsHeadStart)
{
    ProbeHero* hero = ProbeHero::create(10001);
    // Seen from the bullet's start the target is 400 to the right and 100 down, about 412 away and
    // at a heading of about 346 degrees, so it is in range and below the course.
    ProbeEnemy* target = ProbeEnemy::create(400111, 500.0f, 300.0f);
    hero->setAttackTarget(target);
    battle->hero = hero;
    BulletBaseSprite* bullet = fire(40004, 0.0f, hero, engine::Vec2(100.0f, 400.0f));
    ASSERT_EQ(bullet->getActions().size(), 1u);
    const auto* follow = static_cast<BulletFollowAction*>(bullet->getActions()[0]);
    // 15 steps of 1/60 s leave a head start of (almost) nothing; the bullet flies straight meanwhile.
    for (int step = 0; step < 16; ++step)
        bullet->move(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(bullet->getBulletVO()->getR(), 0.0f);
    EXPECT_LE(follow->getFollowDelay(), 0.0f);
    // The target lies below the line of flight: the bullet turns clockwise, 3.5 degrees a step.
    bullet->move(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(bullet->getBulletVO()->getR(), 356.5f);
    EXPECT_EQ(follow->getFollowTarget(), target);
    bullet->move(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(bullet->getBulletVO()->getR(), 353.0f);

    // A dead target is let go and the course is kept.
    target->setDeadth(true);
    bullet->move(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(bullet->getBulletVO()->getR(), 353.0f);
    EXPECT_EQ(follow->getFollowTarget(), nullptr);
}

TEST_F(BulletBehaviourTest, AHeroBulletKeepsItsCourseForATargetFarAwayOrOffScreen)
{
    ProbeHero* hero = ProbeHero::create(10001);
    battle->hero = hero;
    ProbeEnemy* far = ProbeEnemy::create(400111, 1000.0f, 380.0f);
    hero->setAttackTarget(far);
    BulletBaseSprite* bullet = fire(40004, 0.0f, hero, engine::Vec2(100.0f, 400.0f));
    // 20 steps go well past the head start, so an unchanged heading means the target was refused
    // and not that the delay was still running.
    for (int step = 0; step < 20; ++step)
        bullet->move(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(bullet->getBulletVO()->getR(), 0.0f) << "800 or more away";

    ProbeEnemy* near = ProbeEnemy::create(400112, 500.0f, 380.0f);
    hero->setAttackTarget(near);
    // The new target is just 400 away, within range, so its visibility alone keeps the bullet on
    // course.
    battle->visibleEverything = false;
    BulletBaseSprite* second = fire(40004, 0.0f, hero, engine::Vec2(100.0f, 400.0f));
    for (int step = 0; step < 20; ++step)
        second->move(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(second->getBulletVO()->getR(), 0.0f) << "off screen";
}

TEST_F(BulletBehaviourTest, AnEnemyBulletHomesOnTheHeroAtAnyDistance)
{
    ProbeHero* hero = ProbeHero::create(10001);
    // The hero is 3600 to the left of the bullet, far beyond the distance at which a hero's bullet
    // gives up its target.
    hero->setPosition(-3000.0f, 400.0f);
    battle->hero = hero;
    ProbeEnemy* shooter = ProbeEnemy::create(400111);
    BulletBaseSprite* bullet = fire(40004, 90.0f, shooter, engine::Vec2(600.0f, 400.0f));
    for (int step = 0; step < 16; ++step)
        bullet->move(1.0f / 60.0f);
    // Read after the head start, so the check measures exactly one turning step: from 90 the short
    // way to a target on the left is upwards in degrees.
    const float before = bullet->getBulletVO()->getR();
    bullet->move(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(bullet->getBulletVO()->getR(), before + 3.5f) << "the hero lies to the left: counterclockwise";
    EXPECT_EQ(static_cast<BulletFollowAction*>(bullet->getActions()[0])->getFollowTarget(), hero);
}

} // namespace
