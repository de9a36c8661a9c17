/*
 * Checks how an enemy is built from its database row and a map object's properties, and how it is
 * taken apart again. Creation by key gives a bare enemy parked far outside the screen; a placement
 * reset then fills in position, index, form, hit points and, for a boss, the bar and the shield.
 * Destroying an enemy strips these extras and files it in a shared pool, from which a later
 * placement of the same row takes it back. The pool, the battle, the map and the armature manager
 * outlive a single enemy, so several tests set or clear their state by hand.
 */
#include "EnemyFixture.h"

#include "Model/CrossInfo.h"
#include "Model/EnemyInfo.h"
#include "Model/ModelList.h"
#include "Reflect/Condition.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/MapService.h"
#include "Sprite/EnemyBaseSprite.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ProgressTimer.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/animation/AnimationState.h"
#include "skeleton/animation/WorldClock.h"
#include "skeleton/armature/Armature.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using testsupport::EnemyFixture;

// Rows the sample loop passes over. Not all of them can make an enemy: 9102 gives null, which
// would stop the loop at its first assertion.
const std::set<int> kTestRows = {9101, 9102, 9103, 9104, 90021, 80013};

BattleService* battle()
{
    return BattleService::getInstance();
}

class EnemyCreationTest : public EnemyFixture {};

TEST_F(EnemyCreationTest, EverySampleIdMakesAnEnemyOfItsRow)
{
    int made = 0;
    for (ModelBase* record : *service()->findAll(EnemyInfo::CLAZZ)) {
        // The cast holds because the service was asked for the records of EnemyInfo's class.
        const auto* row = static_cast<EnemyInfo*>(record);
        if (kTestRows.count(row->getId())) continue;
        EnemyBaseSprite::loadTex(row->getId());
        EnemyBaseSprite* enemy = place(row->getId());
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(enemy->getClassName(), "enemy_" + std::to_string(row->getId()));
        EXPECT_EQ(enemy->getEnemyId(), row->getId());
        EXPECT_EQ(enemy->getHP(), row->getHp());
        EXPECT_EQ(enemy->getLocalZOrder(), row->getZOrder());
        ASSERT_NE(enemy->getArmature(), nullptr);
        EXPECT_EQ(DragonBoneManager::getInstance()->getArmatureKind(enemy->getArmature()),
                  DragonBoneManager::CLOCK_ENEMY);
        EXPECT_NE(enemy->getEnemyInfo(), row) << "the enemy keeps a copy of its row";
        ++made;
    }
    // Without a lower bound the test would also pass when the table is empty or the filter drops
    // all its rows.
    EXPECT_GE(made, 20);
}

TEST_F(EnemyCreationTest, AKeyWithoutRowOrArmatureMakesNothingAndLeavesNothingAlive)
{
    // The three keys fail at different points: 777777 has no row, 9102 has a row but no usable
    // armature, and the last has no number after the prefix.
    for (const char* key : {"enemy_777777", "enemy_9102", "enemy_"}) {
        SCOPED_TRACE(key);
        // A row read stays in the row cache: read it once before counting.
        EnemyBaseSprite::create(std::string(key));
        // Autoreleased objects stay alive until the pool is drained. Draining before the count
        // removes those of the first attempt; draining again after the second attempt leaves just
        // what the failed creation really kept.
        engine::AutoreleasePool::getInstance()->drain();
        const long before = engine::Ref::getLiveObjectCount();
        EXPECT_EQ(EnemyBaseSprite::create(std::string(key)), nullptr);
        engine::AutoreleasePool::getInstance()->drain();
        EXPECT_EQ(engine::Ref::getLiveObjectCount(), before);
    }
    // The overload that takes an id and map properties has to refuse the same row.
    EXPECT_EQ(EnemyBaseSprite::create(9102, props({{"x", 1}})), nullptr);
}

TEST_F(EnemyCreationTest, InitSizesTheContentToTheBodyBoxAndAResetDropsTheMargin)
{
    auto* fresh = static_cast<EnemyBaseSprite*>(EnemyBaseSprite::create(std::string("enemy_9101")));
    ASSERT_NE(fresh, nullptr);
    // The body box is 40 x 80 and the fresh enemy has a fifth more on each axis: 40 x 1.2 = 48 and
    // 80 x 1.2 = 96. The reset below brings back the plain box.
    EXPECT_FLOAT_EQ(fresh->getContentSize().width, 48.0f);
    EXPECT_FLOAT_EQ(fresh->getContentSize().height, 96.0f);
    EXPECT_EQ(fresh->getPosition(), engine::Vec2(-10000.0f, -1000.0f));
    EXPECT_EQ(fresh->getAnchorPoint(), engine::Vec2(0.5f, 0.0f));
    EXPECT_EQ(fresh->getLocalZOrder(), 50);
    EXPECT_EQ(fresh->getCampType(), 1) << "the row's enemy type, until the map world sets -1";
    fresh->resetState(props({{"x", 10}, {"y", 20}}));
    EXPECT_FLOAT_EQ(fresh->getContentSize().width, 40.0f);
    EXPECT_FLOAT_EQ(fresh->getContentSize().height, 80.0f);
    EXPECT_EQ(fresh->getPosition(), engine::Vec2(10.0f, 20.0f));
    // This enemy was made directly and not through place, so the test gives back its reference
    // itself.
    fresh->release();
}

