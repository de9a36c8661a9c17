/*
 * Checks the rules that sprites inherit from SpriteBase: starting values, hits against the body
 * box, bone positions, animation restarts, the name registry, placement numbers and cleanup on
 * freeing. PlainSprite shows the base behaviour without an armature, while TestSpriteDouble wears
 * a probe skeleton, loaded before the sprite is dressed, where a body, bone or animation is
 * needed. The registry and the running index are static and outlive a single sprite, so exact
 * sizes and numbers hold only from the fixture's starting state. Sprites are autoreleased, and the
 * freeing tests call drainPool to destroy them at a known point.
 */
#include "Sprite/SpriteBase.h"

#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Util/CheckMemory.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/animation/AnimationState.h"
#include "skeleton/armature/Armature.h"
#include "support/game/SpriteFixture.h"
#include "support/game/TestSpriteDouble.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using engine::Rect;
using engine::Vec2;

// The base class as it is, with nothing overridden.
class PlainSprite : public SpriteBase {
public:
    // The caller gets no reference of its own: the sprite lives until the autorelease pool drains
    // unless it is retained. No init is called, so the values seen are those of construction.
    static PlainSprite* create()
    {
        auto* sprite = new PlainSprite();
        sprite->autorelease();
        return sprite;
    }
};

// Counts matching lines, not matches: a line holding the text twice adds 1. The match is on any
// part of the line, so a short name also counts lines about longer names that contain it.
int countLines(const engine::LogCapture& capture, const std::string& text)
{
    int n = 0;
    for (const std::string& line : capture.lines()) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
}

class SpriteBaseTest : public testsupport::SpriteFixture {
protected:
    // A sprite outside the pool wearing a probe armature (its display at the sprite's origin).
    TestSpriteDouble* dressedSprite(const std::string& armatureName = "probe_body")
    {
        // The skeleton has to be loaded before dress can build an armature from it. A failed dress
        // is reported by EXPECT, since ASSERT cannot be used in a function that returns a value;
        // the sprite is returned either way.
        loadProbeSkeleton();
        TestSpriteDouble* sprite = TestSpriteDouble::create("probe_key");
        EXPECT_TRUE(dress(sprite, armatureName));
        return sprite;
    }
};

TEST_F(SpriteBaseTest, ConstructionSetsTheDocumentedValuesAndTheBaseOperationsDoNothing)
{
    PlainSprite* sprite = PlainSprite::create();
    EXPECT_EQ(sprite->getIndex(), 0);
    EXPECT_EQ(sprite->getOrigin(), Vec2::ZERO);
    EXPECT_EQ(sprite->getAnimationPcs(), 1);
    EXPECT_TRUE(sprite->getIsUnderAttackEnable());
    EXPECT_TRUE(sprite->getIsMoveEnable());
    EXPECT_TRUE(sprite->getIsPlayActionEnable());
    EXPECT_EQ(sprite->getHP(), 0);
    EXPECT_EQ(sprite->getMaxHp(), 0);
    EXPECT_FALSE(sprite->getAttBullet());
    EXPECT_EQ(sprite->getArmature(), nullptr);
    EXPECT_EQ(sprite->getTargetPoint(), Vec2::ZERO);
    // Construction alone enters the sprite in the memory tracker, which the last test relies on
    // when it expects a live count of 0.
    EXPECT_TRUE(CheckMemory::getInstance()->isTracked(sprite));

    EXPECT_EQ(sprite->getClassName(), "");
    EXPECT_EQ(sprite->underAttack(nullptr), 0);
    // The base destroy files nothing, even for a reason that puts a pooled enemy on the removal
    // list.
    sprite->destroy(0.0f);
    EXPECT_TRUE(BattleService::getInstance()->getRemoveArray()->empty());
    // Without an armature nothing plays, nothing hits and every bone is at (0, 0).
    EXPECT_EQ(sprite->playAnimation("wait", "normal", -1, true, -1), nullptr);
    // The box reaches 1000 units to each side of the origin, so the miss comes from the missing
    // armature and not from the distance.
    EXPECT_FALSE(sprite->collisionCheck(Rect(-1000, -1000, 2000, 2000), 0, Vec2::ZERO));
    EXPECT_EQ(sprite->getAttPoint("attPointBone", true), Vec2::ZERO);
    // These two calls have no result to check; they only have to return when there is no armature
    // to act on.
    sprite->stopAnimation("wait");
    sprite->gotoAndPlayByTime("wait", 0.5f, 1);
}

