/*
 * Drives the battle's frame step with bullets placed on a known floor or on the hero, and checks
 * what a strike leaves behind: thrown guns, landed weapons, bullet marks, splashes and hits. The
 * shared fixture starts a stage battle, adds its own floor and registers a test double for the
 * thrown guns. A strike test then fills in the hero's row, puts a bullet on the live list, steps
 * one frame and reads the result from the battle's lists and the front map's children. Tests of
 * delayed effects go on running frames after that. The services are reached as singletons, so
 * whatever a helper changes is seen by the battle code at once.
 */
#include "BattleServiceFixture.h"

#include "Model/BulletInfo.h"
#include "Model/RoleInfo.h"
#include "Reflect/ClassFactory.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/MapService.h"
#include "Service/Game/SoundService.h"
#include "Sprite/AttackNature.h"
#include "Sprite/BulletBaseSprite.h"
#include "Sprite/ElementMoveSprite.h"
#include "Trigger/BulletVO.h"
#include "Trigger/CollisionShape.h"
#include "support/game/ProbeSkeleton.h"
#include "support/game/TestBulletDouble.h"
#include "support/game/TestEnemyDouble.h"
#include "support/game/TestRoleDouble.h"
#include "support/game/TestThrowDouble.h"

#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/animation/WorldClock.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"
#include "skeleton/event/EventObject.h"
#include "skeleton/factory/Factory.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr float kSixtieth = 0.016666668f;
// The floor of these tests: x 100..300, y 300..320, a group no map shape has.
constexpr int kFloorGroup = 99;
constexpr float kFloorLeft = 100.0f;
constexpr float kFloorRight = 300.0f;
constexpr float kFloorY = 300.0f;
const char* const kGun = "gun_1034";

BattleService* battle()
{
    return BattleService::getInstance();
}

engine::Node* frontMap()
{
    return MapService::getInstance()->getFrontGround();
}

class BattleFloorStrikeTest : public testsupport::BattleServiceFixture {
protected:
    // The order matters: the battle must be started before the front map can be checked, and the
    // gun keys must be registered before a strike asks for a gun. The fatal assertions stop a test
    // here, so the helpers below can use the front map without a null check.
    void SetUp() override
    {
        BattleServiceFixture::SetUp();
        initBattle(GAME_MODE_STAGE, 3);
        ASSERT_NE(frontMap(), nullptr);
        ASSERT_TRUE(testsupport::loadProbeSkeleton());
        // The shape takes a corner and a size, not two corners: width 300 - 100 = 200 and height
        // 20 give x 100..300, y 300..320. Only bullets given kFloorGroup are meant to meet it.
        MapService::getInstance()->getCollisionShapeArray()->pushBack(
            new CollisionShape(1, kFloorLeft, kFloorY, kFloorRight - kFloorLeft, 20.0f, 0, kFloorGroup, 1));
        // The keys are the full class names the thrown guns are made by, such as
        // "ElementThrowSprite_gun_1034". Registering the double under them is what lets
        // thrownGuns() recognise the guns by type. A gun resource used by a new case needs its key
        // here too, or no gun appears.
        TestThrowDouble::registerKey(std::string(ElementThrowSprite::CLAZZ) + kGun);
        TestThrowDouble::registerKey(std::string(ElementThrowSprite::CLAZZ) + "gun_1036");
        TestThrowDouble::registerKey(std::string(ElementThrowSprite::CLAZZ) + "gun_1046");
    }

