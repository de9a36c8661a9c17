#include "Trigger/BulletVO.h"

#include "Model/ActionFiredBulletsInfo.h"
#include "Model/BulletInfo.h"
#include "Service/DataBase/DataBaseService.h"
#include "Sprite/AttackNature.h"
#include "TriggerTestFixture.h"
#include "VolleyRows.h"

#include <gtest/gtest.h>

namespace {

class BulletVOTest : public testsupport::TriggerTestFixture {
protected:
    std::string infoRows() const override { return testsupport::volleyRows(); }
};

TEST_F(BulletVOTest, SettersHoldTheNewObjectAndLetGoOfTheOld)
{
    const long before = engine::Ref::getLiveObjectCount();
    {
        AttackNature* first = AttackNature::create(5.0f, nullptr);
        AttackNature* second = AttackNature::create(9.0f, nullptr);
        BulletVO* vo = BulletVO::create(12.5f, engine::Vec2(1.0f, 2.0f), engine::Vec2(3.0f, 4.0f), first, 0, nullptr);
        vo->retain();
        second->retain();
        drainPool();
        EXPECT_EQ(first->getReferenceCount(), 1u);
        EXPECT_EQ(vo->getBulletInfo(), nullptr) << "bullet id 0 has no row";
        EXPECT_FLOAT_EQ(vo->getSpeed(), 0.0f);
        EXPECT_EQ(vo->getGroup(), 0);

        vo->setAttackNature(first);
        EXPECT_EQ(first->getReferenceCount(), 1u) << "setting the held object changes nothing";
        vo->setAttackNature(second);
        EXPECT_EQ(second->getReferenceCount(), 2u);
        vo->setAttackNature(nullptr);
        EXPECT_EQ(second->getReferenceCount(), 1u);
        second->release();
        vo->release();
    }
    drainPool();
    EXPECT_EQ(engine::Ref::getLiveObjectCount(), before);
}

TEST_F(BulletVOTest, RowsAreHeldAndGivenBackEvenly)
{
    auto* row = dynamic_cast<BulletInfo*>(
        DataBaseService::getInstance()->findUniqueByProperty(BulletInfo::CLAZZ, "id", 40001, nullptr, true));
    ASSERT_NE(row, nullptr);
    drainPool();
    const unsigned int held = static_cast<engine::Ref*>(row)->getReferenceCount();
    {
        BulletVO* vo = BulletVO::create(0.0f, engine::Vec2::ZERO, engine::Vec2::ZERO, nullptr, 40001, nullptr);
        EXPECT_EQ(vo->getBulletInfo(), row);
        BulletVO* copy = BulletVO::createWithOther(vo);
        EXPECT_EQ(copy->getBulletInfo(), row);
        EXPECT_EQ(static_cast<engine::Ref*>(row)->getReferenceCount(), held + 2);
        EXPECT_EQ(BulletVO::create(0.0f, engine::Vec2::ZERO, engine::Vec2::ZERO, nullptr, 99999, nullptr)
                      ->getBulletInfo(),
                  nullptr);
    }
    drainPool();
    EXPECT_EQ(static_cast<engine::Ref*>(row)->getReferenceCount(), held);
}

TEST_F(BulletVOTest, CopiesShareTheHitAndTheRowsButNotSpeedOrGroup)
{
    AttackNature* nature = AttackNature::create(10.0f, nullptr);
    auto* volley = ActionFiredBulletsInfo::createInstance("");
    volley->autorelease();
    BulletVO* vo = BulletVO::create(30.0f, engine::Vec2(5.0f, 6.0f), engine::Vec2(7.0f, 8.0f), nature, 40001, volley);
    vo->setSpeed(12.0f);
    vo->setGroup(3);
    BulletVO* copy = BulletVO::createWithOther(vo);
    EXPECT_FLOAT_EQ(copy->getR(), 30.0f);
    EXPECT_EQ(copy->getStartPoint(), engine::Vec2(5.0f, 6.0f));
    EXPECT_EQ(copy->getEndPoint(), engine::Vec2(7.0f, 8.0f));
    EXPECT_EQ(copy->getActionFiredBulletsInfo(), volley);
    EXPECT_FLOAT_EQ(copy->getSpeed(), 0.0f);
    EXPECT_EQ(copy->getGroup(), 0);
    // One hit for the whole volley: a change made through one copy is seen by all.
    copy->getAttackNature()->setDamage(40.0f);
    EXPECT_FLOAT_EQ(vo->getAttackNature()->getDamage(), 40.0f);
}

} // namespace
