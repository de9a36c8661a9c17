/*
 * Steps real obstacles through AI on a running battle and checks how they move, sound, hit, leave,
 * take their tint and gain or lose their bodies. The first fixture makes obstacles by hand and
 * puts them on the battle's list and the map; the second lets the map place them from the first
 * level's tower. Both work on shared services, so the game turn, the hero's state and the position
 * must be set before the step that reads them. Skeletons have to be loaded before an obstacle that
 * uses them is created.
 */
#include "Classes/Service/Game/BattleServiceFixture.h"

#include "Reflect/ClassFactory.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/MapService.h"
#include "Service/Game/RegisterSevice.h"
#include "Service/Game/SoundService.h"
#include "Sprite/ObstaclesBase.h"
#include "support/game/TestRoleDouble.h"

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShapeCache.h"
#include "support/engine/TempDir.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"

#include <string>

using testsupport::BattleServiceFixture;

namespace {

BattleService* battle()
{
    return BattleService::getInstance();
}

// Screen height is map height plus this offset, so the bottom of the screen lies at -mapY() on the
// map.
float mapY()
{
    return MapService::getInstance()->getMapPosition().y;
}

class ObstaclesBaseTest : public BattleServiceFixture {
protected:
    void SetUp() override
    {
        BattleServiceFixture::SetUp();
        // The files must be staged before the loop below loads three of them; an obstacle whose
        // skeleton is not loaded is not made.
        copySampleFolder("res/armature/obstacles");
        registerDoubles();
        initBattle(1, 1);
        for (const char* res : {"saw_9001", "obs_6001", "obs_6004"}) {
            const std::string path = std::string("obstacles/") + res + "/" + res;
            DragonBoneManager::getInstance()->loadDragonBoneRes(path.c_str(), res);
        }
        // True in this flag means that effects play, which the saw's loop needs to get a sound id.
        // The flag is static and outlives the test, so its old value is kept for TearDown.
        effectsWereOn = SoundService::effectMute;
        SoundService::effectMute = true;
    }
    void TearDown() override
    {
        SoundService::effectMute = effectsWereOn;
        BattleServiceFixture::TearDown();
    }
    bool effectsWereOn = false;
    // A real obstacle of `id` (the registry's doubles bypassed), reset from `properties`, on the
    // battle's list and map.
    ObstaclesBase* make(int id, const engine::ValueMap& properties = {})
    {
        // Creating from the class name directly skips the class factory, where that name belongs
        // to a double. The result is null without a row or skeleton, and the caller has to check
        // for that. The battle and the map hold the obstacle, so the pointer is borrowed.
        auto* obstacle = static_cast<ObstaclesBase*>(ObstaclesBase::create(ObstaclesBase::getClassNameById(id)));
        if (!obstacle) return nullptr;
        obstacle->resetState(properties);
        battle()->getObstacles()->pushBack(obstacle);
        MapService::getInstance()->addChildToMap(obstacle);
        return obstacle;
    }
    // The saw, 600 units below the hero (the hero double's box is 40 x 40 at (360, 900)).
    ObstaclesBase* makeSaw()
    {
        ObstaclesBase* saw = make(ObstaclesBase::kSawId);
        if (!saw) return nullptr;
        // The position is set after make because the saw is reset from empty properties there.
        saw->setPosition(360.0f, 300.0f);
        battle()->setSawObs(saw);
        hero()->setContentSize(engine::Size(40.0f, 40.0f));
        hero()->setPosition(360.0f, 900.0f);
        // The saw stands still while the hero walks in, so the hero has to be past that state for
        // the saw to climb.
        hero()->setRoleState(SpriteBase::ROLE_STATE_AIM);
        return saw;
    }
};

TEST_F(ObstaclesBaseTest, TheSawAcceleratesToItsCapAndClimbsByTheFrame)
{
    ObstaclesBase* saw = makeSaw();
    ASSERT_NE(saw, nullptr);
    // "sawMaxSpeed" 60 a second: at most 1 unit a frame of 1/60 s.
    float last = saw->getSawElevation();
    // The 120 steps are two seconds, enough to reach the cap of 60 / 60 = 1 unit a step. Reading
    // the elevation anew each time measures every climb alone, and the small margin allows for
    // float rounding.
    for (int i = 0; i < 120; ++i) {
        saw->AI(1.0f / 60.0f);
        EXPECT_LE(saw->getSawElevation() - last, 1.0f + 1e-4f) << i;
        last = saw->getSawElevation();
    }
    EXPECT_FLOAT_EQ(saw->getSawSpeed(), 1.0f);
    // The speed is kept in units per 1/60 s, not per second: at speed 1, a step of 1/30 s climbs 1
    // x 2 = 2 units.
    saw->AI(1.0f / 30.0f);
    EXPECT_NEAR(saw->getSawElevation() - last, 2.0f, 1e-4f) << "a frame of 1/30 s climbs twice as far";
    EXPECT_FLOAT_EQ(saw->getPositionY(), saw->getSawElevation()) << "above the bottom line the saw is at its elevation";
}

TEST_F(ObstaclesBaseTest, TheSawHoldsWhileTheHeroWalksInOrIsDeadButItsSoundRuns)
{
    ObstaclesBase* saw = makeSaw();
    ASSERT_NE(saw, nullptr);
    battle()->setGameTurn(2);
    for (bool dead : {false, true}) {
        // Each pass has one reason to hold: first a living hero who walks in, then a dead one in
        // the aiming state.
        hero()->setRoleState(dead ? SpriteBase::ROLE_STATE_AIM : SpriteBase::ROLE_STATE_WALK_IN);
        hero()->setDeadth(dead);
        const float elevation = saw->getSawElevation();
        const float speed = saw->getSawSpeed();
        saw->AI(1.0f / 60.0f);
        EXPECT_FLOAT_EQ(saw->getSawElevation(), elevation);
        EXPECT_FLOAT_EQ(saw->getSawSpeed(), speed);
        EXPECT_NE(saw->getLoopSoundId(), -1) << "on screen after the first turn: the loop plays";
    }
    // Below the bottom of the screen the loop stops.
    saw->setPositionY(-mapY() - 10.0f);
    saw->AI(1.0f / 60.0f);
    EXPECT_EQ(saw->getLoopSoundId(), -1);
}

TEST_F(ObstaclesBaseTest, TheLoopWaitsForTheSecondTurn)
{
    ObstaclesBase* saw = makeSaw();
    ASSERT_NE(saw, nullptr);
    battle()->setGameTurn(1);
    saw->AI(1.0f / 60.0f);
    EXPECT_EQ(saw->getLoopSoundId(), -1);
    // Only the turn changes between the two steps, so the turn alone must start the loop. An id of
    // -1 means that no loop is playing.
    battle()->setGameTurn(2);
    saw->AI(1.0f / 60.0f);
    EXPECT_NE(saw->getLoopSoundId(), -1);
}

TEST_F(ObstaclesBaseTest, AContactOfThirtyFramesIsOneHit)
{
    ObstaclesBase* saw = makeSaw();
    ASSERT_NE(saw, nullptr);
    // The blade's box spans 250 to 350 below the saw's anchor: the hero stands in it.
    hero()->setPosition(360.0f, saw->getPositionY() - 300.0f);
    // The saw may climb up to 30 units in these steps, which puts the hero at most 330 below its
    // anchor, still within 250 to 350. The contact is therefore never broken and must count once.
    for (int i = 0; i < 30; ++i) saw->AI(1.0f / 60.0f);
    EXPECT_EQ(hero()->getHits(), 1);
    // Once apart, a new contact is a new hit.
    hero()->setPosition(360.0f, saw->getPositionY() + 2000.0f);
    // The end of a contact is noticed only in a step. Moving the hero away and back without this
    // one would look like a single contact.
    saw->AI(1.0f / 60.0f);
    hero()->setPosition(360.0f, saw->getPositionY() - 300.0f);
    saw->AI(1.0f / 60.0f);
    EXPECT_EQ(hero()->getHits(), 2);
}

TEST_F(ObstaclesBaseTest, ObstaclesLeaveBelowTheScreenByKindButTheSawNever)
{
    struct Case {
        int id;
        int wait;
        float screenY;
        bool stays;
    };
    // The limit depends on the kind: 6001 with wait 2 leaves somewhere between -300 and -330, 6004
    // with wait 0 between -1170 and -1190. Each pair tests one height on either side.
    for (const Case& c : {Case{6001, 2, -300.0f, true}, Case{6001, 2, -330.0f, false}, Case{6004, 0, -1170.0f, true},
                          Case{6004, 0, -1190.0f, false}}) {
        // The wanted screen height is turned into a map height: with the map at -500, a screen
        // height of -300 becomes -300 + 500 = 200.
        engine::ValueMap properties{{"specialWait", engine::Value(c.wait)},
                                    {"y", engine::Value(c.screenY - mapY())},
                                    {"group", engine::Value(5)}};
        ObstaclesBase* obstacle = make(c.id, properties);
        ASSERT_NE(obstacle, nullptr) << c.id;
        obstacle->AI(1.0f / 60.0f);
        EXPECT_EQ(!obstacle->isOutOfPlay(), c.stays) << c.id << " at " << c.screenY;
    }
    ObstaclesBase* saw = makeSaw();
    // Stopped, the saw cannot climb during the step, so it is judged at -5000, far below the
    // limits of the other kinds.
    saw->setStopMove(true);
    saw->setPositionY(-5000.0f);
    saw->AI(1.0f / 60.0f);
    EXPECT_FALSE(saw->isOutOfPlay());
}

TEST_F(ObstaclesBaseTest, TheFirstStepOfTheFirstSectionStartsItsLookAndPassedSectionsDropTheirBodies)
{
    // The two obstacles share id, group and height and differ only in "specialWait": the plain one
    // answers its first step with an animation, the special one with a tint.
    ObstaclesBase* plain = make(6001, {{"group", engine::Value(1)}, {"y", engine::Value(600.0f)}});
    ObstaclesBase* special =
        make(6001, {{"group", engine::Value(1)}, {"specialWait", engine::Value(1)}, {"y", engine::Value(600.0f)}});
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(special, nullptr);
    plain->AI(1.0f / 60.0f);
    special->AI(1.0f / 60.0f);
    EXPECT_EQ(plain->getArmature()->getAnimation()->getLastAnimationName(), "wait_1_2");
    EXPECT_GT(special->getArmature()->getDisplay()->getNumberOfRunningActions(), 0u) << "the tint to the section's colour";

    // Only the presence of a body matters here, so a small box will do.
    plain->setPhysicsBody(engine::PhysicsBody::createBox(engine::Size(10.0f, 10.0f)));
    battle()->setGameTurn(2);
    plain->AI(1.0f / 60.0f);
    EXPECT_NE(plain->getPhysicsBody(), nullptr) << "group 1 is not behind turn 2 - 1";
    // A body is dropped once the group is less than the turn minus 1: at turn 2, 1 < 1 fails and
    // the body stays; at turn 3, 1 < 2 holds and it goes.
    battle()->setGameTurn(3);
    plain->AI(1.0f / 60.0f);
    EXPECT_EQ(plain->getPhysicsBody(), nullptr);
}

TEST_F(ObstaclesBaseTest, AProtectedObstaclePlaysOnlyItsDeathAndAReusedOneAnimatesAgain)
{
    ObstaclesBase* obstacle = make(6001, {{"y", engine::Value(600.0f)}});
    ASSERT_NE(obstacle, nullptr);
    // While protected, the obstacle refuses any clip but its death and returns null for it, so
    // callers must be ready for a null animation state.
    obstacle->setprotectPlay(1);
    EXPECT_EQ(obstacle->playAnimation("wait_1_1", "normal", -1.0f, true, -1.0f), nullptr);
    EXPECT_NE(obstacle->playAnimation("dead_1_1", "normal", -1.0f, true, -1.0f), nullptr);
    obstacle->setprotectPlay(0);

    obstacle->destroy(0.0f);
    EXPECT_EQ(DragonBoneManager::getInstance()->getArmatureKind(obstacle->getArmature()), -1) << "off its clock";
    // Completes the removal that destroy began, so that the obstacle is idle in the pool when the
    // next create asks for one.
    clearRemoveArray();
    ObstaclesBase* again = ObstaclesBase::create(6001, {{"y", engine::Value(600.0f)}});
    ASSERT_EQ(again, obstacle) << "the pooled obstacle comes back";
    // Destroying took the skeleton off its clock. Reuse has to put it back on the enemies' clock,
    // or the returned obstacle would not animate.
    EXPECT_EQ(DragonBoneManager::getInstance()->getArmatureKind(again->getArmature()), DragonBoneManager::CLOCK_ENEMY);
    again->destroy(SpriteBase::kTearDownReason);
}

TEST_F(ObstaclesBaseTest, AnObstacleWithoutRowOrSkeletonIsNotMade)
{
    EXPECT_EQ(ObstaclesBase::create(ObstaclesBase::getClassNameById(7777)), nullptr) << "no row";
    // SetUp loads only the skeletons of 9001, 6001 and 6004, so this id fails for want of its
    // skeleton.
    EXPECT_EQ(ObstaclesBase::create(ObstaclesBase::getClassNameById(1003)), nullptr) << "skeleton not loaded";
}

} // namespace

