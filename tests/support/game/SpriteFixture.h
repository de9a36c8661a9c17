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

    // The probe skeleton data (see ProbeSkeleton.h), asserted to load.
    static void loadProbeSkeleton();
    // dressWithProbe (see ProbeSkeleton.h).
    static bool dress(SpriteBase* sprite, const std::string& name = "probe_body");
    // Drains the release pool.
    static void drainPool();

private:
    long _liveAtStart = 0;
};

} // namespace testsupport
