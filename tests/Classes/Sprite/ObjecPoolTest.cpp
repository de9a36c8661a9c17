/*
 * Takes sprites from the shared pool, gives them back, and checks which sprite returns, how many
 * are idle and when they are freed. The reference count is the thread through the tests: a taken
 * sprite has one owning reference that its taker must release, and an idle one has a second from
 * the pool's list. References waiting in the release pool would blur those numbers, so drainPool
 * runs before the counts that depend on them. Sprites left idle belong to the pool and are not
 * released by the test.
 */
#include "Sprite/ObjecPool.h"

#include "Sprite/SpriteBase.h"
#include "support/game/SpriteFixture.h"
#include "support/game/TestSpriteDouble.h"

#include "engine/scene/Node.h"

#include <gtest/gtest.h>

namespace {

// Works with three keys that can be made, while "enemy_404" stays unregistered to serve as the key
// that cannot. "Bullet_7" is a prefix of "Bullet_70", so a lookup by prefix instead of the whole
// name would show.
class ObjecPoolTest : public testsupport::SpriteFixture {
protected:
    void SetUp() override
    {
        SpriteFixture::SetUp();
        TestSpriteDouble::registerKey("enemy_10001");
        TestSpriteDouble::registerKey("Bullet_7");
        TestSpriteDouble::registerKey("Bullet_70");
    }

    // The pool is a static of SpriteBase, so SpriteBase::releasePool and getPooledCount act on the
    // very lists reached here. It must exist already, as the pointer is not checked.
    ObjecPool<SpriteBase>& pool() { return *SpriteBase::_objecPool; }

    // A sprite taken from the pool and given back, as a sprite ends its life.
    SpriteBase* takeAndReturn(const std::string& key)
    {
        // The pool owns the sprite again when this returns, so the caller gets a borrowed pointer
        // and must not release it. For a key that cannot be made, null passes through, since
        // returning null does nothing.
        SpriteBase* sprite = pool().getObjecForPool(key);
        pool().putObjecToPool(sprite);
        return sprite;
    }
};

TEST_F(ObjecPoolTest, AnEmptyListCreatesAFreshSpriteEachTime)
{
    SpriteBase* first = pool().getObjecForPool("Bullet_7");
    SpriteBase* second = pool().getObjecForPool("Bullet_7");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->getClassName(), "Bullet_7");
    EXPECT_TRUE(pool().hasKey("Bullet_7"));
    EXPECT_EQ(pool().getIdleCount("Bullet_7"), 0u);
    drainPool();
    // The taker holds the owning reference.
    EXPECT_EQ(first->getReferenceCount(), 1u);
    // Each release takes a count of 1 to 0, which is why both sprites are freed at once.
    first->release();
    second->release();
    EXPECT_EQ(TestSpriteDouble::freed(), 2);
}

TEST_F(ObjecPoolTest, AnUnregisteredKeyYieldsNothingEveryTime)
{
    EXPECT_EQ(pool().getObjecForPool("enemy_404"), nullptr);
    // The second request meets the empty list that the first one left behind, so both the missing
    // and the empty list are tried.
    EXPECT_EQ(pool().getObjecForPool("enemy_404"), nullptr);
    EXPECT_EQ(TestSpriteDouble::made(), 0);
    // The key's list exists now, and stays empty.
    EXPECT_TRUE(pool().hasKey("enemy_404"));
    EXPECT_EQ(pool().getIdleCount("enemy_404"), 0u);
}

TEST_F(ObjecPoolTest, TheMostRecentlyReturnedSpriteComesBackFirst)
{
    SpriteBase* a = pool().getObjecForPool("Bullet_7");
    SpriteBase* b = pool().getObjecForPool("Bullet_7");
    pool().putObjecToPool(a);
    pool().putObjecToPool(b);
    EXPECT_EQ(pool().getIdleCount("Bullet_7"), 2u);
    drainPool();
    // Idle: the owning reference and the list's.
    EXPECT_EQ(a->getReferenceCount(), 2u);
    // The list holds a, then b, and is taken from the end: b first, then a. Each take drops the
    // list's reference, from 2 to 1, and makes no new sprite.
    EXPECT_EQ(pool().getObjecForPool("Bullet_7"), b);
    EXPECT_EQ(pool().getObjecForPool("Bullet_7"), a);
    EXPECT_EQ(a->getReferenceCount(), 1u);
    EXPECT_EQ(TestSpriteDouble::made(), 2);
    a->release();
    b->release();
}