TEST_F(EnemyCreationTest, ThePlacementResetReadsTheMapObject)
{
    EnemyBaseSprite* first = place(9101, props({{"id", 0}, {"moveByX", 30}, {"moveByY", -10}, {"moveType", 5}}));
    EnemyBaseSprite* second = place(9101, props({{"id", 0}}));
    EnemyBaseSprite* numbered = place(9101, props({{"id", 12}, {"scaleX", -1}, {"formType", 3}, {"isElite", 1}}));
    ASSERT_TRUE(first && second && numbered);
    // A map id of 0 asks for a running number, any other id is used as it stands. The 12 uses up
    // no number, so the enemy taken from the pool later gets kFirstIndex + 2 and not + 3.
    EXPECT_EQ(first->getIndex(), SpriteBase::kFirstIndex);
    EXPECT_EQ(second->getIndex(), SpriteBase::kFirstIndex + 1);
    EXPECT_EQ(numbered->getIndex(), 12);
    // The stand point is the placed position plus the moveBy offset: (200 + 30, 300 - 10).
    EXPECT_EQ(first->getStandPoint(), engine::Vec2(230.0f, 290.0f));
    EXPECT_EQ(first->getMoveBy(), engine::Vec2(30.0f, -10.0f));
    EXPECT_EQ(first->getMoveType(), 5);
    EXPECT_EQ(first->getRoleState(), SpriteBase::ROLE_STATE_WALK_IN);
    EXPECT_EQ(first->getStartType(), 1);
    EXPECT_EQ(first->getForm(), 1);
    EXPECT_FLOAT_EQ(first->getMoveSpeed(), 3.0f);
    // formType 3 becomes form 2 with a guard count of 3. The second life with formType 0 must fall
    // back to form 1 and no guards, so nothing of the old form survives the pool.
    EXPECT_EQ(numbered->getForm(), 2);
    EXPECT_EQ(numbered->getGuardCount(), 3);
    EXPECT_TRUE(numbered->getIsElite());
    EXPECT_FLOAT_EQ(numbered->getScaleX(), -1.0f);

    // Back to the pool and out again with "scaleX" 0: the last scale stays, the index is new.
    numbered->destroy(SpriteBase::kTearDownReason);
    EnemyBaseSprite* again = place(9101, props({{"scaleX", 0}, {"formType", 0}}));
    // The later checks rest on this being the same object: a new enemy would have no earlier scale
    // to keep.
    ASSERT_EQ(again, numbered);
    EXPECT_FLOAT_EQ(again->getScaleX(), -1.0f);
    EXPECT_EQ(again->getScaleXProp(), -1);
    EXPECT_EQ(again->getForm(), 1);
    EXPECT_EQ(again->getGuardCount(), 0);
    EXPECT_EQ(again->getIndex(), SpriteBase::kFirstIndex + 2);

    // The trigger properties read the row's id and the index.
    const Condition* id = first->getCondition("id");
    const Condition* index = first->getCondition("index");
    ASSERT_TRUE(id && index);
    EXPECT_EQ(const_cast<Condition*>(id)->toInt(), 9101);
    EXPECT_EQ(const_cast<Condition*>(index)->toInt(), SpriteBase::kFirstIndex);
}

