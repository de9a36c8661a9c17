/*
 * Exercises the static entry points that hand out and take back roles, enemies, obstacles and drop
 * elements, all of which share the one pool behind SpriteBase. Tests register a double under a
 * class key, ask a front for a sprite by id or description, and read the pool's idle counts to see
 * where the sprite ended up. A sprite that is put back directly is idle at once. An element ended
 * through destroy() first waits on the battle's remove list and turns idle only when
 * fileIfAwaiting() is called for it.
 */
#include "Sprite/DropElementSprite.h"
#include "Sprite/ElementMoveSprite.h"
#include "Sprite/EnemyBaseSprite.h"
#include "Sprite/ObstaclesBase.h"
#include "Sprite/RoleBaseSprite.h"

#include "Service/Game/BattleService.h"
#include "Trigger/DropElementVO.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/game/SpriteFixture.h"
#include "support/game/TestElementDouble.h"
#include "support/game/TestEnemyDouble.h"
#include "support/game/TestObstacleDouble.h"
#include "support/game/TestRoleDouble.h"
#include "support/game/TestSpriteDouble.h"

#include "skeleton/factory/Factory.h"

#include <gtest/gtest.h>

namespace {

using engine::Value;
using engine::ValueMap;

class SpritePoolFrontsTest : public testsupport::SpriteFixture {
protected:
    // Hands out the live pool the fronts themselves use, by reference, so counts read through it
    // change with each get and put. It dereferences the static pointer, so the pool must exist
    // before a test body calls this.
    ObjecPool<SpriteBase>& pool() { return *SpriteBase::_objecPool; }
};

TEST_F(SpritePoolFrontsTest, EveryFrontFormsItsClassKey)
{
    EXPECT_STREQ(RoleBaseSprite::CLAZZ, "role_");
    EXPECT_STREQ(EnemyBaseSprite::CLAZZ, "enemy_");
    EXPECT_STREQ(ObstaclesBase::CLAZZ, "obstacles_");
    // The key is the class prefix followed by the decimal id: "enemy_" and 10001 give
    // "enemy_10001". Registration, idle counts and log lines all go by this string.
    EXPECT_EQ(EnemyBaseSprite::getClassNameById(10001), "enemy_10001");
    EXPECT_EQ(ObstaclesBase::getClassNameById(9001), "obstacles_9001");

    // Registration has to come before the first request, since a front returns null for a key that
    // has no maker.
    TestRoleDouble::registerId(101);
    TestEnemyDouble::registerId(10001);
    TestObstacleDouble::registerId(9001);
    RoleBaseSprite* hero = RoleBaseSprite::getForPool(101);
    EnemyBaseSprite* enemy = EnemyBaseSprite::getForPool(10001);
    // kSawId has to equal the 9001 registered above, or this request would find no maker and
    // return null.
    ObstaclesBase* saw = ObstaclesBase::getForPool(ObstaclesBase::kSawId);
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(enemy, nullptr);
    ASSERT_NE(saw, nullptr);
    EXPECT_EQ(hero->getClassName(), "role_101");
    EXPECT_EQ(enemy->getClassName(), "enemy_10001");
    EXPECT_EQ(saw->getClassName(), "obstacles_9001");
    // Unregistered ids make nothing.
    EXPECT_EQ(RoleBaseSprite::getForPool(102), nullptr);
    EXPECT_EQ(EnemyBaseSprite::getForPool(7), nullptr);
    EXPECT_EQ(ObstaclesBase::getForPool(6001), nullptr);

    RoleBaseSprite::putRoleToPool(hero);
    EnemyBaseSprite::putRoleToPool(enemy);
    ObstaclesBase::putRoleToPool(saw);
    // Idle sprites are counted per key, so three returns show as one under each key and not as
    // three in a common list.
    EXPECT_EQ(pool().getIdleCount("role_101"), 1u);
    EXPECT_EQ(pool().getIdleCount("enemy_10001"), 1u);
    EXPECT_EQ(pool().getIdleCount("obstacles_9001"), 1u);
    // Getting the same pointer back proves reuse: the idle sprite is handed out before a new one
    // is made.
    EXPECT_EQ(RoleBaseSprite::getForPool(101), hero);
    RoleBaseSprite::putRoleToPool(hero);
}

TEST_F(SpritePoolFrontsTest, TheEnemyFrontLogsItsKey)
{
    // The capture must be in place before the request. This test registers nothing for 20043 and
    // ignores the result, because only the logged key matters.
    engine::LogCapture capture;
    EnemyBaseSprite::getForPool(20043);
    EXPECT_TRUE(capture.contains("enemy pool id: enemy_20043"));
}

TEST_F(SpritePoolFrontsTest, CreateTakesFromThePoolAndResets)
{
    TestRoleDouble::registerId(101);
    TestObstacleDouble::registerId(6001);
    // Unlike getForPool(), create() also resets the sprite, so the role arrives in its attack
    // state and can be found under the name "userRole".
    RoleBaseSprite* hero = RoleBaseSprite::create(101, ValueMap());
    ASSERT_NE(hero, nullptr);
    // Exactly one reset is expected; a second would mean that both the pool front and create() had
    // reset the same sprite.
    EXPECT_EQ(static_cast<TestRoleDouble*>(hero)->getResets(), 1);
    EXPECT_EQ(hero->getRoleState(), SpriteBase::ROLE_STATE_ATTACK);
    EXPECT_EQ(SpriteBase::getObjByName("userRole"), hero);

    // The map carries the placement settings: group 2 and specialWait 3 must come out of the
    // getters, while the obstacle id comes from the first argument.
    ObstaclesBase* obstacle = ObstaclesBase::create(6001, ValueMap{{"group", Value(2)}, {"specialWait", Value(3)}});
    ASSERT_NE(obstacle, nullptr);
    EXPECT_EQ(obstacle->getGroup(), 2);
    EXPECT_EQ(obstacle->getSpecialWait(), 3);
    EXPECT_EQ(obstacle->getObsId(), 6001);
    // With no maker for 6002, create() must pass the null on instead of resetting a sprite it
    // never got.
    EXPECT_EQ(ObstaclesBase::create(6002, ValueMap()), nullptr);
    RoleBaseSprite::putRoleToPool(hero);
    ObstaclesBase::putRoleToPool(obstacle);
}

TEST_F(SpritePoolFrontsTest, AKeyThatMakesAnotherKindGivesNothingAndKeepsTheSprite)
{
    // Makes the role key produce a plain sprite double, so the role front receives an object that
    // isn't a role.
    TestSpriteDouble::registerKey("role_5");
    engine::LogCapture capture;
    EXPECT_EQ(RoleBaseSprite::getForPool(5), nullptr);
    // The second request meets the sprite that the first one put back. That is why made() stays at
    // 1; had the first been dropped, a second would have been made.
    EXPECT_EQ(RoleBaseSprite::getForPool(5), nullptr);
    // The sprite went back to the pool rather than being lost, and the mismatch is logged once.
    EXPECT_EQ(pool().getIdleCount("role_5"), 1u);
    EXPECT_EQ(TestSpriteDouble::made(), 1);
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST_F(SpritePoolFrontsTest, EnemyInitPoolReplacesTheWantedCounts)
{
    TestEnemyDouble::registerId(10001);
    TestElementDouble::registerKey("ElementBodySprite_xue");
    // Taking an element and returning it at once is the short way to leave one idle entry for the
    // enemy fill to clear.
    DropElementSprite::putDropToPool(DropElementSprite::getDropForPool(DropElementVO("ElementBodySprite_xue", 0, 0, 0,
                                                                                     0, 20, 0, 0, "", false, 0)));
    ASSERT_EQ(pool().getIdleCount("ElementBodySprite_xue"), 1u);
    // The map gives the wanted idle count per key, so two enemies are made up front without being
    // handed out.
    EnemyBaseSprite::initPool({{"enemy_10001", 2}});
    EXPECT_EQ(pool().getIdleCount("enemy_10001"), 2u);
    // Filling for the enemies also empties the idle elements.
    EXPECT_FALSE(pool().hasKey("ElementBodySprite_xue"));
    // Comparing the whole map shows that the wanted counts are replaced, not merged with earlier
    // ones.
    EXPECT_EQ(pool().getCountMap(), (std::map<std::string, int>{{"enemy_10001", 2}}));
}

TEST_F(SpritePoolFrontsTest, ElementsComeFromThePoolResetFromTheirDescription)
{
    TestElementDouble::registerKey("ElementThrowSprite_gun_1034");
    const DropElementVO vo("ElementThrowSprite_gun_1034", 120.0f, 640.0f, DropElementVO::ELEMENT_TYPE_RIGHT, 2, 20, 3,
                           0.0f, "", true, 0.0f);
    // One call both fetches the element and resets it from the description, so position, type and
    // animation index are already set on return.
    DropElementSprite* element = DropElementSprite::getDropForPool(vo);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->getClassName(), "ElementThrowSprite_gun_1034");
    EXPECT_EQ(element->getPosition(), engine::Vec2(120.0f, 640.0f));
    // The unchecked cast holds because this key was registered by TestElementDouble.
    auto* moving = static_cast<TestElementDouble*>(element);
    EXPECT_EQ(moving->getResets(), 1);
    EXPECT_EQ(moving->getElementType(), 2);
    EXPECT_EQ(moving->getAnimationIndex(), 2);
    EXPECT_TRUE(moving->getLastVO().isHeadShot);
    EXPECT_FLOAT_EQ(moving->getGravity(), -0.3f);
    // An unregistered class name makes nothing.
    EXPECT_EQ(DropElementSprite::getDropForPool(DropElementVO("ElementNobody", 0, 0, 0, 0, 0, 0, 0, "", false, 0)),
              nullptr);
    DropElementSprite::putDropToPool(element);
}

TEST_F(SpritePoolFrontsTest, ElementFlagsAreTheirOwn)
{
    TestElementDouble::registerKey("ElementFlagProbe");
    auto* element = static_cast<ElementMoveSprite*>(
        DropElementSprite::getDropForPool(DropElementVO("ElementFlagProbe", 0, 0, 0, 0, 0, 0, 0, "", false, 0)));
    ASSERT_NE(element, nullptr);
    // All flags are raised before any is read, so a setter that overwrote a neighbour's flag would
    // show up below.
    element->setIsBodySprite(true);
    element->setIsGold(true);
    element->setIsUI(true);
    element->setIsBalloon(true);
    element->setIsWeapon(true);
    element->setIsFenshen(true);
    element->setGroup(4);
    EXPECT_TRUE(element->getIsBodySprite());
    EXPECT_TRUE(element->getIsGold());
    EXPECT_TRUE(element->getIsUI());
    EXPECT_TRUE(element->getIsBalloon());
    EXPECT_TRUE(element->getIsWeapon());
    EXPECT_TRUE(element->getIsFenshen());
    EXPECT_EQ(element->getGroup(), 4);
    // Lowering one flag while the others stay up catches two flags sharing storage, which the
    // checks with everything true can't reveal.
    element->setIsUI(false);
    EXPECT_FALSE(element->getIsUI());
    EXPECT_TRUE(element->getIsBalloon());
    DropElementSprite::putDropToPool(element);
}

TEST_F(SpritePoolFrontsTest, AnElementEndsItsLifeHiddenOnItsParentAndIdle)
{
    TestElementDouble::registerKey("ElementBodySprite_xue");
    engine::Node* map = engine::Node::create();
    // Balanced by the release at the end; the node has to live as long as the test looks at the
    // coin's parent.
    map->retain();
    DropElementSprite* coin =
        DropElementSprite::getDropForPool(DropElementVO("ElementBodySprite_xue", 5, 5, 1, 0, 20, 0, 0, "", false, 0));
    ASSERT_NE(coin, nullptr);
    map->addChild(coin);
    coin->destroy(0.0f);
    EXPECT_FALSE(coin->isVisible());
    EXPECT_EQ(coin->getParent(), map);
    EXPECT_EQ(BattleService::getInstance()->getRemoveArray()->count(coin), 1u);
    // Idle only once the merge has taken it off the lists.
    EXPECT_FALSE(pool().isIdle(coin));
    // Called by hand here in place of the merge, which is the step that turns a removed element
    // idle.
    SpriteBase::fileIfAwaiting(coin);
    EXPECT_TRUE(pool().isIdle(coin));

    // The next drop reuses it, reset and shown again.
    DropElementSprite* again =
        DropElementSprite::getDropForPool(DropElementVO("ElementBodySprite_xue", 9, 9, 2, 0, 20, 0, 0, "", false, 0));
    EXPECT_EQ(again, coin);
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(again->getPosition(), engine::Vec2(9, 9));
    again->destroy(SpriteBase::kTearDownReason);
    // The coin was already entered by the first destroy(), and ending it a second time must not
    // list it twice.
    EXPECT_EQ(BattleService::getInstance()->getRemoveArray()->count(coin), 1u);
    map->release();
}

TEST_F(SpritePoolFrontsTest, TheFixedElementCountsFillThePool)
{
    for (const char* key : {"ElementBodySprite", "ElementDebrisSprite"}) {
        TestElementDouble::registerKey(key);
    }
    // The key and the case are the real ones, registered when the library loads; they need their
    // skeletons.
    for (const char* name : {"yaoshi", "danke"}) {
        // Builds the smallest skeleton the test needs: for "yaoshi" an armature of the same name
        // with a single bone called "root". Both must be parsed before initPool(), which makes the
        // key and shell sprites.
        const std::string data = std::string(R"({"name": ")") + name + R"(", "armature": [{"name": ")" + name +
                                 R"(", "bone": [{"name": "root"}]}]})";
        ASSERT_NE(skeleton::Factory::getInstance()->parseSkeletonData(data, name), nullptr) << name;
    }
    DropElementSprite::initPool();
    EXPECT_EQ(pool().getIdleCount("ElementKeySprite"), 5u);
    EXPECT_EQ(pool().getIdleCount("ElementShellSprite"), 5u);
    EXPECT_EQ(pool().getIdleCount("ElementBodySprite"), 50u);
    EXPECT_EQ(pool().getIdleCount("ElementDebrisSprite"), 10u);
    DropElementSprite::releasePool();
    // Releasing removes the keys themselves, not only the idle sprites under them.
    EXPECT_EQ(pool().getKeyCount(), 0u);
}

} // namespace

