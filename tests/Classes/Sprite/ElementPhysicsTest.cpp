/*
 * Checks how pieces with a physics body are launched, filtered, frozen, cut by the saw and reused.
 * Pieces come either from the fixture's drop or from the battle service's throwWeapon, in which
 * case the test reads the new piece from the end of the element list. Steps call move directly;
 * the scene itself runs only where the saw effect has to end. The battle service is shared state:
 * its turn and its saw decide what a step does to a piece, so they are set before stepping.
 */
#include "ElementFixture.h"

#include "GameUI/Layer/Battle/GameLayer.h"
#include "Reflect/ClassFactory.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/RegisterSevice.h"
#include "Sprite/ElementBloodSprite.h"
#include "Sprite/ElementDebrisSprite.h"
#include "Sprite/ElementThrowSprite.h"
#include "Sprite/ElementWeaponSprite.h"
#include "Trigger/BattleLink.h"
#include "engine/physics/PhysicsBody.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"
#include "support/game/TestObstacleDouble.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Radians in one degree, so dividing an atan2 result by it gives degrees.
constexpr float kDegrees = 3.1415927f / 180.0f;

BattleService* battle()
{
    return BattleService::getInstance();
}

// The blood, debris, thrown-gun and weapon pieces over the sample skeletons and shapes.
class ElementPhysicsTest : public testsupport::ElementFixture {
protected:
    // The saw is set on the shared battle service, so it is taken off before the base tears the
    // scene down; otherwise the service would still name a saw of a finished test.
    void TearDown() override
    {
        battle()->setSawObs(nullptr);
        ElementFixture::TearDown();
    }

    // Drops at (300, 400), the middle of the box placeSaw covers, so a blood piece touches the saw
    // without being moved. An angle of 0 leaves the direction to the type.
    ElementBloodSprite* blood(int type, float angle, float impulseScale = 0.0f)
    {
        return drop<ElementBloodSprite>(
            describe("ElementBloodSprite_401111", 300, 400, type, 1, 8, angle, "wait_1_1", false, impulseScale));
    }

    // A chasing saw whose box covers x 250..350, y 350..450.
    TestObstacleDouble* placeSaw()
    {
        auto* saw = new TestObstacleDouble(9001);
        // Gives up the reference from new, which leaves the layer as the owner once the saw is its
        // child.
        saw->autorelease();
        saw->setContentSize(engine::Size(100.0f, 100.0f));
        saw->setPosition(250.0f, 350.0f);
        layer->addChild(saw);
        battle()->setSawObs(saw);
        return saw;
    }

    // The result lies in -180..180 degrees, which is enough for the upward launches compared here.
    static float angleOf(const engine::Vec2& v) { return std::atan2(v.y, v.x) / kDegrees; }
};

