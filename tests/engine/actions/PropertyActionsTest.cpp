/*
 * Checks actions that change scale, rotation, opacity, colour, visibility or tree membership. A
 * parameter table covers the ones that interpolate a value: each row prepares the node, makes the
 * action and reads one value half way and at the end. Separate tests cover blinking, instant
 * actions and removal, where the frame of the change or the state left behind matters more than a
 * curve. They all share a fixture with one node in a running scene.
 */
#include "engine/actions/Blink.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Hide.h"
#include "engine/actions/Place.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/TintBy.h"
#include "engine/actions/TintTo.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/engine/EngineFrames.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

using engine::Color3B;
using engine::Node;
using engine::Vec2;
using testsupport::runFrames;

class PropertyActionsTest : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        node = Node::create();
        scene->addChild(node);
    }
    engine::Scene* scene = nullptr;
    Node* node = nullptr;
};

// One property action of 1 s: the state it starts from, the value read half way and at the end.
struct PropertyCase {
    std::string name;
    // Runs before the action is started, so the action finds this state as its starting point.
    std::function<void(Node*)> prepare;
    // Makes the action on demand, since the table is built before the engine is set up for a test.
    std::function<engine::Action*()> make;
    // Returns float for each property, so that byte values such as opacity and plain floats fit
    // one comparison.
    std::function<float(const Node*)> read;
    float halfWay;
    float end;
};

void PrintTo(const PropertyCase& c, std::ostream* os)
{
    *os << c.name;
}

// Combines the node fixture with the parameter interface alone, to keep a single ::testing::Test
// base.
class PropertyCurveTest : public PropertyActionsTest, public ::testing::WithParamInterface<PropertyCase> {};

TEST_P(PropertyCurveTest, ValueIsInterpolatedAndEndsExactly)
{
    const PropertyCase& c = GetParam();
    c.prepare(node);
    node->runAction(c.make());
    runFrames(30);
    EXPECT_NEAR(c.read(node), c.halfWay, 1e-3);
    runFrames(30);
    // Exact on purpose: the end must be the requested value, without interpolation error.
    EXPECT_EQ(c.read(node), c.end);
}

const auto kScaleX = [](const Node* n) { return n->getScaleX(); };
const auto kScaleY = [](const Node* n) { return n->getScaleY(); };
const auto kRotation = [](const Node* n) { return n->getRotation(); };
const auto kOpacity = [](const Node* n) { return static_cast<float>(n->getOpacity()); };
const auto kRed = [](const Node* n) { return static_cast<float>(n->getColor().r); };
const auto kBlue = [](const Node* n) { return static_cast<float>(n->getColor().b); };

// Opacity and colour start at 255 unless a row sets them. Both fades read 128 half way because
// 127.5 is rounded up. ScaleBy multiplies, so 1.5 goes to 3.0 and passes 2.25. A rotation of 725
// counts as 5, so the way to -90 is -95 degrees and its middle is -42.5. The blue tint would reach
// 100 + 300 = 400 and is held at 255, while its half-way value of 250 is still below the limit.
INSTANTIATE_TEST_SUITE_P(
    Properties, PropertyCurveTest,
    ::testing::Values(
        PropertyCase{"ScaleTo", [](Node*) {}, [] { return engine::ScaleTo::create(1.0f, 3.0f); }, kScaleX, 2.0f, 3.0f},
        PropertyCase{"ScaleToXY", [](Node*) {}, [] { return engine::ScaleTo::create(1.0f, 1.0f, 0.0f); }, kScaleY, 0.5f,
                     0.0f},
        PropertyCase{"ScaleBy", [](Node* n) { n->setScale(1.5f); }, [] { return engine::ScaleBy::create(1.0f, 2.0f); },
                     kScaleX, 2.25f, 3.0f},
        PropertyCase{"RotateBy", [](Node* n) { n->setRotation(30); }, [] { return engine::RotateBy::create(1.0f, 90); },
                     kRotation, 75.0f, 120.0f},
        // The short way round: from 350 to 10 passes 0 (the start is brought to -10).
        PropertyCase{"RotateToShortWay", [](Node* n) { n->setRotation(350); },
                     [] { return engine::RotateTo::create(1.0f, 10); }, kRotation, 0.0f, 10.0f},
        PropertyCase{"RotateToFromManyTurns", [](Node* n) { n->setRotation(725); },
                     [] { return engine::RotateTo::create(1.0f, -90); }, kRotation, -42.5f, -90.0f},
        PropertyCase{"FadeOut", [](Node*) {}, [] { return engine::FadeOut::create(1.0f); }, kOpacity, 128.0f, 0.0f},
        PropertyCase{"FadeIn", [](Node* n) { n->setOpacity(0); }, [] { return engine::FadeIn::create(1.0f); }, kOpacity,
                     128.0f, 255.0f},
        PropertyCase{"FadeTo", [](Node*) {}, [] { return engine::FadeTo::create(1.0f, 55); }, kOpacity, 155.0f, 55.0f},
        PropertyCase{"TintTo", [](Node*) {}, [] { return engine::TintTo::create(1.0f, 55, 0, 0); }, kRed, 155.0f,
                     55.0f},
        PropertyCase{"TintByClampsAt255", [](Node* n) { n->setColor(Color3B(100, 100, 100)); },
                     [] { return engine::TintBy::create(1.0f, 0, 0, 300); }, kBlue, 250.0f, 255.0f}),
    [](const ::testing::TestParamInfo<PropertyCase>& param) { return param.param.name; });

