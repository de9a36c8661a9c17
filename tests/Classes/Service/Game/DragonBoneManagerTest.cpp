/*
 * Checks how DragonBoneManager loads skeletons and atlases, puts armatures on clocks, drops them
 * again and dresses them in a skin. A test loads data by name, builds an armature from it, adds it
 * to a clock by kind and runs frames, which move the animation on. Loading happens at once until
 * resetLoad() is called; from then on files are queued, and startLoadRes() reads them over the
 * following frames. The manager, the factory and the file lookup are singletons, so the fixture
 * resets them before and after each test.
 */
#include "Service/Game/DragonBoneManager.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Node.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/animation/AnimationState.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/armature/Bone.h"
#include "skeleton/armature/Slot.h"
#include "skeleton/data/SkeletonData.h"
#include "skeleton/data/TextureAtlasData.h"
#include "skeleton/display/ArmatureDisplay.h"
#include "skeleton/event/EventObject.h"
#include "skeleton/factory/Factory.h"
#include "support/engine/EngineFrames.h"
#include "support/engine/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using skeleton::Armature;
using skeleton::Factory;
using Kind = DragonBoneManager::EM_CLOCK_TYPE;

// Radians in one degree. Dividing a bone's rotation by it gives degrees: -pi/6 becomes -30.
constexpr float kDegree = static_cast<float>(M_PI / 180.0);

class DragonBoneManagerTest : public ::testing::Test {
protected:
    // The manager is fetched last, because its first use schedules the clocks and that must happen
    // on the engine that was just reset. The file lookup must also be set up before anything
    // loads.
    void SetUp() override
    {
        testsupport::resetEngine();
        DragonBoneManager::resetForTest();
        Factory::getInstance()->resetForTest();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->resetForTest();
        files->setAssetRoot(testsupport::sampleAssetsRoot());
        files->addSearchPath("res");
        _scene = engine::Node::create();
        // create() hands out an autoreleased node, so the fixture takes its own reference to keep
        // the scene across frames. TearDown() gives it back.
        _scene->retain();
        manager = DragonBoneManager::getInstance();
    }

    void TearDown() override
    {
        // The scene goes first, so that the displays and armatures in it are let go while the
        // manager and the factory are still there.
        _scene->release();
        DragonBoneManager::resetForTest();
        Factory::getInstance()->resetForTest();
        engine::FileUtils::getInstance()->resetForTest();
        testsupport::resetEngine();
    }

    // Builds an armature and keeps its display in the test scene, as the game does.
    Armature* build(const std::string& name)
    {
        // The name must be loaded already. The scene then holds the display, which would otherwise
        // go with its armature once the autorelease pool is drained. A null result is reported
        // with EXPECT, since ASSERT cannot be used in a function that returns a value.
        Armature* armature = manager->buildArmature(name);
        EXPECT_NE(armature, nullptr) << name;
        if (armature) _scene->addChild(manager->getDisplay(armature));
        return armature;
    }

    // Loads at once by default, but only queues the files after resetLoad().
    void loadHero() { manager->loadRes("role/hero_101/hero_101", "hero_101"); }
    void loadEnemy() { manager->loadRes("enemys/monster_201/monster_201", "monster_201"); }
    engine::Node* scene() { return _scene; }

    // Position of the named animation in seconds. The animation must have been started on this
    // armature, because the state is used without a null check.
    static float stateTime(Armature* armature, const std::string& name)
    {
        return armature->getAnimation()->getState(name)->getCurrentTime();
    }

    DragonBoneManager* manager = nullptr;

private:
    engine::Node* _scene = nullptr;
};