// One row of the name table: prefix, pcs and n are joined by underscores into name.
struct PlayNameCase {
    const char* prefix;
    int pcs;
    int n;
    const char* name;
};

// Makes a failed case print its name; without it the test library would print the raw bytes of the
// struct.
void PrintTo(const PlayNameCase& c, std::ostream* os) { *os << c.name; }

class SpriteBasePlayNameTest : public testsupport::SpriteFixture, public ::testing::WithParamInterface<PlayNameCase> {};

TEST_P(SpriteBasePlayNameTest, ComposesPrefixPcsAndNumber)
{
    PlainSprite* sprite = PlainSprite::create();
    // The middle part of the name comes from the sprite's own setting, the last part from the
    // argument. Neither is padded or clamped: 10 and -1 give "waitAtt_10_-1".
    sprite->setAnimationPcs(GetParam().pcs);
    EXPECT_EQ(sprite->getPlayName(GetParam().prefix, GetParam().n), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Table, SpriteBasePlayNameTest,
                         ::testing::Values(PlayNameCase{"attack", 1, 1, "attack_1_1"},
                                           PlayNameCase{"dead", 2, 3, "dead_2_3"},
                                           PlayNameCase{"waitAtt", 10, -1, "waitAtt_10_-1"}));

TEST_F(SpriteBaseTest, BoundingBoxIsTheContentAtThePositionLessTheAnchor)
{
    PlainSprite* sprite = PlainSprite::create();
    sprite->setContentSize(engine::Size(20, 30));
    sprite->setPosition(100, 50);
    sprite->setAnchorPoint(Vec2(0.5f, 0.0f));
    sprite->setScale(3.0f);
    sprite->setRotation(45);
    // A layer ignores its anchor for positioning until told otherwise.
    EXPECT_EQ(sprite->getBoundingBox(), Rect(100, 50, 20, 30));
    // From here the anchor counts: x is 100 - 20 * 0.5 = 90, and y stays 50 because the anchor's y
    // is 0. The scale of 3 and the turn of 45 leave the size at 20 by 30.
    sprite->setIgnoreAnchorPointForPosition(false);
    EXPECT_EQ(sprite->getBoundingBox(), Rect(90, 50, 20, 30));
    // The same box through the engine's node, without the scale and the turn.
    const engine::Node* node = sprite;
    EXPECT_EQ(node->getBoundingBox(), Rect(90, 50, 20, 30));
}

// One bullet against the probe's body: scaleX of -1 mirrors the sprite, bullet and angle are what
// collisionCheck receives, and hits is the expected answer.
struct BodyCase {
    const char* name;
    float scaleX;
    Rect bullet;
    float angle;
    bool hits;
};

void PrintTo(const BodyCase& c, std::ostream* os) { *os << c.name; }

class SpriteBaseBodyBoxTest : public testsupport::SpriteFixture, public ::testing::WithParamInterface<BodyCase> {};

// The probe's body box spans x 10..40 and y 0..20 in the armature; the sprite stands at (200, 100),
// so its body is x 210..240 facing right and x 160..190 mirrored.
TEST_P(SpriteBaseBodyBoxTest, BulletAgainstTheBodyBox)
{
    loadProbeSkeleton();
    TestSpriteDouble* sprite = TestSpriteDouble::create("probe_key");
    ASSERT_TRUE(dress(sprite));
    sprite->setPosition(200, 100);
    sprite->setScaleX(GetParam().scaleX);
    // The rectangle's x and y are the bullet's lower left corner even though an anchor of (0.5,
    // 0.5) is passed: unturned, a bullet at x 155 and 5 wide reaches exactly to 160.
    EXPECT_EQ(sprite->collisionCheck(GetParam().bullet, GetParam().angle, Vec2(0.5f, 0.5f)), GetParam().hits);
}

// Touching counts as a hit: x 240 meets the right edge and hits, while 240.5 misses. The mirrored
// rows do the same at 160 and 190, and y 121 lies just above the body's top at 120. The last
// argument turns each row's name into part of the test name, so the names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, SpriteBaseBodyBoxTest,
    ::testing::Values(BodyCase{"rightInside", 1, {215, 105, 2, 2}, 0, true},
                      BodyCase{"rightWhereTheMirrorWouldBe", 1, {165, 105, 2, 2}, 0, false},
                      BodyCase{"mirroredInside", -1, {165, 105, 2, 2}, 0, true},
                      BodyCase{"mirroredWhereItFacedBefore", -1, {215, 105, 2, 2}, 0, false},
                      BodyCase{"rightTouchingItsRightEdge", 1, {240, 105, 5, 5}, 0, true},
                      BodyCase{"rightJustPastItsRightEdge", 1, {240.5f, 105, 5, 5}, 0, false},
                      BodyCase{"mirroredTouchingAtXMinus40", -1, {155, 105, 5, 5}, 0, true},
                      BodyCase{"mirroredTouchingAtXMinus10", -1, {190, 105, 5, 5}, 0, true},
                      BodyCase{"mirroredJustPastXMinus10", -1, {190.5f, 105, 5, 5}, 0, false},
                      BodyCase{"aboveTheBody", 1, {215, 121, 2, 2}, 0, false},
                      BodyCase{"turnedBulletInside", 1, {220, 105, 8, 2}, 30, true},
                      BodyCase{"turnedBulletBeside", -1, {220, 105, 8, 2}, 30, false}),
    [](const ::testing::TestParamInfo<BodyCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(SpriteBaseTest, NoBodySlotOrHitsDisabledNeverHitAndTheMissIsLoggedOnce)
{
    TestSpriteDouble* bare = dressedSprite("probe_bare");
    const Rect everywhere(-1000, -1000, 2000, 2000);
    // The capture must exist before the first check, because only the first miss is logged; the
    // four that follow are silent.
    engine::LogCapture capture;
    for (int frame = 0; frame < 5; ++frame) EXPECT_FALSE(bare->collisionCheck(everywhere, 0, Vec2::ZERO));
    EXPECT_EQ(countLines(capture, "probe_bare"), 1);
    EXPECT_EQ(bare->getBodyBox(), Rect());
    EXPECT_FALSE(bare->collisionCheck(Vec2(20, 5)));

    TestSpriteDouble* body = TestSpriteDouble::create("probe_key");
    ASSERT_TRUE(dress(body));
    // The same rectangle hits before the flag is cleared, so the miss after it can only come from
    // the flag.
    EXPECT_TRUE(body->collisionCheck(everywhere, 0, Vec2::ZERO));
    body->setIsUnderAttackEnable(false);
    EXPECT_FALSE(body->collisionCheck(everywhere, 0, Vec2::ZERO));

    // A new armature brings its own body slot (or none).
    ASSERT_TRUE(dress(body, "probe_bare"));
    EXPECT_EQ(body->getBodyBox(), Rect());
    // Dressed three times, the sprite goes from a box to an empty one and back to (10, 0, 30, 20).
    // A body slot kept from an earlier armature would fail one of these checks.
    ASSERT_TRUE(dress(body));
    EXPECT_EQ(body->getBodyBox(), Rect(10, 0, 30, 20));
}

TEST_F(SpriteBaseTest, PointTestUsesTheArmaturesOwnCoordinates)
{
    TestSpriteDouble* sprite = dressedSprite();
    // The sprite is moved far away to show that the point is not converted. (20, 5) lies inside x
    // 10..40 and y 0..20 and hits, while (520, 505), the same spot seen from the parent, misses. A
    // caller holding a map position has to convert it first.
    sprite->setPosition(500, 500);
    EXPECT_EQ(sprite->getBodyBox(), Rect(10, 0, 30, 20));
    EXPECT_TRUE(sprite->collisionCheck(Vec2(20, 5)));
    EXPECT_FALSE(sprite->collisionCheck(Vec2(520, 505)));
}

TEST_F(SpriteBaseTest, AttackPointFollowsPositionAndScale)
{
    TestSpriteDouble* sprite = dressedSprite();
    sprite->setPosition(200, 100);
    // The bone sits at (30, 50) in the armature. The global form multiplies that by the scale and
    // adds the position: mirrored, 200 - 30 = 170; with scale (2, 0.5), 200 + 60 = 260 and 100 +
    // 25 = 125.
    EXPECT_EQ(sprite->getAttPoint("attPointBone", false), Vec2(30, 50));
    EXPECT_EQ(sprite->getAttPoint("attPointBone", true), Vec2(230, 150));
    sprite->setScale(-1.0f, 1.0f);
    EXPECT_EQ(sprite->getAttPoint("attPointBone", true), Vec2(170, 150));
    // The local form ignores position and scale.
    EXPECT_EQ(sprite->getAttPoint("attPointBone", false), Vec2(30, 50));
    sprite->setScale(2.0f, 0.5f);
    EXPECT_EQ(sprite->getAttPoint("attPointBone", true), Vec2(260, 125));
}

TEST_F(SpriteBaseTest, AMissingBoneIsAtTheOriginAndLoggedOncePerName)
{
    TestSpriteDouble* sprite = dressedSprite();
    // Position and mirroring are set so that a missing bone can be told from one at the sprite's
    // own origin: the answer is (0, 0), not (200, 100), in the global form too.
    sprite->setPosition(200, 100);
    sprite->setScale(-1.0f, 1.0f);
    engine::LogCapture capture;
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(sprite->getAttPoint("attPointBone2", true), Vec2::ZERO);
        EXPECT_EQ(sprite->getAttPoint("attPointBone2", false), Vec2::ZERO);
        EXPECT_EQ(sprite->getAttPoint("superman_gun", true), Vec2::ZERO);
    }
    // Six lookups of this name, two in each of three frames, leave one line. The second missing
    // name still gets its own, so the limit is per name and not per sprite.
    EXPECT_EQ(countLines(capture, "attPointBone2"), 1);
    EXPECT_EQ(countLines(capture, "superman_gun"), 1);
}

TEST_F(SpriteBaseTest, PlayingAnimationIsNotRestartedUnlessForced)
{
    TestSpriteDouble* sprite = dressedSprite();
    skeleton::Armature* armature = sprite->getArmature();
    // A play count of -1 passes no count of the caller's; the state then reports 0 play times for
    // this animation.
    skeleton::AnimationState* wait = sprite->playAnimation("wait", "normal", -1, false, -1);
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->getGroup(), "normal");
    EXPECT_EQ(wait->getLayer(), 0);
    EXPECT_EQ(wait->getPlayTimes(), 0);
    armature->advanceTime(0.3f);
    // Null here means the animation is already running, not that it failed: the state is the same
    // object and its time is still 0.3.
    EXPECT_EQ(sprite->playAnimation("wait", "normal", -1, false, -1), nullptr);
    EXPECT_EQ(armature->getAnimation()->getState("wait"), wait);
    EXPECT_NEAR(wait->getCurrentTime(), 0.3f, 1e-4f);

    // Forcing starts the animation again from time 0, and the state found under the name is then
    // the returned one. Use the new pointer afterwards, not the earlier one.
    skeleton::AnimationState* forced = sprite->playAnimation("wait", "normal", -1, true, 0);
    ASSERT_NE(forced, nullptr);
    EXPECT_NEAR(forced->getCurrentTime(), 0.0f, 1e-4f);
    EXPECT_EQ(armature->getAnimation()->getState("wait"), forced);
    // An unknown name gives null as well, even when forced, so null alone does not tell a caller
    // whether the animation is running or does not exist.
    EXPECT_EQ(sprite->playAnimation("missing", "normal", -1, true, -1), nullptr);
}