TEST_F(ObjecPoolTest, ASpriteReturnedTwiceIsIdleOnce)
{
    SpriteBase* sprite = pool().getObjecForPool("Bullet_7");
    pool().putObjecToPool(sprite);
    // Were the sprite listed twice, two takers would be given the same object. With it listed
    // once, the second request below finds the list empty and makes a new one, so two are made in
    // all.
    pool().putObjecToPool(sprite);
    EXPECT_EQ(pool().getIdleCount("Bullet_7"), 1u);
    EXPECT_EQ(pool().getObjecForPool("Bullet_7"), sprite);
    SpriteBase* fresh = pool().getObjecForPool("Bullet_7");
    EXPECT_NE(fresh, sprite);
    EXPECT_EQ(TestSpriteDouble::made(), 2);
    sprite->release();
    fresh->release();
}

TEST_F(ObjecPoolTest, TheIdleTotalAndTheWalkCoverEveryKey)
{
    SpriteBase* bullets[] = {pool().getObjecForPool("Bullet_7"), pool().getObjecForPool("Bullet_7")};
    SpriteBase* enemy = pool().getObjecForPool("enemy_10001");
    // Within one key the walk follows the order of return, so bullets[0] is visited before
    // bullets[1].
    for (SpriteBase* bullet : bullets) pool().putObjecToPool(bullet);
    pool().putObjecToPool(enemy);
    pool().putObjecToPool(enemy); // idle once
    EXPECT_EQ(pool().getIdleTotal(), 3u);
    EXPECT_EQ(SpriteBase::getPooledCount(), 3u);
    std::vector<const SpriteBase*> visited;
    SpriteBase::forEachPooled([&visited](const SpriteBase* sprite) { visited.push_back(sprite); });
    // In key order: "Bullet_7" before "enemy_10001".
    EXPECT_EQ(visited, (std::vector<const SpriteBase*>{bullets[0], bullets[1], enemy}));
    SpriteBase::releasePool();
    EXPECT_EQ(SpriteBase::getPooledCount(), 0u);
}

TEST_F(ObjecPoolTest, ReturningFilesUnderTheClassNameAndIgnoresNull)
{
    SpriteBase* outside = TestSpriteDouble::create("Bullet_70");
    // A sprite made outside the pool lacks the owning reference that a taker holds. The retain
    // supplies it, so the pool finds the same two references as for its own sprites when it drops
    // this one.
    outside->retain();
    pool().putObjecToPool(outside);
    pool().putObjecToPool(nullptr);
    EXPECT_TRUE(pool().isIdle(outside));
    EXPECT_EQ(pool().getIdleCount("Bullet_70"), 1u);
    // Ids 7 and 70 are distinct keys.
    EXPECT_EQ(pool().getIdleCount("Bullet_7"), 0u);
    EXPECT_EQ(SpriteBase::classKey("Bullet_", 7), "Bullet_7");
    EXPECT_NE(SpriteBase::classKey("Bullet_", 7), SpriteBase::classKey("Bullet_", 70));
    SpriteBase* bullet7 = pool().getObjecForPool("Bullet_7");
    EXPECT_NE(bullet7, outside);
    bullet7->release();
}

TEST_F(ObjecPoolTest, InitPoolTrimsToTheWantedCountAndDropsUnlistedKeys)
{
    // These pointers are not owned. After initPool most of them point to freed sprites, so nothing
    // may be read through them from then on.
    std::vector<SpriteBase*> taken;
    for (int i = 0; i < 3; ++i) taken.push_back(pool().getObjecForPool("enemy_10001"));
    for (int i = 0; i < 5; ++i) taken.push_back(pool().getObjecForPool("Bullet_7"));
    for (SpriteBase* sprite : taken) pool().putObjecToPool(sprite);
    // A reference still waiting in the release pool would keep a dropped sprite alive and make the
    // freed count too low.
    drainPool();
    ASSERT_EQ(pool().getIdleCount("enemy_10001"), 3u);
    ASSERT_EQ(pool().getIdleCount("Bullet_7"), 5u);

    pool().setCountMap({{"enemy_10001", 1}});
    // One of three enemies stays and the bullets' list goes with its key: 2 + 5 = 7 freed.
    pool().initPool();
    EXPECT_EQ(pool().getIdleCount("enemy_10001"), 1u);
    EXPECT_FALSE(pool().hasKey("Bullet_7"));
    // Both references of each dropped sprite went: two enemies and five bullets are freed.
    EXPECT_EQ(TestSpriteDouble::freed(), 7);
}