    // Gives the hero a row of `id` throwing kGun and shooting the armature "probe_weapon".
    void becomeHero(int id)
    {
        RoleInfo* row = RoleInfo::createInstance("");
        row->setId(id);
        row->setGunArmatureRes(kGun);
        row->setBulletArmatureRes("probe_weapon");
        hero()->setRoleInfo(row);
        row->release();
    }
    // A hero bullet at `angle` whose first sub-step lands inside the floor at x `x`.
    TestBulletDouble* heroBulletAt(float x, float angle)
    {
        TestBulletDouble* bullet = TestBulletDouble::create(1.0f, angle);
        bullet->setCampType(SpriteBase::CAMP_ROLE);
        bullet->setGroup(kFloorGroup);
        bullet->setVisible(true);
        bullet->setPosition(x, kFloorY + 5.0f);
        // Goes straight to the live list, since flyOnce() does not merge the add lists. Bullets
        // move in the order they were pushed, which the thrown gun test relies on.
        battle()->getBullets()->pushBack(bullet);
        return bullet;
    }
    // The thrown guns on the element list.
    static std::vector<TestThrowDouble*> thrownGuns()
    {
        std::vector<TestThrowDouble*> guns;
        for (ElementMoveSprite* element : *battle()->getElementMoveSprites()) {
            if (auto* gun = dynamic_cast<TestThrowDouble*>(element)) guns.push_back(gun);
        }
        return guns;
    }
    // The armature displays on the front map at that z-order.
    static std::vector<skeleton::ArmatureDisplay*> displaysAt(int zOrder)
    {
        std::vector<skeleton::ArmatureDisplay*> found;
        for (engine::Node* child : frontMap()->getChildren()) {
            auto* display = dynamic_cast<skeleton::ArmatureDisplay*>(child);
            if (display && display->getLocalZOrder() == zOrder) found.push_back(display);
        }
        return found;
    }
    // Counts over the "sound" events recorded by the fixture and matches the whole name. The count
    // does not reset between calls, so a test can ask for 0 first and for 1 later.
    int soundsNamed(const std::string& name) const
    {
        int count = 0;
        for (const engine::EventFields& fields : eventsNamed("sound")) {
            if (field(fields, "name").asString() == name) ++count;
        }
        return count;
    }
    // Calls move() itself rather than gameLogic(), which would first merge the add lists and empty
    // the removal list. That is why a test can still find a spent bullet in the removal list
    // afterwards.
    void flyOnce() { battle()->move(kSixtieth); }
};

// One hero and one shot, with the place and push expected of the gun. The angle is in degrees,
// with 0 pointing right.
struct ThrowCase {
    const char* name;
    int heroId;
    float angle;
    engine::Vec2 at;
    // The push; for the heroes whose gun lands, the least push (0 to 999 is added in size).
    engine::Vec2 force;
    bool randomForce;
    bool ends; // the bullet pass ends with the strike
};

// GoogleTest finds this by its name and argument type, and prints the case name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const ThrowCase& c, std::ostream* os)
{
    *os << c.name;
}

class ThrownGunTest : public BattleFloorStrikeTest, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(ThrownGunTest, SomeHeroesThrowTheirGunOffTheFloorStruck)
{
    const ThrowCase& c = GetParam();
    becomeHero(c.heroId);
    // Rightward shots strike the floor near its left edge, leftward ones near its right edge.
    const bool rightward = c.angle > -90.0f && c.angle < 90.0f;
    TestBulletDouble* bullet = heroBulletAt(rightward ? kFloorLeft + 1.0f : kFloorRight - 3.0f, c.angle);
    // A probe for whether the pass goes on. It comes after the striking bullet, at x 0 and in a
    // group the floor does not have, so it hits nothing; its count of moves shows whether its turn
    // came.
    TestBulletDouble* next = heroBulletAt(0.0f, c.angle);
    next->setGroup(500);

    flyOnce();

    const std::vector<TestThrowDouble*> guns = thrownGuns();
    // Fatal, because the next line takes the first gun. It also rules out a second gun from the
    // same strike.
    ASSERT_EQ(guns.size(), 1u);
    TestThrowDouble* gun = guns[0];
    EXPECT_EQ(gun->getClassName(), std::string("ElementThrowSprite_") + kGun);
    EXPECT_EQ(gun->getPosition(), c.at);
    EXPECT_EQ(gun->getLastVO().animationIndex, 0);
    EXPECT_EQ(gun->getParent(), frontMap());
    EXPECT_EQ(gun->getLocalZOrder(), BattleService::kThrownGunZOrder);
    EXPECT_TRUE(gun->isVisible());
    ASSERT_EQ(gun->getPushes().size(), 1u);
    const engine::Vec2 push = gun->getPushes()[0];
    if (c.randomForce) {
        // Multiplying by the sign turns a leftward push into a positive size, so one pair of
        // bounds serves both sides. With a force of -1500 the push may lie from -2499 to -1500;
        // upward, 6000 allows 6000 to 6999.
        const float sign = c.force.x < 0.0f ? -1.0f : 1.0f;
        EXPECT_GE(push.x * sign, c.force.x * sign);
        EXPECT_LE(push.x * sign, c.force.x * sign + 999.0f);
        EXPECT_GE(push.y, c.force.y);
        EXPECT_LE(push.y, c.force.y + 999.0f);
    } else {
        EXPECT_EQ(push, c.force);
    }
    // The splash comes first in every case.
    EXPECT_EQ(battle()->getSplashCount(), 1);
    EXPECT_TRUE(battle()->getRemoveArray()->contains(bullet));
    if (c.ends) {
        // Destroyed at once (not ended): hidden, off the map, and the bullets after it wait.
        EXPECT_FALSE(bullet->getReached());
        EXPECT_FALSE(bullet->isVisible());
        EXPECT_TRUE(next->getMoves().empty());
    } else {
        EXPECT_TRUE(bullet->getReached());
        EXPECT_EQ(next->getMoves().size(), 1u);
    }
}

