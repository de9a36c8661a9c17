/*
 * Checks how a bullet description, BulletVO, counts its references to a hit record, a bullet row
 * and a volley row. The fixture fetches four rows, drains the pool and notes the number of live
 * objects; TearDown drains again and expects the same number, so a reference leaked in any test
 * fails there. The tests themselves compare counts before and after setters, creation and copying.
 */
#include "Trigger/BulletVO.h"

#include "Classes/Model/SampleTablesFixture.h"
#include "Model/ActionFiredBulletsInfo.h"
#include "Model/BulletInfo.h"
#include "Sprite/AttackNature.h"
#include "engine/base/AutoreleasePool.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec2;

// Bullet descriptions over the sample tables: rows are cached by the persistence service, so a
// description's references on them must balance out, as must those on hit records.
class BulletVOTest : public testsupport::SampleTablesFixture {
protected:
    // The base must load the tables first. A fatal failure there only returns from the base's
    // SetUp, so it is checked explicitly before rows are looked up. Each cast yields null for a
    // missing row or one of another type, which the assertions catch.
    void SetUp() override
    {
        SampleTablesFixture::SetUp();
        if (HasFatalFailure()) return;
        rifle = dynamic_cast<BulletInfo*>(row("BulletInfo", 30001));
        lance = dynamic_cast<BulletInfo*>(row("BulletInfo", 37010));
        single = dynamic_cast<ActionFiredBulletsInfo*>(row("ActionFiredBulletsInfo", 1001));
        pair = dynamic_cast<ActionFiredBulletsInfo*>(row("ActionFiredBulletsInfo", 1002));
        ASSERT_NE(rifle, nullptr);
        ASSERT_NE(lance, nullptr);
        ASSERT_NE(single, nullptr);
        ASSERT_NE(pair, nullptr);
        // Draining before counting keeps temporaries from the lookups out of the baseline;
        // otherwise they would vanish later and hide a leak.
        drainPool();
        liveAtStart = engine::Ref::getLiveObjectCount();
    }

    // Drains first, so descriptions held only by the pool are gone before the count, and compares
    // before the base tears its tables down.
    void TearDown() override
    {
        drainPool();
        EXPECT_EQ(engine::Ref::getLiveObjectCount(), liveAtStart) << "a description left a reference behind";
        SampleTablesFixture::TearDown();
    }

    // The reference count of a row, read through its engine base.
    static unsigned refs(engine::Ref* object) { return object->getReferenceCount(); }

    BulletInfo* rifle = nullptr;
    BulletInfo* lance = nullptr;
    ActionFiredBulletsInfo* single = nullptr;
    ActionFiredBulletsInfo* pair = nullptr;
    long liveAtStart = 0;
};

TEST_F(BulletVOTest, SettersRetainTheNewObjectAndReleaseTheOldOne)
{
    AttackNature* first = AttackNature::create(10.0f, nullptr);
    AttackNature* second = AttackNature::create(20.0f, nullptr);
    const unsigned rifleRefs = refs(rifle);
    const unsigned lanceRefs = refs(lance);
    const unsigned singleRefs = refs(single);
    const unsigned pairRefs = refs(pair);

    // Bullet id 0 skips the row lookup, so the bullet row starts out null. The hit record now
    // counts 2: one from its creation and one held by the description.
    BulletVO* vo = BulletVO::create(-1.0f, Vec2(1, 2), Vec2::ZERO, first, 0, single);
    EXPECT_EQ(refs(first), 2u);
    EXPECT_EQ(refs(single), singleRefs + 1);

    vo->setAttackNature(second);
    EXPECT_EQ(refs(first), 1u);
    EXPECT_EQ(refs(second), 2u);
    EXPECT_EQ(vo->getAttackNature(), second);

    vo->setBulletInfo(rifle);
    EXPECT_EQ(refs(rifle), rifleRefs + 1);
    vo->setBulletInfo(lance);
    EXPECT_EQ(refs(rifle), rifleRefs);
    EXPECT_EQ(refs(lance), lanceRefs + 1);

    vo->setActionFiredBulletsInfo(pair);
    EXPECT_EQ(refs(single), singleRefs);
    EXPECT_EQ(refs(pair), pairRefs + 1);

    // Clearing a reference releases it.
    vo->setBulletInfo(nullptr);
    EXPECT_EQ(vo->getBulletInfo(), nullptr);
    EXPECT_EQ(refs(lance), lanceRefs);

    // The description lets go of what it still holds when it goes.
    vo->setBulletInfo(rifle);
    // The pool held the only reference to the description, so this destroys it. The hit records go
    // as well, which is why only rows are examined below.
    drainPool();
    EXPECT_EQ(refs(rifle), rifleRefs);
    EXPECT_EQ(refs(pair), pairRefs);
}

