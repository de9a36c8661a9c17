/*
 * Covers the scene node that shows an armature: how its lifetime is tied to the armature and the
 * clock, how armature events reach listeners, and how its transform affects points and boxes. The
 * fixture loads the hero's data, and the tests build displays from it through the Factory. The
 * lifetime tests retain their parent nodes and drain the autorelease pool, so that the parent
 * becomes the display's remaining owner. After that, losing the parent for good must dispose the
 * armature and take it off its clock.
 */
#include "skeleton/SkeletonFixture.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Node.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/animation/AnimationState.h"
#include "skeleton/animation/WorldClock.h"
#include "skeleton/armature/Bone.h"
#include "skeleton/data/SkeletonData.h"
#include "skeleton/data/TextureAtlasData.h"
#include "skeleton/display/ArmatureDisplay.h"
#include "skeleton/factory/Factory.h"

#include "skeleton/armature/Armature.h"
#include "skeleton/armature/Slot.h"

#include <algorithm>
#include <cmath>

namespace skeletontest {
namespace {

using skeleton::ArmatureDisplay;
using skeleton::EventObject;
using skeleton::Factory;

// Radians in one degree: dividing by it turns radians into degrees, so -0.5236 becomes about -30.
constexpr float kDegree = static_cast<float>(M_PI / 180.0);

class ArmatureDisplayTest : public SkeletonTest {
protected:
    void SetUp() override
    {
        // After these loads "hero_101" has one skeleton and one atlas, a starting count that the
        // file loading test relies on.
        SkeletonTest::SetUp();
        Factory::getInstance()->loadSkeletonData("armature/role/hero_101/hero_101_ske.json", "hero_101");
        Factory::getInstance()->loadTextureAtlasData("armature/role/hero_101/hero_101_tex.json", "hero_101");
    }