// The gun starts outside the floor on the side the shot came from: x 100 - 10 = 90 for a rightward
// shot, 300 + 10 = 310 for a leftward one. The rightward landing gun is the exception, at 100 - 20
// = 80 and 3 units higher, at y 308. The x push points away from the floor too: negative on the
// left, positive on the right.
INSTANTIATE_TEST_SUITE_P(
    Heroes, ThrownGunTest,
    ::testing::Values(
        ThrowCase{"spinRightward", 10606, 0.0f, engine::Vec2(90.0f, 305.0f), engine::Vec2(-3000.0f, 5000.0f), false,
                  false},
        ThrowCase{"spinLeftward", 10704, 120.0f, engine::Vec2(310.0f, 305.0f), engine::Vec2(3000.0f, 5000.0f), false,
                  false},
        ThrowCase{"landingRightward", 10602, 0.0f, engine::Vec2(80.0f, 308.0f), engine::Vec2(-1500.0f, 6000.0f), true,
                  true},
        ThrowCase{"landingLeftward", 11304, 180.0f, engine::Vec2(310.0f, 305.0f), engine::Vec2(1500.0f, 6000.0f), true,
                  true}),
    [](const ::testing::TestParamInfo<ThrowCase>& param) { return std::string(param.param.name); });

TEST_F(BattleFloorStrikeTest, OtherHeroesAndHeroesWithoutARowThrowNothing)
{
    // Id 0 stands for a hero without a row and must come first, because the row set for 10101
    // stays on the hero for the rest of the test.
    for (int id : {0, 10101}) {
        if (id != 0) becomeHero(id);
        TestBulletDouble* bullet = heroBulletAt(kFloorLeft + 1.0f, 0.0f);
        flyOnce();
        EXPECT_TRUE(bullet->getReached()) << id;
        EXPECT_TRUE(thrownGuns().empty()) << id;
        // Takes the spent bullet out, so the next round steps its own bullet alone.
        battle()->getBullets()->clear();
    }
}

TEST_F(BattleFloorStrikeTest, AGunThatCannotBeMadeLeavesTheStrikeWhole)
{
    becomeHero(10606);
    RoleInfo* row = hero()->getRoleInfo();
    // Changes the row the hero already holds. The id still asks for a throw, but no class is
    // registered for this gun, so the making fails while the splash and the bullet's end must go
    // on as usual.
    row->setGunArmatureRes("gun_unknown");
    TestBulletDouble* bullet = heroBulletAt(kFloorLeft + 1.0f, 0.0f);

    flyOnce();

    EXPECT_TRUE(thrownGuns().empty());
    EXPECT_EQ(battle()->getSplashCount(), 1);
    EXPECT_TRUE(bullet->getReached());
}

