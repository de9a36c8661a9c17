/*
 * Exercises the shape cache from plist text to bodies at rest in a running scene. The fixture
 * writes box1.plist into a temporary directory and points the file utilities there; each test then
 * loads what it needs by name and asks the cache for bodies. The cache and the file utilities are
 * singletons shared by the whole process, so both are reset before and after each test. Log
 * captures count lines, because the number of lines per refused item is part of the tested
 * behaviour.
 */
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShapeCache.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/engine/EngineFrames.h"
#include "support/engine/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::FileUtils;
using engine::LogCapture;
using engine::PhysicsBody;
using engine::PhysicsShapeCache;
using engine::Vec2;

// Three bodies that differ in which keys they leave out, so that the defaults are tested too.
// "left1" sets masks, anchor and is_dynamic; "3" has a ten-vertex polygon plus two entries that
// yield no shape; "ball" is a circle with its own density. The metadata dictionary stands beside
// "bodies" and must not count as a body.
const char* const kShapes = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
  <key>bodies</key>
  <dict>
    <key>left1</key>
    <dict>
      <key>anchorpoint</key><string>{ 0.5, 0 }</string>
      <key>is_dynamic</key><false/>
      <key>fixtures</key>
      <array>
        <dict>
          <key>fixture_type</key><string>POLYGON</string>
          <key>friction</key><real>0.8</real>
          <key>category_mask</key><integer>2</integer>
          <key>collision_mask</key><integer>1</integer>
          <key>contact_test_mask</key><integer>1</integer>
          <key>polygons</key>
          <array>
            <array><string>{ -50,0 }</string><string>{ 50,0 }</string><string>{ 50,20 }</string><string>{ -50,20 }</string></array>
          </array>
        </dict>
      </array>
    </dict>
    <key>3</key>
    <dict>
      <key>linear_damping</key><real>0.25</real>
      <key>fixtures</key>
      <array>
        <dict>
          <key>fixture_type</key><string>POLYGON</string>
          <key>polygons</key>
          <array>
            <array><string>{100,0}</string><string>{81,59}</string><string>{31,95}</string><string>{-31,95}</string>
              <string>{-81,59}</string><string>{-100,0}</string><string>{-81,-59}</string><string>{-31,-95}</string>
              <string>{31,-95}</string><string>{81,-59}</string></array>
            <array><string>{0,0}</string><string>{10,0}</string></array>
          </array>
        </dict>
        <dict>
          <key>fixture_type</key><string>CHAIN</string>
        </dict>
      </array>
    </dict>
    <key>ball</key>
    <dict>
      <key>angular_damping</key><real>1.6</real>
      <key>fixtures</key>
      <array>
        <dict>
          <key>fixture_type</key><string>CIRCLE</string>
          <key>density</key><real>2</real>
          <key>circle</key>
          <dict><key>radius</key><real>9</real><key>position</key><string>{0,0}</string></dict>
        </dict>
      </array>
    </dict>
  </dict>
  <key>metadata</key>
  <dict><key>format</key><integer>1</integer></dict>
</dict>
</plist>
)";

class PhysicsShapeCacheTest : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        cache->resetForTest();
        files->resetForTest();
        files->setAssetRoot(dir.path());
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its shape file.
        ASSERT_TRUE(files->writeStringToFile(kShapes, dir.path() + "box1.plist"));
    }
    void TearDown() override
    {
        cache->resetForTest();
        files->resetForTest();
        EngineTest::TearDown();
    }

    testsupport::TempDir dir;
    FileUtils* files = FileUtils::getInstance();
    // Both pointers refer to singletons and own nothing; the directory is a member, so each test
    // has its own.
    PhysicsShapeCache* cache = PhysicsShapeCache::getInstance();
};

