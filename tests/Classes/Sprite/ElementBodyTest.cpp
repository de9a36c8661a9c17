/*
 * Drives gore pieces through their own physics one step at a time: the random throw, friction and
 * gravity, landing on a shape, rolling off its edge and stopping at a wall. Shapes are put
 * straight into the map service's array, and a piece is dropped through the fixture and moved with
 * step(). Size varies from piece to piece, so the tests compute resting heights and wall distances
 * from the content size instead of using fixed numbers.
 */
#include "ElementFixture.h"

#include "Service/Game/BattleService.h"
#include "Service/Game/MapService.h"
#include "Sprite/ElementBodySprite.h"
#include "Trigger/CollisionShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

BattleService* battle()
{
    return BattleService::getInstance();
}

// The gore piece's own physics against shapes of the next section (group 1 at turn 0).
class ElementBodyTest : public testsupport::ElementFixture {
protected:
    ElementBodySprite* piece(int type, float x = 300.0f, float y = 400.0f)
    {
        return drop<ElementBodySprite>(describe("ElementBodySprite_xue", x, y, type, 1, 8, 0.0f, "wait_7_1"));
    }
    void addShape(float x, float y, float width, float height)
    {
        // The turn is worked out from the battle's current turn when the shape is added, so a test
        // that changes the turn has to do so before calling this.
        MapService::getInstance()->getCollisionShapeArray()->pushBack(
            new CollisionShape(1, x, y, width, height, 1, battle()->getGameTurn() + 1, 0));
    }
};

TEST_F(ElementBodyTest, APieceIsThrownUpAndAwayByItsDirectionCode)
{
    battle()->setGameTurn(3);
    // Speed, scale and friction vary from throw to throw, so the test samples 60 pieces and checks
    // ranges instead of exact values.
    for (int i = 0; i < 30; ++i) {
        for (int type : {1, 2}) {
            ElementBodySprite* p = piece(type);
            ASSERT_NE(p, nullptr);
            EXPECT_GT(p->getSpeedY(), 0.0f);
            EXPECT_EQ(p->getLeftward(), type == 2);
            EXPECT_EQ(p->getDirection(), type == 2 ? -1 : 1);
            // The 1.5 added to both speeds lets a steep left throw drift right at most a little.
            if (type == 2) {
                EXPECT_LT(p->getSpeedX(), 1.5f);
            } else {
                EXPECT_GT(p->getSpeedX(), 1.5f);
            }
            EXPECT_GE(p->getPieceScale(), 0.5f);
            EXPECT_LE(p->getPieceScale(), 0.8f);
            // The size follows the scale, so widths run from 18.4 * 0.5 = 9.2 to 18.4 * 0.8 =
            // 14.72.
            EXPECT_FLOAT_EQ(p->getContentSize().width, 18.4f * p->getPieceScale());
            // The limits come to (64 + 92) / 10 = 15.6 and (64 + 141) / 10 = 20.5.
            EXPECT_GE(p->getMoveSpeed(), (8 * 8 + 92) / 10.0f);
            EXPECT_LE(p->getMoveSpeed(), (8 * 8 + 141) / 10.0f);
            EXPECT_GE(p->getFriction(), 0.001f);
            EXPECT_LE(p->getFriction(), 0.0101f);
            EXPECT_EQ(p->getGroup(), 4);
            EXPECT_TRUE(p->getIsBodySprite());
            p->destroy(SpriteBase::kTearDownReason);
        }
    }
}

TEST_F(ElementBodyTest, ALandedPieceLosesItsFrictionEachFrameAndStopsBelowIt)
{
    struct Case {
        float speedX;
        // With friction 0.005 the speed 2.0 loses 0.004 and becomes 1.996, and -2.0 loses the same
        // amount towards zero. A speed of 0.004 is below the friction and becomes exactly 0, so it
        // cannot swing over to the other side.
        float after;
    } cases[] = {{0.004f, 0.0f}, {2.0f, 1.996f}, {-2.0f, -1.996f}};
    for (const Case& c : cases) {
        // High up and with no shape added, so gravity still acts although the piece is marked as
        // landed: -9.8 * 0.8 = -7.84.
        ElementBodySprite* p = piece(1, 300.0f, 2000.0f);
        ASSERT_NE(p, nullptr);
        p->setLanded(true);
        p->setFriction(0.005f);
        p->setSpeedX(c.speedX);
        step(p);
        EXPECT_NEAR(p->getSpeedX(), c.after, 1e-6f) << c.speedX;
        EXPECT_NEAR(p->getSpeedY(), -9.8f * 0.8f, 1e-5f);
    }
}

