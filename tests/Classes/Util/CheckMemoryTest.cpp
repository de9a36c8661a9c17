/*
 * Exercises a singleton that tracks live objects and counts them by class name. Test objects add
 * themselves on construction and remove themselves on destruction; recordObjCount then stores the
 * counts in slot 0 or 1, and compareObjCount puts the difference in slot 2. The tracker is shared
 * state, so the fixture resets it after each test.
 */
#include "Util/CheckMemory.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"

namespace checkmemory_test {

// Registers itself from its own constructor, as the tracked bases do.
class TrackedBase : public engine::Ref {
public:
    TrackedBase() { CheckMemory::getInstance()->addObj(this); }
    // The destructor asks for the singleton again, so test objects have to be released before
    // TearDown resets it.
    ~TrackedBase() override { CheckMemory::getInstance()->delObj(this); }
};

class Hero : public TrackedBase {};
class Enemy : public TrackedBase {};

class CheckMemoryTest : public ::testing::Test {
protected:
    void TearDown() override { CheckMemory::resetForTest(); }
    static CheckMemory* tracker() { return CheckMemory::getInstance(); }
};

TEST_F(CheckMemoryTest, TracksObjectsFromConstructionToDestruction)
{
    Hero* hero = new Hero();
    EXPECT_TRUE(tracker()->isTracked(hero));
    EXPECT_EQ(tracker()->getLiveCount(), 1u);
    // A new object starts with one reference, so this single release destroys it and the
    // destructor takes it off the list.
    hero->release();
    EXPECT_EQ(tracker()->getLiveCount(), 0u);

    tracker()->delObj(nullptr);
    tracker()->addObj(nullptr);
    EXPECT_EQ(tracker()->getLiveCount(), 0u);
}

TEST_F(CheckMemoryTest, CountsByDynamicClassNameAndCompares)
{
    Hero* heroA = new Hero();
    Hero* heroB = new Hero();
    Enemy* enemy = new Enemy();
    tracker()->recordObjCount(0);
    EXPECT_EQ(tracker()->getObjCount("checkmemory_test::Hero", 0), 2);
    EXPECT_EQ(tracker()->getObjCount("checkmemory_test::Enemy", 0), 1);
    // Registration happens in the TrackedBase constructor, while the object's dynamic type is
    // still TrackedBase. A count of 0 here shows that the name is taken later, once the object is
    // a complete Hero or Enemy.
    EXPECT_EQ(tracker()->getObjCount("checkmemory_test::TrackedBase", 0), 0);

    Hero* heroC = new Hero();
    enemy->release();
    tracker()->recordObjCount(1);
    EXPECT_EQ(tracker()->getObjCount("checkmemory_test::Hero", 1), 3);
    EXPECT_EQ(tracker()->getObjCount("checkmemory_test::Enemy", 1), 0);

    engine::LogCapture log;
    tracker()->compareObjCount();
    // Slot 2 holds slot 1 minus slot 0: Hero 3 - 2 = 1 and Enemy 0 - 1 = -1.
    EXPECT_EQ(tracker()->getObjCount("checkmemory_test::Hero", 2), 1);
    EXPECT_EQ(tracker()->getObjCount("checkmemory_test::Enemy", 2), -1);
    EXPECT_TRUE(log.contains("addNum == 0"));

    // Recording a slot again starts it from zero.
    heroA->release();
    tracker()->recordObjCount(0);
    EXPECT_EQ(tracker()->getObjCount("checkmemory_test::Hero", 0), 2);
    EXPECT_EQ(tracker()->getObjCount("checkmemory_test::Enemy", 0), 0);

    heroB->release();
    heroC->release();
}

TEST_F(CheckMemoryTest, RefusesSlotsOtherThanZeroAndOne)
{
    Hero* hero = new Hero();
    engine::LogCapture log;
    tracker()->recordObjCount(2);
    tracker()->recordObjCount(-1);
    EXPECT_EQ(tracker()->getObjCount("checkmemory_test::Hero", 2), 0);
    EXPECT_TRUE(log.contains("slot 2"));
    EXPECT_TRUE(log.contains("slot -1"));
    hero->release();
}

TEST_F(CheckMemoryTest, ResetReleasesTheTracker)
{
    // The baseline is right only if no tracker exists yet, which the reset in the other tests'
    // TearDown provides. Creating the tracker then adds exactly one live Ref.
    const long before = engine::Ref::getLiveObjectCount();
    CheckMemory::getInstance();
    EXPECT_EQ(engine::Ref::getLiveObjectCount(), before + 1);
    CheckMemory::resetForTest();
    EXPECT_EQ(engine::Ref::getLiveObjectCount(), before);
}

} // namespace checkmemory_test
