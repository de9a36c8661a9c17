/*
 * Fires bullets from a BulletVO through BulletBaseSprite::att and checks their start, single
 * steps, contacts and end against a battle that records what reaches it. A new bullet waits on the
 * battle's addList and an ended one goes onto destroyList, so several tests call merge() to settle
 * the lists between steps. move() is called by hand with a chosen time step, while runFrames()
 * drives what runs on its own clock: the curved path and the delayed destruction. The expected
 * numbers rest on the rows from volleyRows(), so a change there shifts them.
 */
#include "Sprite/BulletBaseSprite.h"

#include "Classes/Trigger/TriggerTestFixture.h"
#include "Classes/Trigger/VolleyRows.h"
#include "Model/ActionFiredBulletsInfo.h"
#include "Reflect/Condition.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/BattleService.h"
#include "Sprite/AttackNature.h"
#include "Sprite/BulletAction.h"
#include "Trigger/BulletVO.h"
#include "Trigger/GameEvent.h"
#include "Trigger/TriggerService.h"
#include "engine/base/EventTap.h"
#include "engine/scene/Node.h"
#include "engine/widgets/MotionStreak.h"
#include "engine/widgets/ParticleSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace {

using testsupport::FakeBattle;
using testsupport::ProbeEnemy;
using testsupport::ProbeHero;

// The base fixture comes up first, then the bullet kinds are registered and the battle is
// installed, so a test body can fire from its first line. TearDown runs the other way round and
// deletes the battle while the base fixture still stands.
class BulletTest : public testsupport::TriggerTestFixture {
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

    // Looks a volley row up by its id. The cast gives null when nothing is found or the row has
    // another type, and that null would go straight into the BulletVO.
    static ActionFiredBulletsInfo* volley(int id)
    {
        return dynamic_cast<ActionFiredBulletsInfo*>(DataBaseService::getInstance()->findUniqueByProperty(
            ActionFiredBulletsInfo::CLAZZ, "id", id, nullptr, true));
    }
    // A bullet of `bulletId` fired at `angle` from `from` with `speed`, by `attacker`.
    BulletBaseSprite* fire(int bulletId, float angle, float speed, SpriteBase* attacker = nullptr,
                           const engine::Vec2& from = engine::Vec2(300.0f, 400.0f), int volleyId = 3002)
    {
        // The 20 is the damage that turns up in an enemy's hits list after a contact. The aim
        // point stays zero here; the curved flight builds its own BulletVO because it needs one.
        BulletVO* vo = BulletVO::create(angle, from, engine::Vec2::ZERO, AttackNature::create(20.0f, attacker),
                                        bulletId, volley(volleyId));
        // Speed and group are set before att(), so they are in place when the bullet is reset for
        // its flight.
        vo->setSpeed(speed);
        vo->setGroup(2);
        return BulletBaseSprite::att(vo);
    }
    bool onRemovalList(SpriteBase* sprite) const
    {
        return BattleService::getInstance()->getRemoveArray()->contains(sprite);
    }
    bool onDestroyList(BulletBaseSprite* bullet) const
    {
        return std::find(battle->destroyList.begin(), battle->destroyList.end(), bullet) != battle->destroyList.end();
    }

    // Owned by the fixture: created in SetUp and deleted in TearDown, so a test must not delete it
    // or keep it.
    FakeBattle* battle = nullptr;
};