TEST_F(EnemyCreationTest, ABossTakesTheStageHitPointsOnlyInTheStageMode)
{
    auto* stage = dynamic_cast<CrossInfo*>(service()->findUniqueByProperty(CrossInfo::CLAZZ, "id", 1, nullptr, true));
    ASSERT_NE(stage, nullptr);
    MapService::getInstance()->setCrossInfo(stage);
    struct Case {
        int mode;
        int id;
        int boss;
        int hp;
    };
    // The row of 50111 has 1000 hit points and the stage gives 900. The 900 needs both a boss and
    // mode 1: modes 2 and 3 keep 1000, and the ordinary enemy keeps its row's 100 even in mode 1.
    for (const Case& c : {Case{1, 50111, 1, 900}, Case{2, 50111, 1, 1000}, Case{1, 9101, 0, 100}, Case{3, 50111, 1, 1000}}) {
        // The trace packs mode and boss flag into one number: 2001 is a boss in mode 2.
        SCOPED_TRACE(c.mode * 1000 + c.boss);
        battle()->setGameMode(c.mode);
        EnemyBaseSprite* enemy = place(c.id, props({{"isBoss", c.boss}}));
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(enemy->getHP(), c.hp);
        EXPECT_EQ(enemy->getMaxHp(), c.hp);
        EXPECT_EQ(enemy->getIsBoss(), c.boss != 0);
        EXPECT_EQ(enemy->getChildByTag(EnemyBaseSprite::kBarTag) != nullptr, c.boss != 0);
    }
    // Without a stage the row's hit points.
    MapService::getInstance()->setCrossInfo(nullptr);
    // The loop ended in mode 3, which would give 1000 anyway. Back in mode 1, the absent stage is
    // the one reason for the row's value.
    battle()->setGameMode(1);
    EnemyBaseSprite* boss = place(50111, props({{"isBoss", 1}}));
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->getHP(), 1000);
}

TEST_F(EnemyCreationTest, TheBossBarShowsTheArmourOfFormFourAndSitsLowForOneBoss)
{
    // Outside mode 1 the bosses keep the hit points of their rows, whatever stage is set.
    battle()->setGameMode(2);
    EnemyBaseSprite* armoured = place(50111, props({{"isBoss", 1}, {"formType", 4}}));
    EnemyBaseSprite* plain = place(50111, props({{"isBoss", 1}}));
    EnemyBaseSprite* low = place(80013, props({{"isBoss", 1}}));
    ASSERT_TRUE(armoured && plain && low);
    EXPECT_EQ(armoured->getShieldHp(), 1000);
    ASSERT_NE(armoured->getArmourBar(), nullptr);
    EXPECT_FLOAT_EQ(armoured->getArmourBar()->getPercentage(), 100.0f);
    EXPECT_EQ(plain->getArmourBar(), nullptr);
    ASSERT_NE(plain->getHpBar(), nullptr);
    EXPECT_FLOAT_EQ(plain->getHpBar()->getPercentage(), 100.0f);
    EXPECT_EQ(plain->getHpBar()->getType(), engine::ProgressTimer::Type::BAR);
    const engine::Node* bar = plain->getChildByTag(EnemyBaseSprite::kBarTag);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getLocalZOrder(), 200);
    EXPECT_EQ(bar->getContentSize(), engine::Size(96.0f, 18.0f));
    // The armour of form four adds two children to the three of the ordinary bar.
    EXPECT_EQ(bar->getChildrenCount(), 3u);
    EXPECT_EQ(armoured->getChildByTag(EnemyBaseSprite::kBarTag)->getChildrenCount(), 5u);
    const engine::Size size = plain->getContentSize();
    // The expected place is worked out from the enemy's own content size, so it follows the body
    // box: 8 right of the middle and 37 above the top.
    EXPECT_EQ(plain->getHpBar()->getPosition(), engine::Vec2(size.width * 0.5f + 8.0f, size.height + 37.0f));
    EXPECT_FLOAT_EQ(low->getChildByTag(EnemyBaseSprite::kBarTag)->getPositionY(), 35.0f);
}

TEST_F(EnemyCreationTest, OnlyAShieldedBossWearsTheMagicShield)
{
    EnemyBaseSprite* boss = place(50111, props({{"isBoss", 1}, {"isMagicShield", 3}}));
    EnemyBaseSprite* grunt = place(9101, props({{"isMagicShield", 3}}));
    ASSERT_TRUE(boss && grunt);
    ASSERT_NE(boss->getShieldArmature(), nullptr);
    EXPECT_NE(boss->getChildByTag(EnemyBaseSprite::kShieldTag), nullptr);
    EXPECT_EQ(boss->getGuardCount(), 3);
    EXPECT_EQ(DragonBoneManager::getInstance()->getArmatureKind(boss->getShieldArmature()),
              DragonBoneManager::CLOCK_MAGIC);
    EXPECT_NE(boss->getShieldArmature()->getAnimation()->getState("shield_3_1"), nullptr);
    EXPECT_EQ(grunt->getShieldArmature(), nullptr);
    EXPECT_EQ(grunt->getChildByTag(EnemyBaseSprite::kShieldTag), nullptr);
    // The property is stored for an ordinary enemy too; being no boss is what keeps it from
    // wearing the shield.
    EXPECT_EQ(grunt->getMagicShieldType(), 3);
}

