/*
 * Gives the skeleton tests their data, an event recorder and a fixture that finds leaked objects.
 * SetUp resets the engine, factory and file lookup, points file lookup at the sample assets and
 * only then notes the live-object count; TearDown repeats the resets before it compares. In
 * between, tests load data into the factory, build an armature and move it on with advance.
 */
#include "skeleton/SkeletonFixture.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/files/FileUtils.h"
#include "skeleton/factory/Factory.h"
#include "support/engine/EngineFrames.h"
#include "support/engine/TempDir.h"

#include <fstream>
#include <sstream>

namespace skeletontest {

std::string readSampleArmatureFile(const std::string& relativePath)
{
    // The root is joined without a separator, so it has to end in one.
    std::ifstream in(testsupport::sampleAssetsRoot() + "res/armature/" + relativePath);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// animationsJson is pasted as it is between the brackets of the animation array, so it must be
// JSON objects separated by commas, without brackets of its own.
std::string probeSkeleton(int frameRate, const std::string& animationsJson)
{
    return R"({"name": "probe", "frameRate": )" + std::to_string(frameRate) +
           R"(, "armature": [{"name": "probe",
                "bone": [{"name": "root"},
                         {"name": "arm", "parent": "root", "transform": {"x": 10}},
                         {"name": "hand", "parent": "arm", "transform": {"x": 20}}],
                "slot": [{"name": "box", "parent": "hand"}],
                "skin": [{"slot": [{"name": "box", "display": [{"name": "box", "type": "boundingBox",
                                                                "width": 8, "height": 4}]}]}],
                "animation": [)" +
           animationsJson + "]}]}";
}

EventRecorder::EventRecorder(skeleton::Armature* armature) : _armature(armature)
{
    _armature->retain();
    _armature->setEventSink(this);
}

void EventRecorder::onArmatureEvent(const skeleton::EventObject& event)
{
    // The entry is stored before onEvent runs, so a handler already finds its own event in
    // events().
    _events.push_back(event.getName().empty() ? event.getType() : event.getType() + ":" + event.getName());
    if (onEvent) onEvent(event);
}

EventRecorder::~EventRecorder()
{
    // Another sink may have been set meanwhile, so only this recorder's own registration is taken
    // back. This comes before release, which may free the armature.
    if (_armature->getEventSink() == this) _armature->setEventSink(nullptr);
    _armature->release();
}

int EventRecorder::count(const std::string& entry) const
{
    int n = 0;
    for (const std::string& event : _events) n += event == entry ? 1 : 0;
    return n;
}

void SkeletonTest::SetUp()
{
    testsupport::resetEngine();
    skeleton::Factory::getInstance()->resetForTest();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->resetForTest();
    files->setAssetRoot(testsupport::sampleAssetsRoot());
    files->addSearchPath("res");
    _liveAtStart = engine::Ref::getLiveObjectCount();
}

void SkeletonTest::TearDown()
{
    testsupport::resetEngine();
    skeleton::Factory::getInstance()->resetForTest();
    engine::FileUtils::getInstance()->resetForTest();
    EXPECT_EQ(engine::Ref::getLiveObjectCount(), _liveAtStart) << "objects leaked by the test";
}

void SkeletonTest::loadHero()
{
    auto* factory = skeleton::Factory::getInstance();
    // A failed ASSERT leaves only this function, so the calling test goes on and must check the
    // armature it builds.
    ASSERT_NE(factory->parseSkeletonData(readSampleArmatureFile("role/hero_101/hero_101_ske.json"), "hero_101"), nullptr);
    ASSERT_NE(factory->parseTextureAtlasData(readSampleArmatureFile("role/hero_101/hero_101_tex.json"), "hero_101"), nullptr);
}

void SkeletonTest::loadHeroSkin()
{
    auto* factory = skeleton::Factory::getInstance();
    ASSERT_NE(factory->parseSkeletonData(readSampleArmatureFile("role/hero_101_up/hero_101_up_ske.json"), "hero_101_up"),
              nullptr);
    ASSERT_NE(factory->parseTextureAtlasData(readSampleArmatureFile("role/hero_101_up/hero_101_up_tex.json"),
                                             "hero_101_up"),
              nullptr);
}

void SkeletonTest::advance(skeleton::Armature* armature, float seconds, float step)
{
    // Rounds to the nearest whole step: 0.25 s at 1/60 s is 15 steps, and without the 0.5 a
    // quotient just under 15 would be cut to 14.
    const int steps = static_cast<int>(seconds / step + 0.5f);
    for (int i = 0; i < steps; ++i) armature->advanceTime(step);
}

} // namespace skeletontest
