#pragma once

#include <gtest/gtest.h>

#include <string>

class SpriteBase;

namespace testsupport {

// A fresh engine, class registry, sprite pool and registry, battle controller and skeleton
// runtime per test; the release pool is drained after each test and the live-object count must be
// back where it started.
class SpriteFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Skeleton data "probe_body": bones "body" at (25, 10) holding the slot "slot_body" (a box of
    // 30 x 20, so x 10..40 and y 0..20), "attPointBone" at (30, 50); animations "wait" (looping),
    // "once" (0.2 s, one play) and "dead_1_1" (0.2 s, one play). A second armature "probe_bare"
    // has the bones but no "slot_body".
    static void loadProbeSkeleton();
    // Builds the armature `name` of the probe data, adds its display as a child of `sprite` and
    // lets the sprite hold it; false when it cannot be built.
    static bool dress(SpriteBase* sprite, const std::string& name = "probe_body");
    // Drains the release pool.
    static void drainPool();

private:
    long _liveAtStart = 0;
};

} // namespace testsupport
