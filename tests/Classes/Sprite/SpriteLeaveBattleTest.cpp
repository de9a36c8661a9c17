#include "Sprite/SpriteBase.h"

#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Sprite/EnemyBaseSprite.h"
#include "engine/base/Value.h"
#include "engine/scene/Node.h"
#include "skeleton/armature/Armature.h"
#include "support/game/SpriteFixture.h"
#include "support/game/TestEnemyDouble.h"

#include <gtest/gtest.h>

namespace {

using engine::Value;
using engine::ValueMap;

// The shared leave-the-battle step, driven through an enemy placed from the pool as the map world
// places one: on the map, on the enemy clock, held by the pool's owning reference.
class SpriteLeaveBattleTest : public testsupport::SpriteFixture {
protected:
    void SetUp() override
    {
        SpriteFixture::SetUp();
        loadProbeSkeleton();
        TestEnemyDouble::registerId(5);
        map = engine::Node::create();
        map->retain();
    }

    void TearDown() override
    {
        map->release();
        SpriteFixture::TearDown();
    }

    EnemyBaseSprite* place(int id, float x)
    {
        EnemyBaseSprite* enemy = EnemyBaseSprite::create(5, ValueMap{{"id", Value(id)}, {"x", Value(x)}});
        EXPECT_NE(enemy, nullptr);
        if (!enemy) return nullptr;
        if (!enemy->getArmature()) {
            EXPECT_TRUE(dress(enemy));
        }
        DragonBoneManager::getInstance()->addClock(enemy->getArmature(), DragonBoneManager::CLOCK_ENEMY);
        map->addChild(enemy);
        return enemy;
    }

    RefVector<SpriteBase>* removeArray() { return BattleService::getInstance()->getRemoveArray(); }
    ObjecPool<SpriteBase>& pool() { return *SpriteBase::_objecPool; }

    engine::Node* map = nullptr;
};

TEST_F(SpriteLeaveBattleTest, TearDownReasonLeavesTheRemovalListAlone)
{
    EnemyBaseSprite* enemy = place(3, 10.0f);
    ASSERT_NE(enemy, nullptr);
    skeleton::Armature* armature = enemy->getArmature();
    enemy->destroy(SpriteBase::kTearDownReason);
    EXPECT_TRUE(removeArray()->empty());
    EXPECT_EQ(enemy->getParent(), nullptr);
    EXPECT_EQ(armature->getClock(), nullptr);
    EXPECT_TRUE(pool().isIdle(enemy));
    drainPool();
    // The pool keeps the owning reference and its list's.
    EXPECT_EQ(enemy->getReferenceCount(), 2u);
}

TEST_F(SpriteLeaveBattleTest, AnyOtherReasonPutsTheSpriteOnTheRemovalListOnce)
{
    EnemyBaseSprite* enemy = place(3, 10.0f);
    EnemyBaseSprite* other = place(4, 20.0f);
    ASSERT_NE(enemy, nullptr);
    ASSERT_NE(other, nullptr);
    enemy->destroy(0.0f);
    ASSERT_EQ(removeArray()->size(), 1u);
    EXPECT_EQ(removeArray()->at(0), enemy);
    EXPECT_EQ(enemy->getParent(), nullptr);
    // It waits on the removal list: the pool cannot hand it out while a list still holds it.
    EXPECT_FALSE(pool().isIdle(enemy));
    EXPECT_TRUE(enemy->isOutOfPlay());
    // Leaving twice is still one entry, and nothing is filed.
    enemy->destroy(0.5f);
    EXPECT_EQ(removeArray()->size(), 1u);
    EXPECT_EQ(pool().getIdleCount("enemy_5"), 0u);
    // The merge files it once.
    SpriteBase::fileIfAwaiting(enemy);
    SpriteBase::fileIfAwaiting(enemy);
    EXPECT_EQ(pool().getIdleCount("enemy_5"), 1u);
    // 7 exactly: a reason near 7 still counts as leaving during play.
    other->destroy(7.01f);
    EXPECT_EQ(removeArray()->size(), 2u);
}

TEST_F(SpriteLeaveBattleTest, ThePooledSpriteIsReusedThroughResetState)
{
    EnemyBaseSprite* first = place(3, 10.0f);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getIndex(), 3);
    EXPECT_EQ(first->getPositionX(), 10.0f);
    first->destroy(0.0f);
    SpriteBase::fileIfAwaiting(first);
    removeArray()->clear();

    EnemyBaseSprite* second = place(0, 50.0f);
    ASSERT_EQ(second, first);
    EXPECT_EQ(static_cast<TestEnemyDouble*>(second)->getResets(), 2);
    // The reset placed it again: the map object had no id, so the running index numbers it.
    EXPECT_EQ(second->getIndex(), SpriteBase::kFirstIndex);
    EXPECT_EQ(second->getPositionX(), 50.0f);
    EXPECT_EQ(second->getDictValue("id"), 0);
    EXPECT_EQ(second->getParent(), map);
    EXPECT_FALSE(pool().isIdle(second));
    second->destroy(SpriteBase::kTearDownReason);
}

} // namespace
