/*
 * Drives the battle camera layer with injected touches and wheel steps and checks where its camera
 * ends up and what the touch listener is told. The layer is a singleton that is hung below a
 * content node, given a camera and an area, and then connected to the listener, in that order. The
 * camera's height divided by 1000 is the zoom, and the zoom decides how far the camera may move
 * sideways. Touch handling depends on state kept between events: the tracked touches, the moved
 * flag, and whether a skill is shown.
 */
#include "GameUI/Layer/Battle/CameraManagerLayer.h"

#include "engine/base/Log.h"
#include "engine/events/InputInjector.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "support/engine/EngineFrames.h"
#include "support/game/RecordingTouchesListener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Size;
using engine::Vec2;
using engine::Vec3;

namespace {

// A 720 x 1280 view looks at a 2000 x 3000 area, and the numbers in the tests follow from these
// two sizes.
class CameraManagerLayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::resetEngine();
        // The instance is static and would otherwise carry a camera and touches over from an
        // earlier test.
        CameraManagerLayer::destroyInstance();
        engine::Director* director = engine::Director::getInstance();
        // The view has to exist before setZoomCamera, since the camera's aspect ratio is taken
        // from its size.
        director->setOpenGLView(engine::GLView::createWithFrameSize("test", Size(720, 1280)));
        scene = engine::Scene::create();
        director->runWithScene(scene);
        content = engine::Node::create();
        scene->addChild(content);
        layer = CameraManagerLayer::getInstance();
        layer->setZoomCamera(content, true);
        // The Size overload takes the whole area and puts the camera at its middle, (1000, 1500);
        // the Vec2 overload used in the shake test takes a point.
        layer->setCameraPosition(Size(2000, 3000));
        layer->initEventListenerTouch(&listener);
        input = director->getInputInjector();
    }

    void TearDown() override
    {
        // Touches still held down are cleared while the layer exists; then the layer goes, and the
        // engine last.
        input->resetForTest();
        CameraManagerLayer::destroyInstance();
        testsupport::resetEngine();
    }

    // The position is returned by value, so a stored start position does not change with the
    // camera.
    Vec3 cameraAt() const { return layer->getMyCamera()->getPosition3D(); }

    engine::Scene* scene = nullptr;
    engine::Node* content = nullptr;
    CameraManagerLayer* layer = nullptr;
    engine::InputInjector* input = nullptr;
    // The layer is given this object's address. TearDown destroys the layer before the fixture's
    // members go, so the pointer does not outlive its target.
    testsupport::RecordingTouchesListener listener;
};

} // namespace

TEST_F(CameraManagerLayerTest, SetZoomCameraPutsAPerspectiveCameraOverTheContent)
{
    engine::Camera* camera = layer->getMyCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(layer->getParent(), content);
    EXPECT_EQ(camera->getParent(), layer);
    EXPECT_EQ(camera->getCameraFlag(), 2);
    EXPECT_FLOAT_EQ(camera->getFieldOfView(), 40.0f);
    EXPECT_FLOAT_EQ(camera->getAspectRatio(), 720.0f / 1280.0f);
    EXPECT_FLOAT_EQ(camera->getNearPlane(), 800.0f);
    EXPECT_FLOAT_EQ(camera->getFarPlane(), 5000.0f);
    EXPECT_EQ(layer->getSkillTouchId(), -1);
    EXPECT_TRUE(layer->getIsZoomMove());
    // The middle of the area, at the base distance.
    EXPECT_EQ(cameraAt(), Vec3(1000, 1500, 1000));
    EXPECT_FLOAT_EQ(layer->getCurScaleOfZooming(), 1.0f);
}

