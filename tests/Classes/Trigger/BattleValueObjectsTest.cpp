/*
 * Pins down who owns the small value objects of a battle and how they are copied. CollisionShape
 * and GroundBody join the autorelease pool in their constructors, so a plain new must be followed
 * by retain() if the object is to outlive the next drain. DropElementVO is an ordinary value whose
 * copies are independent.
 */
#include "Trigger/CollisionShape.h"
#include "Trigger/DropElementVO.h"
#include "Trigger/GroundBody.h"

#include "engine/base/AutoreleasePool.h"
#include "support/engine/EngineFrames.h"

#include <gtest/gtest.h>

namespace {

class BattleValueObjectsTest : public testsupport::EngineTest {};

TEST_F(BattleValueObjectsTest, CollisionShapeIsInTheReleasePoolFromItsConstructor)
{
    const long before = engine::Ref::getLiveObjectCount();
    auto* kept = new CollisionShape(3, 10.0f, 20.0f, 100.0f, 8.0f, 0, 2, CollisionShape::USE_TYPE_SMALL_JUMP);
    auto* dropped = new CollisionShape(4, 0.0f, 0.0f, 1.0f, 1.0f, 0, 0, CollisionShape::USE_TYPE_BIG_JUMP);
    EXPECT_TRUE(engine::AutoreleasePool::getInstance()->contains(kept));
    EXPECT_TRUE(engine::AutoreleasePool::getInstance()->contains(dropped));
    // Adds a reference beyond the pool's, so the drain leaves this shape with one and destroys the
    // other; `dropped` must not be touched afterwards.
    kept->retain();
    engine::AutoreleasePool::getInstance()->drain();
    // Only the shape that was kept survives the drain.
    EXPECT_EQ(engine::Ref::getLiveObjectCount(), before + 1);
    EXPECT_EQ(kept->getId(), 3);
    EXPECT_EQ(kept->getBoundingBox(), engine::Rect(10.0f, 20.0f, 100.0f, 8.0f));
    EXPECT_EQ(kept->getType(), 0);
    EXPECT_EQ(kept->getGroup(), 2);
    EXPECT_EQ(kept->getUseType(), 2);
    kept->setY(25.0f);
    kept->setWidth(50.0f);
    // For this shape move() leaves the box where it is: x is still 10 below.
    kept->move(1.0f);
    EXPECT_EQ(kept->getBoundingBox(), engine::Rect(10.0f, 25.0f, 50.0f, 8.0f));
    kept->release();
    EXPECT_EQ(engine::Ref::getLiveObjectCount(), before);
}

TEST_F(BattleValueObjectsTest, GroundBodyIsInTheReleasePoolAndHoldsItsBodyLoosely)
{
    // A made-up address that must never be dereferenced. The test only works because GroundBody
    // stores the pointer without retaining or releasing it.
    auto* body = reinterpret_cast<engine::PhysicsBody*>(0x10);
    auto* ground = new GroundBody(5, body, 2);
    EXPECT_TRUE(engine::AutoreleasePool::getInstance()->contains(ground));
    EXPECT_EQ(ground->getGroup(), 5);
    EXPECT_EQ(ground->getBody(), body);
    EXPECT_EQ(ground->getBodyType(), 2);
    ground->setBody(nullptr);
    EXPECT_EQ(ground->getBody(), nullptr);
}

TEST_F(BattleValueObjectsTest, DropElementVOIsAPlainCopiedValue)
{
    const DropElementVO vo("ElementGoldSprite", 12.5f, 300.0f, DropElementVO::ELEMENT_TYPE_LEFT, 2, 20, 3, 45.0f,
                           "", true, 1.5f);
    DropElementVO copy = vo;
    // Changing the copy's name must leave the source's string alone.
    copy.className = "ElementKeySprite";
    EXPECT_EQ(vo.className, "ElementGoldSprite");
    EXPECT_FLOAT_EQ(copy.x, 12.5f);
    EXPECT_FLOAT_EQ(copy.y, 300.0f);
    EXPECT_EQ(copy.elementType, 1);
    EXPECT_EQ(copy.animationIndex, 2);
    EXPECT_EQ(copy.count, 20);
    EXPECT_EQ(copy.power, 3);
    EXPECT_FLOAT_EQ(copy.angle, 45.0f);
    EXPECT_EQ(copy.animationName, "");
    EXPECT_TRUE(copy.isHeadShot);
    EXPECT_FLOAT_EQ(copy.impulseScale, 1.5f);
}

} // namespace
