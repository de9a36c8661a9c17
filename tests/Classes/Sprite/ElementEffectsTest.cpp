/*
 * Tests the short-lived things a battle throws up: ejected cases in the battle and on the screen,
 * the balloon, and the phantom that draws bullets away from its enemy. Motion is driven by step(),
 * while fading and removal run on time and need runFrames(). Most objects are dropped through the
 * fixture from a description whose type selects the direction. Phantom tests add bullets to the
 * battle's list by hand and count turn changes through the battle link.
 */
#include "ElementFixture.h"

#include "GameUI/Layer/Battle/GameLayer.h"
#include "Reflect/ClassFactory.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/RegisterSevice.h"
#include "Sprite/ElementBalloonSprite.h"
#include "Sprite/ElementEnemyFenshen.h"
#include "Sprite/ElementShellSprite.h"
#include "Sprite/ElementShellUISprite.h"
#include "Sprite/EnemyBaseSprite.h"
#include "Trigger/BattleLink.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"
#include "support/game/EnemySkeleton.h"
#include "support/game/TestBulletDouble.h"
#include "support/game/TestRoleDouble.h"

#include <gtest/gtest.h>

#include <string>

namespace {

BattleService* battle()
{
    return BattleService::getInstance();
}

// The cases, the balloon and the phantom.
class ElementEffectsTest : public testsupport::ElementFixture {
protected:
    void SetUp() override
    {
        // The base fixture has to be up before the skeleton is loaded, and the skeleton has to be
        // there before a case is dropped.
        ElementFixture::SetUp();
        // The case of the battle is the gore skeleton's.
        DragonBoneManager::getInstance()->loadRes("debris/danke/danke", "danke");
    }
};

TEST_F(ElementEffectsTest, ABattleCaseFliesUpTurningAndFallsNoFasterThanItsCap)
{
    for (int type : {1, 2}) {
        auto* shell = drop<ElementShellSprite>(describe("ElementShellSprite", 100.0f, 500.0f, type, 0, 0, 0.0f, ""));
        ASSERT_NE(shell, nullptr);
        // Type 1 flies up to the left at 120 degrees and type 2 up to the right at 60, mirror
        // images about the vertical.
        EXPECT_FLOAT_EQ(shell->getMoveAngle(), type == 1 ? 120.0f : 60.0f);
        EXPECT_GE(shell->getSpeedY(), 7.0f);
        EXPECT_LE(shell->getSpeedY(), 8.9f);
        step(shell);
        EXPECT_FLOAT_EQ(shell->getRotation(), 10.0f);
        // Compares two truths, so one line covers both directions: type 1 must be left of 100 and
        // type 2 must not be.
        EXPECT_EQ(shell->getPositionX() < 100.0f, type == 1);
        // Long enough for the upward speed of 7 to 8.9 to be used up and the fall to reach its cap
        // of -10.3, where it stays.
        step(shell, 200);
        EXPECT_NEAR(shell->getSpeedY(), -10.3f, 1e-4f);
        EXPECT_TRUE(shell->isVisible()) << "the battle ends it below the screen";
    }
}

TEST_F(ElementEffectsTest, AScreenCaseFadesAfterItsShowingAndEndsOnItsParent)
{
    auto* shell = drop<ElementShellUISprite>(describe("ElementShellUISprite", 100.0f, 500.0f, 1, 0, 0, 0.0f, ""));
    ASSERT_NE(shell, nullptr);
    EXPECT_TRUE(shell->getIsUI());
    EXPECT_EQ(shell->getContentSize(), engine::Size(17.5f, 10.5f));
    EXPECT_GE(shell->getSpeedY(), 12.0f);
    EXPECT_LE(shell->getSpeedY(), 14.9f);
    // At 36 frames (0.6 s) it is still opaque, at 46 it is fading and at 50 it is out of play.
    runFrames(36);
    EXPECT_EQ(shell->getArmature()->getDisplay()->getOpacity(), 255);
    runFrames(10);
    EXPECT_LT(shell->getArmature()->getDisplay()->getOpacity(), 255);
    EXPECT_FALSE(shell->isOutOfPlay());
    runFrames(4);
    EXPECT_TRUE(shell->isOutOfPlay());
    EXPECT_FALSE(shell->isVisible());
    EXPECT_EQ(shell->getParent(), layer);
    // Taken again, it shows at full opacity with a new showing.
    testsupport::BattleServiceFixture::clearRemoveArray();
    battle()->getElementMoveSprites()->eraseObject(shell);
    auto* again = drop<ElementShellUISprite>(describe("ElementShellUISprite", 0.0f, 0.0f, 2, 0, 0, 0.0f, ""));
    EXPECT_EQ(again, shell);
    EXPECT_EQ(again->getArmature()->getDisplay()->getOpacity(), 255);
    // 30 frames are fewer than the showing lasts, so a case still in play here has started its
    // time anew.
    runFrames(30);
    EXPECT_FALSE(again->isOutOfPlay());
}

TEST_F(ElementEffectsTest, ABalloonRisesOnlyOnceItFliesAndDiesOnce)
{
    auto* balloon =
        drop<ElementBalloonSprite>(describe("ElementBalloonSprite", 100.0f, 500.0f, 1, 1, 8, 0.0f, "wait_1_1", true));
    ASSERT_NE(balloon, nullptr);
    EXPECT_TRUE(balloon->getIsBalloon());
    EXPECT_FALSE(balloon->getIsFly());
    EXPECT_EQ(balloon->getContentSize(), engine::Size(120.0f, 160.0f));
    EXPECT_EQ(balloon->getLocalZOrder(), 101);
    EXPECT_GE(balloon->getMoveSpeed(), 9.0f) << "1.5 times from a head shot";
    // Steps before the flight flag is set must not move it; after that two steps of 2.5 lift it
    // from 500 to 505.
    step(balloon, 10);
    EXPECT_EQ(balloon->getPosition(), engine::Vec2(100.0f, 500.0f));
    balloon->setIsFly(true);
    step(balloon, 2);
    EXPECT_FLOAT_EQ(balloon->getPositionY(), 505.0f) << "balloonFlySpeed 2.5 a frame";

    balloon->onDead();
    // The second call must change nothing; the end still comes between 23 and 25 frames after the
    // death.
    balloon->onDead();
    EXPECT_TRUE(balloon->getDead());
    EXPECT_EQ(balloon->getArmature()->getAnimation()->getLastAnimationName(), "dead_1_1");
    runFrames(23);
    EXPECT_FALSE(balloon->isOutOfPlay());
    runFrames(2);
    EXPECT_TRUE(balloon->isOutOfPlay());
}

// Registers the phantom's creator under the key used by the descriptions and replaces the
// next-turn hook with a counter, so a phantom's death can be seen as a turn change without a real
// one.
class ElementPhantomTest : public ElementEffectsTest {
protected:
    void SetUp() override
    {
        ElementEffectsTest::SetUp();
        ClassFactory::getInstance()->registClass(
            key, RegisterSevice::getCreator(RegisterSevice::CreatorKind::ElementEnemyFenshen));
        BattleLink::get().nextTurn = [this] { ++nextTurns; };
    }

