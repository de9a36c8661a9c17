/*
 * Follows a shot through the FiredBullets action: a fire event carrying a bullet description goes
 * through the trigger registry, the action turns it into delayed copies in its queue, and frames
 * count the delays down until the bullets are added to the battle. A volley row may name a
 * follow-up row, which is queued in the same dispatch. The fixture records every "shot" event, one
 * per volley and not per bullet, so tests can compare the chosen angle with the jittered angles in
 * the queue.
 */
#include "Trigger/FiredBullets.h"

#include "Model/ActionFiredBulletsInfo.h"
#include "Reflect/ClassFactory.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Sprite/AttackNature.h"
#include "Sprite/BulletBaseSprite.h"
#include "Trigger/BulletVO.h"
#include "Trigger/GameEvent.h"
#include "Trigger/Trigger.h"
#include "Trigger/TriggerService.h"
#include "TriggerTestFixture.h"
#include "VolleyRows.h"
#include "engine/base/EventTap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using testsupport::FakeBattle;
using testsupport::ProbeEnemy;

// One recorded "shot" event: the angle chosen for the volley before jitter, and the id of its row.
struct ShotLine {
    float angle;
    int volley;
};

class FiredBulletsTest : public testsupport::TriggerTestFixture {
protected:
    // Supplies the volley rows that the ids in these tests refer to.
    std::string infoRows() const override { return testsupport::volleyRows(); }

    void SetUp() override
    {
        TriggerTestFixture::SetUp();
        testsupport::registerVolleyBullets();
        // Fields are read by position, angle first and volley id second, so reordering them in the
        // event would break every check on `shots`.
        engine::EventTap::getInstance()->setSink([this](const std::string& name, const engine::EventFields& fields) {
            if (name == "shot") shots.push_back({fields[0].second.asFloat(), fields[1].second.asInt()});
        });
    }

    // Returns the stored row itself, or null when there is none. The chain test relies on this
    // identity to tell a copied row from the original.
    static ActionFiredBulletsInfo* volley(int id)
    {
        return dynamic_cast<ActionFiredBulletsInfo*>(DataBaseService::getInstance()->findUniqueByProperty(
            ActionFiredBulletsInfo::CLAZZ, "id", id, nullptr, true));
    }
    // Reaches the live action through the first trigger registered under 121. Its queue belongs to
    // the action and not to the fixture, so tests that fire repeatedly clear it between shots.
    static FiredBullets* action()
    {
        return dynamic_cast<FiredBullets*>(TriggerService::getInstance()->getTriggers().at(121)[0]->getAction());
    }
    // Fires a shot from `attacker` through the trigger registry; `volleyId` 0 leaves the row to the trigger.
    static void shoot(float angle, int volleyId, SpriteBase* attacker = nullptr,
                      const engine::Vec2& from = engine::Vec2(100.0f, 200.0f), int group = 4)
    {
        // Bullet id 0 leaves the bullet kind to the volley row, and the hit record is created with
        // the attacker, which may be null.
        BulletVO* shot = BulletVO::create(angle, from, engine::Vec2::ZERO, AttackNature::create(25.0f, attacker), 0,
                                          volleyId ? volley(volleyId) : nullptr);
        shot->setGroup(group);
        GameEvent* event = GameEvent::create(GAME_EVENT_FIRE, attacker);
        event->addObjectData("bulletVo", shot);
        TriggerService::getInstance()->dispatchEvent(event);
    }
    // Remaining waits in milliseconds, in queue order.
    static std::vector<int> delays()
    {
        std::vector<int> list;
        for (const FiredBullets::Pending& entry : action()->getQueue())
            list.push_back(entry.delay);
        return list;
    }

    std::vector<ShotLine> shots;
};

TEST_F(FiredBulletsTest, AShotQueuesTheFannedCopiesWithTheirDelays)
{
    shoot(90.0f, 0);
    const auto& queue = action()->getQueue();
    ASSERT_EQ(queue.size(), 3u);
    EXPECT_EQ(delays(), (std::vector<int>{0, 100, 200}));
    // Three copies spread around 90 in steps of 10, the highest angle first.
    const float fan[] = {100.0f, 90.0f, 80.0f};
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const BulletVO* copy = queue[i].bullet;
        // The jitter of randomOffsetAngle 0 is -1 or 0.
        EXPECT_TRUE(copy->getR() == fan[i] || copy->getR() == fan[i] - 1.0f) << copy->getR();
        EXPECT_FLOAT_EQ(copy->getSpeed(), 10.0f);
        EXPECT_EQ(copy->getGroup(), 4);
        EXPECT_EQ(copy->getStartPoint(), engine::Vec2(100.0f, 200.0f));
        EXPECT_EQ(copy->getActionFiredBulletsInfo()->getId(), 3001);
        EXPECT_EQ(copy->getAttackNature(), queue[0].bullet->getAttackNature());
    }
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_FLOAT_EQ(shots[0].angle, 90.0f);
    EXPECT_EQ(shots[0].volley, 3001);
}

