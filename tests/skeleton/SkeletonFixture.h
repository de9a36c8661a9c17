#pragma once

#include "skeleton/armature/Armature.h"
#include "skeleton/event/EventSink.h"

#include <functional>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace skeletontest {

// Reads a file of the staged sample assets below "res/armature/" as text ("" when missing).
std::string readSampleArmatureFile(const std::string& relativePath);

// The skeleton JSON of one armature "probe" at `frameRate` with a root, a bone "arm" under it
// at (10, 0) and a bone "hand" under "arm" at (20, 0), and the given animation objects.
std::string probeSkeleton(int frameRate, const std::string& animationsJson);

// Records the events an armature raises, in order, as "type" or "type:name". Keeps the
// armature alive while it records.
class EventRecorder : public skeleton::EventSink {
public:
    explicit EventRecorder(skeleton::Armature* armature);
    ~EventRecorder() override;

    // Runs after each recorded event, with the event (a handler under test).
    std::function<void(const skeleton::EventObject&)> onEvent;
    void onArmatureEvent(const skeleton::EventObject& event) override;

    const std::vector<std::string>& events() const { return _events; }
    int count(const std::string& entry) const;
    void clear() { _events.clear(); }

private:
    skeleton::Armature* _armature;
    std::vector<std::string> _events;
};

// Fresh engine, factory and object pool per test, the sample assets as the packaged root with
// "res" searched; autoreleased objects are drained after each test and the live-object count must
// be back where it started.
class SkeletonTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the sample hero (skeleton and texture) under "hero_101"; asserts on failure.
    void loadHero();
    void loadHeroSkin();
    // Advances `armature` by `seconds` in steps of `step`.
    static void advance(skeleton::Armature* armature, float seconds, float step = 1.0f / 60.0f);

private:
    long _liveAtStart = 0;
};

} // namespace skeletontest