TEST_F(SpriteBaseTest, ACompletedAnimationStartsAgainWithoutForce)
{
    TestSpriteDouble* sprite = dressedSprite();
    skeleton::Armature* armature = sprite->getArmature();
    skeleton::AnimationState* once = sprite->playAnimation("once", "normal", 1.9f, false, 0);
    ASSERT_NE(once, nullptr);
    // The play count is truncated.
    EXPECT_EQ(once->getPlayTimes(), 1);
    // Not finished yet, so the unforced request is refused.
    EXPECT_EQ(sprite->playAnimation("once", "normal", -1, false, 0), nullptr);
    armature->advanceTime(0.5f);
    // A finished state can still be found by name, so being present is not enough to refuse a
    // restart; what counts is whether it has completed.
    ASSERT_TRUE(armature->getAnimation()->getState("once")->isCompleted());
    skeleton::AnimationState* again = sprite->playAnimation("once", "normal", -1, false, 0);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->isCompleted());
    // Fading in "dead_1_1" in the same group fades "once" out.
    sprite->playAnimation(sprite->getPlayName("dead", 1), "normal", -1, false, 0);
    armature->advanceTime(0.0f);
    EXPECT_EQ(armature->getAnimation()->getLastAnimationName(), "dead_1_1");
}

TEST_F(SpriteBaseTest, RegistryMapsNamesToSpritesWithoutHoldingThem)
{
    TestSpriteDouble* first = TestSpriteDouble::create("a");
    TestSpriteDouble* second = TestSpriteDouble::create("b");
    // The count is taken before registering and must not change after it: the registry stores a
    // bare pointer, and keeping the sprite alive stays the owner's job.
    const unsigned refs = first->getReferenceCount();
    SpriteBase::addObject("userRole", first);
    EXPECT_EQ(first->getReferenceCount(), refs);
    EXPECT_EQ(SpriteBase::getObjByName("userRole"), first);
    // Registering a name again replaces the sprite behind it without an error, and the map still
    // has one entry.
    SpriteBase::addObject("userRole", second);
    EXPECT_EQ(SpriteBase::getObjByName("userRole"), second);
    EXPECT_EQ(SpriteBase::objectMap.size(), 1u);
    EXPECT_EQ(SpriteBase::getObjByName("boss"), nullptr);
    SpriteBase::addObject("boss", first);
    SpriteBase::delObject("userRole");
    EXPECT_EQ(SpriteBase::getObjByName("userRole"), nullptr);
    // A null sprite is accepted, and the name then looks up as if it had never been registered.
    SpriteBase::addObject("boss", nullptr);
    EXPECT_EQ(SpriteBase::getObjByName("boss"), nullptr);
    SpriteBase::addObject("x", first);
    SpriteBase::deleteAllObjs();
    EXPECT_TRUE(SpriteBase::objectMap.empty());
}