    // Uses EXPECT because ASSERT can only be used in functions that return void. The new display
    // is held by the autorelease pool until the next drain, so lifetime tests must give it a
    // parent before draining.
    ArmatureDisplay* buildHero()
    {
        ArmatureDisplay* display = Factory::getInstance()->buildArmatureDisplay("hero_101");
        EXPECT_NE(display, nullptr);
        return display;
    }
};

TEST_F(ArmatureDisplayTest, FilesLoadThroughTheSearchPathsOnceAndBadOnesLoadNothing)
{
    auto* factory = Factory::getInstance();
    skeleton::SkeletonData* hero = factory->getSkeletonData("hero_101");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(factory->loadSkeletonData("armature/role/hero_101/hero_101_ske.json", "hero_101"), hero);
    ASSERT_EQ(factory->getTextureAtlasData("hero_101").size(), 1u);
    // Loading the same file again leaves one atlas, while a different file under the same name is
    // added as a second.
    factory->loadTextureAtlasData("armature/role/hero_101/hero_101_tex.json", "hero_101");
    EXPECT_EQ(factory->getTextureAtlasData("hero_101").size(), 1u);
    factory->loadTextureAtlasData("armature/public/public_role_TX_1_tex.json", "hero_101");
    EXPECT_EQ(factory->getTextureAtlasData("hero_101").size(), 2u);

    // Two missing files, a path with ".." and an absolute path each give null and one log line,
    // which makes four.
    engine::LogCapture capture;
    EXPECT_EQ(factory->loadSkeletonData("armature/role/nobody/nobody_ske.json", "nobody"), nullptr);
    EXPECT_EQ(factory->loadTextureAtlasData("armature/role/nobody/nobody_tex.json", "nobody"), nullptr);
    EXPECT_EQ(factory->loadSkeletonData("../outside_ske.json", "outside"), nullptr);
    EXPECT_EQ(factory->loadSkeletonData("/etc/passwd", "outside"), nullptr);
    EXPECT_EQ(capture.lines().size(), 4u);
    EXPECT_EQ(factory->getSkeletonData("nobody"), nullptr);
    EXPECT_TRUE(factory->getTextureAtlasData("nobody").empty());
}

TEST_F(ArmatureDisplayTest, DroppingTheDisplayForGoodDisposesTheArmatureAndTakesItOffItsClock)
{
    skeleton::WorldClock clock;
    engine::Node* scene = engine::Node::create();
    // Without this retain the drain below would destroy the scene, and the display with it, before
    // the removal being tested.
    scene->retain();
    ArmatureDisplay* display = buildHero();
    skeleton::Armature* armature = display->getArmature();
    EXPECT_EQ(armature->getDisplay(), display);
    scene->addChild(display, 100, 7);
    clock.add(armature);
    armature->retain(); // to look at it afterwards
    // Drops the pool's hold on the display; otherwise removing it from the scene would not be its
    // end and the armature would live on.
    engine::AutoreleasePool::getInstance()->drain();

    display->removeFromParent();
    EXPECT_TRUE(armature->isDisposed());
    EXPECT_FALSE(clock.contains(armature));
    // The one reference left is the retain taken above, which shows that both the display and the
    // clock have let go.
    EXPECT_EQ(armature->getReferenceCount(), 1u);
    armature->release();
    scene->release();
}

// Only the display's destruction may dispose the armature. Leaving a parent, or cleanup passing
// down from a grandparent, must not, or a reused sprite would come back with a dead armature.
TEST_F(ArmatureDisplayTest, MovingTheDisplayOrCleaningItsParentKeepsTheArmature)
{
    skeleton::WorldClock clock;
    engine::Node* sprite = engine::Node::create();
    engine::Node* map = engine::Node::create();
    sprite->retain();
    map->retain();
    ArmatureDisplay* display = buildHero();
    sprite->addChild(display);
    map->addChild(sprite);
    clock.add(display->getArmature());
    engine::AutoreleasePool::getInstance()->drain();

    // A pooled sprite leaves the map with cleanup and comes back later with its armature.
    sprite->removeFromParent();
    // The sprite is retained and still owns the display, so removing the sprite from the map ends
    // neither.
    EXPECT_FALSE(display->getArmature()->isDisposed());
    // The sprite holds the last reference, so the display needs one of its own while it moves
    // between parents; it is given back once the map has taken over.
    display->retain();
    display->removeFromParentAndCleanup(false);
    map->addChild(display);
    display->release();
    EXPECT_FALSE(display->getArmature()->isDisposed());
    EXPECT_TRUE(clock.contains(display->getArmature()));
    // The map owns the display by now, so its end destroys the display and empties the clock. The
    // sprite is outside the map and is released separately.
    map->release();
    EXPECT_EQ(clock.size(), 0u);
    sprite->release();
}

TEST_F(ArmatureDisplayTest, ArmatureEventsArriveAsCustomEventsOfTheDisplay)
{
    ArmatureDisplay* display = buildHero();
    // The listeners capture this list by reference, so it has to outlive the playing below.
    std::vector<std::string> seen;
    display->addEventListener(EventObject::COMPLETE,
                              [&](const EventObject& e) { seen.push_back("complete:" + e.getAnimationName()); });
    display->addEventListener(EventObject::FRAME_EVENT, [&](const EventObject& e) { seen.push_back("frame:" + e.getName()); });
    engine::EventListenerCustom* sound =
        display->addEventListener(EventObject::SOUND_EVENT, [&](const EventObject& e) { seen.push_back("sound:" + e.getName()); });
    EXPECT_TRUE(display->hasEventListener(EventObject::SOUND_EVENT));
    EXPECT_FALSE(display->hasEventListener(EventObject::LOOP_COMPLETE));

    display->getAnimation()->play("attack_1_1");
    advance(display->getArmature(), 1.1f);
    const std::vector<std::string> expected = {"frame:gunBullet", "sound:sound_gun_1", "complete:attack_1_1"};
    // Comparing the whole list checks the order too: the shot, then its sound, then completion.
    EXPECT_EQ(seen, expected);

    seen.clear();
    display->removeEventListener(sound);
    display->getAnimation()->play("attack_1_1");
    advance(display->getArmature(), 1.1f);
    // With the sound listener gone, the frame event and the completion remain.
    EXPECT_EQ(seen.size(), 2u);

    seen.clear();
    // Disabling the dispatcher silences the listeners without unregistering them, so no event is
    // recorded although the animation plays again.
    display->getArmatureEventDispatcher()->setEnabled(false);
    display->getAnimation()->play("attack_1_1");
    advance(display->getArmature(), 1.1f);
    EXPECT_TRUE(seen.empty());
}

// The first event destroys the display while its armature is still being advanced by the clock.
// The dispatch and the clock's loop both have to cope with that, and the sound that follows in the
// same animation must not arrive.
TEST_F(ArmatureDisplayTest, ListenerThatRemovesTheDisplayFromTheSceneIsSafe)
{
    skeleton::WorldClock clock;
    engine::Node* scene = engine::Node::create();
    scene->retain();
    ArmatureDisplay* display = buildHero();
    scene->addChild(display);
    skeleton::Armature* armature = display->getArmature();
    clock.add(armature);
    int frames = 0;
    int after = 0;
    display->addEventListener(EventObject::FRAME_EVENT, [&](const EventObject&) {
        ++frames;
        display->removeFromParent(); // the last reference to the display
    });
    display->addEventListener(EventObject::SOUND_EVENT, [&](const EventObject&) { ++after; });
    display->getAnimation()->play("attack_1_1");
    // From here on the scene alone holds the display, so the removal in the listener really
    // destroys it.
    engine::AutoreleasePool::getInstance()->drain();
    for (int i = 0; i < 60; ++i) clock.advanceTime(1.0f / 60.0f);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(after, 0) << "the armature is disposed once its display is gone";
    EXPECT_EQ(clock.size(), 0u);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    scene->release();
}

// getAttPoint of the game: the sprite's position plus the bone's point times the sprite's scale.
// Mirroring flips the muzzle to the other side while the angle the gun makes with the horizontal
// stays, so a shot leaves at the held angle + 180 degrees.
TEST_F(ArmatureDisplayTest, MuzzleFollowsTheGunAlsoWhenTheDisplayIsMirrored)
{
    ArmatureDisplay* display = buildHero();
    display->setPosition(300.0f, 200.0f);
    display->getAnimation()->play("waitAtt_1_1");
    advance(display->getArmature(), 0.5f); // gun at -30 degrees
    const skeleton::Bone* gun = display->getArmature()->getBone("gun");
    const skeleton::Bone* muzzle = display->getArmature()->getBone("attPointBone");
    const float held = gun->getGlobalRotation() / kDegree;
    ASSERT_NEAR(held, -30.0f, 1e-3);

    // One facing of the display and the direction the shot should take. With the gun held at -30
    // degrees, the normal case expects 30 and the mirrored one 180 - 30 = 150.
    struct Case {
        float scaleX;
        float shotDegrees;
    };
    for (const Case c : {Case{1.0f, -held}, Case{-1.0f, held + 180.0f}}) {
        display->setScaleX(c.scaleX);
        // Bone positions are in the display's own space; this transform adds the node's position
        // and scale, giving points in the parent's space.
        const engine::AffineTransform toParent = display->getNodeToParentTransform();
        const engine::Vec2 pivot = toParent.apply(gun->getGlobalPosition());
        const engine::Vec2 tip = toParent.apply(muzzle->getGlobalPosition());
        // Works out the same point by hand, applying the scale to x alone because y is not
        // mirrored.
        const engine::Vec2 expectedTip(300.0f + muzzle->getGlobalPosition().x * c.scaleX,
                                       200.0f + muzzle->getGlobalPosition().y);
        EXPECT_NEAR(tip.x, expectedTip.x, 1e-3) << c.scaleX;
        EXPECT_NEAR(tip.y, expectedTip.y, 1e-3) << c.scaleX;
        const float direction = std::atan2(tip.y - pivot.y, tip.x - pivot.x) / kDegree;
        // Adding 360 before taking the remainder brings both angles into 0 to 360, so that -30 and
        // 330 count as equal.
        EXPECT_NEAR(std::fmod(direction + 360.0f, 360.0f), std::fmod(c.shotDegrees + 360.0f, 360.0f), 1e-3) << c.scaleX;
    }
    // 80 for the gun, 20 for 40 units at 30 degrees, 1 for the aim's body bob at 0.5 s.
    EXPECT_NEAR(display->getArmature()->getBone("attPointBone")->getGlobalPosition().y, 101.0f, 1e-3);
}

TEST_F(ArmatureDisplayTest, SlotBoundingBoxTakesTheDisplaysScale)
{
    ArmatureDisplay* display = buildHero();
    EXPECT_EQ(display->getSlotBoundingBox("slot_body"), engine::Rect(-30.0f, 0.0f, 60.0f, 120.0f));
    display->setScale(2.0f);
    // At scale 2 the box is 160 by 320, so unscaled it is 80 by 160 and starts at x = -40.
    EXPECT_EQ(display->getSlotBoundingBox("slot_boundingBox"), engine::Rect(-80.0f, 0.0f, 160.0f, 320.0f));
    // The head's box is symmetric about x = 0, so mirroring gives the same box; its width must
    // stay positive and its x must remain the left edge.
    display->setScale(-1.0f, 1.0f);
    EXPECT_EQ(display->getSlotBoundingBox("tou01"), engine::Rect(-20.0f, 80.0f, 40.0f, 40.0f));
    // An unknown slot name gives a default rectangle.
    EXPECT_EQ(display->getSlotBoundingBox("nothing"), engine::Rect());
}

TEST_F(ArmatureDisplayTest, DrawnBoxesAreTheShownTexturedSlotsInTheDisplaysSpace)
{
    ArmatureDisplay* display = buildHero();
    display->setScale(2.0f); // the node's own transform places the boxes; they stay unscaled
    const std::vector<engine::Rect> boxes = display->getDrawnBoxes();
    // Matches boxes exactly, with no tolerance. This works because both sides are in the display's
    // own space, where its scale of 2 has no part.
    auto has = [&boxes](const engine::Rect& box) { return std::find(boxes.begin(), boxes.end(), box) != boxes.end(); };
    const engine::Rect head = display->getArmature()->getSlot("tou01")->getBoundingBox();
    EXPECT_TRUE(has(head));
    // A bounding-box display has no texture: it is a hit area, not a picture.
    EXPECT_FALSE(has(display->getArmature()->getSlot("slot_boundingBox")->getBoundingBox()));
    display->getArmature()->getSlot("tou01")->setVisible(false);
    const std::vector<engine::Rect> hidden = display->getDrawnBoxes();
    // Hiding one slot must remove exactly one box. The search after it also depends on no other
    // shown slot having the same box as the head.
    EXPECT_EQ(hidden.size() + 1, boxes.size());
    EXPECT_EQ(std::find(hidden.begin(), hidden.end(), head), hidden.end());
}

} // namespace
} // namespace skeletontest