TEST_F(BattleFloorStrikeTest, TheLandingGunComesDownTwoSecondsLaterAsTheHerosWeapon)
{
    SoundService::getInstance();
    // The flag is static and outlives the test, so its value is kept and put back at the end. It
    // is set to true here because the sound counts below depend on it.
    const bool effectsWereOn = SoundService::effectMute;
    SoundService::effectMute = true;
    becomeHero(10602);
    heroBulletAt(kFloorLeft + 1.0f, 0.0f);
    flyOnce();
    ASSERT_EQ(thrownGuns().size(), 1u);
    TestThrowDouble* gun = thrownGuns()[0];
    // Read before the landing, as the weapon must appear where the gun was thrown from.
    const engine::Vec2 at = gun->getPosition();

    // At sixty frames a second, 110 frames are about 1.83 s, just short of the two seconds. The 12
    // that follow make 122 frames, about 2.03 s, so the landing must fall between the two checks.
    runFrames(110);
    EXPECT_EQ(gun->getParent(), frontMap());
    EXPECT_TRUE(displaysAt(BattleService::kThrownGunZOrder).empty());
    EXPECT_EQ(soundsNamed("role_hit_10602"), 0);

    runFrames(12);
    const std::vector<skeleton::ArmatureDisplay*> landed = displaysAt(BattleService::kThrownGunZOrder);
    ASSERT_EQ(landed.size(), 1u);
    skeleton::ArmatureDisplay* weapon = landed[0];
    EXPECT_EQ(weapon->getPosition(), at);
    EXPECT_EQ(DragonBoneManager::getInstance()->getArmatureKind(weapon->getArmature()), DragonBoneManager::CLOCK_ROLE);
    EXPECT_TRUE(weapon->getArmature()->getAnimation()->isPlaying());
    // The landing takes the gun off the map but not off the element list, so a missing parent does
    // not mean that the gun has left the battle's lists.
    EXPECT_EQ(gun->getParent(), nullptr);
    EXPECT_TRUE(battle()->getElementMoveSprites()->contains(gun));
    EXPECT_EQ(soundsNamed("role_hit_10602"), 1);

    // Its one play of "wait_1_2" (0.2 s) over, the weapon leaves the map.
    runFrames(20);
    EXPECT_TRUE(displaysAt(BattleService::kThrownGunZOrder).empty());
    SoundService::effectMute = effectsWereOn;
}

TEST_F(BattleFloorStrikeTest, AGunTakenOutOfPlayBeforeItLandsLandsNowhere)
{
    becomeHero(11304);
    heroBulletAt(kFloorLeft + 1.0f, 0.0f);
    flyOnce();
    ASSERT_EQ(thrownGuns().size(), 1u);
    // Destroyed right after the throw, while the landing is still pending. The 130 frames below,
    // about 2.17 s, run past the moment it would have come down, so a landing that ignored the
    // gun's state would show up.
    thrownGuns()[0]->destroy(kSixtieth);

    runFrames(130);

    EXPECT_TRUE(displaysAt(BattleService::kThrownGunZOrder).empty());
    EXPECT_EQ(soundsNamed("role_hit_10602"), 0);
}

// The weapon displays' end: what each hero leaves when "wait_1_2" or "wait_1_3" is over.
struct WeaponEndCase {
    const char* name;
    int heroId;
    const char* animation;
    const char* gun; // null: none
    int firstInt;
    bool pushed;
    bool removed;
};

void PrintTo(const WeaponEndCase& c, std::ostream* os)
{
    *os << c.name;
}

class WeaponDisplayEndTest : public BattleFloorStrikeTest, public ::testing::WithParamInterface<WeaponEndCase> {};

TEST_P(WeaponDisplayEndTest, TheEndOfTheWeaponsAnimationDropsTheHerosGun)
{
    const WeaponEndCase& c = GetParam();
    becomeHero(c.heroId);
    // Turns the hero to face the other way, so that a dropped gun which takes over his scale (-1)
    // can be told from one that keeps its own (1).
    hero()->setScaleX(-1.0f);
    skeleton::ArmatureDisplay* display = skeleton::Factory::getInstance()->buildArmatureDisplay("probe_weapon", "probe");
    ASSERT_NE(display, nullptr);
    display->setPosition(engine::Vec2(200.0f, 400.0f));
    frontMap()->addChild(display, BattleService::kThrownGunZOrder);
    // The listener and the clock must both be in place before frames run: the clock advances the
    // animation, and the listener passes its COMPLETE event to the battle. Without either, the end
    // would never reach animationEventHandler().
    display->getArmatureEventDispatcher()->addCustomEventListener(
        skeleton::EventObject::COMPLETE, [](engine::EventCustom* event) { battle()->animationEventHandler(event); });
    DragonBoneManager::getInstance()->addClock(display->getArmature(), DragonBoneManager::CLOCK_ROLE);
    display->getArmature()->getAnimation()->play(c.animation, 1);

    runFrames(20);

    const std::vector<TestThrowDouble*> guns = thrownGuns();
    if (c.gun) {
        ASSERT_EQ(guns.size(), 1u);
        TestThrowDouble* gun = guns[0];
        // becomeHero() gave each hero kGun, yet the expected guns are gun_1036 and gun_1046. The
        // gun dropped at the animation's end is therefore chosen by hero, not read from the row.
        EXPECT_EQ(gun->getClassName(), std::string("ElementThrowSprite_") + c.gun);
        EXPECT_EQ(gun->getPosition(), engine::Vec2(200.0f, 400.0f));
        EXPECT_EQ(gun->getLastVO().animationIndex, c.firstInt);
        EXPECT_EQ(gun->getParent(), frontMap());
        EXPECT_EQ(gun->getLocalZOrder(), BattleService::kThrownGunZOrder);
        if (c.pushed) {
            ASSERT_EQ(gun->getPushes().size(), 1u);
            EXPECT_EQ(gun->getPushes()[0], engine::Vec2(0.0f, 1000.0f));
            EXPECT_FLOAT_EQ(gun->getScaleX(), 1.0f);
        } else {
            EXPECT_TRUE(gun->getPushes().empty());
            EXPECT_FLOAT_EQ(gun->getScaleX(), -1.0f);
        }
    } else {
        EXPECT_TRUE(guns.empty());
    }
    EXPECT_EQ(displaysAt(BattleService::kThrownGunZOrder).empty(), c.removed);
}