TEST_F(PhysicsShapeCacheTest, BuildsANewBodyByNameWithTheFilesShapesAndSettings)
{
    LogCapture log;
    ASSERT_TRUE(cache->addShapesWithFile("box1.plist"));
    // The two-point polygon and the chain fixture of "3" are skipped, one line each.
    EXPECT_EQ(log.lines().size(), 2u);
    // The skipped polygon and chain do not cost "3" its place: all three bodies are registered.
    EXPECT_EQ(cache->getBodyCount(), 3u);

    PhysicsBody* wall = cache->createBodyWithName("left1");
    ASSERT_NE(wall, nullptr);
    EXPECT_FALSE(wall->isDynamic());
    EXPECT_EQ(wall->getShapeCount(), 1);
    EXPECT_EQ(wall->getCategoryBitmask(), 2);
    EXPECT_EQ(wall->getCollisionBitmask(), 1);
    EXPECT_EQ(wall->getContactTestBitmask(), 1);
    EXPECT_EQ(cache->getAnchorPoint("left1"), Vec2(0.5f, 0.0f));
    EXPECT_NE(cache->createBodyWithName("left1"), wall); // a new body each time

    PhysicsBody* tenGon = cache->createBodyWithName("3");
    ASSERT_NE(tenGon, nullptr);
    EXPECT_TRUE(tenGon->isDynamic());
    // The two-point polygon adds nothing to this count.
    EXPECT_EQ(tenGon->getShapeCount(), 2); // ten vertices: a fan of two pieces
    EXPECT_FLOAT_EQ(tenGon->getLinearDamping(), 0.25f);
    // The file gives "3" no masks, so it gets the defaults: all category bits set and no contact
    // reports requested.
    EXPECT_EQ(tenGon->getCategoryBitmask(), -1);
    EXPECT_EQ(tenGon->getContactTestBitmask(), 0);

    PhysicsBody* ball = cache->createBodyWithName("ball");
    ASSERT_NE(ball, nullptr);
    // Mass is density times area in the file's own units: 2 * pi * 9^2 is about 508.9.
    EXPECT_NEAR(ball->getMass(), 2.0f * 3.14159265f * 81.0f, 0.05f);
    EXPECT_FLOAT_EQ(ball->getAngularDamping(), 1.6f);
    // A body without an anchorpoint key reports the centre.
    EXPECT_EQ(cache->getAnchorPoint("ball"), Vec2(0.5f, 0.5f));
}

TEST_F(PhysicsShapeCacheTest, AnUnknownNameGivesNoneWithOneLogLine)
{
    ASSERT_TRUE(cache->addShapesWithFile("box1.plist"));
    // The capture starts after loading, which itself logs two lines for the skipped shapes. The
    // single line counted below comes from createBodyWithName, so hasBody has to stay silent.
    LogCapture log;
    EXPECT_EQ(cache->createBodyWithName("left99"), nullptr);
    EXPECT_FALSE(cache->hasBody("left99"));
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("left99"));
}

TEST_F(PhysicsShapeCacheTest, MissingOrBadFilesAreRefusedWithOneLogLine)
{
    // Well-formed XML, but without a "bodies" dictionary; the next file fails already at parsing.
    ASSERT_TRUE(files->writeStringToFile("<plist><dict><key>x</key><integer>1</integer></dict></plist>",
                                         dir.path() + "nobodies.plist"));
    ASSERT_TRUE(files->writeStringToFile("not xml at all", dir.path() + "broken.plist"));
    for (const char* name : {"nobodies.plist", "broken.plist"}) {
        // A fresh capture per file keeps the count of one from adding up over the loop.
        LogCapture log;
        EXPECT_FALSE(cache->addShapesWithFile(name)) << name;
        EXPECT_EQ(log.lines().size(), 1u) << name;
    }
    LogCapture log;
    EXPECT_FALSE(cache->addShapesWithFile("missing.plist"));
    EXPECT_EQ(log.lines().size(), 1u);
    // SetUp only writes box1.plist and does not load it, so zero shows that the refused files left
    // nothing behind.
    EXPECT_EQ(cache->getBodyCount(), 0u);
}

