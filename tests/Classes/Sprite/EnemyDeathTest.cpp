#include "EnemyHitFixture.h"

#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/MapService.h"
#include "Sprite/AttackNature.h"
#include "Sprite/EnemyBaseSprite.h"
#include "Sprite/RoleBaseSprite.h"
#include "engine/base/Ref.h"
#include "engine/widgets/ParticleSystem.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"

#include <gtest/gtest.h>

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

    // Mode 1, level 2: with `killAll`, each enemy the level places is sent in and shot in the head
    // (the next one placed as its turn would), then the corpses fall and the pick-ups come in; without
    // it, the same frames run without a shot. Then destroy(true) and one frame: the live objects left.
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
            if (!killAll || MapService::getInstance()->getMonsters().empty()) break;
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