TEST_F(DragonBoneManagerTest, FirstUseSchedulesTheClocksEveryFrame)
{
    EXPECT_TRUE(manager->isAdvanceTimeOpen());
    loadHero();
    Armature* hero = build("hero_101");
    manager->addClock(hero, DragonBoneManager::CLOCK_ROLE);
    hero->getAnimation()->play("waitAtt_1_1");
    // At 60 frames a second this is 0.5 s, where the gun bone stands at -30 degrees.
    testsupport::runFrames(30);
    EXPECT_NEAR(hero->getBone("gun")->getGlobalRotation() / kDegree, -30.0f, 1e-2);
    manager->closeAdvanceTime();
    EXPECT_FALSE(manager->isAdvanceTimeOpen());
    // With the clocks closed these frames must not count: the state stays at 0.5 s.
    testsupport::runFrames(30);
    EXPECT_NEAR(stateTime(hero, "waitAtt_1_1"), 0.5f, 1e-3);
    manager->openAdvanceTime();
    // Opening twice must not schedule twice. Six frames add 0.1 s and give 0.6; a double schedule
    // would give 0.7.
    manager->openAdvanceTime();
    testsupport::runFrames(6);
    EXPECT_NEAR(stateTime(hero, "waitAtt_1_1"), 0.6f, 1e-3) << "scheduled once";
}

TEST_F(DragonBoneManagerTest, KindsGoOnTheirClocks)
{
    struct Case {
        int kind;
        skeleton::WorldClock* clock;
    };
    loadEnemy();
    // Kinds 3 and 4 share the magic clock. Kind 7 has no clock, yet it is still recorded as the
    // armature's kind.
    const Case cases[] = {{0, manager->getUiClock()},    {1, manager->getRoleClock()},  {2, manager->getEnemyClock()},
                          {3, manager->getMagicClock()}, {4, manager->getMagicClock()}, {7, nullptr}};
    for (const Case& c : cases) {
        Armature* armature = build("monster_201");
        manager->addClock(armature, static_cast<Kind>(c.kind));
        EXPECT_EQ(armature->getClock(), c.clock) << c.kind;
        EXPECT_EQ(manager->getArmatureKind(armature), c.kind) << c.kind;
    }
    // None of the kinds uses these two clocks, so both stay empty, even after kind 4 was added.
    EXPECT_EQ(manager->getClock()->size(), 0u);
    EXPECT_EQ(manager->getJlbClock()->size(), 0u);
}

TEST_F(DragonBoneManagerTest, HeroMovesAtTheHeroClocksScaleWhateverTheEffectClockDoes)
{
    loadHero();
    Armature* hero = build("hero_101");
    Armature* effect = build("hero_101");
    manager->addClock(hero, DragonBoneManager::CLOCK_ROLE);
    manager->addClock(effect, DragonBoneManager::CLOCK_MAGIC);
    hero->getAnimation()->play("waitAtt_1_1");
    effect->getAnimation()->play("waitAtt_1_1");
    // Each clock scales the same 0.5 s by itself: the hero at 0.5 reaches 0.25 s and the effect at
    // 3 reaches 1.5 s. If the scales mixed, both times would be off.
    manager->getRoleClock()->setTimeScale(0.5f);
    manager->changeMagicClock(3.0f);
    testsupport::runFrames(30);
    EXPECT_NEAR(stateTime(hero, "waitAtt_1_1"), 0.25f, 1e-3);
    EXPECT_NEAR(stateTime(effect, "waitAtt_1_1"), 1.5f, 1e-3);
    EXPECT_FLOAT_EQ(manager->getMagicClock()->getTimeScale(), 3.0f);
}

TEST_F(DragonBoneManagerTest, RemoveClockOfAnUnknownArmatureDoesNothing)
{
    loadEnemy();
    Armature* known = build("monster_201");
    Armature* stranger = build("monster_201");
    manager->addClock(known, DragonBoneManager::CLOCK_ENEMY);
    manager->getEnemyClock()->add(stranger); // on the clock, but never through addClock
    // removeClock() goes by what addClock() recorded, so an armature placed on a clock directly
    // stays there.
    manager->removeClock(stranger);
    manager->removeClock(nullptr);
    EXPECT_TRUE(manager->getEnemyClock()->contains(stranger));
    EXPECT_TRUE(manager->getEnemyClock()->contains(known));
    manager->removeClock(known);
    EXPECT_FALSE(manager->getEnemyClock()->contains(known));
    // -1 is the answer for an armature the manager has no record of.
    EXPECT_EQ(manager->getArmatureKind(known), -1);
    manager->addClock(nullptr, DragonBoneManager::CLOCK_UI);
}