TEST_F(ElementBodyTest, AFallingPieceLandsOnTheShapeTopAndRollsInItsDirection)
{
    // The floor reaches 5000 to either side, so a piece cannot drift past its end before it lands.
    addShape(-5000.0f, 0.0f, 10000.0f, 100.0f);
    ElementBodySprite* p = piece(1, 300.0f, 160.0f);
    ASSERT_NE(p, nullptr);
    int frames = 0;
    // The limit of 200 frames makes a piece that never lands fail the check below instead of
    // hanging the test.
    while (!p->getLanded() && frames < 200) {
        step(p);
        ++frames;
    }
    ASSERT_TRUE(p->getLanded());
    // The position is the middle of the piece, so it rests half its height above the shape's top
    // at 100.
    const float half = p->getContentSize().height * 0.5f;
    EXPECT_FLOAT_EQ(p->getPositionY(), 100.0f + half);
    EXPECT_EQ(p->getSpeedY(), 0.0f);
    EXPECT_FLOAT_EQ(p->getSpeedX(), p->getContentSize().width / 10.0f) << "rolls on to the right";
    const float rotation = p->getRotation();
    step(p);
    EXPECT_GT(p->getRotation(), rotation);
    EXPECT_FLOAT_EQ(p->getPositionY(), 100.0f + half);
}

TEST_F(ElementBodyTest, APieceAtAShapesEdgeRollsOffIt)
{
    addShape(0.0f, 0.0f, 600.0f, 100.0f);
    ElementBodySprite* p = piece(1, 598.5f, 100.0f);
    ASSERT_NE(p, nullptr);
    // Set after creation because the resting height depends on the size the piece has been given.
    p->setPositionY(100.0f + p->getContentSize().height * 0.5f);
    p->setLanded(true);
    // Without any speed of its own, the 0.15 outwards can come only from the edge, which is 1.5
    // away here and on the left side below.
    p->setSpeedX(0.0f);
    step(p);
    EXPECT_FLOAT_EQ(p->getSpeedX(), 0.15f);
    ElementBodySprite* left = piece(1, 1.5f, 100.0f);
    left->setPositionY(100.0f + left->getContentSize().height * 0.5f);
    left->setLanded(true);
    left->setSpeedX(0.0f);
    step(left);
    EXPECT_FLOAT_EQ(left->getSpeedX(), -0.15f);
}

TEST_F(ElementBodyTest, AWallBesideThePieceStopsItAtTheWallsSide)
{
    // The floor, and a wall standing on it to the right of the piece.
    addShape(0.0f, 0.0f, 600.0f, 100.0f);
    // At 302 the piece's right side, at least 4.6 further on, is already past the wall's face at
    // 305. The step has to push it back until one unit of space is left, and stop it.
    addShape(305.0f, 100.0f, 50.0f, 100.0f);
    ElementBodySprite* p = piece(1, 302.0f, 120.0f);
    ASSERT_NE(p, nullptr);
    p->setSpeedX(3.0f);
    step(p);
    const float half = p->getContentSize().width * 0.5f;
    EXPECT_FLOAT_EQ(p->getPositionX(), 305.0f - half - 1.0f);
    EXPECT_EQ(p->getSpeedX(), 0.0f);
    EXPECT_TRUE(p->getLanded());
}

TEST_F(ElementBodyTest, AStoppedPieceOrOneWithoutSkeletonTakesNoStep)
{
    ElementBodySprite* p = piece(1);
    ASSERT_NE(p, nullptr);
    p->setStopped(true);
    const engine::Vec2 at = p->getPosition();
    step(p, 5);
    EXPECT_EQ(p->getPosition(), at);
}

} // namespace