TEST_F(EnemyCreationTest, DestroyFilesTheEnemyAndTheTearDownReasonKeepsItOffTheRemovalList)
{
    for (const float reason : {0.0f, SpriteBase::kTearDownReason}) {
        SCOPED_TRACE(reason);
        EnemyBaseSprite* boss = place(50111, props({{"isBoss", 1}, {"isMagicShield", 2}}));
        ASSERT_NE(boss, nullptr);
        // A child under the stuck tag and a magic clock running at triple speed are set up first,
        // so that their removal and the return to 1 can be seen after the destroy.
        auto* stuck = engine::Sprite::create();
        stuck->setTag(EnemyBaseSprite::kStuckTag);
        boss->addChild(stuck);
        DragonBoneManager::getInstance()->changeMagicClock(3.0f);
        skeleton::Armature* shield = boss->getShieldArmature();
        ASSERT_NE(shield, nullptr);
        // The list is emptied so that finding the boss in it can only come from the destroy that
        // follows.
        battle()->getRemoveArray()->clear();
        boss->destroy(reason);
        EXPECT_EQ(battle()->getRemoveArray()->contains(boss), reason == 0.0f);
        for (const int tag : {EnemyBaseSprite::kBarTag, EnemyBaseSprite::kStuckTag, EnemyBaseSprite::kShieldTag}) {
            EXPECT_EQ(boss->getChildByTag(tag), nullptr) << tag;
        }
        // The pointers must go together with the nodes they point to, since the enemy itself lives
        // on in the pool and is used again.
        EXPECT_EQ(boss->getHpBar(), nullptr);
        EXPECT_EQ(boss->getShieldArmature(), nullptr);
        EXPECT_EQ(boss->getParent(), nullptr);
        EXPECT_FLOAT_EQ(DragonBoneManager::getInstance()->getMagicClock()->getTimeScale(), 1.0f);
        // A kind of -1 means that the armature is no longer registered with a clock, so a pooled
        // enemy is not animated.
        EXPECT_EQ(DragonBoneManager::getInstance()->getArmatureKind(boss->getArmature()), -1);
        EXPECT_TRUE(SpriteBase::_objecPool->isIdle(boss));
        // The same pointer comes back from the next placement, so it is first taken off the
        // battle's lists.
        battle()->getEnemys()->eraseObject(boss);
        battle()->getRemoveArray()->clear();
        // The next placement takes the same enemy back out of the pool.
        EnemyBaseSprite* again = place(50111, props({{"isBoss", 1}}));
        EXPECT_EQ(again, boss);
        again->destroy(SpriteBase::kTearDownReason);
        battle()->getEnemys()->eraseObject(again);
    }
    // The pool is static and would carry its idle enemies into the tests that follow.
    SpriteBase::releasePool();
}

TEST_F(EnemyCreationTest, LoadTexQueuesEachResourceColumnThatNamesOne)
{
    DragonBoneManager* bones = DragonBoneManager::getInstance();
    bones->resetLoad();
    // Id 0 queues no skeleton. Checking this on the emptied list first means that the later
    // entries come from the rows.
    EnemyBaseSprite::loadTex(0);
    EXPECT_TRUE(bones->getSkeletonList().empty());
    EnemyBaseSprite::loadTex(9101);
    std::set<std::string> plain;
    // Each entry is joined to "name=path", so one lookup checks both that the name is queued and
    // that it leads to the right folder.
    for (const auto& entry : bones->getSkeletonList()) plain.insert(entry.first + "=" + entry.second);
    EXPECT_EQ(plain.count("enemy_probe=enemys/enemy_probe/enemy_probe"), 1u);
    for (const std::string& entry : plain) EXPECT_EQ(entry.find("gun/"), std::string::npos) << entry;

    // The queue is emptied again, as the entries of 9101 would otherwise count for 9104, which
    // names the same skeleton.
    bones->resetLoad();
    EnemyBaseSprite::loadTex(9104);
    std::set<std::string> dressed;
    for (const auto& entry : bones->getSkeletonList()) dressed.insert(entry.first + "=" + entry.second);
    for (const char* expected : {"enemy_probe=enemys/enemy_probe/enemy_probe", "body_x=enemybody/body_x/body_x",
                                 "gun_x=gun/gun_x/gun_x",
                                 "enemy_debris_10602=debris/enemy_debris_10602/enemy_debris_10602",
                                 "shield_x=enemybody/shield_x/shield_x"}) {
        EXPECT_EQ(dressed.count(expected), 1u) << expected;
    }
    EXPECT_FALSE(bones->getAtlasList().empty()) << "the shared atlas of pubRes";
}

} // namespace