// With angle 0 the type picks the range: type 2 lands in 45..69 and type 1 in 110..134. A given
// angle of 100 is kept exactly, even with type 2. The spin follows the resulting angle and not the
// type: 13 for the leftward launches above 90 degrees, -13 for the rightward ones.
TEST_F(ElementPhysicsTest, ABloodPieceIsLaunchedByItsAngleOrItsDirectionAndSpinsAwayFromIt)
{
    struct Case {
        int type;
        float angle;
        float low;
        float high;
        float spin;
    } cases[] = {{2, 0.0f, 45.0f, 69.0f, -13.0f}, {1, 0.0f, 110.0f, 134.0f, 13.0f}, {2, 100.0f, 100.0f, 100.0f, 13.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        // The launch angle varies within its range, so each case is repeated to give a value
        // outside the bounds a chance to show.
        for (int i = 0; i < 20; ++i) {
            ElementBloodSprite* piece = blood(c.type, c.angle);
            ASSERT_NE(piece, nullptr);
            EXPECT_GE(piece->getMoveAngle(), c.low);
            EXPECT_LE(piece->getMoveAngle(), c.high);
            // The impulse must point along the reported angle, so the angle the piece tells and
            // the one it flies at cannot drift apart.
            EXPECT_NEAR(angleOf(piece->getLaunchImpulse()), piece->getMoveAngle(), 0.01f);
            engine::PhysicsBody* body = piece->getPhysicsBody();
            ASSERT_NE(body, nullptr);
            EXPECT_FLOAT_EQ(body->getAngularVelocity(), c.spin);
            piece->destroy(SpriteBase::kTearDownReason);
        }
    }
}

TEST_F(ElementPhysicsTest, ABloodPieceBodyIsTheResourceShapeWithTheSharedFilterAndItsMass)
{
    ElementBloodSprite* piece = blood(2, 60.0f, 1.5f);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->getClassName(), "ElementBloodSprite_401111");
    EXPECT_EQ(piece->getLocalZOrder(), 85);
    // The lower bound is included and the upper one is not, unlike the angle ranges, where both
    // ends are allowed.
    EXPECT_GE(piece->getMoveSpeed(), 13000.0f);
    EXPECT_LT(piece->getMoveSpeed(), 18000.0f);
    engine::PhysicsBody* body = piece->getPhysicsBody();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->getMass(), 100.0f);
    EXPECT_FLOAT_EQ(body->getAngularDamping(), 1.6f);
    EXPECT_EQ(body->getCategoryBitmask(), 1);
    EXPECT_EQ(body->getCollisionBitmask(), 2);
    EXPECT_EQ(body->getTag(), ElementBloodSprite::kBodyTag);
    // The impulse is the launch speed times the description's factor; 0 means 3.
    const engine::Vec2 speed(piece->getSpeedX(), piece->getSpeedY());
    EXPECT_NEAR(piece->getLaunchImpulse().x, speed.x * 1.5f, 0.01f);
    // Velocity is impulse over mass: at a launch speed of 13000 it is 13000 * 1.5 / 100 = 195.
    EXPECT_NEAR(body->getVelocity().length(), speed.length() * 1.5f / 100.0f, 0.5f);
    ElementBloodSprite* plain = blood(2, 60.0f, 0.0f);
    EXPECT_NEAR(plain->getLaunchImpulse().y, plain->getSpeedY() * 3.0f, 0.01f);
}

TEST_F(ElementPhysicsTest, APieceWithoutItsShapeFliesWithoutABody)
{
    // The shape name uses the index plus one, so index 40 asks for debris_enemy_1_41. No body
    // comes of it, and move must then cope with a null body and leave the piece visible.
    ElementDebrisSprite* debris =
        drop<ElementDebrisSprite>(describe("ElementDebrisSprite_debris_enemy_1", 0, 0, 3, 40));
    ASSERT_NE(debris, nullptr);
    EXPECT_EQ(debris->getShapeName(), "debris_enemy_1_41");
    EXPECT_EQ(debris->getPhysicsBody(), nullptr);
    step(debris, 3);
    EXPECT_TRUE(debris->isVisible());
}

// For a piece dropped on turn 4, turnKept is the last turn on which a slow piece keeps its body
// and turnFrozen the first on which it loses it. Debris goes one turn earlier than the other
// kinds.
struct FreezeCase {
    const char* kind;
    int turnKept;
    int turnFrozen;
};

// ElementPhysicsTest already brings the googletest base class, so only the parameter interface is
// added beside it.
class ElementFreezeTest : public ElementPhysicsTest, public ::testing::WithParamInterface<FreezeCase> {
protected:
    ElementMoveSprite* dropKind(const std::string& kind)
    {
        if (kind == "blood") return blood(2, 0.0f);
        if (kind == "debris")
            return drop<ElementDebrisSprite>(describe("ElementDebrisSprite_debris_enemy_1", 300, 400, 3, 2));
        if (kind == "gun") return drop<ElementThrowSprite>(describe("ElementThrowSprite_gun_1034", 300, 400, 0, 0));
        // Any kind not matched above ends up here. throwWeapon hands nothing back to the test, so
        // the new weapon is read from the end of the list it was added to.
        battle()->throwWeapon("gun_1034", engine::Vec2(300, 400), false);
        return battle()->getElementMoveSprites()->back();
    }
};

