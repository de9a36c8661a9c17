#pragma once

#include <gtest/gtest.h>

namespace testsupport {

// Puts the engine's singletons back to a fresh process's state: director (scenes, scheduler, actions,
// view, frame loop, event listeners), clock, engine-thread queue, notification centre, shader and
// texture settings, sprite frames and the button switches; drains the release pool.
void resetEngine();

// Runs `count` frames of `dt` seconds through Director::mainLoop.
void runFrames(int count, float dt = 1.0f / 60.0f);

// A test that starts and ends with a fresh engine.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { resetEngine(); }
    void TearDown() override { resetEngine(); }
};

} // namespace testsupport