TEST_F(BulletTest, AttTakesAPooledBulletAndResetsItForTheFlight)
{
    ProbeHero* hero = ProbeHero::create(10001);
    BulletBaseSprite* bullet = fire(40001, 30.5f, 10.0f, hero);
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->getClassName(), "Bullet_40001");
    EXPECT_EQ(bullet->getCondition("id")->toInt(), 40001);
    EXPECT_EQ(bullet->getParent(), battle->map);
    // The bullet is already a child of the map, yet the battle still has it on the waiting list,
    // as merge() has not run.
    EXPECT_EQ(battle->addList.size(), 1u);
    EXPECT_EQ(bullet->getPosition(), engine::Vec2(300.0f, 400.0f));
    EXPECT_EQ(bullet->getGroup(), 2);
    EXPECT_FLOAT_EQ(bullet->getMoveSpeed(), 10.0f);
    EXPECT_EQ(bullet->getType(), 1);
    EXPECT_EQ(bullet->getCampType(), SpriteBase::CAMP_ROLE);
    EXPECT_EQ(bullet->getLocalZOrder(), 91);
    EXPECT_TRUE(bullet->isVisible());
    EXPECT_TRUE(bullet->getAttBullet());
    EXPECT_EQ(bullet->getActions().size(), 1u);
    // The hit is completed where it was not set yet.
    const AttackNature* nature = bullet->getBulletVO()->getAttackNature();
    EXPECT_FLOAT_EQ(nature->getImpact(), 7.0f);
    // The angle is kept as a whole number here: the shot at 30.5 degrees is recorded as 30.
    EXPECT_EQ(nature->getAttackAngle(), 30);
    EXPECT_EQ(nature->getBulletId(), 40001);

    // An enemy's bullet; a description without a row takes the volley's bullet kind.
    ProbeEnemy* enemy = ProbeEnemy::create(400111);
    // Bullet id 0 stands for a description without its own row, so the id 40001 checked below has
    // to come from volley 3001.
    BulletVO* vo = BulletVO::create(180.0f, engine::Vec2::ZERO, engine::Vec2::ZERO, AttackNature::create(1.0f, enemy),
                                    0, volley(3001));
    BulletBaseSprite* theirs = BulletBaseSprite::att(vo);
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(theirs->getId(), 40001);
    EXPECT_EQ(theirs->getCampType(), SpriteBase::CAMP_ENEMY);
    EXPECT_FLOAT_EQ(theirs->getScaleX(), -1.0f) << "an angle of exactly 180 starts mirrored";
    EXPECT_NE(theirs, bullet) << "every flight takes a new bullet";

    // With an unknown bullet id and no volley to fall back on, att() answers null, so callers have
    // to check its result.
    EXPECT_EQ(
        BulletBaseSprite::att(BulletVO::create(0.0f, engine::Vec2::ZERO, engine::Vec2::ZERO, nullptr, 99999, nullptr)),
        nullptr);
}

// One step of a bullet and what it must lead to. The moved field is the distance from the starting
// point, not a position, dt is in seconds and both angles are in degrees.
struct FlightCase {
    int bulletId;
    float angle;
    float speed;
    float dt;
    engine::Vec2 moved;
    float rotation;
    float scaleX;
};

// The test framework finds this overload by the argument's type and prints the case in words when
// it fails, instead of dumping its bytes.
void PrintTo(const FlightCase& c, std::ostream* os)
{
    *os << "bullet " << c.bulletId << " at " << c.angle << " deg, speed " << c.speed << ", dt " << c.dt;
}

// Adds the parameter to the existing fixture through WithParamInterface, so fire() and the
// installed battle stay available to each case.
class BulletFlightTest : public BulletTest, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(BulletFlightTest, OneStepFollowsTheFormula)
{
    const FlightCase& c = GetParam();
    // No attacker is given, so these cases also show that a bullet can be fired and moved without
    // one.
    BulletBaseSprite* bullet = fire(c.bulletId, c.angle, c.speed);
    ASSERT_NE(bullet, nullptr);
    bullet->move(c.dt);
    const engine::Vec2 moved = bullet->getPosition() - engine::Vec2(300.0f, 400.0f);
    EXPECT_NEAR(moved.x, c.moved.x, 1e-3);
    EXPECT_NEAR(moved.y, c.moved.y, 1e-3);
    EXPECT_FLOAT_EQ(bullet->getRotation(), c.rotation);
    EXPECT_FLOAT_EQ(bullet->getScaleX(), c.scaleX);
}

// Speed counts per frame of 1/60 s: speed 10 moves 10 units at dt 1/60 and 20 at dt 1/30. Rotation
// runs against the flight angle, so 45 degrees gives -45. Beyond 90 the sprite is mirrored instead
// of being turned upside down: 135 gives scale -1 and rotation 180 - 135 = 45. The two cases with
// speed 0 show that the rotation is set even when nothing moves.
INSTANTIATE_TEST_SUITE_P(Steps, BulletFlightTest,
                         ::testing::Values(FlightCase{40001, 0.0f, 10.0f, 1.0f / 60.0f, {10.0f, 0.0f}, 0.0f, 1.0f},
                                           FlightCase{40001, 0.0f, 10.0f, 1.0f / 30.0f, {20.0f, 0.0f}, 0.0f, 1.0f},
                                           // Gravity 0.5: the vertical speed is -0.5 after the first step.
                                           FlightCase{40007, 90.0f, 5.0f, 1.0f / 60.0f, {0.0f, 4.5f}, -90.0f, 1.0f},
                                           FlightCase{40001, 135.0f, 0.0f, 1.0f / 60.0f, {0.0f, 0.0f}, 45.0f, -1.0f},
                                           FlightCase{40001, 45.0f, 0.0f, 1.0f / 60.0f, {0.0f, 0.0f}, -45.0f, 1.0f},
                                           // Acceleration 0.25 is added before the step.
                                           FlightCase{40008, 0.0f, 4.0f, 1.0f / 60.0f, {4.25f, 0.0f}, 0.0f, 1.0f}));