TEST_F(FiredBulletsTest, SixFramesOfASixtiethFireTheHundredMillisecondCopyOnFrameSix)
{
    FakeBattle battle;
    // Installed before the shot so that bullets coming out of the queue have a battle to join.
    battle.install();
    shoot(90.0f, 0);
    std::vector<int> firedAfter;
    std::vector<std::vector<int>> waiting;
    for (int frame = 1; frame <= 6; ++frame) {
        runFrames(1);
        firedAfter.push_back(battle.added);
        waiting.push_back(delays());
    }
    EXPECT_EQ(firedAfter, (std::vector<int>{1, 1, 1, 1, 1, 2}));
    // A sixtieth of a second counts as 17 ms, so the first frame turns 100 and 200 into 83 and
    // 183. After five frames 85 ms are gone, leaving 15 and 115; the sixth takes the 15 below
    // zero, which fires that copy, and leaves 98.
    EXPECT_EQ(waiting[0], (std::vector<int>{83, 183}));
    EXPECT_EQ(waiting[4], (std::vector<int>{15, 115}));
    EXPECT_EQ(waiting[5], (std::vector<int>{98}));
    // The fired bullet flies the copy it was given.
    battle.merge();
    ASSERT_EQ(battle.bullets.size(), 2u);
    EXPECT_EQ(battle.bullets[0]->getBulletVO()->getActionFiredBulletsInfo()->getId(), 3001);
    EXPECT_EQ(battle.bullets[0]->getParent(), battle.map);
}

TEST_F(FiredBulletsTest, AnAngleOfMinusOneIsTakenFromTheRowAndTheAttackersFacing)
{
    ProbeEnemy* right = ProbeEnemy::create(400111);
    ProbeEnemy* left = ProbeEnemy::create(400112);
    left->setScaleX(-1.0f);
    struct Case {
        float angle;
        int volleyId;
        SpriteBase* attacker;
        float chosen;
    };
    // Only -1 asks for the row's angle. Row 3002 gives 30, which a left-facing attacker mirrors to
    // 180 - 30 = 150; without an attacker it stays 30. An explicit 45 is kept even when the
    // attacker faces left.
    const Case cases[] = {{-1.0f, 3002, right, 30.0f},
                          {-1.0f, 3002, left, 150.0f},
                          {-1.0f, 3003, left, 340.0f},
                          {-1.0f, 3002, nullptr, 30.0f},
                          {45.0f, 3002, left, 45.0f}};
    for (const Case& c : cases) {
        // Both lists grow with each shot, so they are emptied to let the checks read index 0.
        shots.clear();
        action()->clearQueue();
        shoot(c.angle, c.volleyId, c.attacker);
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_FLOAT_EQ(shots[0].angle, c.chosen);
        ASSERT_EQ(action()->getQueue().size(), 1u);
        const float r = action()->getQueue()[0].bullet->getR();
        EXPECT_TRUE(r == c.chosen || r == c.chosen - 1.0f) << r;
    }
}

TEST_F(FiredBulletsTest, ATwoRowCycleEndsAfterEachRowHasFiredOnce)
{
    // Row 3101 leads to 3102, which leads back. The walk must stop there, giving two shots instead
    // of an endless chain.
    shoot(0.0f, 3101);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].volley, 3101);
    EXPECT_EQ(shots[1].volley, 3102);
    ASSERT_EQ(action()->getQueue().size(), 2u);
    // The follow-up starts where the shot started, at the sum of the two angles.
    const BulletVO* chained = action()->getQueue()[1].bullet;
    EXPECT_EQ(chained->getStartPoint(), engine::Vec2(100.0f, 200.0f));
    EXPECT_FLOAT_EQ(shots[1].angle, 5.0f);
    EXPECT_EQ(chained->getActionFiredBulletsInfo()->getId(), 3102);
    EXPECT_NE(chained->getActionFiredBulletsInfo(), volley(3102)) << "the chained row is a copy";
}

