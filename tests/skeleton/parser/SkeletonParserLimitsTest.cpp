// Hostile skeleton and texture files: nesting without end, sizes and counts at and past the
// parsers' caps, numbers outside the int range.
#include "skeleton/SkeletonFixture.h"

#include "engine/base/Log.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/data/AnimationData.h"
#include "skeleton/data/ArmatureData.h"
#include "skeleton/data/SkeletonData.h"
#include "skeleton/factory/Factory.h"
#include "skeleton/parser/AnimationDataParser.h"
#include "skeleton/parser/SkeletonDataParser.h"
#include "skeleton/parser/TextureAtlasDataParser.h"

#include <cmath>
#include <functional>
#include <ostream>

namespace skeletontest {
namespace {

using skeleton::Factory;
using Parser = skeleton::SkeletonDataParser;

// `unit` `count` times, joined by commas.
std::string repeated(const std::string& unit, std::size_t count)
{
    // The comma goes in front of each unit but the first, so a count of 0 gives an empty text and
    // "x" three times gives "x,x,x".
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += (i ? "," : "") + unit;
    return text;
}

// One armature "a" with `bones` bones, each listed before its parent (the slowest order to sort).
std::string armature(const std::string& name, std::size_t bones)
{
    // With 3 bones, b0 names b1 as its parent, b1 names b2, and b2 is the root.
    std::string text = R"({"name":")" + name + R"(","bone":[)";
    for (std::size_t i = 0; i < bones; ++i) {
        text += (i ? "," : "") + std::string(R"({"name":"b)") + std::to_string(i) + "\"";
        text += i + 1 < bones ? R"(,"parent":"b)" + std::to_string(i + 1) + "\"}" : "}";
    }
    return text + "]}";
}

std::string file(const std::string& armatures) { return R"({"name":"limits","armature":[)" + armatures + "]}"; }

// One armature with one bone "b" and the given further members.
std::string oneBone(const std::string& members) { return file(R"({"name":"a","bone":[{"name":"b"}],)" + members + "}"); }

// The slots all carry the name "s", so the case at the cap also relies on repeated names being
// accepted.
std::string slots(std::size_t count) { return oneBone(R"("slot":[)" + repeated(R"({"name":"s","parent":"b"})", count) + "]"); }

std::string displays(std::size_t count)
{
    return oneBone(R"("slot":[{"name":"s","parent":"b"}],"skin":[{"slot":[{"name":"s","display":[)" +
                   repeated(R"({"name":"d"})", count) + "]}]}]");
}

std::string events(std::size_t count)
{
    // The frames have length 0, so the number of events can grow while the animation stays one
    // frame long.
    return oneBone(R"("animation":[{"name":"m","duration":1,"playTimes":0,"frame":[)" +
                   repeated(R"({"duration":0,"event":"e"})", count) + "]}]");
}

std::string armatures(std::size_t count)
{
    std::string list;
    // Each armature gets its own name (a0, a1 and so on) and a single bone, which keeps the bone
    // count far from deciding the result.
    for (std::size_t i = 0; i < count; ++i) list += (i ? "," : "") + armature("a" + std::to_string(i), 1);
    return file(list);
}

// One limit to test: make(n) must return a text that is valid apart from holding n of the limited
// items, so that the count alone decides between loading and refusal.
struct CapCase {
    const char* label;
    std::function<std::string(std::size_t)> make;
    std::size_t cap;
    const char* refusal; // part of the log line past the cap
};

// GoogleTest finds this by argument-dependent lookup and prints the label; without it a failure
// would show the raw bytes of the struct.
void PrintTo(const CapCase& c, std::ostream* os) { *os << c.label; }

class SkeletonCapTest : public SkeletonTest, public ::testing::WithParamInterface<CapCase> {};

TEST_P(SkeletonCapTest, LoadsAtTheCapAndRefusesOnePastItWithOneLogLine)
{
    const CapCase& c = GetParam();
    Factory* factory = Factory::getInstance();
    EXPECT_NE(factory->parseSkeletonData(c.make(c.cap), "at"), nullptr);

    // The capture starts after the load at the cap, so only lines from the refused load are
    // counted.
    engine::LogCapture capture;
    EXPECT_EQ(factory->parseSkeletonData(c.make(c.cap + 1), "past"), nullptr);
    EXPECT_EQ(factory->getSkeletonData("past"), nullptr);
    // This must be an ASSERT, because the failure message of the next check calls front(), which
    // needs at least one line.
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.contains(c.refusal)) << capture.lines().front();
}

