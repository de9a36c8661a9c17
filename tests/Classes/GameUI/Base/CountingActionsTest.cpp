/*
 * Checks actions that change a node over time: counts written into a label, and a zoom that also
 * changes the scheduler's time scale. The formatting cases call a static function and need no
 * scene. The other tests run an action on a node in the fixture's scene, step a fixed number of
 * frames and read the node back. Frame count times frame length gives the elapsed time, so
 * changing either one moves the expected values.
 */
#include "GameUI/Base/DigitalBeatingAction.h"
#include "GameUI/Base/NumberAction.h"
#include "GameUI/Base/ScaleScene.h"
#include "RunningSceneTest.h"

#include "engine/actions/Sequence.h"
#include "engine/scene/Label.h"
#include "engine/scheduler/Scheduler.h"

#include <string>

using engine::Vec2;

namespace {

struct NumberCase {
    float value, from, to;
    bool clock;
    std::string expected;
};

class NumberActionFormat : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberActionFormat, ShowsTheValue)
{
    const NumberCase& c = GetParam();
    EXPECT_EQ(NumberAction::format(c.value, c.from, c.to, c.clock), c.expected);
}

// Clock text drops the fraction: 125.7 is 2 minutes and 5 seconds, so "02:05". Plain numbers round
// up, 5.5 to "6", but a count down to 0 shows one decimal from 1.0 downwards, so 0.46 gives "0.5".
// A count up does not pass its end: 7.2 on the way to 7 stays "7" and not "8".
INSTANTIATE_TEST_SUITE_P(Cases, NumberActionFormat,
                         ::testing::Values(NumberCase{125.7f, 200, 0, true, "02:05"}, NumberCase{9.0f, 9, 0, true, "00:09"},
                                           NumberCase{0.46f, 10, 0, false, "0.5"}, NumberCase{1.0f, 10, 0, false, "1.0"},
                                           NumberCase{10.0f, 10, 0, false, "10"}, NumberCase{5.5f, 10, 0, false, "6"},
                                           NumberCase{3.0f, 10, 3, false, "3"}, NumberCase{2.5f, 10, 3, false, "3"},
                                           NumberCase{7.2f, 2, 7, false, "7"}, NumberCase{4.2f, 2, 7, false, "5"}));

class CountingActionsTest : public RunningSceneTest {
protected:
    engine::Label* addLabel(const std::string& text)
    {
        engine::Label* label = engine::Label::createWithSystemFont(text, "Arial", 20);
        scene->addChild(label);
        return label;
    }
    engine::Scheduler* scheduler() const { return engine::Director::getInstance()->getScheduler(); }
};

TEST_F(CountingActionsTest, NumberActionCountsTheLabelDown)
{
    engine::Label* label = addLabel("");
    label->runAction(NumberAction::create(10.0f, 0.0f, 10.0f, false));
    testsupport::runFrames(10, 0.25f);
    EXPECT_EQ(label->getString(), "8"); // 7.5 shown rounded up
    // With the first 10 frames this makes 40 * 0.25 = 10 seconds, the full length, so the action
    // has ended and left the label.
    testsupport::runFrames(30, 0.25f);
    EXPECT_EQ(label->getString(), "0.0");
    EXPECT_EQ(label->getNumberOfRunningActions(), 0u);
}

TEST_F(CountingActionsTest, DigitalBeatingCountsFromTheLabelsNumberAndClonesWork)
{
    engine::Label* label = addLabel("100");
    auto* beat = DigitalBeatingAction::create(1.0f, 200); // autoreleased: gone after the next frame
    EXPECT_NE(beat->copyWithZone(nullptr), nullptr);
    // The clone runs first, from the label's 100 to 200 in one second: two frames of 0.25 s give
    // 100 + 100 * 0.5 = 150, two more give 200. Both parts are made before any frame runs, while
    // beat is still alive.
    label->runAction(engine::Sequence::create(beat->clone(), beat->reverse()));
    testsupport::runFrames(2, 0.25f);
    EXPECT_EQ(label->getString(), "150");
    testsupport::runFrames(2, 0.25f);
    EXPECT_EQ(label->getString(), "200");
}

TEST_F(CountingActionsTest, ScaleSceneZoomsAroundTheFocusInSlowMotionAndRestores)
{
    engine::Node* node = engine::Node::create();
    node->setPosition(Vec2(100, 100));
    scene->addChild(node);
    ScaleScene* zoom = ScaleScene::create(1.0f, Vec2(0, 0), 2.0f, 0.25f, 0.25f);
    EXPECT_FLOAT_EQ(scheduler()->getTimeScale(), 1.0f); // creating it changes nothing
    zoom->clone();
    node->runAction(zoom);
    testsupport::runFrames(1, 0.1f);
    EXPECT_FLOAT_EQ(scheduler()->getTimeScale(), ScaleScene::kSlowMotion);
    testsupport::runFrames(14, 0.1f); // 0.3 s of action time at most, past the zoom-in part
    EXPECT_FLOAT_EQ(node->getScale(), 2.0f);
    // Zooming around a focus moves the node as well: focus + (start - focus) * scale, here 0 +
    // (100 - 0) * 2 = 200 on both axes.
    EXPECT_EQ(node->getPosition(), Vec2(200, 200));
    testsupport::runFrames(30, 0.1f);
    EXPECT_FLOAT_EQ(scheduler()->getTimeScale(), 1.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(node->getScale(), 1.0f);
    EXPECT_EQ(node->getPosition(), Vec2(100, 100));
}

TEST_F(CountingActionsTest, StoppedScaleSceneLeavesNoSlowMotionAndZeroPartsJump)
{
    engine::Node* node = engine::Node::create();
    scene->addChild(node);
    engine::Action* zoom = node->runAction(ScaleScene::create(2.0f, Vec2(50, 50), 3.0f, 0.0f, 0.0f));
    testsupport::runFrames(1, 0.1f);
    EXPECT_FLOAT_EQ(node->getScale(), 3.0f);
    // One frame is enough because the zoom-in part has zero length; the position is 50 + (0 - 50)
    // * 3 = -100.
    EXPECT_EQ(node->getPosition(), Vec2(-100, -100));
    // The time scale sits on the director's scheduler and not on the node, so an action stopped
    // before its end has to put it back itself, along with scale and position.
    node->stopAction(zoom);
    EXPECT_FLOAT_EQ(scheduler()->getTimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(node->getScale(), 1.0f);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
}

} // namespace
