/*
 * Checks what hits do to an enemy: damage and score by mode, armour, runs of head shots, deaths,
 * drops and the motion of corpses. Most tests place an enemy, strike it with hit() and read the
 * enemy, the battle's counters and the event log; the last ones call deadMove, dropGold,
 * showElementMove or sawDead directly. A hit above kHeadY is a head shot, except in balloon mode.
 * Counters and log carry over between the cases of a test, so loops reset them or compare
 * differences.
 */
#include "EnemyHitFixture.h"

#include "GameUI/Layer/Battle/GameLayer.h"
#include "Service/Game/BattleService.h"
#include "Sprite/ElementWeaponSprite.h"
#include "Sprite/EnemyBaseSprite.h"
#include "engine/widgets/ProgressTimer.h"
#include "support/game/TestElementDouble.h"
#include "support/game/TestRoleDouble.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using EnemyHitTest = testsupport::EnemyHitFixture;
// 390 on the map. It fits only enemies placed at the default y, as the head moves with the enemy.
constexpr float kHeadY = testsupport::kProbeHeadY;

TEST_F(EnemyHitTest, HeadShotsScoreAndDamageByMode)
{
    // One hit of 10.5 and its expected result. The body loses 10 and the head 20: the fraction
    // goes before the doubling, otherwise the head would lose 21. The first head shot also doubles
    // the score, 3 to 6 in stage mode and 2 to 4 in saw mode.
    struct Case {
        int mode;
        float y;
        bool head;
        int damage;
        int score;
    };
    const Case cases[] = {
        {GAME_MODE_STAGE, kHeadY + 1.0f, true, 20, 6},
        {GAME_MODE_STAGE, kHeadY, false, 10, 3}, // exactly at the head bone's height: the body
        {GAME_MODE_SAW, kHeadY + 1.0f, true, 20, 4},
        {GAME_MODE_SAW, 320.0f, false, 10, 2},
        {GAME_MODE_BALLOON, kHeadY + 50.0f, false, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        setMode(c.mode);
        // The run of head shots carries over between enemies. Without this reset the second
        // head-shot case would score as a later step of the run.
        battle()->setEnemyHoldHeadShot(0);
        battle()->setGameScore(0);
        const int splashes = battle()->getSplashCount();
        events.clear();
        EnemyBaseSprite* enemy = place(9101);
        ASSERT_EQ(hit(enemy, 10.5f, c.y), 1);
        EXPECT_EQ(enemy->getHP(), 100 - c.damage);
        EXPECT_EQ(enemy->getHeadHit(), c.head);
        EXPECT_EQ(battle()->getGameScore(), c.score);
        // A hit adds one splash in the modes tried here, but none in balloon mode.
        EXPECT_EQ(battle()->getSplashCount(), splashes + (c.mode == GAME_MODE_BALLOON ? 0 : 1));
        const auto hits = eventsNamed("enemy_hit");
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(field(hits[0], "damage").asInt(), c.damage);
        EXPECT_EQ(field(hits[0], "hp").asInt(), 100 - c.damage);
        EXPECT_EQ(field(hits[0], "score").asInt(), c.score);
        enemy->destroy(SpriteBase::kTearDownReason);
    }
}

TEST_F(EnemyHitTest, ConsecutiveHeadShotsClimbToOneHundredAndABodyHitStartsAgain)
{
    std::vector<int> scores;
    // A new enemy for each step, because a repeated head shot on the same enemy does not count
    // again. Steps 3 to 51 are 49 head shots in a row, so the last one scores 4 + 2 x 48 = 100.
    for (int i = 0; i < 52; ++i) {
        EnemyBaseSprite* enemy = place(9101);
        hit(enemy, 1.0f, kHeadY + 5.0f);
        // The third enemy is also struck at y 310, below the head, which ends the run.
        if (i == 2) hit(enemy, 1.0f, 310.0f);
        enemy->destroy(SpriteBase::kTearDownReason);
    }
    scores = popups("score");
    ASSERT_GE(scores.size(), 6u);
    // Three head shots give 4, 6 and 8, the body hit gives the plain 2, and the run starts again
    // at 4.
    EXPECT_EQ(std::vector<int>(scores.begin(), scores.begin() + 6), (std::vector<int>{4, 6, 8, 2, 4, 6}));
    EXPECT_EQ(scores.back(), 100);
}

TEST_F(EnemyHitTest, ARepeatedHeadShotDoublesWithoutSoundOrCount)
{
    EnemyBaseSprite* enemy = place(9101);
    hit(enemy, 10.0f, kHeadY + 5.0f);
    hit(enemy, 10.0f, kHeadY + 5.0f);
    // Both head shots cost double, 100 - 20 - 20 = 60, while the count, the pop-ups and the sound
    // below belong to the first alone.
    EXPECT_EQ(enemy->getHP(), 60);
    EXPECT_EQ(battle()->getHeadshoot(), 1);
    EXPECT_EQ(popups("headshot"), std::vector<int>{1});
    EXPECT_EQ(popups("flash").size(), 1u);
    EXPECT_EQ(plays("ui_headshot_1"), 1);
    // The task check runs for both head shots, unlike the count and the sound.
    EXPECT_EQ(tasks, (std::vector<int>{3, 3}));
    // The achievement check comes 0.5 s later, once.
    runFrames(40);
    // Forty frames are about 0.67 s, enough to pass the delay.
    EXPECT_EQ(battle()->getHeadShootAchChecks(), 1);
    // A body hit resets the shown count.
    hit(enemy, 10.0f, 320.0f);
    EXPECT_EQ(battle()->getHeadshoot(), 0);
    EXPECT_FALSE(battle()->getIsHeadShotAll());
}

TEST_F(EnemyHitTest, ArmourTakesHitsByRace)
{
    // Race 5: the first head shot only breaks the helmet.
    EnemyBaseSprite* helmet = place(9205, props({{"formType", 2}}));
    ASSERT_EQ(helmet->getForm(), 2);
    hit(helmet, 10.0f, kHeadY + 5.0f);
    EXPECT_EQ(helmet->getHP(), 100);
    // The form falls from 2 to 1 with the broken helmet. From then on a head shot counts double
    // again: 100 - 20 = 80.
    EXPECT_EQ(helmet->getForm(), 1);
    hit(helmet, 10.0f, kHeadY + 5.0f);
    EXPECT_EQ(helmet->getHP(), 80);
    // Race 7 with the "formType" 3: two head shots without damage, broken on the second.
    EnemyBaseSprite* guard = place(9207, props({{"formType", 3}}));
    hit(guard, 10.0f, kHeadY + 5.0f);
    EXPECT_EQ(guard->getHP(), 100);
    // Each head shot takes the form down by one, from 3 to 2 to 1. Only at 1 does the damage get
    // through.
    EXPECT_EQ(guard->getForm(), 2);
    hit(guard, 10.0f, kHeadY + 5.0f);
    EXPECT_EQ(guard->getHP(), 100);
    EXPECT_EQ(guard->getForm(), 1);
    hit(guard, 10.0f, kHeadY + 5.0f);
    EXPECT_EQ(guard->getHP(), 80);
}

TEST_F(EnemyHitTest, BossesShowTheirFiguresAndTheShieldAbsorbs)
{
    // Race 9 with the "formType" 4: the armour takes a body hit and the bar shows what is left.
    EnemyBaseSprite* shielded = place(9209, props({{"formType", 4}, {"isBoss", 1}}));
    ASSERT_NE(shielded->getArmourBar(), nullptr);
    hit(shielded, 10.0f, 320.0f);
    EXPECT_EQ(shielded->getHP(), 100);
    EXPECT_EQ(shielded->getShieldHp(), 90);
    // The armour falls from 100 to 90, and the bar shows this as a percentage.
    EXPECT_FLOAT_EQ(shielded->getArmourBar()->getPercentage(), 90.0f);
    EXPECT_EQ(popups("damage"), std::vector<int>{10});
    EXPECT_EQ(field(eventsNamed("enemy_hit").back(), "absorbed").asBool(), true);
    // A moving boss takes and shows double.
    EnemyBaseSprite* runner = place(9101, props({{"isBoss", 1}, {"moveType", 1}}));
    hit(runner, 10.0f, 320.0f);
    EXPECT_EQ(runner->getHP(), 80);
    EXPECT_EQ(popups("damage").back(), 20);
    // The attack's end carries 1 for a boss, nothing for an ordinary enemy.
    EnemyBaseSprite* grunt = place(9101);
    hit(grunt, 10.0f, 320.0f);
    // One entry per hit, in the order struck. The hit absorbed by the armour reports its end too.
    EXPECT_EQ(attackEnds, (std::vector<int>{1, 1, 0}));
}

TEST_F(EnemyHitTest, IgnoredHitsChangeNothing)
{
    EnemyBaseSprite* enemy = place(9101);
    enemy->setShieldHit(true);
    // 0 is the answer for an ignored hit. It also sends no attack end: the single entry expected
    // at the end of this test comes from the killing hit.
    EXPECT_EQ(hit(enemy, 10.0f, 320.0f), 0);
    enemy->setShieldHit(false);
    hit(enemy, 200.0f, 320.0f);
    ASSERT_TRUE(enemy->getDeadth());
    // Cleared after the kill, so that an "enemy_hit" line could only come from the blow on the
    // dead enemy.
    events.clear();
    EXPECT_EQ(hit(enemy, 10.0f, 320.0f), 0);
    EXPECT_TRUE(eventsNamed("enemy_hit").empty());
    EXPECT_EQ(attackEnds.size(), 1u);
}

TEST_F(EnemyHitTest, AMovingOrShieldedEnemyAlwaysDiesThePlainWay)
{
    // Either property alone is enough to override the bullet.
    for (const char* property : {"moveType", "isMagicShield"}) {
        SCOPED_TRACE(property);
        achievements.clear();
        EnemyBaseSprite* enemy = place(9101, props({{property, 1}}));
        // On the head, 39005 would otherwise pick death 5; here the enemy has to end with 16, the
        // plain one.
        hit(enemy, 500.0f, kHeadY + 5.0f, 39005);
        EXPECT_EQ(enemy->getDeadType(), 16);
        EXPECT_EQ(std::count(achievements.begin(), achievements.end(), 5), 0);
        EXPECT_EQ(plays("hit_s"), 0);
    }
    // The special death counts for achievement 5 and plays the special sound.
    achievements.clear();
    EnemyBaseSprite* special = place(9101);
    hit(special, 500.0f, 320.0f, 39005);
    EXPECT_EQ(special->getDeadType(), 1);
    EXPECT_EQ(std::count(achievements.begin(), achievements.end(), 5), 1);
    // plays() counts from the set-up, so this 1 also covers the two deaths in the loop, which
    // stayed silent.
    EXPECT_EQ(plays("hit_s"), 1);
}

TEST_F(EnemyHitTest, StageModeKillsPayCoinsAndAdvanceTheTurnAtOnce)
{
    setMode(GAME_MODE_STAGE);
    // What a kill pays. Enemy 9101 gives a coin only for a head shot, and two if it is elite. The
    // race 4 enemy 9204 gives pumpkin pieces instead, one for the body and two for the head.
    struct Case {
        int id;
        bool head;
        bool elite;
        int coins;
        int pumpkins;
    };
    const Case cases[] = {
        {9101, false, false, 0, 0}, {9101, true, false, 1, 0}, {9101, true, true, 2, 0},
        {9204, false, false, 0, 1}, {9204, true, false, 0, 2},
    };
    for (const Case& c : cases) {
        // Packs the case into one number: 9101 with a head shot on an elite gives 91010 + 1 + 2 =
        // 91013.
        SCOPED_TRACE(c.id * 10 + c.head + 2 * c.elite);
        events.clear();
        battle()->setGoldGet(0);
        battle()->setEnemyHoldKill(0);
        const int turns = battle()->getNextTurnCalls();
        EnemyBaseSprite* enemy = place(c.id, props({{"isElite", c.elite ? 1 : 0}}));
        hit(enemy, 500.0f, c.head ? kHeadY + 5.0f : 320.0f);
        EXPECT_EQ(count("drop", "ElementGoldSprite"), c.coins);
        EXPECT_EQ(count("drop", "ElementNanguaDebrisSprite_UI_yb"), c.pumpkins);
        // Each coin is worth 3 gold, so the elite's two coins make 6.
        EXPECT_EQ(battle()->getGoldGet(), 3 * c.coins);
        EXPECT_EQ(battle()->getEnemyHoldKill(), 2);
        // No frame has run since the hit, so the turn was advanced inside the hit itself.
        EXPECT_EQ(battle()->getNextTurnCalls(), turns + 1);
        const auto kills = eventsNamed("kill");
        ASSERT_EQ(kills.size(), 1u);
        EXPECT_EQ(field(kills[0], "coins").asInt(), c.coins);
        EXPECT_EQ(field(kills[0], "killNum").asInt(), battle()->getEnemyKillNum());
    }
}

TEST_F(EnemyHitTest, HeadShotModeBossesDropAmmunitionByTheBossKills)
{
    setMode(GAME_MODE_HEADSHOT);
    // Pairs of earlier boss kills and rounds dropped, taken at the edges of the steps: 3 rounds at
    // 0 and 4, 2 at 5 and 9, 1 at 10. The count before the kill decides: with 4 set it becomes 5,
    // yet 3 rounds drop.
    for (const auto& c : {std::pair<int, int>{0, 3}, {4, 3}, {5, 2}, {9, 2}, {10, 1}}) {
        SCOPED_TRACE(c.first);
        events.clear();
        battle()->setBossKill(c.first);
        EnemyBaseSprite* boss = place(9101, props({{"isBoss", 1}}));
        hit(boss, 500.0f, 320.0f);
        EXPECT_EQ(battle()->getBossKill(), c.first + 1);
        EXPECT_EQ(count("drop", "ElementBulletSprite"), c.second);
    }
    // A head shot drops one round once per turn.
    events.clear();
    EnemyBaseSprite* enemy = place(9101);
    hit(enemy, 1.0f, kHeadY + 5.0f);
    hit(enemy, 1.0f, kHeadY + 5.0f);
    EXPECT_EQ(count("drop", "ElementBulletSprite"), 1);
}

TEST_F(EnemyHitTest, DeathsThatRemoveTheEnemyAtOnceLeaveItOutOfThePoolUntilTheMerge)
{
    // Each kind is forced by its own bullet, 39000 + kind, wherever the hit lands.
    for (int kind : {20, 22, 24, 26, 27}) {
        SCOPED_TRACE(kind);
        events.clear();
        EnemyBaseSprite* enemy = place(9101);
        // The test's own reference keeps the object alive, so its address cannot be reused and the
        // comparison with the next enemy means something.
        enemy->retain();
        hit(enemy, 500.0f, 320.0f, 39000 + kind);
        EXPECT_EQ(enemy->getDeadType(), kind);
        // Already true when the hit returns, before any frame has run.
        EXPECT_TRUE(enemy->isOutOfPlay());
        EXPECT_TRUE(battle()->getRemoveArray()->contains(enemy));
        // A placement in the same call (the next turn's) gets another object.
        EnemyBaseSprite* next = EnemyBaseSprite::create(9101, props({}));
        EXPECT_NE(next, enemy);
        ASSERT_EQ(eventsNamed("kill").size(), 1u);
        EXPECT_EQ(field(eventsNamed("kill")[0], "deathType").asInt(), kind);
        next->destroy(SpriteBase::kTearDownReason);
        // Taken off the battle's list before the test gives up the reference it took above.
        battle()->getEnemys()->eraseObject(enemy);
        enemy->release();
    }
}

TEST_F(EnemyHitTest, AKilledEnemyThrowsItsGun)
{
    // Drops of other kinds can share this list, so only the weapons are picked out, by their
    // names.
    const auto weapons = [this] {
        std::vector<std::string> names;
        for (ElementMoveSprite* element : *battle()->getElementMoveSprites()) {
            if (auto* weapon = dynamic_cast<ElementWeaponSprite*>(element)) names.push_back(weapon->getWeaponName());
        }
        return names;
    };
    EnemyBaseSprite* gunner = place(9210);
    hit(gunner, 500.0f, 320.0f);
    EXPECT_EQ(weapons(), std::vector<std::string>{"gun_1034"});
    // "0" is no gun.
    EnemyBaseSprite* plain = place(9101);
    hit(plain, 500.0f, 320.0f);
    // Still the gunner's single gun: the second kill added none.
    EXPECT_EQ(weapons().size(), 1u);
}

// ---------------------------------------------------------------------------------------------
// The death motion and the drops

TEST_F(EnemyHitTest, CorpsesMoveByTheirDeadType)
{
    // The death is set by hand, without a hit, so that deadMove can be stepped with a known type
    // and speed.
    EnemyBaseSprite* flung = place(9101);
    flung->setDeadth(true);
    flung->setDeadType(16);
    flung->setFlySpeed(4.0f, 0.0f);
    const engine::Vec2 start = flung->getPosition();
    // A fly speed of 4 moves the corpse 4 to the left per step. It rises 22 on the first step and
    // 21 on the second, 43 together, so the rise loses 1 per step.
    flung->deadMove(1.0f / 60.0f);
    EXPECT_NEAR(flung->getPositionX() - start.x, -4.0f, 1e-3f);
    EXPECT_NEAR(flung->getPositionY() - start.y, 22.0f, 1e-3f);
    flung->deadMove(1.0f / 60.0f);
    EXPECT_NEAR(flung->getPositionY() - start.y, 43.0f, 1e-3f);

    EnemyBaseSprite* fallen = place(9101, props({{"moveByY", 50}}));
    fallen->setDeadType(1);
    const engine::Vec2 before = fallen->getPosition();
    // Death 1 leaves the corpse where it is, even though "moveByY" is 50.
    fallen->deadMove(1.0f / 60.0f);
    EXPECT_EQ(fallen->getPosition(), before);

    EnemyBaseSprite* pinned = place(9101, props({{"x", 600}}));
    pinned->setDeadType(5);
    pinned->setFlyAngle(0.0f);
    // The corpse counts as at the edge when its x plus half its width reaches 720.
    const float limit = 720.0f - pinned->getContentSize().width * 0.5f;
    int steps = 0;
    // The cap of 100 steps ends the loop if the corpse is never pinned; the expectation after it
    // then fails.
    while (!pinned->getPinned() && steps < 100) {
        // Read before the move, so the checks concern the position a step starts from. The corpse
        // is pinned in the step that begins at or beyond the limit, not in the one that carries it
        // there.
        const float x = pinned->getPositionX();
        pinned->deadMove(1.0f / 60.0f);
        if (!pinned->getPinned()) {
            EXPECT_LT(x, limit);
        } else {
            EXPECT_GE(x, limit);
        }
        ++steps;
    }
    EXPECT_TRUE(pinned->getPinned());
    // A further step on a pinned corpse must not play the sound again.
    pinned->deadMove(1.0f / 60.0f);
    EXPECT_EQ(plays("dead_5_2"), 1);
}

TEST_F(EnemyHitTest, ACorpseLeavesBelowTheScreen)
{
    // The two start heights lie on either side of the border: from -36 the corpse stays in play
    // after one step, from -37 it leaves.
    for (const auto& c : {std::pair<int, bool>{-36, false}, {-37, true}}) {
        EnemyBaseSprite* corpse = place(9101, props({{"y", c.first}}));
        corpse->setDeadType(3);
        corpse->deadMove(1.0f / 60.0f);
        EXPECT_EQ(corpse->isOutOfPlay(), c.second) << c.first;
    }
}

TEST_F(EnemyHitTest, DropsScatterTheirPieces)
{
    EnemyBaseSprite* pumpkin = place(9204);
    // Race 4 drops no coins, whatever number is asked for, and no gold is booked for it either.
    pumpkin->dropGold(3);
    EXPECT_EQ(count("drop", "ElementGoldSprite"), 0);
    EXPECT_EQ(battle()->getGoldGet(), 0);
    EnemyBaseSprite* grunt = place(9101);
    grunt->dropGold(0);
    EXPECT_EQ(count("drop", "ElementGoldSprite"), 0);
    grunt->dropGold(3);
    EXPECT_EQ(count("drop", "ElementGoldSprite"), 3);
    // Three coins at 3 gold each, added to both the battle's gold and the total.
    EXPECT_EQ(battle()->getGoldGet(), 9);
    EXPECT_EQ(battle()->getTotalGoldGet(), 9);

    const std::size_t before = battle()->getElementMoveSprites()->size();
    grunt->showElementMove(4);
    ASSERT_EQ(battle()->getElementMoveSprites()->size(), before + 1);
    // The cast succeeds only if the piece was made by the double that the fixture's set-up
    // registered. The double keeps the values it was last given.
    auto* piece = dynamic_cast<TestElementDouble*>(battle()->getElementMoveSprites()->back());
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->getLastVO().animationIndex, 9);
    // The index counts from 0 and the name from 1, so index 9 goes with wait_1_10.
    EXPECT_EQ(piece->getLastVO().animationName, "wait_1_10");
    grunt->setVisible(false);
    grunt->showElementMove(3);
    // An invisible enemy throws no piece, so the list keeps the one from before.
    EXPECT_EQ(battle()->getElementMoveSprites()->size(), before + 1);
}

TEST_F(EnemyHitTest, TheSawIgnoresLyingDeathsAndKillsOnce)
{
    EnemyBaseSprite* lying = place(9101);
    // Death 12 is a lying one, which the saw passes over, so the enemy stays in play.
    lying->setDeadType(12);
    lying->sawDead();
    EXPECT_FALSE(lying->isOutOfPlay());
    EnemyBaseSprite* cut = place(9101);
    cut->sawDead();
    EXPECT_TRUE(cut->isOutOfPlay());
    EXPECT_TRUE(cut->getSawKilled());
    cut->sawDead();
    // Two calls but one sound: the second cut finds the enemy already killed by the saw and does
    // nothing more.
    EXPECT_EQ(plays("escape_saw_2"), 1);
}

} // namespace
