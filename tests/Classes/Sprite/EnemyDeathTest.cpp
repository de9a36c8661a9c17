#include "EnemyHitFixture.h"

#include "Reflect/ClassFactory.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/MapService.h"
#include "Service/Game/RegisterSevice.h"
#include "Sprite/AttackNature.h"
#include "Sprite/ElementBodySprite.h"
#include "Sprite/EnemyBaseSprite.h"
#include "Sprite/RoleBaseSprite.h"
#include "Trigger/BattleLink.h"
#include "Util/UtilMath.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/widgets/ParticleSystem.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/armature/Bone.h"
#include "skeleton/display/ArmatureDisplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using testsupport::kProbeHeadY;

class EnemyDeathTest : public testsupport::EnemyHitFixture {
protected:
    // Kills a fresh probe enemy with the bullet that always picks `deathType` (a body hit).
    EnemyBaseSprite* killWith(int deathType)
    {
        EnemyBaseSprite* enemy = place(9101);
        hit(enemy, 500.0f, 320.0f, 39000 + deathType);
        EXPECT_EQ(enemy->getDeadType(), deathType);
        return enemy;
    }

    // The enemy's particle children of the file "armature/effect/<file>".
    static std::vector<engine::ParticleSystem*> particles(engine::Node* enemy, const std::string& file)
    {
        std::vector<engine::ParticleSystem*> found;
        for (engine::Node* child : enemy->getChildren()) {
            auto* particle = dynamic_cast<engine::ParticleSystem*>(child);
            if (particle && particle->getFile() == "armature/effect/" + file) found.push_back(particle);
        }
        return found;
    }

    // The enemy's child with tag 11 as an armature display, or null.
    static skeleton::ArmatureDisplay* taggedEffect(EnemyBaseSprite* enemy)
    {
        return dynamic_cast<skeleton::ArmatureDisplay*>(enemy->getChildByTag(EnemyBaseSprite::kResetRemovedTag));
    }
};

TEST_F(EnemyDeathTest, TheStageModesBonusEnemyIsPaidAsAnOrdinaryEnemyAndThenItsOwnCoins)
{
    struct Case {
        int mode;
        bool head;
        // The coins of the death's rewards; the hit itself drops 3 (head) or 2 more.
        int rewardCoins;
        int heldKills;
    };
    const Case cases[] = {
        {GAME_MODE_STAGE, true, 1 + 3, 2},
        {GAME_MODE_STAGE, false, 0 + 2, 2},
        {GAME_MODE_SAW, true, 3, 1},
        {GAME_MODE_SAW, false, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode * 10 + c.head);
        setMode(c.mode);
        events.clear();
        battle()->setGoldGet(0);
        battle()->setEnemyHoldKill(0);
        EnemyBaseSprite* bonus = place(EnemyBaseSprite::kBonusEnemyId);
        hit(bonus, 500.0f, c.head ? kProbeHeadY + 5.0f : 320.0f);
        ASSERT_TRUE(bonus->getDeadth());
        const int coins = c.rewardCoins + (c.head ? 3 : 2);
        EXPECT_EQ(count("drop", "ElementGoldSprite"), coins);
        EXPECT_EQ(battle()->getGoldGet(), 3 * coins);
        EXPECT_EQ(battle()->getEnemyHoldKill(), c.heldKills);
        ASSERT_EQ(eventsNamed("kill").size(), 1u);
        EXPECT_EQ(field(eventsNamed("kill")[0], "coins").asInt(), c.rewardCoins);
        EXPECT_EQ(bonus->getDeadType(), 16);
    }
}

