/*
 * Runs the armature stress scene in a 720 x 1280 view and checks its grid, its touch control, its
 * clock and what it leaves behind. Touches enter through the director's input injector and take
 * effect as frames run, so a test presses, runs frames and then reads the count. The armatures are
 * counted in the layer and again in the manager's UI clock, and the two numbers have to move
 * together. Engine, manager, factory and file singletons outlive a test, so they are reset on both
 * sides of it.
 */
#include "GameUI/Layer/Battle/PerformanceTest.h"

#include "Service/Game/DragonBoneManager.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/events/InputInjector.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"
#include "skeleton/factory/Factory.h"
#include "support/engine/EngineFrames.h"
#include "support/engine/TempDir.h"

#include <gtest/gtest.h>

#include <string>

using engine::Vec2;

namespace {

// The fixed tail of the label. The tests compare the whole string, so the leading space and the
// line break count too.
const char* const kInstruction = " \nTouch screen right to increase count / left to decrease count.";

class PerformanceTestTest : public ::testing::Test {
protected:
    // The resets come first because the asset root, the search path and the view set afterwards
    // would otherwise be wiped again. The scene finds its skeleton data through that search path.
    void SetUp() override
    {
        testsupport::resetEngine();
        DragonBoneManager::resetForTest();
        skeleton::Factory::getInstance()->resetForTest();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->resetForTest();
        files->setAssetRoot(testsupport::sampleAssetsRoot());
        files->addSearchPath("res");
        // The grid positions and the left and right halves in the tests are worked out from this
        // size; the middle lies at x 360.
        engine::Director::getInstance()->setOpenGLView(
            engine::GLView::createWithFrameSize("test", engine::Size(720, 1280)));
        manager = DragonBoneManager::getInstance();
    }

    // Puts the shared singletons back so that the next test does not inherit a held touch, a
    // filled clock or this search path.
    void TearDown() override
    {
        engine::Director::getInstance()->getInputInjector()->resetForTest();
        testsupport::resetEngine();
        DragonBoneManager::resetForTest();
        skeleton::Factory::getInstance()->resetForTest();
        engine::FileUtils::getInstance()->resetForTest();
    }

    // Runs the stress scene and returns its layer.
    PerformanceTest* runStressScene()
    {
        engine::Scene* scene = PerformanceTest::createScene();
        engine::Director::getInstance()->runWithScene(scene);
        // Null when the scene is empty or its first child is of another type, so callers assert on
        // the result before using it.
        return scene->getChildren().empty() ? nullptr : dynamic_cast<PerformanceTest*>(scene->getChildren()[0]);
    }

    engine::InputInjector* input() { return engine::Director::getInstance()->getInputInjector(); }

    DragonBoneManager* manager = nullptr;
};

} // namespace

TEST_F(PerformanceTestTest, StartsWithAHundredArmaturesInTenRowsOfTen)
{
    PerformanceTest* layer = runStressScene();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getColor(), engine::Color3B(105, 105, 105));
    EXPECT_EQ(layer->getLabel()->getString(), std::string("Count: 100") + kInstruction);
    EXPECT_EQ(layer->getLabel()->getPosition(), Vec2(360, 60));
    ASSERT_EQ(layer->getArmatureCount(), 100u);
    // Columns of (720 - 100) / 10 = 62 from x 50; rows of (1280 - 300) / 10 = 98 down from y 1130.
    const struct {
        size_t index;
        Vec2 at;
    } cases[] = {{0, {50, 1130}}, {9, {608, 1130}}, {10, {50, 1032}}, {99, {608, 248}}};
    // Index 9 ends the first row at x 50 + 9 * 62 = 608, and index 10 starts the second at y 1130
    // - 98 = 1032. Index 99 is column 9 of row 9, at y 1130 - 9 * 98 = 248.
    for (const auto& c : cases) {
        skeleton::Armature* armature = layer->getArmatures()[c.index];
        EXPECT_EQ(armature->getDisplay()->getPosition(), c.at) << c.index;
        EXPECT_EQ(armature->getDisplay()->getParent(), layer) << c.index;
        EXPECT_EQ(armature->getName(), "bullet_1");
        EXPECT_EQ(manager->getArmatureKind(armature), DragonBoneManager::CLOCK_UI);
    }
    // One clock entry for each armature: a missing one would stand still, and a doubled one would
    // advance twice in a frame.
    EXPECT_EQ(manager->getUiClock()->size(), 100u);
    // The data are the scene's own, not the shared factory's.
    EXPECT_NE(layer->getFactory().getSkeletonData("bullet_1"), nullptr);
    EXPECT_EQ(skeleton::Factory::getInstance()->getSkeletonData("bullet_1"), nullptr);
}

