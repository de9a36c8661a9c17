/*
 * Exercises the life of a game event: taken from a free list, filled with keyed data, given back
 * empty. The tests follow one event object through these stages and compare pointers, reference
 * counts and the size of the free list. The last test adds a trigger row to the event and shows
 * how that row redirects the target without altering the stored one.
 */
#include "Trigger/GameEvent.h"

#include "Model/TriggerInfo.h"
#include "Reflect/Condition.h"
#include "Trigger/BulletVO.h"
#include "TriggerTestFixture.h"

#include <gtest/gtest.h>

namespace {

// The target an event was raised for: the const form of getTarget.
SpriteBase* storedTarget(const GameEvent* event)
{
    // The const pointer picks the overload that ignores a "triggerInfo" row; through a non-const
    // pointer the same call could answer the row's exec target instead.
    return event->getTarget();
}

using testsupport::ProbeEnemy;

class GameEventTest : public testsupport::TriggerTestFixture {};

TEST_F(GameEventTest, EventsComeBackFromTheFreeListOnceAndEmpty)
{
    ProbeEnemy* enemy = ProbeEnemy::create(400111);
    GameEvent* first = GameEvent::create(GAME_EVENT_DEAD, enemy);
    EXPECT_EQ(first->getEventType(), GAME_EVENT_DEAD);
    EXPECT_EQ(storedTarget(first), enemy);
    ASSERT_NE(first->getData("target"), nullptr);
    EXPECT_EQ(first->getObjectData("target"), enemy);
    first->addIntData("natureType", 16);

    // Giving back twice must list the event once. A second entry would let two later create calls
    // hand out the same object.
    first->giveBack();
    first->giveBack();
    EXPECT_EQ(GameEvent::getCacheSize(), 1u);
    EXPECT_TRUE(first->getDataMap().empty());
    EXPECT_EQ(storedTarget(first), nullptr);

    // The idle event is taken again, reset to its new type and target.
    GameEvent* second = GameEvent::create(GAME_EVENT_FRAME, nullptr);
    EXPECT_EQ(second, first);
    EXPECT_EQ(GameEvent::getCacheSize(), 0u);
    EXPECT_EQ(second->getEventType(), GAME_EVENT_FRAME);
    EXPECT_EQ(second->getData("target"), nullptr);
    EXPECT_EQ(second->getData("natureType"), nullptr);

    // With the list empty a new event is made.
    GameEvent* third = GameEvent::create(GAME_EVENT_FRAME, nullptr);
    EXPECT_NE(third, second);
    second->giveBack();
    third->giveBack();
    drainPool();
    // Counted after the pool is drained, so both events must stay listed once temporary references
    // are gone.
    EXPECT_EQ(GameEvent::getCacheSize(), 2u);
}

TEST_F(GameEventTest, ObjectDataIsHeldUntilTheEventIsGivenBack)
{
    BulletVO* shot = BulletVO::create(-1.0f, engine::Vec2(1.0f, 2.0f), engine::Vec2::ZERO, nullptr, 0, nullptr);
    // This reference keeps the shot alive through the drain, so the later counts are exact: 1 is
    // the test's own, 2 adds the event's.
    shot->retain();
    drainPool();
    GameEvent* event = GameEvent::create(GAME_EVENT_FIRE, nullptr);
    event->addObjectData("bulletVo", shot);
    EXPECT_EQ(shot->getReferenceCount(), 2u);
    EXPECT_EQ(event->getObjectData("bulletVo"), shot);
    EXPECT_EQ(event->getData("bulletVo")->getName(), "");

    // Replacing the value lets go of the old one at once.
    BulletVO* other = BulletVO::createWithOther(shot);
    event->addObjectData("bulletVo", other);
    EXPECT_EQ(shot->getReferenceCount(), 1u);
    EXPECT_EQ(event->getObjectData("bulletVo"), other);

    // The shot goes in again so that giveBack has a value to let go of: the count rises to 2 and
    // must fall to 1.
    event->addObjectData("bulletVo", shot);
    event->giveBack();
    EXPECT_EQ(shot->getReferenceCount(), 1u);
    EXPECT_EQ(event->getObjectData("bulletVo"), nullptr);
    shot->release();
}

TEST_F(GameEventTest, TextAndIntDataKeepTheirValues)
{
    GameEvent* event = GameEvent::create(GAME_EVENT_FRAME, nullptr);
    event->addTextData("frameEventId", "say \"hi\"");
    event->addIntData("natureType", 256);
    EXPECT_EQ(event->getData("frameEventId")->getText(), "say \"hi\"");
    EXPECT_EQ(event->getData("natureType")->toInt(), 256);
    // Adding null under a used key makes the lookup answer null, as for a key that was not set.
    event->addData("natureType", nullptr);
    EXPECT_EQ(event->getData("natureType"), nullptr);
    event->giveBack();
}

TEST_F(GameEventTest, TheTriggerRowsExecTargetStandsInForTheTarget)
{
    ProbeEnemy* enemy = ProbeEnemy::create(400111);
    ProbeEnemy* boss = ProbeEnemy::create(500117);
    SpriteBase::addObject("boss", boss);
    auto* plain = TriggerInfo::createInstance("");
    plain->autorelease();
    auto* named = TriggerInfo::createInstance("");
    named->autorelease();
    named->setExecTarget("boss");
    auto* missing = TriggerInfo::createInstance("");
    missing->autorelease();
    missing->setExecTarget("nobody");

    GameEvent* event = GameEvent::create(GAME_EVENT_DEAD, enemy);
    EXPECT_EQ(event->getTarget(), enemy);
    // The three rows go in under the same key, so each replaces the one before and the event
    // itself stays the same.
    event->addObjectData("triggerInfo", plain);
    EXPECT_EQ(event->getTarget(), enemy);
    event->addObjectData("triggerInfo", named);
    EXPECT_EQ(event->getTarget(), boss);
    // The exec target is resolved when the target is read, so the stored enemy is still there.
    EXPECT_EQ(storedTarget(event), enemy);
    event->addObjectData("triggerInfo", missing);
    // A name that no sprite goes by gives null; there is no fallback to the stored enemy.
    EXPECT_EQ(event->getTarget(), nullptr);
    event->giveBack();
}

} // namespace