TEST_F(EnemyDeathTest, TheHeroPieceDrawAfterABossGrowsWithEachMiss)
{
    // A seed whose second draw (after the death variant's) from 0 to 99 is `wanted`.
    auto seedDrawing = [](int wanted) {
        for (std::uint32_t seed = 1; seed < 100000; ++seed) {
            engine::Random::getInstance()->seed(seed);
            UtilMath::getRandNumber(101, 1);
            if (UtilMath::getRandNumber(100, 0) == wanted) return seed;
        }
        return 0u;
    };
    struct Case {
        int indexBefore;
        int draw;
        int indexAfter;
    };
    // The raised index i succeeds for draws up to i x 5 + 9: 15 % for the first boss, 20 % next.
    const Case cases[] = {{0, 14, 0}, {0, 15, 1}, {1, 19, 0}, {1, 20, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.indexBefore * 100 + c.draw);
        EnemyBaseSprite* boss = place(9101, props({{"isBoss", 1}}));
        battle()->setBossIndex(c.indexBefore);
        const std::uint32_t seed = seedDrawing(c.draw);
        ASSERT_NE(seed, 0u);
        engine::Random::getInstance()->seed(seed);
        hit(boss, 500.0f, 320.0f);
        ASSERT_TRUE(boss->getDeadth());
        // A hit draw sets the index back also when no hero piece is left to drop.
        EXPECT_EQ(battle()->getBossIndex(), c.indexAfter);
    }
}

TEST_F(EnemyDeathTest, EachDeathPutsTheCorpseAtItsDepth)
{
    // The probe has "bulletBone": the bullet placement first puts every corpse at 75.
    const std::pair<int, int> cases[] = {{1, 95},  {2, 75},  {3, 75},  {4, 95},  {6, 95},   {7, 75},  {8, 95},
                                         {9, 75},  {10, 75}, {11, 75}, {12, 75}, {13, 75},  {14, 75}, {15, 75},
                                         {17, 85}, {18, 75}, {19, 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(killWith(c.first)->getLocalZOrder(), c.second);
    }
    EnemyBaseSprite* beheaded = place(9101);
    hit(beheaded, 500.0f, kProbeHeadY + 5.0f, 39005);
    EXPECT_EQ(beheaded->getDeadType(), 5);
    EXPECT_EQ(beheaded->getLocalZOrder(), 95);
    EnemyBaseSprite* plain = place(9101);
    hit(plain, 500.0f, 320.0f);
    EXPECT_EQ(plain->getDeadType(), 16);
    EXPECT_EQ(plain->getLocalZOrder(), 100);
}

TEST_F(EnemyDeathTest, TheBodyBloodOfDeathEightComesATenthOfASecondLater)
{
    EnemyBaseSprite* enemy = killWith(8);
    runFrames(5);
    EXPECT_TRUE(particles(enemy, "biaoxue_3.plist").empty());
    runFrames(2);
    const auto blood = particles(enemy, "biaoxue_3.plist");
    ASSERT_EQ(blood.size(), 1u);
    // 20 right of "bulletBone_body01" at (5, 50).
    EXPECT_EQ(blood[0]->getPosition(), engine::Vec2(25.0f, 50.0f));
    EXPECT_FLOAT_EQ(blood[0]->getRotation(), 15.0f);
    EXPECT_FLOAT_EQ(blood[0]->getDuration(), 1.0f);
    EXPECT_EQ(blood[0]->getLocalZOrder(), 1000);
    EXPECT_EQ(blood[0]->getPositionType(), engine::ParticleSystem::PositionType::RELATIVE);

    // A corpse taken out of play before then gets none, in this life or the next.
    EnemyBaseSprite* gone = killWith(8);
    gone->destroy(0.0f);
    clearRemoveArray();
    EnemyBaseSprite* next = place(9101);
    runFrames(10);
    EXPECT_TRUE(particles(gone, "biaoxue_3.plist").empty());
    EXPECT_TRUE(particles(next, "biaoxue_3.plist").empty());
}

TEST_F(EnemyDeathTest, ElectrocutionBurningAndBreakingHangTheirArmatureOnTheCorpse)
{
    struct Case {
        int deathType;
        const char* armature;
        const char* animation;
        int zOrder;
    };
    const Case cases[] = {{15, "electric_10001", "deadMove_15_1", -1},
                          {17, "burn_10001", "deadMove_17_1", -1},
                          {19, "broken_10001", "deadMove_19_1", 2000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deathType);
        EnemyBaseSprite* enemy = killWith(c.deathType);
        skeleton::ArmatureDisplay* effect = taggedEffect(enemy);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->getArmature()->getName(), c.armature);
        EXPECT_EQ(effect->getArmature()->getAnimation()->getLastAnimationName(), c.animation);
        EXPECT_EQ(effect->getLocalZOrder(), c.zOrder);
        EXPECT_EQ(effect->getPosition(), engine::Vec2(enemy->getContentSize().width / 2.0f, 0.0f));
        EXPECT_EQ(DragonBoneManager::getInstance()->getArmatureKind(effect->getArmature()),
                  DragonBoneManager::CLOCK_ROLE);
    }
    // The fire of the burning: 20 right of "touBone" (x 0), on the floor line.
    EnemyBaseSprite* burnt = killWith(17);
    const auto fire = particles(burnt, "ranshao.plist");
    ASSERT_EQ(fire.size(), 1u);
    EXPECT_EQ(fire[0]->getPosition(), engine::Vec2(20.0f, 0.0f));
    EXPECT_FLOAT_EQ(fire[0]->getScale(), 0.8f);
    EXPECT_FLOAT_EQ(fire[0]->getDuration(), 1.0f);
    EXPECT_EQ(fire[0]->getLocalZOrder(), 1000);

    // Only the breaking goes again, after 1.5 s.
    EnemyBaseSprite* shocked = killWith(15);
    EnemyBaseSprite* broken = killWith(19);
    runFrames(88);
    EXPECT_NE(taggedEffect(broken), nullptr);
    runFrames(4);
    EXPECT_EQ(taggedEffect(broken), nullptr);
    EXPECT_NE(taggedEffect(shocked), nullptr);
    // The next life of the corpse starts without it.
    shocked->destroy(SpriteBase::kTearDownReason);
    shocked->resetState(props({{"x", 200}, {"y", 300}}));
    EXPECT_EQ(taggedEffect(shocked), nullptr);
}