// The animation matters as much as the hero. 10606 reacts to "wait_1_2" but not to "wait_1_3",
// while 10803 drops the same gun for both, with animation index 0 or 1. 10602 only loses the
// display, and 10101 keeps it, so an unknown pair must leave the map untouched.
INSTANTIATE_TEST_SUITE_P(
    Heroes, WeaponDisplayEndTest,
    ::testing::Values(WeaponEndCase{"spinGun", 10606, "wait_1_2", "gun_1036", 0, true, true},
                      WeaponEndCase{"dropGun", 10803, "wait_1_2", "gun_1046", 0, false, true},
                      WeaponEndCase{"dropGunSecondEnd", 10803, "wait_1_3", "gun_1046", 1, false, true},
                      WeaponEndCase{"landedWeapon", 10602, "wait_1_2", nullptr, 0, false, true},
                      WeaponEndCase{"otherHero", 10101, "wait_1_2", nullptr, 0, false, false},
                      WeaponEndCase{"spinGunSecondEnd", 10606, "wait_1_3", nullptr, 0, false, false}),
    [](const ::testing::TestParamInfo<WeaponEndCase>& param) { return std::string(param.param.name); });

// Real bullets of the sample: 30001 (hero, stays on the floor), 30002 (hero, vanishes), 31001
// (enemy, hurts the hero).
class SampleBulletStrikeTest : public BattleFloorStrikeTest {
protected:
    // Builds on the floor and hero of the base fixture, then adds what real bullets need: the
    // sample armature files, the loaded "bullet_1" skeleton and a class for each bullet id. The
    // files must be copied before the skeleton is loaded.
    void SetUp() override
    {
        BattleFloorStrikeTest::SetUp();
        copySampleFolder("res/armature/bullet");
        DragonBoneManager::getInstance()->loadDragonBoneRes("bullet/bullet_1/bullet_1", "bullet_1");
        for (const char* key : {"Bullet_30001", "Bullet_30002", "Bullet_31001"})
            ClassFactory::getInstance()->registClass(key, &BulletBaseSprite::create);
    }
    // Makes a bullet the way the game does, from its table row and a BulletVO, but with the speed
    // and group fixed for these tests. Returns null when the bullet cannot be made, so callers
    // assert on the result before using it.
    BulletBaseSprite* fire(int id, float angle, SpriteBase* attacker, const engine::Vec2& from)
    {
        auto* row = dynamic_cast<BulletInfo*>(
            DataBaseService::getInstance()->findUniqueByProperty(BulletInfo::CLAZZ, "id", id, nullptr, true));
        BulletVO* vo = BulletVO::create(angle, from, engine::Vec2::ZERO, AttackNature::create(20.0f, attacker), id, nullptr);
        vo->setBulletInfo(row);
        vo->setSpeed(6.0f);
        vo->setGroup(kFloorGroup);
        BulletBaseSprite* bullet = BulletBaseSprite::att(vo);
        if (!bullet) return nullptr;
        // In play at once, as the next frame's merge would put it.
        battle()->getAddBulletArray()->eraseObject(bullet);
        battle()->getBullets()->pushBack(bullet);
        return bullet;
    }
};