TEST_F(CameraManagerLayerTest, ClampsZoomAndPositionToTheVisualArea)
{
    // 2000 × 3000 on 720 × 1280: zoom from 0.8 to min(1928 / 720, 2928 / 1280) = 2.2875.
    struct Case {
        Vec3 in;
        Vec3 out;
    };
    const Case cases[] = {
        {{1000, 1500, 5000}, {1000, 1500, 2287.5f}},
        {{1000, 1500, 100}, {1000, 1500, 800}},
        {{1000, 1500, 1500}, {1000, 1500, 1500}},
        // At zoom 1: rx = (2000 - 720) / 2 = 640, ry = (3000 - 1280) / 2 = 860; x in [396, 1604], y in [676, 2324].
        {{0, 0, 1000}, {396, 676, 1000}},
        {{5000, 9000, 1000}, {1604, 2324, 1000}},
        // At the largest zoom: rx = trunc((2000 - 1647) / 2) = 176, ry = trunc((3000 - 2928) / 2) = 36.
        {{0, 0, 9000}, {860, 1500, 2287.5f}},
    };
    // The height is limited first, and the limited zoom then gives the range for x and y. The
    // ranges in the table are the centre plus or minus (r - 36): at zoom 1, x starts at 1000 -
    // (640 - 36) = 396. At the largest zoom ry is 36, so y has no room left and stays at 1500.
    for (const Case& c : cases) {
        // varifyCameraPos changes its argument in place, so it works on a copy and the input stays
        // available for the message.
        Vec3 v = c.in;
        layer->varifyCameraPos(v);
        EXPECT_FLOAT_EQ(v.x, c.out.x) << c.in.x << "," << c.in.y << "," << c.in.z;
        EXPECT_FLOAT_EQ(v.y, c.out.y) << c.in.x << "," << c.in.y << "," << c.in.z;
        EXPECT_FLOAT_EQ(v.z, c.out.z) << c.in.x << "," << c.in.y << "," << c.in.z;
    }
    layer->setVisualArea(Size(1440, 2560));
    // The view divided by the area: 720 / 1440 and 1280 / 2560 are both 0.5.
    EXPECT_FLOAT_EQ(layer->getMinScaleOfContent(), 0.5f);
    EXPECT_FLOAT_EQ(layer->getMaxScaleOfZooming(), 1.5f);
}

TEST_F(CameraManagerLayerTest, ADragPansOnlyFromSixtyFourUnitsOnAndTheContentFollowsTheFinger)
{
    input->touchBegan(0, Vec2(300, 500));
    input->touchMoved(0, Vec2(340, 540)); // 56.6 from the start
    EXPECT_EQ(cameraAt(), Vec3(1000, 1500, 1000));
    EXPECT_EQ(layer->getMovedFlag(), 0);

    input->touchMoved(0, Vec2(360, 540)); // 72.1 from the start: the drag starts
    EXPECT_EQ(layer->getMovedFlag(), 1);
    const Vec3 afterFirst = cameraAt();
    EXPECT_LT(afterFirst.x, 1000.0f); // the finger went right: the camera goes left
    // The threshold is measured from where the finger went down, but the pan uses the step since
    // the last move, (340, 540) to (360, 540), so y does not change.
    EXPECT_FLOAT_EQ(afterFirst.y, 1500.0f);

    // Once dragging, small steps pan too; a finger moving down pulls the view up.
    input->touchMoved(0, Vec2(360, 530));
    EXPECT_GT(cameraAt().y, 1500.0f);
    input->touchEnded(0, Vec2(360, 530));
    EXPECT_EQ(layer->getMovedFlag(), 0);
    EXPECT_EQ(layer->getTrackedTouchCount(), 0u);
    // The second number of a move or an end is the moved flag. The end reports 1 although the flag
    // is 0 afterwards, so the listener is told before the flag is cleared and can tell a drag from
    // a tap.
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"began 1", "moved 1 0", "moved 1 1", "moved 1 1", "ended 1 1"}));
}

TEST_F(CameraManagerLayerTest, PanningMovesTheContentPointUnderTheFingerWithIt)
{
    input->touchBegan(0, Vec2(100, 100));
    input->touchMoved(0, Vec2(100, 200)); // starts the drag
    // The reference point is taken once the drag has started, because moves below the threshold
    // leave the camera still and the finger would slide over the content.
    const Vec2 under = layer->convertToNodeSpaceByCameraVec2(Vec2(100, 200));
    input->touchMoved(0, Vec2(150, 260));
    const Vec2 now = layer->convertToNodeSpaceByCameraVec2(Vec2(150, 260));
    EXPECT_NEAR(now.x, under.x, 0.05f);
    EXPECT_NEAR(now.y, under.y, 0.05f);
}

