/*
 * Tests the input widgets behind the game's controls: a joystick, a four-way pad, a press-and-hold
 * button and a drag target listener. The first three are placed in a running scene and driven by
 * synthetic touches, while the listener is called directly with a moving node. Their callbacks
 * record what they report, and the tests compare those records. The joystick moves its knob once
 * per frame, so frames must run between a touch and the check of its position.
 */
#include "GameUI/Base/ClickControl.h"
#include "GameUI/Base/CustomButton.h"
#include "GameUI/Base/DragListener.h"
#include "GameUI/Base/HRocker.h"
#include "RunningSceneTest.h"

#include "engine/scene/Sprite.h"

#include <string>
#include <vector>

using engine::Vec2;

namespace {

// Makes a sprite without an image whose size is set by hand, so hit areas and radii do not depend
// on any asset.
engine::Sprite* spriteOfSize(float width, float height)
{
    engine::Sprite* sprite = engine::Sprite::create();
    sprite->setContentSize(engine::Size(width, height));
    return sprite;
}

// A knob position around the centre (200, 200), with the angle and the quadrant it must give.
struct DirectionCase {
    Vec2 knob;
    float expected;
    int quadrant;
};

class RockerDirection : public ::testing::TestWithParam<DirectionCase> {};

TEST_P(RockerDirection, CountsCounterclockwiseFromTheRight)
{
    const DirectionCase& c = GetParam();
    const float direction = RockerControl::directionOf(c.knob, Vec2(200, 200));
    EXPECT_NEAR(direction, c.expected, 1e-3);
    EXPECT_EQ(ClickControl::quadrantOf(direction), c.quadrant);
}

// Quadrants here are sectors centred on the axes: 1 right, 2 up, 3 left, 4 down. The diagonals
// tested belong to the sector they close, so 45 is still 1, 135 still 2 and 315 still 4. The last
// case, 10 right and 1 down, gives -5.71 degrees, which wraps to 354.29 and falls back into sector
// 1.
INSTANTIATE_TEST_SUITE_P(Cases, RockerDirection,
                         ::testing::Values(DirectionCase{{210, 200}, 0.0f, 1}, DirectionCase{{210, 210}, 45.0f, 1},
                                           DirectionCase{{200, 210}, 90.0f, 2}, DirectionCase{{190, 210}, 135.0f, 2},
                                           DirectionCase{{190, 200}, 180.0f, 3}, DirectionCase{{200, 190}, 270.0f, 4},
                                           DirectionCase{{210, 190}, 315.0f, 4},
                                           DirectionCase{{210, 199}, 354.28940686f, 1}));

class ControlWidgetsTest : public RunningSceneTest {
protected:
    // A joystick at (200, 200): base 160 wide, knob 40 (inner ring 60), radius 100.
    HRocker* addRocker(bool followTouch)
    {
        HRocker* rocker = HRocker::HRockerWithCenter(Vec2(200, 200), 100, spriteOfSize(40, 40), spriteOfSize(160, 160),
                                                     followTouch);
        rocker->setDirectionCallback([this](float direction, float distance) {
            lastDirection = direction;
            lastDistance = distance;
        });
        scene->addChild(rocker);
        // The rocker is activated once it is in the scene; an inactive one ignores touches.
        rocker->Active();
        return rocker;
    }
    float lastDirection = 0.0f;
    float lastDistance = 0.0f;
};

TEST_F(ControlWidgetsTest, RockerKnobFollowsTheFingerWithinItsRadius)
{
    HRocker* rocker = addRocker(false);
    int began = 0, ended = 0;
    rocker->setTouchBeganCallback([&] { ++began; });
    rocker->setTouchEndedCallback([&] { ++ended; });
    input()->touchBegan(0, Vec2(210, 200));
    EXPECT_EQ(began, 1);
    input()->touchMoved(0, Vec2(230, 200));
    // One frame covers half the remaining distance: from 200 towards 230 gives 215. That is inside
    // the inner ring of 60, so the move state is 1.
    testsupport::runFrames(1);
    EXPECT_EQ(rocker->getKnob()->getPosition(), Vec2(215, 200)); // half-way to the finger
    EXPECT_NEAR(lastDirection, 0.0f, 1e-3);
    EXPECT_FLOAT_EQ(lastDistance, 15.0f);
    EXPECT_EQ(rocker->moveState(), 1);
    input()->touchMoved(0, Vec2(200, 600));
    // The remaining distance halves with each frame, so thirty frames bring the knob well within
    // the 0.01 tolerance. At 100 from the centre it is beyond the inner ring and the state becomes
    // 2.
    testsupport::runFrames(30);
    EXPECT_NEAR(rocker->getKnob()->getPositionY(), 300.0f, 0.01f); // clamped to the radius
    EXPECT_NEAR(lastDirection, 90.0f, 0.5f);
    EXPECT_EQ(rocker->moveState(), 2);
    input()->touchEnded(0, Vec2(200, 600));
    testsupport::runFrames(1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(rocker->moveState(), 0);
    // A direction of -1 signals release, as 0 already means "right".
    EXPECT_FLOAT_EQ(lastDirection, -1.0f);
    EXPECT_FLOAT_EQ(lastDistance, 0.0f);
    EXPECT_EQ(rocker->getControllingTouch(), RockerControl::kNoTouch);
}

TEST_F(ControlWidgetsTest, RockerTakesOnlyNearTouchesAndNoneWhenInactive)
{
    HRocker* rocker = addRocker(false);
    input()->touchBegan(0, Vec2(450, 200));
    EXPECT_EQ(rocker->getControllingTouch(), RockerControl::kNoTouch);
    input()->touchEnded(0, Vec2(450, 200));
    rocker->Inactive();
    input()->touchBegan(1, Vec2(210, 200));
    EXPECT_EQ(rocker->getControllingTouch(), RockerControl::kNoTouch);
    input()->touchEnded(1, Vec2(210, 200));
    rocker->Active();
    // This point is about 269 from the centre, farther than the refused touch at 250, yet it is
    // accepted. Nearness is thus not a circular distance; the touch is 190 away on each axis.
    input()->touchBegan(2, Vec2(390, 390));
    EXPECT_EQ(rocker->getControllingTouch(), 2);
    // Lets go of the touch although the finger was never lifted.
    rocker->cleanTouchs();
    EXPECT_EQ(rocker->getControllingTouch(), RockerControl::kNoTouch);
}

TEST_F(ControlWidgetsTest, FollowingRockerStartsHiddenAndJumpsToTheTouch)
{
    HRocker* rocker = addRocker(true);
    EXPECT_EQ(rocker->getBase()->getOpacity(), HRocker::kHiddenOpacity);
    EXPECT_EQ(rocker->getChildByTag(RockerControl::kBaseTag), rocker->getBase());
    // The base and the centre jump at once, while the opacity needs frames to fade in.
    input()->touchBegan(0, Vec2(150, 120));
    EXPECT_EQ(rocker->getBase()->getPosition(), Vec2(150, 120));
    EXPECT_EQ(rocker->getCentre(), Vec2(150, 120));
    testsupport::runFrames(40);
    EXPECT_EQ(rocker->getKnob()->getOpacity(), 255);
    input()->touchEnded(0, Vec2(150, 120));
    testsupport::runFrames(40);
    EXPECT_EQ(rocker->getKnob()->getOpacity(), HRocker::kHiddenOpacity);
}

TEST_F(ControlWidgetsTest, PadPicksQuadrantsWithinItsMarginAndFlipsPastTheShift)
{
    ClickControl* pad = ClickControl::create(Vec2(200, 200), spriteOfSize(100, 100));
    std::vector<int> quadrants;
    pad->setDirectionCallback([&](float quadrant, float) { quadrants.push_back(static_cast<int>(quadrant)); });
    scene->addChild(pad);
    pad->Active();
    EXPECT_EQ(pad->getPad()->getOpacity(), 100);
    // The pad is 100 wide, so with the margin it reaches 65 from its centre: 264 is inside and 266
    // is not.
    input()->touchBegan(0, Vec2(266, 200)); // outside the 15-unit margin
    input()->touchEnded(0, Vec2(266, 200));
    EXPECT_TRUE(quadrants.empty());
    input()->touchBegan(0, Vec2(264, 200));
    // Ten units past the centre is too little to flip from right to left; the next move, 21 past,
    // does it.
    input()->touchMoved(0, Vec2(190, 200)); // not yet 20 past the centre
    input()->touchMoved(0, Vec2(179, 200));
    input()->touchMoved(0, Vec2(200, 100)); // only the opposite side can follow
    input()->touchMoved(0, Vec2(221, 200));
    input()->touchEnded(0, Vec2(221, 200));
    // Sixty below the centre is within the margin and picks quadrant 4.
    input()->touchBegan(0, Vec2(200, 140));
    // The vertical flip needs a longer way than the horizontal one: 34 past the centre changes
    // nothing, 36 switches to quadrant 2.
    input()->touchMoved(0, Vec2(200, 234));
    input()->touchMoved(0, Vec2(200, 236));
    input()->touchEnded(0, Vec2(200, 236));
    // Each 0 marks a release. Moves that do not change the quadrant add no entry.
    EXPECT_EQ(quadrants, (std::vector<int>{1, 3, 1, 0, 4, 2, 0}));
}

TEST_F(ControlWidgetsTest, CustomButtonPressesWhileHeldAndReleasesOnce)
{
    int presses = 0, releases = 0;
    CustomButton* button = CustomButton::create(spriteOfSize(50, 50), [&] { ++presses; }, [&] { ++releases; });
    button->setPosition(Vec2(100, 100));
    scene->addChild(button);
    // The button spans 75 to 125, so this tap misses it.
    input()->tap(Vec2(130, 100));
    EXPECT_EQ(presses, 0);
    input()->tap(Vec2(100, 100));
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 1);
    // Turns on repeated presses while the button is held.
    button->scheduleUpdate(true);
    input()->touchBegan(0, Vec2(110, 110));
    testsupport::runFrames(3);
    EXPECT_TRUE(button->isPressed());
    input()->touchEnded(0, Vec2(110, 110));
    testsupport::runFrames(3);
    // One press from the first tap, one from the new touch and one for each of the three frames
    // held. The frames after the release add none.
    EXPECT_EQ(presses, 1 + 1 + 3);
    EXPECT_EQ(releases, 2);
}

TEST_F(ControlWidgetsTest, DragListenerEntersLeavesDropsAndMisses)
{
    DragListener* listener = DragListener::create();
    listener->addRecvDragRect(1, engine::Rect(0, 0, 100, 100));
    listener->addRecvDragRect(2, engine::Rect(200, 0, 100, 100));
    std::vector<std::string> heard;
    auto record = [&](const char* what) {
        return [&heard, what](int key, engine::Node*) { heard.push_back(std::string(what) + std::to_string(key)); };
    };
    listener->setEnterCallback(record("enter"));
    listener->setLeaveCallback(record("leave"));
    listener->setDropCallback(record("drop"));
    listener->setMissCallback(record("miss"));
    engine::Node* item = engine::Node::create();
    // The item starts outside both areas, enters the first, moves within it, then goes straight to
    // the second and stays. Moving or resting inside an area is not reported again.
    for (Vec2 at : {Vec2(150, 50), Vec2(50, 50), Vec2(60, 60), Vec2(250, 50), Vec2(250, 50)}) {
        item->setPosition(at);
        listener->itemMove(item);
    }
    EXPECT_EQ(listener->getCurrentKey(), 2);
    listener->itemMoveEnd(item);
    EXPECT_EQ(listener->getCurrentKey(), DragListener::kNone);
    // Crossing over reports the leave before the enter. Ending the drag answers for both areas: a
    // miss for 1, a drop for 2 where the item lies.
    EXPECT_EQ(heard, (std::vector<std::string>{"enter1", "leave1", "enter2", "miss1", "drop2"}));
}

} // namespace