// Counts are taken after create(), so they already include the description's own references.
// Setting the same object again must neither add to them nor drop them, and the hit record is set
// twice so that a drift would build up.
TEST_F(BulletVOTest, SettingTheObjectAlreadyHeldChangesNoCount)
{
    AttackNature* nature = AttackNature::create(5.0f, nullptr);
    BulletVO* vo = BulletVO::create(30.0f, Vec2::ZERO, Vec2::ZERO, nature, 30001, single);
    const unsigned natureRefs = refs(nature);
    const unsigned rifleRefs = refs(rifle);
    const unsigned singleRefs = refs(single);
    vo->setAttackNature(nature);
    vo->setAttackNature(nature);
    vo->setBulletInfo(rifle);
    vo->setActionFiredBulletsInfo(single);
    EXPECT_EQ(refs(nature), natureRefs);
    EXPECT_EQ(refs(rifle), rifleRefs);
    EXPECT_EQ(refs(single), singleRefs);
}

TEST_F(BulletVOTest, CreateLooksTheBulletKindUpByIdAndStartsStill)
{
    AttackNature* nature = AttackNature::create(5.0f, nullptr);
    BulletVO* vo = BulletVO::create(45.0f, Vec2(10, 20), Vec2(30, 40), nature, 37010, single);
    EXPECT_EQ(vo->getBulletInfo(), lance);
    EXPECT_EQ(vo->getActionFiredBulletsInfo(), single);
    EXPECT_FLOAT_EQ(vo->getR(), 45.0f);
    EXPECT_EQ(vo->getStartPoint(), Vec2(10, 20));
    EXPECT_EQ(vo->getEndPoint(), Vec2(30, 40));
    // Speed and group aren't arguments of create(); both start at 0 and are set by whoever fires
    // the bullet.
    EXPECT_FLOAT_EQ(vo->getSpeed(), 0.0f);
    EXPECT_EQ(vo->getGroup(), 0);
    EXPECT_TRUE(engine::AutoreleasePool::getInstance()->contains(vo));

    // Bullet id 0 leaves the kind to the volley; an id without a row leaves it absent.
    EXPECT_EQ(BulletVO::create(-1.0f, Vec2::ZERO, Vec2::ZERO, nature, 0, single)->getBulletInfo(), nullptr);
    EXPECT_EQ(BulletVO::create(-1.0f, Vec2::ZERO, Vec2::ZERO, nature, 99999, nullptr)->getBulletInfo(), nullptr);
    EXPECT_EQ(BulletVO::create(-1.0f, Vec2::ZERO, Vec2::ZERO, nullptr, 0, nullptr)->getAttackNature(), nullptr);
}

TEST_F(BulletVOTest, CopiesOfOneVolleyShareTheHitRecordAndTheRows)
{
    AttackNature* nature = AttackNature::create(25.0f, nullptr);
    BulletVO* shot = BulletVO::create(120.0f, Vec2(5, 6), Vec2(7, 8), nature, 30001, pair);
    shot->setSpeed(32.0f);
    shot->setGroup(3);
    // Read after the first description took its references, so each +1 below belongs to the copy
    // alone.
    const unsigned natureRefs = refs(nature);
    const unsigned rifleRefs = refs(rifle);
    const unsigned pairRefs = refs(pair);

    BulletVO* copy = BulletVO::createWithOther(shot);
    EXPECT_EQ(copy->getAttackNature(), nature);
    EXPECT_EQ(copy->getBulletInfo(), rifle);
    EXPECT_EQ(copy->getActionFiredBulletsInfo(), pair);
    EXPECT_EQ(refs(nature), natureRefs + 1);
    EXPECT_EQ(refs(rifle), rifleRefs + 1);
    EXPECT_EQ(refs(pair), pairRefs + 1);
    EXPECT_FLOAT_EQ(copy->getR(), 120.0f);
    EXPECT_EQ(copy->getStartPoint(), Vec2(5, 6));
    EXPECT_EQ(copy->getEndPoint(), Vec2(7, 8));
    // The source has speed 32 and group 3, yet the copy starts at 0 for both. Code that needs them
    // on a copy must set them again.
    EXPECT_FLOAT_EQ(copy->getSpeed(), 0.0f);
    EXPECT_EQ(copy->getGroup(), 0);

    // A change of damage on one is seen by every copy.
    copy->getAttackNature()->setDamage(40.0f);
    EXPECT_FLOAT_EQ(shot->getAttackNature()->getDamage(), 40.0f);
}

} // namespace