TEST_F(EnemyDeathTest, TheHeadBloodTurnsWithTheHeadBoneInDegrees)
{
    EnemyBaseSprite* enemy = killWith(10);
    const auto blood = particles(enemy, "biaoxue_1.plist");
    ASSERT_EQ(blood.size(), 1u);
    EXPECT_EQ(blood[0]->getPosition(), engine::Vec2(20.0f, 90.0f));
    // A quarter turn of the head bone (the skeleton keeps radians).
    enemy->getArmature()->getBone("touBone")->setOffsetRotation(1.5707964f);
    enemy->getArmature()->updateTransforms();
    enemy->deadMove(1.0f / 60.0f);
    EXPECT_NEAR(std::fabs(blood[0]->getRotation()), 90.0f, 1e-3f);
}

TEST_F(EnemyDeathTest, ALandingBossSpillsTwelveBloodPiecesInTheMapsBodyColour)
{
    ClassFactory::getInstance()->registClass(
        "ElementBodySprite_xue", RegisterSevice::getCreator(RegisterSevice::CreatorKind::ElementBodySprite));
    DragonBoneManager::getInstance()->loadRes("effect/xue/xue", "xue");
    // Each tint kind its own colour: the pieces show which one they took.
    BattleLink::get().obstacleColor = [](int kind) { return engine::Color3B(static_cast<uint8_t>(kind * 10), 1, 2); };
    EnemyBaseSprite* boss = place(9101, props({{"isBoss", 1}}));
    RefVector<ElementMoveSprite>* elements = battle()->getElementMoveSprites();
    const std::size_t before = elements->size();
    boss->bossMoveEndElement();
    ASSERT_EQ(elements->size(), before + 12);
    for (std::size_t i = before; i < elements->size(); ++i) {
        SCOPED_TRACE(i - before);
        auto* piece = dynamic_cast<ElementBodySprite*>(elements->at(i));
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->getLocalZOrder(), 200);
        EXPECT_EQ(piece->getDisplayColor(), engine::Color3B(10, 1, 2));
        // Six thrown from the right side with direction code 2, then six from the left with 1.
        EXPECT_EQ(piece->getLeftward(), i - before < 6);
    }
    EXPECT_EQ(plays("enemy_land_1"), 1);
}