// Each name belongs to the file that defined it last. After small.plist takes over "ball",
// removing box1.plist drops "left1" but must leave "ball" alone.
TEST_F(PhysicsShapeCacheTest, RemovingAFileForgetsItsBodiesAndALaterFileReplacesANamesake)
{
    ASSERT_TRUE(files->writeStringToFile(R"(<plist><dict><key>bodies</key><dict><key>ball</key><dict>
        <key>fixtures</key><array><dict><key>fixture_type</key><string>CIRCLE</string>
        <key>circle</key><dict><key>radius</key><real>3</real></dict></dict></array></dict></dict></dict></plist>)",
                                         dir.path() + "small.plist"));
    ASSERT_TRUE(cache->addShapesWithFile("box1.plist"));
    ASSERT_TRUE(cache->addShapesWithFile("small.plist"));
    // Radius 3 without a density key gives pi * 9, about 28.3, so the default density is 1. The
    // replaced ball would weigh about 508.9.
    EXPECT_NEAR(cache->createBodyWithName("ball")->getMass(), 3.14159265f * 9.0f, 0.01f);

    cache->removeShapesWithFile("box1.plist");
    EXPECT_FALSE(cache->hasBody("left1"));
    EXPECT_TRUE(cache->hasBody("ball"));
}

TEST_F(PhysicsShapeCacheTest, APieceFromTheCacheRestsOnAnObstacleFromTheCache)
{
    ASSERT_TRUE(cache->addShapesWithFile("box1.plist"));
    engine::Scene* scene = engine::Scene::createWithPhysics();
    scene->getPhysicsWorld()->setGravity(Vec2(0.0f, -1250.0f));
    engine::Director::getInstance()->runWithScene(scene);

    engine::Node* obstacle = engine::Node::create();
    obstacle->setPosition(360.0f, 100.0f); // top at 120
    obstacle->setPhysicsBody(cache->createBodyWithName("left1"));
    scene->addChild(obstacle);
    engine::Node* piece = engine::Node::create();
    piece->setPosition(360.0f, 300.0f);
    PhysicsBody* body = cache->createBodyWithName("ball");
    // Collision needs both sides to agree: the ball's category 1 is in the obstacle's collision
    // mask 1, and the obstacle's category 2 is in the ball's mask 2.
    body->setCategoryBitmask(1);
    body->setCollisionBitmask(2);
    // The amount added is negative, about 100 - 508.9 = -408.9, and brings the total to 100.
    body->addMass(100.0f - body->getMass());
    piece->setPhysicsBody(body);
    scene->addChild(piece);

    testsupport::runFrames(180);

    // The obstacle's polygon spans y 0 to 20 above its node, so its top is at 120; the ball's
    // radius of 9 puts its centre at 129.
    EXPECT_NEAR(piece->getPositionY(), 129.0f, 1.0f);
    // A static body must not be pushed at all, hence the exact comparison.
    EXPECT_EQ(obstacle->getPosition(), Vec2(360.0f, 100.0f));
}

} // namespace

namespace {

// The shipped shape file gives the two crate bodies as static obstacles that meet thrown pieces.
TEST_F(PhysicsShapeCacheTest, TheSampleShapeFileHoldsTheCrateBodies)
{
    // Replaces the temporary root from SetUp, so the same file name now resolves to the sample
    // assets through the "res" search path.
    files->setAssetRoot(testsupport::sampleAssetsRoot());
    files->setSearchPaths({"res"});
    ASSERT_TRUE(cache->addShapesWithFile("box1.plist"));
    for (const char* name : {"left1", "1"}) {
        PhysicsBody* body = cache->createBodyWithName(name);
        ASSERT_NE(body, nullptr) << name;
        EXPECT_FALSE(body->isDynamic()) << name;
        EXPECT_EQ(body->getCategoryBitmask(), 2) << name;
        EXPECT_EQ(body->getCollisionBitmask(), 1) << name;
    }
}

} // namespace