TEST_F(SampleBulletStrikeTest, AHeroBulletLeavesItsMarkOnTheFloorTurnedByItsAngle)
{
    struct Case {
        float angle;
        float rotation;
        float scaleY;
    };
    // The rotation is the angle negated, with a full turn added from 90 degrees on: 30 gives -30,
    // 90 gives 360 - 90 = 270, 120 gives 240. The mark is flipped upright only when the shot
    // points left, so 90 keeps scale 1 and 120 gets -1.
    for (const Case& c : {Case{30.0f, -30.0f, 1.0f}, Case{90.0f, 270.0f, 1.0f}, Case{120.0f, 240.0f, -1.0f}}) {
        BulletBaseSprite* bullet = fire(30001, c.angle, hero(), engine::Vec2(200.0f, 305.0f));
        ASSERT_NE(bullet, nullptr);

        flyOnce();

        ASSERT_TRUE(bullet->getReached()) << c.angle;
        const std::vector<skeleton::ArmatureDisplay*> marks = displaysAt(BattleService::kBulletMarkZOrder);
        ASSERT_EQ(marks.size(), 1u) << c.angle;
        skeleton::ArmatureDisplay* mark = marks[0];
        EXPECT_EQ(mark->getPosition(), bullet->getPosition()) << c.angle;
        EXPECT_FLOAT_EQ(mark->getRotation(), c.rotation) << c.angle;
        EXPECT_FLOAT_EQ(mark->getScaleY(), c.scaleY) << c.angle;
        EXPECT_EQ(mark->getArmature()->getName(), "bullet_1");
        EXPECT_EQ(DragonBoneManager::getInstance()->getArmatureKind(mark->getArmature()), DragonBoneManager::CLOCK_ROLE);
        // Each round expects exactly one mark on the map, so the mark and the bullet are cleared
        // before the next angle.
        mark->removeFromParent();
        battle()->getBullets()->clear();
    }
}

TEST_F(SampleBulletStrikeTest, ABulletThatVanishesLeavesNoMark)
{
    // Same shot as the 30 degree case above; only the bullet's row differs. The splash and the
    // bullet's end must still happen, so just the mark is left out.
    BulletBaseSprite* bullet = fire(30002, 30.0f, hero(), engine::Vec2(200.0f, 305.0f));
    ASSERT_NE(bullet, nullptr);

    flyOnce();

    EXPECT_TRUE(bullet->getReached());
    EXPECT_EQ(battle()->getSplashCount(), 1);
    EXPECT_TRUE(displaysAt(BattleService::kBulletMarkZOrder).empty());
}

TEST_F(SampleBulletStrikeTest, AnEnemyBulletHurtsTheHeroItCrossesAndAHeroBulletPassesHim)
{
    // The hero's body: x 310..340, y 500..520.
    ASSERT_TRUE(testsupport::dressWithProbe(hero()));
    // The probe body reaches from 10 to 40 right of the sprite and 0 to 20 above it, so position
    // (300, 500) at scale 1 gives the box named above.
    hero()->setPosition(300.0f, 500.0f);
    hero()->setScale(1.0f);
    auto* shooter = new TestEnemyDouble(402111);
    shooter->setCampType(SpriteBase::CAMP_ENEMY);
    shooter->autorelease();

    // Starts 5 units left of the body with a speed of 6, so one frame takes it in. At y 510 it is
    // far above the test floor, which leaves the hero as the one thing it could meet.
    BulletBaseSprite* own = fire(30001, 0.0f, hero(), engine::Vec2(305.0f, 510.0f));
    ASSERT_NE(own, nullptr);
    flyOnce();
    EXPECT_EQ(hero()->getHits(), 0);
    EXPECT_FALSE(own->getReached());

    BulletBaseSprite* enemyRound = fire(31001, 0.0f, shooter, engine::Vec2(305.0f, 510.0f));
    ASSERT_NE(enemyRound, nullptr);
    flyOnce();
    // The hero's own bullet is still in flight during this frame, so a count of exactly 1 also
    // shows that it passed him again.
    EXPECT_EQ(hero()->getHits(), 1);
    EXPECT_TRUE(enemyRound->getReached());
}

} // namespace