TEST_F(SpriteBaseTest, AFreedSpriteLeavesEveryNameThatPointedAtIt)
{
    TestSpriteDouble* kept = TestSpriteDouble::create("kept");
    // This extra reference carries the sprite through drainPool. The other one has only its
    // autoreleased reference and is destroyed there.
    kept->retain();
    TestSpriteDouble* gone = TestSpriteDouble::create("gone");
    SpriteBase::addObject("userRole", gone);
    SpriteBase::addObject("target", gone);
    SpriteBase::addObject("other", kept);
    drainPool();
    EXPECT_EQ(TestSpriteDouble::freed(), 1);
    // Since the registry holds no reference, a name left behind would point at freed memory. Both
    // names of the freed sprite must go, while the entry of the living one stays.
    EXPECT_EQ(SpriteBase::getObjByName("userRole"), nullptr);
    EXPECT_EQ(SpriteBase::getObjByName("target"), nullptr);
    EXPECT_EQ(SpriteBase::getObjByName("other"), kept);
    EXPECT_EQ(SpriteBase::objectMap.size(), 1u);
    // Drops the last reference, so the second sprite is destroyed here and its name leaves the map
    // in the same way.
    kept->release();
    EXPECT_TRUE(SpriteBase::objectMap.empty());
}

TEST_F(SpriteBaseTest, UnnumberedPlacementsCountOnFrom10000)
{
    PlainSprite* a = PlainSprite::create();
    PlainSprite* b = PlainSprite::create();
    PlainSprite* c = PlainSprite::create();
    // Zero and negative ids both mean unnumbered and take the next running number, 10000 and then
    // 10001.
    a->assignIndex(0);
    b->assignIndex(-3);
    EXPECT_EQ(a->getIndex(), 10000);
    EXPECT_EQ(b->getIndex(), 10001);
    c->assignIndex(42);
    EXPECT_EQ(c->getIndex(), 42);
    // The explicit 42 was used as given and took no running number, so the next is 10002.
    EXPECT_EQ(SpriteBase::nowIndex, 10002);
    // Emptying the pool for the next level does not restart the count.
    SpriteBase::releasePool();
    c->assignIndex(0);
    EXPECT_EQ(c->getIndex(), 10002);
}

TEST_F(SpriteBaseTest, FreeingADressedSpriteDisposesItsArmature)
{
    TestSpriteDouble* sprite = dressedSprite();
    skeleton::Armature* armature = sprite->getArmature();
    // Keeps the armature's memory valid after its sprite is gone, so that its disposed state can
    // be read below.
    armature->retain();
    // Puts the armature on a clock first, so the checks after the drain show that freeing the
    // sprite takes it off again.
    DragonBoneManager::getInstance()->addClock(armature, DragonBoneManager::CLOCK_ENEMY);
    ASSERT_NE(armature->getClock(), nullptr);
    drainPool();
    EXPECT_TRUE(armature->isDisposed());
    EXPECT_EQ(armature->getClock(), nullptr);
    // The manager answers -1 for an armature it no longer has on any clock, so disposal also
    // cleared its record there.
    EXPECT_EQ(DragonBoneManager::getInstance()->getArmatureKind(armature), -1);
    EXPECT_EQ(CheckMemory::getInstance()->getLiveCount(), 0u);
    // Balances the retain above; without it the armature would outlive the test.
    armature->release();
}

} // namespace