TEST_F(EnemyDeathTest, DeathsWithoutTheirBonesPlaceNothingThere)
{
    // The bare probe has neither "touBone" nor "bulletBone_body01".
    for (int kind : {7, 8, 10, 17}) {
        SCOPED_TRACE(kind);
        EnemyBaseSprite* bare = place(9107);
        hit(bare, 500.0f, 320.0f, 39000 + kind);
        runFrames(7);
        for (const char* file : {"biaoxue_1.plist", "biaoxue_3.plist", "ranshao.plist"})
            EXPECT_TRUE(particles(bare, file).empty()) << file;
    }
}

class EnemyTearDownTest : public testsupport::EnemyHitFixture {
protected:
    static constexpr int kFramesPerEnemy = 240;
    static constexpr int kQueueLimit = 8;

    // Mode 1, level 2: with `killAll`, each enemy the level places up to its boss is sent in and shot
    // in the head (the next one placed as its turn would), then the corpses fall and the pick-ups
    // come in; without it, the same frames run without a shot. Then destroy(true) and one frame: the
    // live objects left.
    long liveAfterTearDown(bool killAll)
    {
        restartBattle();
        initBattle(GAME_MODE_STAGE, 2);
        BattleService* controller = battle();
        RoleBaseSprite* hero = controller->getUserRole();
        EXPECT_NE(hero, nullptr);
        if (!hero) return -1;
        hero->setIgnoreAnchorPointForPosition(false);
        hero->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        hero->setContentSize(engine::Size(40.0f, 80.0f));
        int killed = 0;
        for (int turn = 0; turn < kQueueLimit; ++turn) {
            EnemyBaseSprite* enemy = controller->getEnemy();
            if (!enemy || enemy->getDeadth()) break;
            if (killAll) {
                enemy->startMove();
                runUntil([enemy] { return enemy->getStartMoveEnd(); }, 120);
                AttackNature* nature = AttackNature::create(1000.0f, hero);
                nature->setBulletId(31001);
                nature->setHitPoint(enemy->getPosition() + engine::Vec2(0.0f, enemy->getContentSize().height + 50.0f));
                enemy->underAttack(nature);
                killed += enemy->getDeadth();
            }
            runFrames(kFramesPerEnemy);
            // The boss's kill ends a level: the places after it are never sent in.
            if (!killAll || enemy->getIsBoss() || MapService::getInstance()->getMonsters().empty()) break;
            MapService::getInstance()->addEnemyWithMap();
        }
        if (killAll) {
            EXPECT_GE(killed, 2);
            EXPECT_FALSE(eventsNamed("pickup").empty());
            EXPECT_FALSE(eventsNamed("enemy_removed").empty());
        }
        controller->destroy(true);
        runFrames(1);
        return engine::Ref::getLiveObjectCount();
    }
};

TEST_F(EnemyTearDownTest, ALevelWithEveryEnemyKilledLeavesAsManyObjectsAsOneWithoutAShot)
{
    // The first run loads what the kills load once for the whole program (skeleton data, rows).
    liveAfterTearDown(true);
    const long quiet = liveAfterTearDown(false);
    events.clear();
    const long killed = liveAfterTearDown(true);
    EXPECT_EQ(killed, quiet);
    EXPECT_EQ(static_cast<int>(eventsNamed("kill").size()), battle()->getEnemyKillTotal());
}

} // namespace
