/*
 * Checks what an enemy does when its animations end or raise frame events: which name is played,
 * when the gun starts to return, how an ending acts on the turn and the enemy, and which sound or
 * shot a frame event gives. Each test places an enemy through the fixture, then plays an animation
 * and runs frames, or hands an event straight to the enemy's handler. Results are read from the
 * enemy, the battle service, the lists behind shots() and frameEvents(), and the event log. These
 * outlive a single case, so looping tests clear them or compare differences.
 */
#include "EnemyFixture.h"

#include "Service/Game/BattleService.h"
#include "Service/Game/SoundService.h"
#include "Sprite/EnemyBaseSprite.h"
#include "support/game/TestRoleDouble.h"

#include "skeleton/animation/Animation.h"
#include "skeleton/animation/AnimationState.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/armature/Bone.h"
#include "skeleton/event/EventObject.h"

#include <gtest/gtest.h>

namespace {

using testsupport::EnemyFixture;
using testsupport::frameEvents;
using testsupport::shots;

BattleService* battle()
{
    return BattleService::getInstance();
}

// A state the animation does not hold counts as completed, so a wait on this also ends when the
// state has been dropped. For the same reason it is true for a name that was never played.
bool completed(EnemyBaseSprite* enemy, const std::string& name)
{
    const skeleton::AnimationState* state = enemy->getArmature()->getAnimation()->getState(name);
    return !state || state->isCompleted();
}

class EnemyEventsTest : public EnemyFixture {
protected:
    // Calls the handler directly with a built event, so a test can raise a name that no timeline
    // of the probe skeleton carries.
    static void raiseFrameEvent(EnemyBaseSprite* enemy, const std::string& name)
    {
        enemy->frameEventHandler(
            skeleton::EventObject(skeleton::EventObject::FRAME_EVENT, enemy->getArmature(), nullptr, name));
    }
};

TEST_F(EnemyEventsTest, TheFormSuffixNamesWhatPlaysAndOnlyItsShotEndStartsTheGunReturn)
{
    // The form shows up as a suffix on played names: with "formType" 1, attack_1 becomes
    // attack_1_2 below.
    EnemyBaseSprite* enemy = place(9101, props({{"formType", 1}}));
    ASSERT_NE(enemy, nullptr);
    skeleton::Animation* animation = enemy->getArmature()->getAnimation();

    // The plain form's shot ends while the enemy is armoured: the gun stays.
    animation->play("attack_1_1", 1);
    // The name went to the skeleton itself, not through playAnimation, so it stays attack_1_1
    // without the form's suffix.
    runUntil([&] { return completed(enemy, "attack_1_1"); });
    EXPECT_FALSE(enemy->getGunReturning());

    skeleton::AnimationState* state = enemy->playAnimation("attack_1", "normal", -1.0f, false, -1.0f);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->getName(), "attack_1_2");
    // The fourth argument forces a restart. Without it, a request for the name that is still
    // running returns null; with it a state comes back.
    EXPECT_EQ(enemy->playAnimation("attack_1", "normal", -1.0f, false, -1.0f), nullptr) << "still running";
    EXPECT_NE(enemy->playAnimation("attack_1", "normal", -1.0f, true, -1.0f), nullptr) << "forced";
    // At most 120 frames, two seconds, are allowed. The wait can also end by the limit, so the
    // flag is checked again after it.
    runUntil([&] { return enemy->getGunReturning(); }, 120);
    EXPECT_TRUE(enemy->getGunReturning());

    // Every played name takes the suffix, the two-part idle names too.
    for (const char* name : {"move_2_2", "waitAtt_1", "enter_1"}) {
        skeleton::AnimationState* played = enemy->playAnimation(name, "normal", -1.0f, true, -1.0f);
        ASSERT_NE(played, nullptr) << name;
        EXPECT_EQ(played->getName(), std::string(name) + "_2");
    }
}

// One ending animation and its expected effect. With nextTurn the turn advances once; with
// destroyed the enemy loses its parent and enters the battle's remove array. waitReset_1 has
// neither effect.
struct CompletionCase {
    const char* animation;
    bool nextTurn;
    bool destroyed;
};