TEST_F(CameraManagerLayerTest, TheTopBandNeitherPansNorTellsTheListener)
{
    input->touchBegan(0, Vec2(300, 1200)); // within 200 of the top
    // The place where a touch begins decides: this finger moves out of the band to y = 900 and is
    // still ignored.
    input->touchMoved(0, Vec2(300, 900));
    input->touchEnded(0, Vec2(300, 900));
    EXPECT_EQ(cameraAt(), Vec3(1000, 1500, 1000));
    EXPECT_TRUE(listener.calls.empty());
    EXPECT_EQ(layer->getTrackedTouchCount(), 0u);
    // The limit is 1280 - 200 = 1080, and 1080 itself still counts as a touch.
    EXPECT_FALSE(layer->isTouch(Vec2(0, 1081)));
    EXPECT_TRUE(layer->isTouch(Vec2(0, 1080)));
}

TEST_F(CameraManagerLayerTest, PinchAndWheelZoomInStepsOfEight)
{
    input->touchesBegan({{0, Vec2(300, 500)}, {1, Vec2(400, 500)}});
    input->touchesMoved({{0, Vec2(280, 500)}, {1, Vec2(420, 500)}}); // fingers apart: closer
    EXPECT_FLOAT_EQ(cameraAt().z, 992.0f);
    // A step is 8 whatever the distance: the gap grew by 40 before and shrinks by 80 here. The
    // wheel likewise looks at the sign alone, so -3 below also moves the camera by 8.
    input->touchesMoved({{0, Vec2(320, 500)}, {1, Vec2(380, 500)}}); // closer than at the start: back
    EXPECT_FLOAT_EQ(cameraAt().z, 1000.0f);
    input->touchesEnded({{0, Vec2(320, 500)}, {1, Vec2(380, 500)}});
    EXPECT_EQ(listener.calls.back(), "ended 2 1"); // a pinch ends as a move

    listener.calls.clear();
    input->mouseScroll(0, 1);
    EXPECT_FLOAT_EQ(cameraAt().z, 1008.0f);
    input->mouseScroll(0, -3);
    EXPECT_FLOAT_EQ(cameraAt().z, 1000.0f);
    // This stops the zoom but not the report; the listener still gets its third "scroll".
    layer->setIsZoomMove(false);
    input->mouseScroll(0, 1);
    EXPECT_FLOAT_EQ(cameraAt().z, 1000.0f);
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"scroll", "scroll", "scroll"}));
}

TEST_F(CameraManagerLayerTest, AShakeEndsWhereItBeganEvenWhenShakenAgain)
{
    // An off-centre start, so that a shake which merely returned to the middle of the area would
    // fail.
    layer->setCameraPosition(Vec2(900, 1400));
    const Vec3 start = cameraAt();
    layer->shakeCamera();
    bool moved = false;
    for (int frame = 0; frame < 4; ++frame) {
        testsupport::runFrames(1, 0.02f);
        const Vec3 at = cameraAt();
        // One displaced frame is enough, so the results are gathered over the loop instead of
        // demanded of each frame.
        moved = moved || at != start;
        EXPECT_LE(std::abs(at.x - start.x), 10.0f);
        EXPECT_LE(std::abs(at.y - start.y), 10.0f);
        EXPECT_FLOAT_EQ(at.z, start.z);
    }
    EXPECT_TRUE(moved);
    // The second shake must return to the first one's starting place. If it took the current,
    // displaced position as its start, repeated shakes would let the camera drift.
    layer->shakeCamera(); // while shaken off its place
    testsupport::runFrames(10, 0.02f);
    EXPECT_FALSE(layer->isShaking());
    EXPECT_EQ(cameraAt(), start);
}