// Two conditions must hold together: the turn is late enough and the piece is slow to the side.
// The loop shows a slow piece kept while the turn is too early, and the next step shows a late
// turn with too much sideways speed. Only the last step meets both. For debris, turns 4 and 5 keep
// the body and turn 6 drops it.
TEST_P(ElementFreezeTest, ARestingPieceLosesItsBodyOnceTheTurnHasPassedItsGroupByItsMargin)
{
    const FreezeCase& c = GetParam();
    battle()->setGameTurn(4);
    ElementMoveSprite* piece = dropKind(c.kind);
    ASSERT_NE(piece, nullptr);
    engine::PhysicsBody* body = piece->getPhysicsBody();
    ASSERT_NE(body, nullptr);
    // The sideways speed is already low enough to count as resting, so in the loop only the turn
    // can be what keeps the body.
    body->setVelocity(engine::Vec2(0.5f, -300.0f));
    for (int turn = 4; turn <= c.turnKept; ++turn) {
        battle()->setGameTurn(turn);
        step(piece);
        EXPECT_EQ(piece->getPhysicsBody(), body) << "turn " << turn;
    }
    battle()->setGameTurn(c.turnFrozen);
    // Still moving to the right: kept.
    body->setVelocity(engine::Vec2(2.0f, 0.0f));
    step(piece);
    EXPECT_EQ(piece->getPhysicsBody(), body);
    // A sideways speed of 0.9 counts as resting where 2.0 did not. The fall of 40 does not hold
    // the body back, so only the horizontal part is judged.
    body->setVelocity(engine::Vec2(0.9f, -40.0f));
    // Read before the step, because losing the body must leave the piece lying exactly where it
    // was, still shown.
    const engine::Vec2 at = piece->getPosition();
    step(piece);
    EXPECT_EQ(piece->getPhysicsBody(), nullptr);
    EXPECT_EQ(piece->getPosition(), at);
    EXPECT_TRUE(piece->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Kinds, ElementFreezeTest,
                         ::testing::Values(FreezeCase{"blood", 6, 7}, FreezeCase{"debris", 5, 6},
                                           FreezeCase{"gun", 6, 7}, FreezeCase{"weapon", 6, 7}),
                         [](const ::testing::TestParamInfo<FreezeCase>& param) {
                             // googletest accepts only letters, digits and underscores in these
                             // suffixes and needs each to be unique, which a new kind must respect
                             // too.
                             return std::string(param.param.kind);
                         });

TEST_F(ElementPhysicsTest, ADebrisPieceTakesTheShapeOfItsIndexAndAStrongThrowUpwards)
{
    // Indexes 0 to 8 must give the shapes numbered 1 to 9, each with a body of its own.
    for (int index = 0; index < 9; ++index) {
        ElementDebrisSprite* debris =
            drop<ElementDebrisSprite>(describe("ElementDebrisSprite_debris_enemy_1", 300, 400, 3, index, 6));
        ASSERT_NE(debris, nullptr);
        EXPECT_EQ(debris->getShapeName(), "debris_enemy_1_" + std::to_string(index + 1));
        EXPECT_GE(debris->getMoveAngle(), 45.0f);
        EXPECT_LE(debris->getMoveAngle(), 134.0f);
        // The bounds grow with the power passed to describe, here 6: (48 + 62) * 100 = 11000 and
        // (48 + 191) * 100 = 23900. Changing the power in the description means changing the 6 in
        // both lines.
        EXPECT_GE(debris->getMoveSpeed(), (8 * 6 + 62) * 100.0f);
        EXPECT_LE(debris->getMoveSpeed(), (8 * 6 + 191) * 100.0f);
        EXPECT_EQ(debris->getLocalZOrder(), 79);
        engine::PhysicsBody* body = debris->getPhysicsBody();
        ASSERT_NE(body, nullptr);
        EXPECT_FLOAT_EQ(body->getMass(), 1000.0f);
        EXPECT_GT(body->getVelocity().y, 0.0f);
        // The spin changes sign just above 90 degrees; a piece thrown straight up at 90 still
        // takes -10.
        EXPECT_FLOAT_EQ(body->getAngularVelocity(), debris->getMoveAngle() > 90.0f ? 10.0f : -10.0f);
    }
}

TEST_F(ElementPhysicsTest, AThrownGunIsPushedAndSpinsAgainstThePush)
{
    ElementThrowSprite* gun = drop<ElementThrowSprite>(describe("ElementThrowSprite_gun_1036", 300, 400, 0, 0));
    ASSERT_NE(gun, nullptr);
    engine::PhysicsBody* body = gun->getPhysicsBody();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->getMass(), 10.0f);
    EXPECT_EQ(gun->getContentSize(), engine::Size(48.0f, 16.0f));
    // A push of 3000 on a mass of 10 gives a sideways speed of 300. The spin takes the sign
    // opposite to the push.
    gun->addFouce(engine::Vec2(3000.0f, 5000.0f));
    EXPECT_FLOAT_EQ(body->getAngularVelocity(), -10.0f);
    EXPECT_NEAR(body->getVelocity().x, 300.0f, 0.01f);
    // The spin is replaced rather than added to: it goes from -10 straight to 10 when the push
    // turns left.
    gun->addFouce(engine::Vec2(-6000.0f, 0.0f));
    EXPECT_FLOAT_EQ(body->getAngularVelocity(), 10.0f);
}