namespace {

// The first level's sample tower with its real obstacles: each section's obstacle takes the
// section's tint when the section becomes active, and the ledges get their bodies by section.
class SampleObstaclesTest : public BattleServiceFixture {
protected:
    void SetUp() override
    {
        BattleServiceFixture::SetUp();
        copySampleFolder("res/armature/obstacles");
        // Entered before the fixture's doubles, so the map world makes the real obstacles.
        for (int id : kPlaced) {
            // The real creator is entered under each placed id's class name; a later entry for the
            // same name does not replace it.
            ClassFactory::getInstance()->registClass(ObstaclesBase::getClassNameById(id),
                                                     RegisterSevice::getCreator(RegisterSevice::CreatorKind::ObstaclesBase));
            ObstaclesBase::loadTex(id);
        }
        // The ledges' bodies come from this shared cache by shape name, such as "left1", so it
        // must be filled before changeObsBitMap is called. TearDown empties it for the tests that
        // follow.
        engine::PhysicsShapeCache::getInstance()->addShapesWithFile(testsupport::sampleAssetsRoot() + "res/box1.plist");
    }
    void TearDown() override
    {
        engine::PhysicsShapeCache::getInstance()->removeAllShapes();
        BattleServiceFixture::TearDown();
    }
    // The obstacle of that id on the battle's list, or null.
    static ObstaclesBase* placed(int id)
    {
        // The first match is returned, which is enough while each id stands once in the tower.
        for (ObstaclesBase* obstacle : *battle()->getObstacles()) {
            if (obstacle->getObsId() == id) return obstacle;
        }
        return nullptr;
    }
    static constexpr int kPlaced[] = {6001, 6002, 6003, 6004};
};

TEST_F(SampleObstaclesTest, TheFirstLevelsSectionsTintTheirObstaclesAndGiveTheLedgesTheirBodies)
{
    initBattle(GAME_MODE_STAGE, 1);
    // The whole tower within reach: every pending obstacle is placed. The segment's sections follow
    // the front map's two (0 and 1), from 2 on.
    engine::Layer* front = MapService::getInstance()->getFrontLayer();
    const float frontY = front->getPositionY();
    // With the layer far down, the map takes the whole tower as scrolled into reach and places it
    // in one call. The old height is put back so that the later steps see the usual view.
    front->setPositionY(-5000.0f);
    MapService::getInstance()->addObstaclesWithMap();
    front->setPositionY(frontY);
    struct Case {
        int id;
        int group;
    };
    // Groups count on from the front map's sections, so group 3 is the segment's second section: 3
    // - 2 = 1, counted from 0.
    for (const Case c : {Case{6001, 3}, Case{6003, 4}, Case{6002, 5}, Case{6004, 6}}) {
        ObstaclesBase* obstacle = placed(c.id);
        ASSERT_NE(obstacle, nullptr) << c.id;
        EXPECT_EQ(obstacle->getGroup(), c.group) << c.id;
        // The condition groups as (6001 or 6002) ? 1 : 0, so just those two ledges are expected to
        // wait specially.
        EXPECT_EQ(obstacle->getSpecialWait(), c.id == 6001 || c.id == 6002 ? 1 : 0) << c.id;
    }
    const int colourIndex = MapService::getInstance()->getColorIndex();
    skeleton::ArmatureDisplay* ledge = placed(6001)->getArmature()->getDisplay();
    EXPECT_EQ(ledge->getColor(), battle()->getObstacleColor(colourIndex, 1));
    // Activating section 3 moves only its own ledge from the first shade to the second; 6002 in
    // group 5 keeps the first.
    battle()->changeObs(3);
    // The tint runs over several frames, so the colour is compared only after 32 of them, about
    // half a second.
    runFrames(32);
    EXPECT_EQ(ledge->getColor(), battle()->getObstacleColor(colourIndex, 2));
    EXPECT_EQ(placed(6002)->getArmature()->getDisplay()->getColor(), battle()->getObstacleColor(colourIndex, 1));

    // Section 3 and the one after it are prepared: 6001 in group 3 gets its body and 6003 in group
    // 4 its drawing order, while 6002 in group 5 is still too far ahead.
    battle()->changeObsBitMap(3);
    ASSERT_NE(placed(6001)->getPhysicsBody(), nullptr) << "\"left1\"";
    EXPECT_EQ(placed(6001)->getPhysicsBody()->getCategoryBitmask(), 2);
    EXPECT_EQ(placed(6001)->getLocalZOrder(), 80);
    EXPECT_EQ(placed(6003)->getLocalZOrder(), 80) << "the block of the next section";
    EXPECT_EQ(placed(6002)->getPhysicsBody(), nullptr) << "a later section";
    // With section 5 active, 6004 in group 6 is the next one and within reach, so its missing body
    // comes from its kind and not from its distance.
    battle()->changeObsBitMap(5);
    ASSERT_NE(placed(6002)->getPhysicsBody(), nullptr) << "\"1\"";
    EXPECT_EQ(placed(6002)->getIsAddBody(), 1);
    EXPECT_EQ(placed(6004)->getPhysicsBody(), nullptr) << "not a ledge";
}

} // namespace