// The caps are read from the parser constants, so the cases move along when a cap is changed. The
// labels become part of the test names, where GoogleTest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Counts, SkeletonCapTest,
    ::testing::Values(CapCase{"armatures", armatures, Parser::kMaxArmatures, "armatures"},
                      CapCase{"bones", [](std::size_t n) { return file(armature("a", n)); }, Parser::kMaxBones, "bones"},
                      CapCase{"slots", slots, Parser::kMaxSlots, "slots"},
                      CapCase{"displays", displays, Parser::kMaxDisplays, "displays"},
                      CapCase{"events", events, skeleton::AnimationDataParser::kMaxEvents, "events"}),
    [](const ::testing::TestParamInfo<CapCase>& param) { return std::string(param.param.label); });

class SkeletonParserLimitsTest : public SkeletonTest {};

TEST_F(SkeletonParserLimitsTest, TextsNestedWithoutEndAreRefusedWithoutExhaustingTheStack)
{
    // A parser that recursed per level ran out of stack on these long before their size cap.
    Factory* factory = Factory::getInstance();
    engine::LogCapture capture;
    // The text is exactly as long as the size cap allows, so it is the nesting that has to be
    // refused here and not the length.
    EXPECT_EQ(factory->parseSkeletonData(std::string(Parser::kMaxTextBytes, '['), "deep"), nullptr);
    EXPECT_EQ(factory->parseTextureAtlasData(std::string(skeleton::TextureAtlasDataParser::kMaxTextBytes, '['), "deep"),
              nullptr);
    EXPECT_EQ(capture.lines().size(), 2u);
}

TEST_F(SkeletonParserLimitsTest, TextsPastTheSizeCapAreNotParsed)
{
    const std::string skeletonText = probeSkeleton(24, R"({"name":"m","duration":1})");
    const std::string atlasText = R"({"name":"t","SubTexture":[{"name":"p","width":2,"height":2}]})";
    Factory* factory = Factory::getInstance();
    // Spaces after the closing brace are valid JSON, so the padding brings the text to exactly the
    // cap without changing its content.
    EXPECT_NE(factory->parseSkeletonData(skeletonText + std::string(Parser::kMaxTextBytes - skeletonText.size(), ' '),
                                         "at"),
              nullptr);
    EXPECT_NE(factory->parseTextureAtlasData(
                  atlasText + std::string(skeleton::TextureAtlasDataParser::kMaxTextBytes - atlasText.size(), ' '), "at"),
              nullptr);

    engine::LogCapture capture;
    // Here a full cap of spaces is added to the text, which puts it over the limit by the length
    // of the JSON itself.
    EXPECT_EQ(factory->parseSkeletonData(skeletonText + std::string(Parser::kMaxTextBytes, ' '), "past"), nullptr);
    EXPECT_EQ(factory->parseTextureAtlasData(atlasText + std::string(skeleton::TextureAtlasDataParser::kMaxTextBytes, ' '),
                                             "past"),
              nullptr);
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_TRUE(capture.contains("larger than"));
}