namespace {

TEST_F(SpritePoolFrontsTest, AnElementsEndOfLifeTakesItsBodyOutOfTheWorld)
{
    engine::Scene* scene = engine::Scene::createWithPhysics();
    engine::Director::getInstance()->runWithScene(scene);
    TestElementDouble::registerKey("ElementDebrisSprite_debris_enemy_1");
    DropElementSprite* element = DropElementSprite::getDropForPool(
        DropElementVO("ElementDebrisSprite_debris_enemy_1", 100.0f, 100.0f, 0, 0, 0, 0, 0, "", false, 0));
    ASSERT_NE(element, nullptr);
    element->setPhysicsBody(engine::PhysicsBody::createBox(engine::Size(10.0f, 10.0f)));
    scene->addChild(element);
    engine::PhysicsBody* body = element->getPhysicsBody();
    // Confirms that the body did enter the world; otherwise the null world expected after
    // destroy() would prove nothing.
    ASSERT_EQ(body->getWorld(), scene->getPhysicsWorld());
    // The element drops its body in destroy(), so the test holds its own reference to be able to
    // question the body afterwards.
    body->retain();

    element->destroy(0.0f);

    EXPECT_EQ(element->getPhysicsBody(), nullptr);
    EXPECT_EQ(body->getWorld(), nullptr);
    EXPECT_TRUE(scene->getPhysicsWorld()->getAllBodies().empty());
    EXPECT_TRUE(element->isOutOfPlay());
    // Idle elements stay attached to their parent.
    EXPECT_EQ(element->getParent(), scene);
    body->release();
}

} // namespace