TEST_F(FiredBulletsTest, AChainedVolleyTakesItsOwnNumbersAndTheAttackersFacing)
{
    ProbeEnemy* left = ProbeEnemy::create(400112);
    left->setScaleX(-1.0f);
    shoot(-1.0f, 3201, left, engine::Vec2(500.0f, 600.0f), 2);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_FLOAT_EQ(shots[0].angle, 170.0f);
    EXPECT_FLOAT_EQ(shots[1].angle, 140.0f);
    const auto& queue = action()->getQueue();
    ASSERT_EQ(queue.size(), 3u);
    EXPECT_EQ(delays(), (std::vector<int>{0, 0, 50}));
    EXPECT_FLOAT_EQ(queue[2].bullet->getSpeed(), 12.0f);
    // The shot itself was fired in group 2, so this shows that the follow-up doesn't inherit it.
    EXPECT_EQ(queue[2].bullet->getGroup(), 0) << "a follow-up description starts in group 0";
    EXPECT_EQ(queue[2].bullet->getStartPoint(), engine::Vec2(500.0f, 600.0f));
}

TEST_F(FiredBulletsTest, SidewaysSpreadMovesTheStartAcrossTheFlight)
{
    // Both start outside the possible range, so the first roll replaces them.
    float lowest = 100.0f;
    float highest = -100.0f;
    for (int n = 0; n < 40; ++n) {
        action()->clearQueue();
        shoot(0.0f, 3301);
        const BulletVO* copy = action()->getQueue().at(0).bullet;
        const engine::Vec2 moved = copy->getStartPoint() - engine::Vec2(100.0f, 200.0f);
        // Uses the copy's own angle, jitter included: the shift is square to the path actually
        // flown, and one degree of error over 10 units would already exceed the tolerance.
        const double r = copy->getR() * 3.14159265358979323846 / 180.0;
        // Across the flight direction, by 20 / 2 - k with k from 0 to 19.
        EXPECT_NEAR(moved.x * std::cos(r) + moved.y * std::sin(r), 0.0, 1e-3);
        const float across = static_cast<float>(-moved.x * std::sin(r) + moved.y * std::cos(r));
        EXPECT_NEAR(across, std::round(across), 1e-3);
        lowest = std::min(lowest, across);
        highest = std::max(highest, across);
    }
    // k = 0 shifts by 10 and k = 19 by -9, hence the uneven limits; the extra 0.001 absorbs
    // rounding.
    EXPECT_GE(lowest, -9.001f);
    EXPECT_LE(highest, 10.001f);
    EXPECT_LT(lowest, highest);
}

TEST_F(FiredBulletsTest, WithoutAShotOrAVolleyNothingIsQueued)
{
    // This event carries no bullet description, so the action has nothing to copy and must leave
    // the queue empty.
    TriggerService::getInstance()->dispatchEvent(GameEvent::create(GAME_EVENT_FIRE, nullptr));
    EXPECT_TRUE(action()->getQueue().empty());
    shoot(0.0f, 3401);
    EXPECT_EQ(action()->getQueue().size(), 1u) << "a chain to a missing row ends after the row";
    EXPECT_EQ(shots.size(), 1u);
}

TEST_F(FiredBulletsTest, ClearingThePendingVolleysReleasesTheQueuedCopies)
{
    TriggerService::clearPendingVolleys();
    shoot(90.0f, 0);
    // Drops the pool's references, so the count below shows the queue's alone.
    drainPool();
    BulletVO* last = action()->getQueue().back().bullet;
    EXPECT_EQ(last->getReferenceCount(), 1u) << "held by the queue alone";
    // Keeps the copy alive past the clearing, where the remaining count of 1 is this reference.
    last->retain();
    TriggerService::clearPendingVolleys();
    EXPECT_TRUE(action()->getQueue().empty());
    EXPECT_EQ(last->getReferenceCount(), 1u);
    last->release();
    // Twenty frames at 17 ms make 340 ms, longer than the longest delay of 200, so a volley left
    // over anywhere would have come due.
    runFrames(20);
    EXPECT_TRUE(action()->getQueue().empty());
}

TEST_F(FiredBulletsTest, PreloadingWalksTheChainOnceAroundACycle)
{
    // Empties the load list first, so the two entries counted below come from this chain alone.
    DragonBoneManager::getInstance()->resetLoad();
    FiredBullets::loadStaticTex(3501);
    const auto& skeletons = DragonBoneManager::getInstance()->getSkeletonList();
    ASSERT_EQ(skeletons.size(), 2u);
    EXPECT_EQ(skeletons.at("bullet_probe"), "bullet/bullet_probe/bullet_probe");
    EXPECT_EQ(skeletons.at("bullet_other"), "bullet/bullet_other/bullet_other");
}

} // namespace