TEST_F(PropertyActionsTest, BlinkAlternatesHiddenAndShownHalvesAndRestoresVisibility)
{
    // Two blinks in 1 s last 0.5 s each: hidden for the first 0.25 s, then shown for 0.25 s.
    node->runAction(engine::Blink::create(1.0f, 2));
    std::string seen;
    for (int frame = 1; frame <= 60; ++frame) {
        runFrames(1);
        // One sample per 6 frames is one per 0.1 s, which avoids reading exactly at the switches
        // at 0.25 s and 0.75 s.
        if (frame % 6 == 0) seen += node->isVisible() ? "1" : "0";
    }
    // Samples at 0.1 s steps: hidden, hidden, shown, shown, hidden (0.5 s starts the second blink), ...
    EXPECT_EQ(seen, "0011000111");
    EXPECT_TRUE(node->isVisible());
}

TEST_F(PropertyActionsTest, BlinkThenHideLeavesTheNodeHidden)
{
    node->runAction(engine::Sequence::create(engine::Blink::create(0.75f, 3), engine::Hide::create()));
    // The blink ends in frame 45 and gives back the visibility, and Hide runs in the same frame.
    // It has to act after that restore, or the node would stay visible.
    runFrames(45);
    EXPECT_FALSE(node->isVisible());
}

TEST_F(PropertyActionsTest, StoppingABlinkGivesBackTheVisibility)
{
    // Starts hidden, so that giving back the old state differs from simply showing the node.
    node->setVisible(false);
    node->runAction(engine::Blink::create(1.0f, 1));
    // Frame 40 is at 0.67 s, in the shown half of the single blink.
    runFrames(40);
    EXPECT_TRUE(node->isVisible());
    node->stopAllActions();
    EXPECT_FALSE(node->isVisible());
}

TEST_F(PropertyActionsTest, InstantActionsApplyOnTheirStep)
{
    node->runAction(engine::Sequence::create(engine::Hide::create(), engine::Place::create(Vec2(-1000, -1000)),
                                             engine::CallFunc::create([](Node* target) { target->setTag(9); })));
    // Starting the sequence changes nothing yet; the first step comes with the next frame.
    EXPECT_TRUE(node->isVisible());
    // None of the three actions takes time, so one frame runs them all.
    runFrames(1);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(-1000, -1000));
    EXPECT_EQ(node->getTag(), 9);
    node->runAction(engine::Show::create());
    runFrames(1);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(PropertyActionsTest, RemoveSelfTakesTheNodeOutOfItsParent)
{
    node->runAction(engine::Sequence::create(engine::FadeOut::create(0.5f), engine::RemoveSelf::create()));
    // 29 frames are 0.483 s, just short of the end of the fade.
    runFrames(29);
    EXPECT_EQ(node->getParent(), scene);
    runFrames(1);
    // Only the scene is asked here, because the node may have been destroyed with its removal.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

} // namespace