TEST_F(BulletTest, ABulletLeavesTheScreenOnlyLeftRightAndBelow)
{
    // Adding this offset turns map points into screen points: x -100 becomes -200, x 1000 becomes
    // 900 and y 100 becomes -200. Those limits themselves still count as inside, and half a unit
    // further ends the flight. The last case lies at screen height 5000 and flies on, since there
    // is no upper limit.
    battle->mapPosition = engine::Vec2(-100.0f, -300.0f);
    struct Case {
        engine::Vec2 at;
        bool ends;
    };
    const Case cases[] = {{{-100.0f, 300.0f}, false}, {{-100.5f, 300.0f}, true}, {{1000.0f, 300.0f}, false},
                          {{1000.5f, 300.0f}, true},  {{400.0f, 100.0f}, false}, {{400.0f, 99.5f}, true},
                          {{400.0f, 5300.0f}, false}};
    for (const Case& c : cases) {
        // Speed 0 keeps the bullet exactly on the tested point during the step, so half a unit is
        // enough to tell inside from outside.
        BulletBaseSprite* bullet = fire(40001, 0.0f, 0.0f, nullptr, c.at);
        bullet->move(1.0f / 60.0f);
        EXPECT_EQ(bullet->getReached(), c.ends) << c.at.x << ", " << c.at.y;
    }
}

TEST_F(BulletTest, TheEndOfAFlightHidesTheBulletAndDestroysItHalfASecondLater)
{
    // Bullet 40003 brings a streak and a particle. The streak hangs on the map, beside the bullet,
    // and has to be moved along with it, while the particle is a child and follows by itself.
    BulletBaseSprite* bullet = fire(40003, 0.0f, 10.0f);
    ASSERT_NE(bullet, nullptr);
    engine::MotionStreak* streak = bullet->getStreak();
    ASSERT_NE(streak, nullptr);
    EXPECT_EQ(streak->getParent(), battle->map);
    ASSERT_NE(bullet->getParticle(), nullptr);
    EXPECT_EQ(bullet->getParticle()->getParent(), bullet);
    EXPECT_EQ(bullet->getActions().size(), 1u) << "a behaviour of an unregistered name is skipped";
    bullet->move(1.0f / 60.0f);
    EXPECT_EQ(streak->getPosition(), bullet->getPosition());

    // Takes the bullet off the waiting list first, so that its end is played out from among the
    // flying bullets.
    battle->merge();
    bullet->onReach();
    EXPECT_TRUE(bullet->getReached());
    EXPECT_FALSE(bullet->isVisible());
    EXPECT_TRUE(onRemovalList(bullet));
    EXPECT_TRUE(onDestroyList(bullet));
    // Hidden and reached, it neither moves nor takes contacts.
    const engine::Vec2 at = bullet->getPosition();
    bullet->move(1.0f / 60.0f);
    EXPECT_EQ(bullet->getPosition(), at);
    ProbeEnemy* enemy = ProbeEnemy::create(400111);
    bullet->onCollisionEnemy(enemy, engine::Rect(), 0, false);
    EXPECT_TRUE(enemy->hits.empty());

    // The battle lets go of the ended bullet here, but the bullet object lives on until its
    // delayed destruction.
    battle->merge();
    EXPECT_TRUE(battle->bullets.empty());
    // The extra references keep both objects alive past the destruction, so the checks after it
    // can still read them.
    bullet->retain();
    streak->retain();
    // 29 frames of 1/60 s are about 0.483 s, just short of the half second; two more make about
    // 0.517 s and pass it.
    runFrames(29);
    EXPECT_TRUE(onDestroyList(bullet)) << "not destroyed before half a second";
    runFrames(2);
    EXPECT_FALSE(onDestroyList(bullet));
    EXPECT_EQ(bullet->getParent(), nullptr);
    EXPECT_EQ(bullet->getStreak(), nullptr);
    EXPECT_EQ(streak->getParent(), nullptr) << "the streak leaves the map";
    EXPECT_EQ(streak->getReferenceCount(), 1u) << "and the bullet lets go of it";
    streak->release();
    EXPECT_EQ(bullet->getChildrenCount(), 0u);
    EXPECT_EQ(bullet->getReferenceCount(), 2u) << "my reference and the removal list's";
    // The list has to drop its reference before the test drops its own, so that the release below
    // is the last one and frees the bullet.
    BattleService::getInstance()->getRemoveArray()->clear();
    bullet->release();
}