TEST_F(DragonBoneManagerTest, AddingAgainReplacesTheKindAndTheClock)
{
    loadEnemy();
    Armature* armature = build("monster_201");
    manager->addClock(armature, DragonBoneManager::CLOCK_ENEMY);
    // An armature is on one clock at a time: the second call takes it off the enemy clock first,
    // and a single removeClock() is then enough.
    manager->addClock(armature, DragonBoneManager::CLOCK_MAGIC);
    EXPECT_FALSE(manager->getEnemyClock()->contains(armature));
    EXPECT_TRUE(manager->getMagicClock()->contains(armature));
    EXPECT_EQ(manager->getArmatureKind(armature), 3);
    manager->removeClock(armature);
    EXPECT_FALSE(manager->getMagicClock()->contains(armature));
}

TEST_F(DragonBoneManagerTest, ProductionRoomHeroesLeaveTheEffectClockWithoutTheEffects)
{
    loadEnemy();
    Armature* roomHero = build("monster_201");
    Armature* otherRoomHero = build("monster_201");
    Armature* effect = build("monster_201");
    manager->addClock(roomHero, DragonBoneManager::CLOCK_JLB);
    manager->addClock(otherRoomHero, DragonBoneManager::CLOCK_JLB);
    manager->addClock(effect, DragonBoneManager::CLOCK_MAGIC);
    // The room heroes run on the magic clock beside the effect, so that clock alone does not tell
    // them apart; the recorded kind does.
    EXPECT_EQ(manager->getMagicClock()->size(), 3u);

    manager->removeClock(otherRoomHero);
    EXPECT_FALSE(manager->getMagicClock()->contains(otherRoomHero));
    // Taken off and added again, so that the clear below also covers an armature that was recorded
    // a second time.
    manager->addClock(otherRoomHero, DragonBoneManager::CLOCK_JLB);
    manager->clearClockByType(DragonBoneManager::CLOCK_JLB);
    EXPECT_FALSE(manager->getMagicClock()->contains(roomHero));
    EXPECT_FALSE(manager->getMagicClock()->contains(otherRoomHero));
    EXPECT_TRUE(manager->getMagicClock()->contains(effect));

    // Kinds without a clock are ignored; the effect must stay where it is.
    manager->clearClockByType(static_cast<Kind>(5));
    manager->clearClockByType(static_cast<Kind>(-1));
    EXPECT_TRUE(manager->getMagicClock()->contains(effect));
    manager->clearClockByType(DragonBoneManager::CLOCK_MAGIC);
    EXPECT_EQ(manager->getMagicClock()->size(), 0u);
}

TEST_F(DragonBoneManagerTest, DisposedArmaturesAreForgottenAndOffTheirClocks)
{
    loadEnemy();
    Armature* armature = build("monster_201");
    manager->addClock(armature, DragonBoneManager::CLOCK_ENEMY);
    // The extra reference keeps the object readable after it is disposed, so that the checks below
    // can still ask about it.
    armature->retain();
    // An empty name releases the armature alone. Its kind and its place on the clock go with it,
    // while the loaded data remains for others.
    manager->releaseDragonBone("", armature);
    EXPECT_TRUE(armature->isDisposed());
    EXPECT_EQ(manager->getArmatureKind(armature), -1);
    EXPECT_EQ(manager->getEnemyClock()->size(), 0u);
    EXPECT_NE(Factory::getInstance()->getSkeletonData("monster_201"), nullptr) << "an empty name keeps the data";
    armature->release();

    // Disposed some other way (its display dropped for good): forgotten as well.
    Armature* other = build("monster_201");
    manager->addClock(other, DragonBoneManager::CLOCK_ENEMY);
    other->retain();
    engine::AutoreleasePool::getInstance()->drain(); // the frame that built it has ended
    // Once the pool is drained the scene holds the last reference to the display, so removing it
    // disposes the armature without going through releaseDragonBone().
    manager->getDisplay(other)->removeFromParent();
    EXPECT_TRUE(other->isDisposed());
    EXPECT_EQ(manager->getArmatureKind(other), -1);
    other->release();

    // The other half of the call: a name with a null armature drops the skeleton data and the
    // atlases filed under that name.
    manager->releaseDragonBone("monster_201", nullptr);
    EXPECT_EQ(Factory::getInstance()->getSkeletonData("monster_201"), nullptr);
    EXPECT_TRUE(Factory::getInstance()->getTextureAtlasData("monster_201").empty());
}