// The three pieces stand at the same point inside the saw's box, so the different outcomes come
// from their class and name alone. The gun named 1036 passes through, while 1046 and the blood
// piece are removed and leave one effect each.
TEST_F(ElementPhysicsTest, OnlyTheGun1046AndBloodAreCutByTheSaw)
{
    placeSaw();
    // Counts afresh on every call. The layer also holds the pieces and the saw, so a child counts
    // only if it is an armature display carrying the effect's name.
    const auto effects = [this] {
        int count = 0;
        for (engine::Node* child : layer->getChildren()) {
            auto* display = dynamic_cast<skeleton::ArmatureDisplay*>(child);
            if (display && display->getArmature()->getName() == ElementPhysicsSprite::kSawEffect) ++count;
        }
        return count;
    };
    ElementThrowSprite* passing = drop<ElementThrowSprite>(describe("ElementThrowSprite_gun_1036", 300, 400, 0, 0));
    ElementThrowSprite* cut = drop<ElementThrowSprite>(describe("ElementThrowSprite_gun_1046", 300, 400, 0, 0));
    ElementBloodSprite* piece = blood(2, 0.0f);
    ASSERT_TRUE(passing && cut && piece);
    EXPECT_FALSE(passing->getSawCheck());
    EXPECT_TRUE(cut->getSawCheck());
    // The effect goes on the map, which the placeholder layer is not: put it on the layer.
    BattleLink::get().addChildToMap = [this](engine::Node* node) {
        layer->addChild(node);
        return true;
    };
    step(passing);
    step(cut);
    step(piece);
    EXPECT_TRUE(passing->isVisible());
    EXPECT_EQ(passing->getParent(), layer);
    // Both pointers are cast to the common base because the braced list needs a single element
    // type.
    for (ElementMoveSprite* gone : {static_cast<ElementMoveSprite*>(cut), static_cast<ElementMoveSprite*>(piece)}) {
        EXPECT_FALSE(gone->isVisible());
        EXPECT_EQ(gone->getParent(), nullptr);
        EXPECT_EQ(gone->getPhysicsBody(), nullptr);
        // A count of exactly one shows that the cut files the piece for removal once, not merely
        // that it is hidden.
        EXPECT_EQ(battle()->getRemoveArray()->count(gone), 1u);
    }
    EXPECT_EQ(effects(), 2);
    // One frame more than the 60 that make a second at 1/60 s, so the check does not sit on the
    // boundary.
    runFrames(61);
    EXPECT_EQ(effects(), 0) << "the effect stays a second";
}

// An empty animation means that the row makes no claim about the skeleton.
struct WeaponCase {
    const char* name;
    int category;
    int collision;
    const char* animation;
};

class ElementWeaponTest : public ElementPhysicsTest, public ::testing::WithParamInterface<WeaponCase> {};

// The name alone decides the collision filter: gun_1034 and bullet_1 get 1 and 2, while the other
// three names get 4 and 4. Mass, damping and spin are the same for all rows.
TEST_P(ElementWeaponTest, AWeaponTakesItsBodyFilterAndAnimationFromItsName)
{
    const WeaponCase& c = GetParam();
    // This skeleton is not among those the fixture's SetUp loads, and the bullet_1 row needs its
    // animation.
    DragonBoneManager::getInstance()->loadRes("bullet/bullet_1/bullet_1", "bullet_1");
    // The last argument is true here, yet the weapon is expected to face right. The side therefore
    // comes from x = 100 and not from this flag.
    battle()->throwWeapon(c.name, engine::Vec2(100.0f, 400.0f), true);
    auto* weapon = dynamic_cast<ElementWeaponSprite*>(battle()->getElementMoveSprites()->back());
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->getWeaponName(), c.name);
    engine::PhysicsBody* body = weapon->getPhysicsBody();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getCategoryBitmask(), c.category);
    EXPECT_EQ(body->getCollisionBitmask(), c.collision);
    EXPECT_FLOAT_EQ(body->getMass(), 5000.0f);
    EXPECT_FLOAT_EQ(body->getLinearDamping(), 0.6f);
    EXPECT_FLOAT_EQ(body->getAngularVelocity(), 10.0f);
    // Thrown up and to the right from the left half.
    EXPECT_FALSE(weapon->getFacingLeft());
    EXPECT_GT(body->getVelocity().x, 0.0f);
    EXPECT_GT(body->getVelocity().y, 0.0f);
    // Rows without an expected animation skip the armature, so a missing one is no failure for
    // them.
    if (c.animation[0] != '\0') {
        ASSERT_NE(weapon->getArmature(), nullptr);
        EXPECT_EQ(weapon->getArmature()->getAnimation()->getLastAnimationName(), c.animation);
    }
}