    // Puts a visible bullet on the layer and into the battle's list directly. It does not fly, so
    // it meets whatever covers its point at the next step.
    TestBulletDouble* shoot(float x, float y, SpriteBase::CampType camp)
    {
        TestBulletDouble* bullet = TestBulletDouble::create(10.0f, 0.0f);
        bullet->setCampType(camp);
        bullet->setPosition(x, y);
        bullet->setVisible(true);
        layer->addChild(bullet);
        battle()->getBullets()->pushBack(bullet);
        return bullet;
    }

    const std::string key = std::string(ElementEnemyFenshen::CLAZZ) + "enemy_probe";
    int nextTurns = 0;
};

TEST_F(ElementPhantomTest, APhantomTakesTheFirstOpposingBulletAndDiesOnce)
{
    EnemyBaseSprite* enemy = place(9101);
    auto* phantom = drop<ElementEnemyFenshen>(describe(key, 200.0f, 300.0f, 1, 1, 8, 0.0f, "waitAtt_1_1"));
    ASSERT_NE(phantom, nullptr);
    phantom->setEnemy(enemy);
    // A dropped phantom is not yet known to its enemy, so both directions of the link are set by
    // hand: the enemy on the phantom and the phantom in the enemy's list.
    enemy->getPhantoms()->pushBack(phantom);
    EXPECT_TRUE(phantom->getIsFenshen());
    EXPECT_EQ(phantom->getCampType(), SpriteBase::CAMP_ENEMY);
    EXPECT_EQ(phantom->getLocalZOrder(), 200);
    EXPECT_FLOAT_EQ(phantom->getArmature()->getDisplay()->getScaleX(), -1.0f);
    // Gives the hero a target and the same-target mark beforehand, so that clearing them at the
    // phantom's death can be noticed.
    heroDouble->setAttackTarget(enemy);
    heroDouble->setSameTarget(true);

    const engine::Rect box = phantom->getBoundingBox();
    // An empty box could not be hit, and the checks below would then fail for a misleading reason.
    ASSERT_GT(box.size.width, 0.0f);
    // Its own side's bullet passes; two of the hero's meet it in the same frame.
    TestBulletDouble* friendly = shoot(box.getMidX(), box.getMidY(), SpriteBase::CAMP_ENEMY);
    TestBulletDouble* first = shoot(box.getMidX(), box.getMidY(), SpriteBase::CAMP_ROLE);
    TestBulletDouble* second = shoot(box.getMidX(), box.getMidY(), SpriteBase::CAMP_ROLE);
    step(phantom);
    // The second step finds the other hero bullet still in place; a dead phantom must neither use
    // it up nor count another turn.
    step(phantom);
    EXPECT_TRUE(phantom->getDead());
    EXPECT_EQ(nextTurns, 1);
    EXPECT_FALSE(friendly->getReached());
    EXPECT_TRUE(first->getReached());
    EXPECT_FALSE(second->getReached());
    EXPECT_TRUE(enemy->getPhantoms()->empty());
    EXPECT_EQ(heroDouble->getAttackTarget(), nullptr);
    EXPECT_FALSE(heroDouble->getSameTarget());
    // 59 frames stay just under a second after the death and 61 pass it, which is when the phantom
    // goes out of play.
    runFrames(59);
    EXPECT_FALSE(phantom->isOutOfPlay());
    runFrames(2);
    EXPECT_TRUE(phantom->isOutOfPlay());
}

} // namespace

namespace {

TEST_F(ElementPhantomTest, AnEnemysPhantomKnowsItsEnemyAndLeavesItsListWhenShot)
{
    EnemyBaseSprite* enemy = place(9101);
    // Here the enemy makes its phantom itself, so the link in both directions is its work and not
    // the test's.
    enemy->addPhantom();
    ASSERT_EQ(enemy->getPhantoms()->size(), 1u);
    // Fetched before the shot, because the death takes the phantom out of this list.
    auto* phantom = dynamic_cast<ElementEnemyFenshen*>(enemy->getPhantoms()->at(0));
    ASSERT_NE(phantom, nullptr);
    EXPECT_EQ(phantom->getEnemy(), enemy);

    const engine::Rect box = phantom->getBoundingBox();
    shoot(box.getMidX(), box.getMidY(), SpriteBase::CAMP_ROLE);
    step(phantom);
    EXPECT_TRUE(phantom->getDead());
    EXPECT_TRUE(enemy->getPhantoms()->empty());
    EXPECT_EQ(nextTurns, 1);
}

} // namespace