// Two equal bullets differ only in the argument of destroy(): with the tear-down reason the bullet
// leaves its parent without being put on the removal list, with 0.5 it is put there.
TEST_F(BulletTest, TheTearDownReasonLeavesTheRemovalListAlone)
{
    BulletBaseSprite* torn = fire(40001, 0.0f, 1.0f);
    BulletBaseSprite* ended = fire(40001, 0.0f, 1.0f);
    battle->merge();
    torn->destroy(SpriteBase::kTearDownReason);
    EXPECT_FALSE(onRemovalList(torn));
    ended->destroy(0.5f);
    EXPECT_TRUE(onRemovalList(ended));
    EXPECT_EQ(torn->getParent(), nullptr);
    // A second destroy changes nothing.
    BattleService::getInstance()->getRemoveArray()->clear();
    ended->destroy(0.5f);
    EXPECT_FALSE(onRemovalList(ended));
}

TEST_F(BulletTest, ABulletTouchesAtMostOneEnemyOnceInItsFlight)
{
    ProbeHero* hero = ProbeHero::create(10001);
    BulletBaseSprite* bullet = fire(40001, 0.0f, 10.0f, hero);
    ProbeEnemy* first = ProbeEnemy::create(400111);
    ProbeEnemy* second = ProbeEnemy::create(400112);
    // The contacts go first, second, first again. The single hit of 20 on the first enemy shows
    // that the repeat is ignored, and the empty list of the second shows that another enemy is
    // ignored too.
    bullet->onCollisionEnemy(first, engine::Rect(), bullet->getDisappear(), false);
    bullet->onCollisionEnemy(second, engine::Rect(), bullet->getDisappear(), false);
    bullet->onCollisionEnemy(first, engine::Rect(), bullet->getDisappear(), false);
    EXPECT_EQ(first->hits, std::vector<float>{20.0f});
    EXPECT_TRUE(second->hits.empty());
    EXPECT_FALSE(bullet->getReached()) << "a bullet that does not vanish flies on";
    EXPECT_EQ(bullet->getBulletVO()->getAttackNature()->getHitPoint(), bullet->getPosition());

    // Bullet 40006 hands over a getDisappear() value that ends it at its first contact. It also
    // hits the enemy that was spared before, so the earlier miss came from the bullet and not from
    // that enemy.
    BulletBaseSprite* vanishing = fire(40006, 0.0f, 10.0f, hero);
    vanishing->onCollisionEnemy(second, engine::Rect(), vanishing->getDisappear(), false);
    EXPECT_EQ(second->hits.size(), 1u);
    EXPECT_TRUE(vanishing->getReached());
}

TEST_F(BulletTest, TheNatureKindPassesItsValueOnlyForNatureSixteen)
{
    ProbeHero* hero = ProbeHero::create(10001);
    // Each round uses a new bullet and a new enemy, because a bullet that has touched an enemy
    // takes no further contact. The hit lands for both natures; what differs is whether the bullet
    // ends with it.
    for (const int nature : {16, 1}) {
        BulletBaseSprite* bullet = fire(BulletBaseSprite::kNatureBulletId, 0.0f, 10.0f, hero);
        // Changed after firing and still effective, so the nature is read at the contact and not
        // fixed at the start.
        bullet->getBulletVO()->getAttackNature()->setNatureType(nature);
        ProbeEnemy* enemy = ProbeEnemy::create(400111);
        bullet->onCollisionEnemy(enemy, engine::Rect(), bullet->getDisappear(), false);
        EXPECT_EQ(enemy->hits.size(), 1u);
        EXPECT_EQ(bullet->getReached(), nature == 16) << "nature " << nature;
    }
}

TEST_F(BulletTest, HitsReachTheHostStream)
{
    std::vector<std::string> lines;
    // Turns each bullet_hit event into "name@x,y" and skips other events. The fields are read by
    // position, the target's name first and the point second, so their order is part of what is
    // tested.
    engine::EventTap::getInstance()->setSink([&lines](const std::string& name, const engine::EventFields& fields) {
        if (name != "bullet_hit") return;
        const engine::ValueVector& point = fields[1].second.asValueVector();
        lines.push_back(fields[0].second.asString() + "@" + std::to_string(point[0].asInt()) + "," +
                        std::to_string(point[1].asInt()));
    });
    // The bullet is never moved, so the reported point must be its starting point, 120,340.
    BulletBaseSprite* bullet = fire(40001, 0.0f, 10.0f, nullptr, engine::Vec2(120.0f, 340.0f));
    bullet->onCollisionEnemy(ProbeEnemy::create(400111), engine::Rect(), 0, false);
    EXPECT_EQ(lines, std::vector<std::string>{"enemy_400111@120,340"});
}