TEST_F(SkeletonParserLimitsTest, FrameLengthsBeyondTheIntRangeOrBelowZeroKeepTimesInOrder)
{
    // Lengths that did not fit an int were converted without a check, and their sum overflowed.
    const std::string text = probeSkeleton(24, R"({"name":"m","duration":1e300,
        "bone":[{"name":"arm","translateFrame":[{"duration":1e300,"x":1},{"duration":2147483647,"x":2},
                                                {"duration":-5,"x":3},{"x":4}]}],
        "frame":[{"duration":-1e300,"event":"a"},{"duration":3,"event":"b"},{"duration":-2,"event":"c"},
                 {"event":"d"}]})");
    skeleton::SkeletonData* data = Factory::getInstance()->parseSkeletonData(text, "wide");
    ASSERT_NE(data, nullptr);
    const skeleton::AnimationData* animation = data->getArmature("probe")->getAnimation("m");
    ASSERT_NE(animation, nullptr);
    // The length of 1e300 is held at the largest int, 2147483647.
    EXPECT_EQ(animation->getFrameCount(), 2147483647);

    const auto& names = animation->getEvents();
    ASSERT_EQ(names.size(), 4u);
    const char* const order[] = {"a", "b", "c", "d"};
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(names[i].name, order[i]);
    EXPECT_FLOAT_EQ(names[1].time, 0.0f); // a negative length counts as none
    // Event b lasts 3 frames at 24 frames a second, so c starts at 0.125 s. The length of -2 after
    // c adds nothing, so d starts at the same time.
    EXPECT_FLOAT_EQ(names[2].time, 3.0f / 24.0f);
    EXPECT_FLOAT_EQ(names[3].time, 3.0f / 24.0f);

    const auto& timelines = animation->getBoneTimelines();
    ASSERT_EQ(timelines.size(), 1u);
    const auto& keys = timelines.front().translate.getKeyframes();
    ASSERT_EQ(keys.size(), 4u);
    // The first two lengths together exceed the int range and the third is negative. The times
    // only have to stay finite and never step back; equal neighbours are allowed.
    for (std::size_t i = 1; i < keys.size(); ++i) {
        EXPECT_TRUE(std::isfinite(keys[i].time));
        EXPECT_GE(keys[i].time, keys[i - 1].time);
    }
}

TEST_F(SkeletonParserLimitsTest, FrameRatesOutOfRangeReadAsTheDefault)
{
    // A frame rate beyond reach made frames so short that the loops an advance passes no longer
    // fitted the runtime's int count.
    struct RateCase {
        // Kept as text so that a value such as 1.6e31 gets into the JSON exactly as written.
        const char* rate;
        float read;
    };
    // The accepted range reaches up to 1000: that value is kept, while 1001, zero and negative
    // rates read as 24.
    const RateCase cases[] = {{"1.6e31", 24.0f}, {"-5", 24.0f}, {"0", 24.0f}, {"1001", 24.0f}, {"1000", 1000.0f}, {"30", 30.0f}};
    Factory* factory = Factory::getInstance();
    for (const RateCase& c : cases) {
        std::string text = probeSkeleton(24, R"({"name":"m","duration":1,"playTimes":0,"frame":[{"event":"e"}]})");
        // 15 is the length of the text searched for. probeSkeleton has to write it with exactly
        // this spacing, otherwise find returns npos and replace throws.
        text.replace(text.find(R"("frameRate": 24)"), 15, std::string(R"("frameRate": )") + c.rate);
        // The sets of earlier rounds stay loaded, so each rate needs its own name for
        // buildArmature to pick the right one.
        const std::string name = std::string("rate") + c.rate;
        skeleton::SkeletonData* data = factory->parseSkeletonData(text, name);
        ASSERT_NE(data, nullptr) << c.rate;
        EXPECT_EQ(data->getArmature("probe")->getFrameRate(), c.read) << c.rate;
        skeleton::Armature* armature = factory->buildArmature("probe", name);
        ASSERT_NE(armature, nullptr);
        armature->getAnimation()->play("m");
        // At rate 1000 the one-frame animation lasts 1 ms, so 2.5 s spans 2500 loops. Taken
        // literally, 1.6e31 would give 4e31 loops, far beyond an int.
        advance(armature, 2.5f, 2.5f);
        armature->dispose();
    }
}

} // namespace
} // namespace skeletontest
