/*
 * Runs particle systems, clipping nodes and motion streaks for counted frames and checks the state
 * they record, without looking at drawn pixels. The fixture starts a scene before the test body,
 * and a node has to be added to it before time passes for that node. The tests therefore follow
 * one path: create, add to the scene, run frames of a known length, then read the state. Expected
 * values follow from summing the frame lengths against durations and lifetimes.
 */
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ClippingNode.h"
#include "engine/widgets/MotionStreak.h"
#include "engine/widgets/ParticleSystemQuad.h"
#include "WidgetTestSupport.h"

using engine::ClippingNode;
using engine::MotionStreak;
using engine::ParticleSystem;
using engine::ParticleSystemQuad;
using engine::Size;
using engine::Vec2;

namespace {
class EffectNodesTest : public widgettest::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        scene = runScene();
    }
    // Set again by SetUp for each test, as gtest builds a new fixture object every time.
    engine::Scene* scene = nullptr;
};

// Emission lasts 0.5 s and a particle lives at most 0.2 + 0.1 = 0.3 s. The frame counts in the
// removal test are built on these two times, so change them together.
const char* const kParticleFile = R"(<plist version="1.0"><dict>
  <key>duration</key><real>0.5</real>
  <key>maxParticles</key><integer>40</integer>
  <key>particleLifespan</key><real>0.2</real>
  <key>particleLifespanVariance</key><real>0.1</real>
  <key>angle</key><real>90</real>
  <key>gravityx</key><real>0</real><key>gravityy</key><real>-100</real>
  <key>textureFileName</key><string>spark.png</string>
  <key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>1</integer>
  <key>startColorRed</key><real>1</real>
</dict></plist>)";
} // namespace

TEST_F(EffectNodesTest, ParticleSystemRecordsItsFileAndStopsAfterTheDuration)
{
    writeFile("armature/effect/hui_1.plist", kParticleFile);
    ParticleSystemQuad* particles = ParticleSystemQuad::create("armature/effect/hui_1.plist");
    ASSERT_TRUE(particles->isLoadedFromFile());
    EXPECT_EQ(particles->getFile(), "armature/effect/hui_1.plist");
    EXPECT_FLOAT_EQ(particles->getDuration(), 0.5f);
    EXPECT_EQ(particles->getTotalParticles(), 40);
    EXPECT_FLOAT_EQ(particles->getAngle(), 90.0f);
    EXPECT_EQ(particles->getGravity(), Vec2(0, -100));
    EXPECT_EQ(particles->getTextureFileName(), "spark.png");
    EXPECT_EQ(particles->getBlendFunc(), engine::BlendFunc::ADDITIVE);
    // The parameter map keeps values under their plist keys, so a value can be checked there by
    // the name used in the file.
    EXPECT_DOUBLE_EQ(particles->getParameters().at("startColorRed").asDouble(), 1.0);

    particles->setAutoRemoveOnFinish(true);
    particles->retain(); // kept to look at it after it removed itself
    scene->addChild(particles);
    runFrames(4, 0.1f); // elapsed 0.4
    EXPECT_TRUE(particles->isActive());
    runFrames(1, 0.1f); // reaches 0.5
    EXPECT_FALSE(particles->isActive());
    // Being inactive is not yet being finished. Emission has stopped, but living particles still
    // need the node, so automatic removal has to wait for them.
    EXPECT_EQ(particles->getParent(), scene);
    runFrames(3, 0.1f); // the last particles (life 0.3) are gone
    EXPECT_EQ(particles->getParent(), nullptr);
    // The scene has let go of the system and the pool has been emptied by the frames, so the one
    // reference left is the test's own retain, which the release gives back.
    EXPECT_EQ(particles->getReferenceCount(), 1u);
    particles->release();
}

TEST_F(EffectNodesTest, ParticleSystemWithoutADurationEmitsUntilStopped)
{
    // The file has no duration key, so the default of infinity stays and 120 frames do not end the
    // emission.
    writeFile("endless.plist", "<plist><dict><key>maxParticles</key><integer>5</integer></dict></plist>");
    ParticleSystem* particles = ParticleSystem::create("endless.plist");
    EXPECT_FLOAT_EQ(particles->getDuration(), ParticleSystem::DURATION_INFINITY);
    scene->addChild(particles);
    runFrames(120);
    EXPECT_TRUE(particles->isActive());
    particles->stopSystem();
    EXPECT_FALSE(particles->isActive());
    particles->resetSystem();
    EXPECT_TRUE(particles->isActive());
    EXPECT_FLOAT_EQ(particles->getElapsed(), 0.0f);

    // Code may still set a duration, as the pools of blood do.
    particles->setDuration(2.0f);
    // The reset put the elapsed time back to 0, so two frames of 1 s reach the 2 s exactly.
    // Without the reset the 120 earlier frames would count as well.
    runFrames(2, 1.0f);
    EXPECT_FALSE(particles->isActive());
}