// The curved path: from S to E, control points a quarter and a half of the way across, raised by
// the same fractions of the horizontal distance; distance / (speed * 60) seconds; it ends on E.
TEST_F(BulletTest, ACurvedBulletIsLobbedOntoItsAimedPoint)
{
    BulletVO* vo = BulletVO::create(0.0f, engine::Vec2(100.0f, 200.0f), engine::Vec2(400.0f, 200.0f),
                                    AttackNature::create(1.0f, nullptr), 40002, volley(3601));
    // The distance of 300 at speed 5 gives 300 / (5 * 60) = 1 second of flight, or 60 frames.
    vo->setSpeed(5.0f);
    BulletBaseSprite* bullet = BulletBaseSprite::att(vo);
    ASSERT_NE(bullet, nullptr);
    bullet->move(1.0f / 60.0f);
    EXPECT_EQ(bullet->getPosition(), engine::Vec2(100.0f, 200.0f)) << "move does not move a curved bullet";
    // Halfway along the path, with x offsets 0, 75, 150, 300 and weights 1/8, 3/8, 3/8, 1/8, x is
    // 28.125 + 56.25 + 37.5 = 121.875. The heights 0, 75, 150, 0 give 28.125 + 56.25 = 84.375.
    runFrames(30);
    EXPECT_NEAR(bullet->getPositionX(), 100.0f + 121.875f, 0.5f);
    EXPECT_NEAR(bullet->getPositionY(), 200.0f + 84.375f, 0.5f);
    EXPECT_FALSE(bullet->getReached());
    runFrames(31);
    EXPECT_NEAR(bullet->getPositionX(), 400.0f, 1e-3);
    EXPECT_NEAR(bullet->getPositionY(), 200.0f, 1e-3);
    EXPECT_TRUE(bullet->getReached()) << "the end of the path ends the flight";

    // A speed of 0 ends the path at once instead of dividing by zero.
    BulletVO* still = BulletVO::createWithOther(vo);
    BulletBaseSprite* stopped = BulletBaseSprite::att(still);
    // One frame is enough here to stand on the aimed point, where the one-second path above would
    // still be near its start.
    runFrames(1);
    EXPECT_NEAR(stopped->getPositionX(), 400.0f, 1e-3);
    EXPECT_TRUE(stopped->getReached());
}

TEST_F(BulletTest, TheLiveObjectCountComesBackAfterAVolleyHasFlown)
{
    ProbeHero* hero = ProbeHero::create(10001);
    // Held by the test because drainPool() would otherwise release the hero between the two
    // volleys.
    hero->retain();
    const auto volleyFlies = [this, hero] {
        // Bullet id 0 and no volley leave the choice to the trigger that answers the fire event;
        // its answer is three bullets.
        BulletVO* shot = BulletVO::create(0.0f, engine::Vec2(600.0f, 400.0f), engine::Vec2::ZERO,
                                          AttackNature::create(5.0f, hero), 0, nullptr);
        GameEvent* event = GameEvent::create(GAME_EVENT_FIRE, hero);
        event->addObjectData("bulletVo", shot);
        TriggerService::getInstance()->dispatchEvent(event);
        for (int frame = 0; frame < 120; ++frame) {
            // The scheduled work runs first and the battle step second, over 120 frames or two
            // seconds, which leaves time for the flights and the half second before destruction.
            runFrames(1);
            battle->step(1.0f / 60.0f);
        }
        // Lists and pool are emptied before anything is counted, so that objects merely waiting
        // for their release do not look like leaks.
        battle->merge();
        drainPool();
    };
    // The first volley is a warm-up: objects kept for reuse are made here and are already part of
    // the count taken next. A second volley must then leave that count unchanged.
    volleyFlies();
    EXPECT_EQ(battle->added, 3);
    const long before = engine::Ref::getLiveObjectCount();
    volleyFlies();
    EXPECT_EQ(battle->added, 6);
    EXPECT_TRUE(battle->bullets.empty());
    EXPECT_TRUE(battle->destroyList.empty());
    EXPECT_EQ(engine::Ref::getLiveObjectCount(), before);
    hero->release();
}

} // namespace