INSTANTIATE_TEST_SUITE_P(Names, ElementWeaponTest,
                         ::testing::Values(WeaponCase{"gun_1034", 1, 2, "wait_1_1"},
                                           WeaponCase{"bullet_1", 1, 2, "wait_1_2"}, WeaponCase{"gun_1037", 4, 4, ""},
                                           WeaponCase{"gun_20019", 4, 4, ""}, WeaponCase{"bullet_1037", 4, 4, ""}),
                         [](const ::testing::TestParamInfo<WeaponCase>& param) {
                             return std::string(param.param.name);
                         });

// The boundary is sharp: x = 360 still counts as left and gives type 2, thrown to the right, while
// 361 gives type 1, thrown to the left. The last part shows that an empty name adds nothing.
TEST_F(ElementPhysicsTest, AWeaponIsThrownTowardsTheLeftRightOfTheMiddleAndNotAtAllWithoutAName)
{
    struct Case {
        float x;
        int type;
    } cases[] = {{360.0f, 2}, {361.0f, 1}};
    for (const Case& c : cases) {
        battle()->throwWeapon("gun_1034", engine::Vec2(c.x, 400.0f), c.x > 360.0f);
        auto* weapon = dynamic_cast<ElementWeaponSprite*>(battle()->getElementMoveSprites()->back());
        ASSERT_NE(weapon, nullptr);
        EXPECT_EQ(weapon->getElementType(), c.type) << c.x;
        EXPECT_EQ(weapon->getFacingLeft(), c.type == 1);
        EXPECT_EQ(weapon->getAnimationIndex(), 0) << "the weapon reset reads no animation index";
        EXPECT_EQ(weapon->getLocalZOrder(), 75);
        EXPECT_TRUE(weapon->isVisible());
        // Comparing two truth values covers both directions in one line: the speed is positive for
        // type 2 and must not be for type 1.
        EXPECT_EQ(weapon->getPhysicsBody()->getVelocity().x > 0.0f, c.type == 2);
    }
    // The weapons thrown above are still listed, so the size is compared with this reading and not
    // with zero.
    const std::size_t before = battle()->getElementMoveSprites()->size();
    battle()->throwWeapon("", engine::Vec2(100.0f, 400.0f), false);
    EXPECT_EQ(battle()->getElementMoveSprites()->size(), before);
}

TEST_F(ElementPhysicsTest, AWeaponLeavesItsSkeletonBehindWhenItEnds)
{
    battle()->throwWeapon("gun_1034", engine::Vec2(100.0f, 400.0f), false);
    auto* weapon = dynamic_cast<ElementWeaponSprite*>(battle()->getElementMoveSprites()->back());
    ASSERT_NE(weapon, nullptr);
    ASSERT_NE(weapon->getArmature(), nullptr);
    weapon->destroy(0.0f);
    EXPECT_EQ(weapon->getArmature(), nullptr);
    EXPECT_TRUE(weapon->getChildren().empty());
    EXPECT_EQ(weapon->getPhysicsBody(), nullptr);
    // The ended weapon has to leave the removal array and the element list before the next throw,
    // which takes the same object and puts it at the end of the list again.
    testsupport::BattleServiceFixture::clearRemoveArray();
    battle()->getElementMoveSprites()->eraseObject(weapon);
    // The next drop takes it again with a new skeleton.
    battle()->throwWeapon("gun_1036", engine::Vec2(100.0f, 400.0f), false);
    EXPECT_EQ(battle()->getElementMoveSprites()->back(), weapon);
    // One child means that the gun_1036 skeleton came in without the gun_1034 one still attached,
    // although both lives share one object.
    EXPECT_EQ(weapon->getChildren().size(), 1u);
}

} // namespace