TEST_F(EnemyEventsTest, EachEndingAnimationHasItsOwnEffect)
{
    for (const CompletionCase& c : {CompletionCase{"unattack_1", true, false}, CompletionCase{"escape_1", false, true},
                                    CompletionCase{"dead_25", false, true}, CompletionCase{"waitReset_1", false, false}}) {
        SCOPED_TRACE(c.animation);
        EnemyBaseSprite* enemy = place(9101);
        ASSERT_NE(enemy, nullptr);
        // The call counter runs on from case to case, so only the difference belongs to this
        // enemy.
        const int turns = battle()->getNextTurnCalls();
        battle()->getRemoveArray()->clear();
        enemy->playAnimation(c.animation, "normal", -1.0f, true, -1.0f);
        // Thirty frames are half a second. The effect comes from the animation's end, so the whole
        // animation has to fit in here.
        runFrames(30);
        EXPECT_EQ(battle()->getNextTurnCalls() - turns, c.nextTurn ? 1 : 0);
        EXPECT_EQ(battle()->getRemoveArray()->contains(enemy), c.destroyed);
        EXPECT_EQ(enemy->getParent() == nullptr, c.destroyed);
        EXPECT_FALSE(enemy->getGunReturning());
        // Taken off the battle's list by hand before the next case. An enemy that its own ending
        // has already destroyed must not be destroyed a second time.
        battle()->getEnemys()->eraseObject(enemy);
        if (!c.destroyed) enemy->destroy(SpriteBase::kTearDownReason);
    }
}

TEST_F(EnemyEventsTest, TheShieldsEndingsLoopItAndHideTheStruckPart)
{
    EnemyBaseSprite* boss = place(50111, props({{"isBoss", 1}, {"isMagicShield", 2}}));
    ASSERT_NE(boss, nullptr);
    skeleton::Armature* shield = boss->getShieldArmature();
    ASSERT_NE(shield, nullptr);
    runFrames(30);
    const skeleton::AnimationState* loop = shield->getAnimation()->getState("shield_3_2");
    ASSERT_NE(loop, nullptr);
    // A looping state does not complete, which tells the loop from a single play of the same name.
    EXPECT_FALSE(loop->isCompleted());

    // Checked before the ending is played, so that the hidden bone afterwards is known to be its
    // effect.
    EXPECT_TRUE(shield->getBone("hd1")->getVisible());
    // Played once, not looped, so that it reaches its end within the thirty frames below.
    shield->getAnimation()->fadeIn("shield_3_3", -1.0f, 1, 0, "ATTACK_ANIMATION_GROUP");
    runFrames(30);
    EXPECT_FALSE(shield->getBone("hd1")->getVisible()) << "the part hit last (1 before any hit)";
    EXPECT_TRUE(shield->getBone("hd2")->getVisible());
}

TEST_F(EnemyEventsTest, FrameEventsPlayTheirSoundAndAlwaysReachTheTriggers)
{
    EnemyBaseSprite* enemy = place(9101);
    ASSERT_NE(enemy, nullptr);
    events.clear();
    // "EffectMute" set means effects are on (the service reads it when it is made).
    SoundService::getInstance();
    // The switch is static and outlives the test, so the old value is kept and put back after the
    // two events. The service is made beforehand because its creation would overwrite a value set
    // here.
    const bool effectsWereOn = SoundService::effectMute;
    SoundService::effectMute = true;
    raiseFrameEvent(enemy, "sound_ui_gold_1");
    raiseFrameEvent(enemy, "step");
    SoundService::effectMute = effectsWereOn;
    // "step" makes no sound yet is recorded like the other, so the trigger does not depend on the
    // sound.
    EXPECT_EQ(frameEvents(), (std::vector<std::string>{"sound_ui_gold_1", "step"}));
    const auto sounds = eventsNamed("sound");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(field(sounds[0], "kind").asString(), "effect");
    // The "sound_" prefix is cut from the name before playing: sound_ui_gold_1 asks for ui_gold_1.
    EXPECT_NE(field(sounds[0], "name").asString().find("ui_gold_1"), std::string::npos);
    EXPECT_EQ(field(sounds[0], "name").asString().find("sound_"), std::string::npos);
    EXPECT_TRUE(shots().empty());

    // A name holding several keys runs each step: the shot, then the frame event.
    raiseFrameEvent(enemy, "sound_x_gunBullet");
    // The key gunBullet is found inside the longer name; the name is not compared as a whole.
    EXPECT_EQ(shots().size(), 1u);
    EXPECT_EQ(frameEvents().back(), "sound_x_gunBullet");
}