TEST_F(DragonBoneManagerTest, HandlersMayReplayOrReleaseTheirArmatureDuringTheFrame)
{
    loadHero();
    Armature* replaying = build("hero_101");
    Armature* released = build("hero_101");
    manager->addClock(replaying, DragonBoneManager::CLOCK_ROLE);
    manager->addClock(released, DragonBoneManager::CLOCK_ROLE);
    int replays = 0;
    // Handlers run while the role clock is moving its armatures on. This one throws away the
    // finished state and starts the attack again from inside that walk.
    manager->getDisplay(replaying)->addEventListener(skeleton::EventObject::COMPLETE, [&](const skeleton::EventObject&) {
        ++replays;
        replaying->getAnimation()->reset();
        replaying->getAnimation()->fadeIn("attack_1_1", -1.0f, -1, 0, "attack", skeleton::FadeOutMode::SameGroup);
    });
    int shots = 0;
    manager->getDisplay(released)->addEventListener(skeleton::EventObject::FRAME_EVENT, [&](const skeleton::EventObject& e) {
        ++shots;
        // The armature is released before its display leaves the scene, because the display is
        // looked up through the armature.
        manager->releaseDragonBone("", e.getArmature());
        manager->getDisplay(e.getArmature())->removeFromParent();
    });
    replaying->getAnimation()->play("attack_1_1");
    released->getAnimation()->play("attack_1_1");
    testsupport::runFrames(200);
    EXPECT_EQ(replays, 3);
    // A released armature sends no further frame events, although the attack was not yet over and
    // 200 frames were run.
    EXPECT_EQ(shots, 1);
    // The replaying armature alone remains, both on the clock and in the scene.
    EXPECT_EQ(manager->getRoleClock()->size(), 1u);
    EXPECT_EQ(scene()->getChildrenCount(), 1u);
}

TEST_F(DragonBoneManagerTest, CleanResetsScalesEmptiesClocksAndDropsAllData)
{
    loadHero();
    Armature* hero = build("hero_101");
    manager->addClock(hero, DragonBoneManager::CLOCK_ROLE);
    hero->getAnimation()->play("waitAtt_1_1");
    manager->getRoleClock()->setTimeScale(0.5f);
    manager->changeMagicClock(4.0f);
    manager->cleanDragonBone();
    // Two of these clocks had their scale changed and one held the hero, so the loop shows that
    // both the scales and the contents are reset.
    for (skeleton::WorldClock* clock : {manager->getClock(), manager->getRoleClock(), manager->getUiClock(),
                                        manager->getEnemyClock(), manager->getMagicClock()}) {
        EXPECT_FLOAT_EQ(clock->getTimeScale(), 1.0f);
        EXPECT_EQ(clock->size(), 0u);
    }
    EXPECT_EQ(Factory::getInstance()->getSkeletonData("hero_101"), nullptr);
    EXPECT_EQ(Factory::getInstance()->getPooledObjectCount(), 0u);
    // The data is gone from the factory, so nothing new can be built under this name until it is
    // loaded again.
    EXPECT_EQ(manager->buildArmature("hero_101"), nullptr);
    // The live hero keeps the data it was built from.
    manager->getRoleClock()->add(hero);
    testsupport::runFrames(30);
    EXPECT_NEAR(hero->getBone("gun")->getGlobalRotation() / kDegree, -30.0f, 1e-2);
}

TEST_F(DragonBoneManagerTest, LoadingAtOnceReadsBothFilesAndRecordsThePath)
{
    loadHero();
    EXPECT_NE(Factory::getInstance()->getSkeletonData("hero_101"), nullptr);
    EXPECT_EQ(Factory::getInstance()->getTextureAtlasData("hero_101").size(), 1u);
    EXPECT_EQ(manager->getSkeletonList().at("hero_101"), "role/hero_101/hero_101");
    Armature* hero = build("hero_101");
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(hero->getSlot("tou01")->getDisplay()->hasTexture());
    EXPECT_EQ(manager->getDisplay(hero)->getArmature(), hero);
    EXPECT_EQ(manager->getDisplay(nullptr), nullptr);

    // Started after the good load, so that the log holds nothing but the failures below.
    engine::LogCapture capture;
    EXPECT_EQ(manager->buildArmature("nobody"), nullptr);
    manager->loadRes("role/nobody/nobody", "nobody");
    EXPECT_EQ(Factory::getInstance()->getSkeletonData("nobody"), nullptr);
    // One line comes from the failed build and two from loadRes(), which looks for a skeleton file
    // and an atlas file.
    EXPECT_EQ(capture.lines().size(), 3u) << "one line per missing file";
}