TEST_F(EffectNodesTest, MissingParticleFileLogsOnceAndKeepsDefaults)
{
    engine::LogCapture capture;
    ParticleSystemQuad* particles = ParticleSystemQuad::create("armature/effect/none.plist");
    // A missing file still gives a node, so a null check does not detect the failure.
    // isLoadedFromFile is what tells the two cases apart.
    ASSERT_NE(particles, nullptr);
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_FALSE(particles->isLoadedFromFile());
    EXPECT_EQ(particles->getFile(), "armature/effect/none.plist");
    EXPECT_FLOAT_EQ(particles->getDuration(), ParticleSystem::DURATION_INFINITY);
}

TEST_F(EffectNodesTest, ParticleSystemOutsideARunningSceneDoesNotAge)
{
    writeFile("p.plist", kParticleFile);
    ParticleSystem* particles = ParticleSystem::create("p.plist");
    // No parent holds this system, so the retain keeps it alive when the frames empty the pool.
    particles->retain();
    // Ten frames of 0.1 s are twice the file's duration of 0.5 s, so a system that aged here would
    // have stopped.
    runFrames(10, 0.1f);
    EXPECT_TRUE(particles->isActive());
    EXPECT_FLOAT_EQ(particles->getElapsed(), 0.0f);
    particles->release();
}

TEST_F(EffectNodesTest, ClippingNodeKeepsItsStencilAndRunsItWithItself)
{
    engine::Sprite* mask = engine::Sprite::create("mask.png", engine::Rect(0, 0, 40, 20));
    ClippingNode* clip = ClippingNode::create(mask);
    EXPECT_EQ(clip->getStencil(), mask);
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 1.0f);
    clip->setAlphaThreshold(0.05f);
    clip->setInverted(true);
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 0.05f);
    EXPECT_TRUE(clip->isInverted());
    // A threshold above 1 is clamped to 1 rather than refused, so the earlier 0.05 does not
    // survive.
    clip->setAlphaThreshold(3.0f);
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 1.0f);
    EXPECT_EQ(mask->getParent(), nullptr); // not a child

    // As the stencil is not a child, the scene tree does not start or stop it. The clipping node
    // has to pass on its own entering and leaving, which the checks before and after adding it
    // show.
    EXPECT_FALSE(mask->isRunning());
    scene->addChild(clip);
    EXPECT_TRUE(mask->isRunning());
    clip->setPosition(100, 50);
    mask->setPosition(20, 10);
    // The sprite is anchored at its middle, so its lower left corner in the clipping node is (20 -
    // 40 / 2, 10 - 20 / 2) = (0, 0). Adding the node's position gives (100, 50).
    EXPECT_EQ(clip->getStencilWorldBox(), engine::Rect(100, 50, 40, 20));
    clip->removeFromParent();
    EXPECT_FALSE(mask->isRunning());
}

TEST_F(EffectNodesTest, MotionStreakFollowsItsPositionAndFades)
{
    // The first two arguments steer the rest of the test: points fade after 0.3 s, and a new point
    // needs a move of at least 1.
    MotionStreak* streak = MotionStreak::create(0.3f, 1.0f, 5.0f, engine::Color3B::WHITE, "streak.png");
    EXPECT_EQ(streak->getTextureName(), "streak.png");
    EXPECT_FLOAT_EQ(streak->getStroke(), 5.0f);
    scene->addChild(streak);
    streak->setPosition(0, 0);
    runFrames(1, 0.1f);
    streak->setPosition(0.5f, 0); // shorter than the minimum segment
    runFrames(1, 0.1f);
    // The move of 0.5 stays below the minimum of 1 and adds no point, while the jump to 10 below
    // does.
    EXPECT_EQ(streak->getPoints().size(), 1u);
    streak->setPosition(10, 0);
    runFrames(1, 0.1f);
    ASSERT_EQ(streak->getPoints().size(), 2u);
    EXPECT_EQ(streak->getPoints().back().position, Vec2(10, 0));
    // The point at (10, 0) was recorded two frames earlier and is about 0.2 s old, still under the
    // fade time of 0.3 s, so it is the one that stays.
    runFrames(2, 0.1f); // the first point is 0.4 s old now
    ASSERT_EQ(streak->getPoints().size(), 1u);
    EXPECT_EQ(streak->getPoints().front().position, Vec2(10, 0));
    streak->reset();
    EXPECT_TRUE(streak->getPoints().empty());
}