// One facing, the gun's aim and the shot angle expected from them. With scaleX -1 the angle is 180
// + aim, so 30 gives 210; with scaleX 1 it is -aim, so 30 gives -30.
struct AngleCase {
    float scaleX;
    float aim;
    float angle;
};

TEST_F(EnemyEventsTest, TheShotLeavesTheMuzzleAtTheFacingsAngleTowardsTheHero)
{
    TestRoleDouble* hero = addHero(engine::Vec2(500.0f, 700.0f));
    ASSERT_NE(hero, nullptr);
    // The turn number comes back as the group of each shot, checked as 3 below.
    battle()->setGameTurn(3);
    for (const AngleCase& c : {AngleCase{-1.0f, 30.0f, 210.0f}, AngleCase{1.0f, 30.0f, -30.0f}}) {
        SCOPED_TRACE(c.scaleX);
        shots().clear();
        events.clear();
        EnemyBaseSprite* enemy = place(9101, props({{"scaleX", static_cast<int>(c.scaleX)}}));
        ASSERT_NE(enemy, nullptr);
        runFrames(1);
        enemy->setGunAngle(c.aim);
        raiseFrameEvent(enemy, "gunBullet");
        ASSERT_EQ(shots().size(), 1u);
        const testsupport::ShotSeen& shot = shots()[0];
        EXPECT_EQ(shot.target, enemy);
        EXPECT_FLOAT_EQ(shot.angle, c.angle);
        // The hero's feet are at y 700 and the content is 80 high, so the shot aims at the middle
        // of the body: 700 + 40 = 740.
        EXPECT_EQ(shot.end, engine::Vec2(500.0f, 740.0f));
        EXPECT_EQ(shot.start, enemy->getAttPoint("attPointBone", true));
        // The enemy stands at (200, 300) and the muzzle is 30 to the side and 60 up. The side
        // offset is mirrored with the facing: x is 230 for scaleX 1 and 170 for -1.
        EXPECT_EQ(shot.start, engine::Vec2(200.0f + 30.0f * c.scaleX, 360.0f));
        EXPECT_EQ(shot.group, 3);
        // Volley and damage are those of enemy 9101's row: fireBullet_id 2001 and att 10.
        EXPECT_EQ(shot.volley, 2001);
        EXPECT_FLOAT_EQ(shot.damage, 10.0f);
        const auto lines = eventsNamed("enemy_shot");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_FLOAT_EQ(field(lines[0], "angle").asFloat(), c.angle);
        EXPECT_EQ(field(lines[0], "volley").asInt(), 2001);
    }
}

TEST_F(EnemyEventsTest, TheSecondMuzzleAndTheVolleysBulletDecideTheSpecialShot)
{
    // The nature type follows the bullet of the enemy's own volley: 2003 of enemy 9105 gives 2,
    // 2001 of enemy 9101 gives 1.
    struct Case {
        int id;
        int natureType;
        int volley;
    };
    for (const Case& c : {Case{9105, 2, 2003}, Case{9101, 1, 2001}}) {
        SCOPED_TRACE(c.id);
        shots().clear();
        EnemyBaseSprite* enemy = place(c.id);
        ASSERT_NE(enemy, nullptr);
        runFrames(1);
        raiseFrameEvent(enemy, "specialBullet");
        ASSERT_EQ(shots().size(), 1u);
        EXPECT_EQ(shots()[0].natureType, c.natureType);
        EXPECT_EQ(shots()[0].volley, c.volley);
        // The second muzzle is at (30, 70) from the enemy's place, 10 higher than the one
        // gunBullet uses.
        EXPECT_EQ(shots()[0].start, engine::Vec2(230.0f, 370.0f));
        EXPECT_EQ(shots()[0].end, engine::Vec2::ZERO) << "no hero: no aimed end point";
    }
}

} // namespace