TEST_F(DragonBoneManagerTest, PathsPastTheBufferAreRefusedNotCut)
{
    // 260 characters are more than the path buffer takes. One logged line, against two for a
    // missing pair of files, shows that the path is refused as a whole before either file is
    // tried.
    const std::string longPath(260, 'a');
    engine::LogCapture capture;
    manager->loadRes(longPath.c_str(), "long");
    EXPECT_EQ(Factory::getInstance()->getSkeletonData("long"), nullptr);
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST_F(DragonBoneManagerTest, SharedAtlasesAreFlaggedForTheNameSearch)
{
    // Loaded first, so that the skeleton's own atlas comes at index 0, ahead of the shared ones.
    manager->loadRes("effect/beiji/beiji", "beiji");
    // The list is split at the commas, and each atlas is recorded under its own name joined to the
    // skeleton's, such as public_gun_1_beiji. The empty list in the next call adds nothing, which
    // leaves three atlases: one own and two shared.
    manager->loadPublicRes("public_role_TX_1,public_gun_1", "beiji");
    manager->loadPublicRes("", "beiji");
    const auto atlases = Factory::getInstance()->getTextureAtlasData("beiji");
    ASSERT_EQ(atlases.size(), 3u);
    EXPECT_FALSE(atlases[0]->getAutoSearch());
    EXPECT_TRUE(atlases[1]->getAutoSearch());
    EXPECT_TRUE(atlases[2]->getAutoSearch());
    EXPECT_EQ(manager->getAtlasList().at("public_role_TX_1_beiji"), "armature/public/public_role_TX_1_tex.json");
    EXPECT_EQ(manager->getAtlasList().at("public_gun_1_beiji"), "armature/public/public_gun_1_tex.json");
    Armature* effect = build("beiji");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getSlot("fx")->getDisplayAt(0)->width, 64.0f) << "its first frame is in the shared atlas";

    // A hero's atlas can be lent to another skeleton too. It becomes the fourth under "beiji" and
    // is flagged for the search like the shared ones.
    manager->loadDragonBonePublicRoleRes("hero_101", "beiji");
    EXPECT_EQ(manager->getAtlasList().at("hero_101_beiji"), "armature/role/hero_101/hero_101_tex.json");
    EXPECT_EQ(Factory::getInstance()->getTextureAtlasData("beiji").size(), 4u);
    EXPECT_TRUE(Factory::getInstance()->getTextureAtlasData("beiji")[3]->getAutoSearch());
}

TEST_F(DragonBoneManagerTest, TwoAtlasesAndOneSkeletonTakeThreeStagedFramesAndTheFinishingOne)
{
    // Turns loading at once off, so that the calls below fill the lists and read no file.
    manager->resetLoad();
    EXPECT_FALSE(manager->getLoadAtOnce());
    manager->loadPublicRes("public_role_TX_1,public_gun_1", "hero_101");
    manager->loadRes("role/hero_101/hero_101", "hero_101");
    manager->loadRes("role/hero_101/hero_101", "hero_101");
    EXPECT_EQ(manager->getSkeletonList().size(), 1u) << "queued once";
    EXPECT_EQ(manager->getAtlasList().size(), 2u);
    EXPECT_EQ(Factory::getInstance()->getSkeletonData("hero_101"), nullptr) << "nothing loads before the stages";

    manager->startLoadRes();
    // One skeleton is queued here. With none queued the value is 0, as a later test shows.
    EXPECT_FLOAT_EQ(manager->getDragonNums(), 75.0f);
    // Staged atlases are looked up under the joined name, not under the skeleton's name as after a
    // load at once.
    auto atlasesLoaded = [] {
        return Factory::getInstance()->getTextureAtlasData("public_role_TX_1_hero_101").size() +
               Factory::getInstance()->getTextureAtlasData("public_gun_1_hero_101").size();
    };
    // One file is taken per frame, atlases before skeletons: frames 1 and 2 load the atlases and
    // frame 3 the skeleton. Frame 4 finds nothing left and ends the staging.
    testsupport::runFrames(1);
    EXPECT_EQ(atlasesLoaded(), 1u);
    testsupport::runFrames(1);
    EXPECT_EQ(atlasesLoaded(), 2u);
    EXPECT_EQ(Factory::getInstance()->getSkeletonData("hero_101"), nullptr);
    testsupport::runFrames(1);
    EXPECT_NE(Factory::getInstance()->getSkeletonData("hero_101"), nullptr);
    EXPECT_TRUE(manager->isStaging());
    EXPECT_FALSE(manager->getLoadAtOnce());
    // Loading at once comes back in this last frame, not in the one that read the last file.
    testsupport::runFrames(1);
    EXPECT_FALSE(manager->isStaging());
    EXPECT_TRUE(manager->getLoadAtOnce());
    EXPECT_TRUE(Factory::getInstance()->getTextureAtlasData("public_gun_1_hero_101")[0]->getAutoSearch());
}

