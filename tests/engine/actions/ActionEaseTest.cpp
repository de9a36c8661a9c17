/*
 * Checks easing in two ways: as a plain function from progress to eased progress, and as a wrapper
 * that bends the timing of a move on a live node. The curve tests call static functions and need
 * no engine setup. The node tests first put a node into a running scene and then step frames,
 * sampling its position on the way and at the end.
 */
#include "engine/actions/ActionEase.h"
#include "engine/actions/MoveBy.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/engine/EngineFrames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

namespace {

using engine::ActionEase;
using engine::EaseType;
using engine::Vec2;
using testsupport::runFrames;

struct CurveCase {
    std::string name;
    EaseType type;
    // Used here as an exponent: 3 at half way gives 0.5^3 = 0.125.
    float parameter;
    float atHalf;
};

void PrintTo(const CurveCase& c, std::ostream* os)
{
    *os << c.name;
}

class EaseCurveTest : public ::testing::TestWithParam<CurveCase> {};

TEST_P(EaseCurveTest, CurveStartsAtZeroEndsAtOneAndPassesItsHalfWayValue)
{
    const CurveCase& c = GetParam();
    // Both ends are compared exactly, because an eased move lands on its target only if the curve
    // returns 1 there. The half-way value gets a tolerance for rounding.
    EXPECT_EQ(ActionEase::ease(c.type, 0.0f, c.parameter), 0.0f);
    EXPECT_EQ(ActionEase::ease(c.type, 1.0f, c.parameter), 1.0f);
    EXPECT_NEAR(ActionEase::ease(c.type, 0.5f, c.parameter), c.atHalf, 1e-5);
}

// In and Out rows of one family add up to 1 at half way (0.125 and 0.875 for the cubics), since
// one curve is the other turned about the centre. BackIn dips below 0 there.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseCurveTest,
    ::testing::Values(
        CurveCase{"SineIn", EaseType::SineIn, 0, 0.29289322f}, CurveCase{"SineOut", EaseType::SineOut, 0, 0.70710678f},
        CurveCase{"SineInOut", EaseType::SineInOut, 0, 0.5f}, CurveCase{"BackIn", EaseType::BackIn, 0, -0.0876975f},
        CurveCase{"BackOut", EaseType::BackOut, 0, 1.0876975f}, CurveCase{"BackInOut", EaseType::BackInOut, 0, 0.5f},
        CurveCase{"QuadIn", EaseType::QuadIn, 0, 0.25f}, CurveCase{"QuadOut", EaseType::QuadOut, 0, 0.75f},
        CurveCase{"CubicIn", EaseType::CubicIn, 0, 0.125f}, CurveCase{"CubicOut", EaseType::CubicOut, 0, 0.875f},
        CurveCase{"ExpoIn", EaseType::ExpoIn, 0, 0.03125f}, CurveCase{"ExpoOut", EaseType::ExpoOut, 0, 0.96875f},
        CurveCase{"BounceOut", EaseType::BounceOut, 0, 0.765625f},
        CurveCase{"BounceIn", EaseType::BounceIn, 0, 0.234375f},
        CurveCase{"RateInCubed", EaseType::RateIn, 3.0f, 0.125f},
        CurveCase{"ElasticInOut", EaseType::ElasticInOut, 0, 0.5f}),
    [](const ::testing::TestParamInfo<CurveCase>& param) { return param.param.name; });

TEST(EaseCurveShapeTest, BackAndElasticOutOvershootBeforeSettling)
{
    float backPeak = 0.0f;
    float elasticPeak = 0.0f;
    // Only inner points are sampled, as the end value of 1 cannot show an overshoot.
    for (int i = 1; i < 100; ++i) {
        backPeak = std::max(backPeak, ActionEase::ease(EaseType::BackOut, i / 100.0f));
        elasticPeak = std::max(elasticPeak, ActionEase::ease(EaseType::ElasticOut, i / 100.0f));
    }
    EXPECT_GT(backPeak, 1.05f);
    EXPECT_GT(elasticPeak, 1.05f);
}

TEST(EaseCurveShapeTest, ReverseSwapsInAndOut)
{
    EXPECT_EQ(ActionEase::reverseType(EaseType::SineIn), EaseType::SineOut);
    EXPECT_EQ(ActionEase::reverseType(EaseType::BackOut), EaseType::BackIn);
    // An InOut curve is symmetric, so it is its own reverse.
    EXPECT_EQ(ActionEase::reverseType(EaseType::SineInOut), EaseType::SineInOut);
}

class ActionEaseTest : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        auto* scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        node = engine::Node::create();
        scene->addChild(node);
    }
    engine::Node* node = nullptr;
};

TEST_F(ActionEaseTest, BackOutMoveOvershootsItsTargetAndEndsOnIt)
{
    node->runAction(ActionEase::create(EaseType::BackOut, engine::MoveBy::create(1.0f, Vec2(100, 0))));
    // The peak is tracked on each frame, because the end position alone would look the same
    // without an overshoot.
    float peak = 0.0f;
    for (int i = 0; i < 60; ++i) {
        runFrames(1);
        peak = std::max(peak, node->getPositionX());
    }
    EXPECT_GT(peak, 105.0f);
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
}

TEST_F(ActionEaseTest, ReversedEaseRunsTheMirroredCurveBackwards)
{
    auto* eased = ActionEase::create(EaseType::SineIn, engine::MoveBy::create(1.0f, Vec2(100, 0)));
    auto* back = eased->reverse();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getType(), EaseType::SineOut);
    node->runAction(back);
    runFrames(30);
    // Half way, SineOut gives sin(pi/4), so x is about -70.7. Keeping SineIn would give about
    // -29.3.
    EXPECT_NEAR(node->getPositionX(), -100.0f * std::sin(3.14159265f / 4.0f), 1e-3);
}

} // namespace