TEST_F(ObjecPoolTest, InitPoolFillsMissingSpritesAndSkipsWhatItCannotMake)
{
    pool().setCountMap({{"enemy_10001", 2}, {"enemy_404", 3}, {"", 4}});
    pool().initPool();
    EXPECT_EQ(pool().getIdleCount("enemy_10001"), 2u);
    EXPECT_TRUE(pool().hasKey("enemy_404"));
    EXPECT_EQ(pool().getIdleCount("enemy_404"), 0u);
    EXPECT_FALSE(pool().hasKey(""));
    drainPool();
    EXPECT_EQ(TestSpriteDouble::made(), 2);
    // One of the two idle sprites is taken and freed by its single release; the other stays idle
    // until the negative count drops it.
    SpriteBase* taken = pool().getObjecForPool("enemy_10001");
    EXPECT_EQ(taken->getReferenceCount(), 1u);
    taken->release();
    EXPECT_EQ(TestSpriteDouble::freed(), 1);
    // The wanted counts stay as they were given; a negative count means none.
    EXPECT_EQ(pool().getCountMap().size(), 3u);
    pool().setCountMap({{"enemy_10001", -2}});
    pool().initPool();
    EXPECT_EQ(pool().getIdleCount("enemy_10001"), 0u);
}

TEST_F(ObjecPoolTest, InitPoolWithNoCountsReleasesEveryIdleSprite)
{
    takeAndReturn("enemy_10001");
    takeAndReturn("Bullet_7");
    takeAndReturn("Bullet_70");
    pool().setCountMap({});
    // An empty map names no key, so each list is removed as an unlisted one, not just emptied.
    pool().initPool();
    EXPECT_EQ(pool().getKeyCount(), 0u);
    drainPool();
    EXPECT_EQ(TestSpriteDouble::freed(), 3);
}

TEST_F(ObjecPoolTest, ReleasePoolForgetsEveryKeyAndKeepsTheCounts)
{
    takeAndReturn("enemy_10001");
    takeAndReturn("Bullet_7");
    pool().setCountMap({{"enemy_10001", 1}});
    pool().releasePool();
    EXPECT_EQ(pool().getKeyCount(), 0u);
    // The wanted counts are kept apart from the lists, so a later initPool can still fill the pool
    // from them.
    EXPECT_EQ(pool().getCountMap().size(), 1u);
    drainPool();
    EXPECT_EQ(TestSpriteDouble::freed(), 2);
    // After a release the pool makes new sprites again.
    SpriteBase* fresh = pool().getObjecForPool("enemy_10001");
    ASSERT_NE(fresh, nullptr);
    fresh->release();
}

TEST_F(ObjecPoolTest, ASpriteIdleOnItsParentIsFreedWhenThePoolDropsIt)
{
    engine::Node* parent = engine::Node::create();
    // The parent needs a reference of its own, or the drainPool inside the loop would free it.
    parent->retain();
    for (bool trim : {false, true}) {
        SCOPED_TRACE(trim);
        SpriteBase* idle = pool().getObjecForPool("Bullet_7");
        // The parent adds a reference beyond the owner's and the list's. Dropping only those two
        // would leave the sprite alive on the parent, so the pool has to detach it as well.
        parent->addChild(idle);
        pool().putObjecToPool(idle);
        // The freed count runs on through both passes, so each pass compares with its own starting
        // value.
        const int freed = TestSpriteDouble::freed();
        if (trim) {
            pool().setCountMap({});
            pool().initPool();
        } else {
            pool().releasePool();
        }
        drainPool();
        EXPECT_EQ(parent->getChildrenCount(), 0u);
        EXPECT_EQ(TestSpriteDouble::freed(), freed + 1);
    }
    parent->release();
}

} // namespace