TEST_F(DragonBoneManagerTest, LoadQueuedWhileStagingJoinsTheWalk)
{
    manager->resetLoad();
    loadHero();
    manager->startLoadRes();
    testsupport::runFrames(1);
    EXPECT_NE(Factory::getInstance()->getSkeletonData("hero_101"), nullptr);
    // The walk is still open because its finishing frame has not run, so this load is queued
    // instead of read at once.
    loadEnemy();
    loadHero(); // already walked: not loaded twice, not queued twice
    EXPECT_EQ(Factory::getInstance()->getSkeletonData("monster_201"), nullptr);
    // The second frame loads the late skeleton and the third ends the walk. Two list entries show
    // that the hero was not queued again.
    testsupport::runFrames(1);
    EXPECT_NE(Factory::getInstance()->getSkeletonData("monster_201"), nullptr);
    testsupport::runFrames(1);
    EXPECT_FALSE(manager->isStaging());
    EXPECT_EQ(manager->getSkeletonList().size(), 2u);
}

TEST_F(DragonBoneManagerTest, StagingWithoutSkeletonsHasNoProgressStepAndEndsAtOnce)
{
    // Nothing is queued, so the first frame is already the finishing one.
    manager->resetLoad();
    manager->startLoadRes();
    EXPECT_EQ(manager->getDragonNums(), 0.0f);
    testsupport::runFrames(1);
    EXPECT_FALSE(manager->isStaging());
    EXPECT_TRUE(manager->getLoadAtOnce());
}

TEST_F(DragonBoneManagerTest, StagingMovesOnPastAMissingFile)
{
    manager->resetLoad();
    manager->loadRes("role/nobody/nobody", "nobody");
    loadEnemy();
    manager->startLoadRes();
    // Capturing starts after the queueing, so both lines come from the staged frames.
    engine::LogCapture capture;
    // One frame for the missing skeleton, one for the enemy and one to finish: a failed load uses
    // up its frame but does not stop the walk.
    testsupport::runFrames(3);
    EXPECT_FALSE(manager->isStaging());
    EXPECT_NE(Factory::getInstance()->getSkeletonData("monster_201"), nullptr);
    EXPECT_EQ(capture.lines().size(), 2u);
}

TEST_F(DragonBoneManagerTest, RemoveUnusedPurgesWhatWasNotLoadedSinceInsteadOfStaging)
{
    loadEnemy();
    manager->loadPublicRes("public_gun_1", "monster_201");
    // From here on each load notes its name in the keep set. The enemy and its atlas were loaded
    // before, so they are not in it and will be purged.
    manager->setIsRemoveUnusedRes(true);
    loadHero();
    manager->loadPublicRes("public_role_TX_1", "hero_101");
    EXPECT_EQ(manager->getKeepSet().count("hero_101"), 1u);
    EXPECT_EQ(manager->getKeepSet().count("public_role_TX_1_hero_101"), 1u);

    // With the flag set this call purges instead of staging: it drops whatever is not in the keep
    // set, then clears both the set and the flag, so that the next call stages again.
    manager->startLoadRes();
    EXPECT_FALSE(manager->getIsRemoveUnusedRes());
    EXPECT_FALSE(manager->isStaging());
    EXPECT_TRUE(manager->getKeepSet().empty());
    EXPECT_EQ(manager->getSkeletonList().count("monster_201"), 0u);
    EXPECT_EQ(manager->getAtlasList().count("public_gun_1_monster_201"), 0u);
    EXPECT_EQ(Factory::getInstance()->getSkeletonData("monster_201"), nullptr);
    EXPECT_NE(Factory::getInstance()->getSkeletonData("hero_101"), nullptr);
    EXPECT_EQ(manager->getSkeletonList().count("hero_101"), 1u);
}