TEST_F(PerformanceTestTest, AHeldTouchAddsOnTheRightAndRemovesOnTheLeftTenAFrame)
{
    PerformanceTest* layer = runStressScene();
    ASSERT_NE(layer, nullptr);
    // x 500 lies right of the middle, so the held touch adds: three frames of ten bring 100 to
    // 130.
    input()->touchBegan(0, Vec2(500, 600));
    testsupport::runFrames(3);
    EXPECT_EQ(layer->getArmatureCount(), 130u);
    EXPECT_EQ(layer->getLabel()->getString(), std::string("Count: 130") + kInstruction);
    // 13 rows now: the last armature sits in row 12 of (1280 - 300) / 13.
    EXPECT_FLOAT_EQ(layer->getArmatures().back()->getDisplay()->getPositionY(), 1280.0f - (12.0f * 980.0f / 13.0f + 150.0f));
    input()->touchEnded(0, Vec2(500, 600));
    // Frames without a touch must leave the count alone, which shows that the release stopped the
    // adding.
    testsupport::runFrames(2);
    EXPECT_EQ(layer->getArmatureCount(), 130u);

    // x 100 lies left of the middle: two frames of ten bring 130 down to 110. The removed
    // armatures have to leave the clock as well.
    input()->touchBegan(1, Vec2(100, 600));
    testsupport::runFrames(2);
    EXPECT_EQ(layer->getArmatureCount(), 110u);
    EXPECT_EQ(manager->getUiClock()->size(), 110u);
    // Nobody listens to the bullets' loops and their pose never moves: the clock stands in for
    // the advances of every armature that has advanced once.
    EXPECT_EQ(manager->getUiClock()->getIdleCount(), 110u);
    input()->touchEnded(1, Vec2(100, 600));
    EXPECT_FALSE(layer->isAdding());
    EXPECT_FALSE(layer->isRemoving());
}

TEST_F(PerformanceTestTest, LeavingTheSceneRestoresTheLiveObjectCount)
{
    // Animation states that armatures gave back wait in the runtime's shared pool for reuse; they
    // are the pool's, not the scene's.
    auto live = [] {
        return engine::Ref::getLiveObjectCount() -
               static_cast<long>(skeleton::Factory::getInstance()->getPooledObjectCount());
    };
    engine::Director* director = engine::Director::getInstance();
    // An empty scene runs first, so that the baseline is taken without the stress scene and
    // replaceScene() has something to replace.
    director->runWithScene(engine::Scene::create());
    // The scene is left twice, once after a touch has emptied it and once still full, because the
    // armatures are released by different paths.
    for (const bool removeAll : {true, false}) {
        testsupport::runFrames(1);
        // Objects waiting in the autorelease pool still count as live. The pool is drained before
        // both readings so that they compare like with like.
        engine::AutoreleasePool::getInstance()->drain();
        const long before = live();

        director->replaceScene(PerformanceTest::createScene());
        // The replacement takes effect as frames run, so the running scene is read only after
        // them.
        testsupport::runFrames(2);
        PerformanceTest* layer = dynamic_cast<PerformanceTest*>(director->getRunningScene()->getChildren()[0]);
        ASSERT_NE(layer, nullptr);
        if (removeAll) {
            // At ten a frame the 100 armatures are gone after ten frames, and the eleventh runs on
            // an empty list.
            input()->touchBegan(0, Vec2(100, 600));
            testsupport::runFrames(11); // the last frames remove nothing and lay out nothing
            EXPECT_EQ(layer->getArmatureCount(), 0u);
            EXPECT_EQ(layer->getLabel()->getString(), std::string("Count: 0") + kInstruction);
            input()->touchEnded(0, Vec2(100, 600));
        }
        director->replaceScene(engine::Scene::create());
        testsupport::runFrames(2);
        engine::AutoreleasePool::getInstance()->drain();
        EXPECT_EQ(live(), before) << (removeAll ? "emptied" : "full");
        EXPECT_EQ(manager->getUiClock()->size(), 0u);
    }
}

TEST_F(PerformanceTestTest, WithoutItsSkeletonDataTheSceneShowsNoArmature)
{
    // With no search path the skeleton data cannot be found. This has to follow SetUp(), which
    // adds the path, and precede the scene, which loads the data.
    engine::FileUtils::getInstance()->setSearchPaths({});
    engine::LogCapture capture;
    PerformanceTest* layer = runStressScene();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(layer->getArmatureCount(), 0u);
    EXPECT_EQ(layer->getLabel()->getString(), std::string("Count: 0") + kInstruction);
    // An adding touch without data must neither create an armature nor log again, so the count
    // stays 0 and the log stays at one line.
    input()->touchBegan(0, Vec2(500, 600));
    testsupport::runFrames(2);
    EXPECT_EQ(layer->getArmatureCount(), 0u);
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST_F(PerformanceTestTest, TheScreenClockAdvancesOnceAFrameWhetherTheManagerDrivesItOrNot)
{
    runStressScene();
    // 3 * 0.25 s gives 0.75 s. If the scene and the manager both advanced the clock, it would read
    // 1.5 s.
    testsupport::runFrames(3, 0.25f);
    EXPECT_DOUBLE_EQ(manager->getUiClock()->getTime(), 0.75);
    // From here the manager no longer drives the clock, yet two more frames still add 0.5 s, to
    // 1.25 s.
    manager->closeAdvanceTime();
    testsupport::runFrames(2, 0.25f);
    EXPECT_DOUBLE_EQ(manager->getUiClock()->getTime(), 1.25);
}