TEST_F(CameraManagerLayerTest, MoveCameraPositionGetsThereInTenSteps)
{
    layer->moveCameraPosition(Vec2(1100, 1300), 0.0f);
    // One short frame has to leave the camera on its way, which rules out a jump; twenty more are
    // enough for the ten steps.
    testsupport::runFrames(1, 0.005f);
    EXPECT_GT(cameraAt().x, 1000.0f);
    EXPECT_LT(cameraAt().x, 1100.0f);
    testsupport::runFrames(20, 0.005f);
    EXPECT_NEAR(cameraAt().x, 1100.0f, 0.01f);
    EXPECT_NEAR(cameraAt().y, 1300.0f, 0.01f);
}

TEST_F(CameraManagerLayerTest, EndedTouchesAreLetGoWhileEventsAreOff)
{
    layer->setIsTriggerEvents(false);
    input->touchBegan(0, Vec2(300, 500));
    input->touchMoved(0, Vec2(500, 500));
    input->touchEnded(0, Vec2(500, 500));
    // Releases are tracked even with events off. A touch left in the list would count as a second
    // finger in the next gesture.
    EXPECT_EQ(layer->getTrackedTouchCount(), 0u);
    EXPECT_EQ(cameraAt(), Vec3(1000, 1500, 1000));
    // The start of a touch is reported with events off, but the move and the end are not, so a
    // listener must not count on an end for each start.
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"began 1"}));
}

TEST_F(CameraManagerLayerTest, WithASkillShownOnlyTheSkillTouchEndsIt)
{
    input->touchesBegan({{0, Vec2(300, 500)}, {1, Vec2(400, 500)}});
    layer->setIsShowSkill(true);
    layer->setSkillTouchId(1);
    input->touchesMoved({{0, Vec2(200, 500)}, {1, Vec2(500, 500)}});
    EXPECT_FLOAT_EQ(cameraAt().z, 1000.0f); // no pinch while a skill is shown
    // Lifting the other finger stops its tracking but leaves the skill shown.
    input->touchEnded(0, Vec2(200, 500));
    EXPECT_TRUE(layer->getIsShowSkill());
    EXPECT_EQ(layer->getTrackedTouchCount(), 1u);
    input->touchEnded(1, Vec2(500, 500));
    EXPECT_FALSE(layer->getIsShowSkill());
    // Id -1 means that no touch holds a skill, the same value as after setup.
    EXPECT_EQ(layer->getSkillTouchId(), -1);
    EXPECT_EQ(layer->getTrackedTouchCount(), 0u);
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"began 2", "ended 1 0"}));
}

TEST_F(CameraManagerLayerTest, IsInTheCameraIsTheViewAtTheCurrentZoomAndABorder)
{
    // Zoom 1 at (1000, 1500): 792 × 1352 around it.
    EXPECT_TRUE(layer->isInTheCamera(Vec2(1000 + 396, 1500 - 676)));
    // Half of 792 is 396 and the edge itself is inside, so 396 units off the centre passes and 397
    // does not.
    EXPECT_FALSE(layer->isInTheCamera(Vec2(1000 + 397, 1500)));
    EXPECT_FALSE(layer->isInTheCamera(Vec2(1000, 1500 + 677)));
}

TEST_F(CameraManagerLayerTest, DestroyingTakesTheLayerDownAndAFreshOneComesNext)
{
    CameraManagerLayer::destroyInstance();
    // The old layer pointer is dangling from here until it is fetched again, so the checks use the
    // content node and the listener.
    EXPECT_EQ(content->getChildrenCount(), 0u);
    listener.calls.clear();
    input->touchBegan(0, Vec2(300, 500));
    input->mouseScroll(0, 1);
    EXPECT_TRUE(listener.calls.empty());
    // A fresh instance has neither camera nor parent, so the setup calls are needed again before
    // it can be used.
    layer = CameraManagerLayer::getInstance();
    EXPECT_EQ(layer->getMyCamera(), nullptr);
    EXPECT_EQ(layer->getParent(), nullptr);
}