TEST_F(DragonBoneManagerTest, ReplaceBoneDressesTheHeroInTheSkin)
{
    loadHero();
    manager->loadRes("role/hero_101_up/hero_101_up", "hero_101_up");
    Armature* hero = build("hero_101");
    // The skin must be loaded first, as its displays are taken from the data under that name.
    manager->replaceBone("hero_101_up", hero);
    // Seven plain parts and three costume slots, whose names begin with "cz-".
    for (const char* name : {"tou01", "shenti01", "gun01", "gun011", "zui002", "zui001", "cz-tou", "cz-body", "cz-gun", "yan"}) {
        EXPECT_EQ(hero->getSlot(name)->getDisplay()->dataName, "hero_101_up") << name;
    }
    EXPECT_EQ(hero->getSlot("tou01")->getDisplay()->width, 48.0f);
    // A costume slot shows the skin's piece of another name: cz-gun takes gun01, with the skin's
    // width of 58.
    EXPECT_EQ(hero->getSlot("cz-gun")->getDisplayName(), "gun01");
    EXPECT_EQ(hero->getSlot("cz-gun")->getDisplay()->width, 58.0f);
    // A slot outside the ten keeps the display of the hero's own data.
    EXPECT_EQ(hero->getSlot("slot_body")->getDisplay()->dataName, "hero_101");
}

TEST_F(DragonBoneManagerTest, ReplaceBoneWithoutCostumeSlotsReplacesTheOtherSeven)
{
    manager->loadRes("role/hero_101_up/hero_101_up", "hero_101_up");
    // A hero whose skeleton has the seven plain parts and no costume slots.
    std::string seven = R"({"name": "plain", "armature": [{"name": "plain", "bone": [{"name": "root"}], "slot": [)";
    // Also serves as the mark for the first round: while it is empty, no comma is written before
    // an entry.
    std::string skin;
    const char* const names[] = {"tou01", "shenti01", "gun01", "gun011", "zui002", "zui001", "yan"};
    for (const char* name : names) {
        const std::string entry = std::string(R"({"name": ")") + name + R"(", "parent": "root"})";
        // Must come before the line that extends skin, since both commas depend on skin still
        // being empty in the first round.
        seven += (skin.empty() ? "" : ",") + entry;
        skin += std::string(skin.empty() ? "" : ",") + R"({"name": ")" + name + R"(", "display": [{"name": ")" + name + R"("}]})";
    }
    seven += R"(], "skin": [{"slot": [)" + skin + "]}]}]}";
    ASSERT_NE(Factory::getInstance()->parseSkeletonData(seven, "plain"), nullptr);
    Armature* plain = build("plain");
    engine::LogCapture capture;
    manager->replaceBone("hero_101_up", plain);
    // Costume slots that the skeleton lacks are passed over without a log line.
    EXPECT_TRUE(capture.lines().empty());
    int replaced = 0;
    // Counts over all slots, so 7 means that each part was replaced.
    for (const auto& slot : plain->getSlots()) replaced += slot->getDisplay()->dataName == "hero_101_up" ? 1 : 0;
    EXPECT_EQ(replaced, 7);
}

TEST_F(DragonBoneManagerTest, ReplaceBoneWithAnUnloadedSkinChangesNothing)
{
    loadHero();
    Armature* hero = build("hero_101");
    engine::LogCapture capture;
    manager->replaceBone("hero_101_up", hero);
    // A null armature is accepted; the two calls together log a single line.
    manager->replaceBone("hero_101_up", nullptr);
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(hero->getSlot("tou01")->getDisplay()->dataName, "hero_101");
}

} // namespace
