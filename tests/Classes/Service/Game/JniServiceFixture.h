/*
 * Gives a test a bridge whose native calls can be read back as text: each hook but the music query
 * appends one line to `events` as it is called, so a test can compare a whole sequence of calls.
 * Setup resets the shared singletons, installs the fixture's host, binds the current thread and
 * then sets the hooks; teardown resets the same singletons and takes the host away last.
 */
#pragma once

#include "Service/Game/JniService.h"

#include "engine/base/EngineThreadQueue.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "platform/InProcessHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A clean bridge over a recording in-process host, bound to the test's thread as the engine thread,
// with the natives' hooks writing what they were asked into `events`, and the director's frame.
class JniServiceFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        JniService::resetForTest();
        engine::EngineThreadQueue::getInstance()->resetForTest();
        platform::HostBridge::setCurrent(&host);
        engine::Director::getInstance()->resetForTest();
        JniService::bindEngineThread();
        JniServiceHooks& hooks = JniService::getInstance()->hooks();
        // The hooks capture this fixture, and gtest builds a new one for each test, so they must
        // not be called after the test's end.
        hooks.addexecuteCommand = [this](const std::string& message) { events.push_back("command " + message); };
        hooks.setLanguage = [this](int language) { events.push_back("language " + std::to_string(language)); };
        hooks.fixKestro = [this] { events.push_back("fixKestro"); };
        hooks.pauseUI = [this](int kind) { events.push_back("pauseUI " + std::to_string(kind)); };
        hooks.resumeUI = [this](int kind) { events.push_back("resumeUI " + std::to_string(kind)); };
        hooks.setTimeCount = [this](float seconds) {
            // The cast drops the fraction, so 12.9 seconds gives "timeCount 12".
            events.push_back("timeCount " + std::to_string(static_cast<int>(seconds)));
        };
        // Read at call time and not recorded: a test may flip `musicSwitch` midway.
        hooks.isMusicSwitchOn = [this] { return musicSwitch; };
        hooks.setSoundSwitches = [this](bool music, bool effects) {
            // Music comes first: music on with effects off gives "switches 10".
            events.push_back(std::string("switches ") + (music ? "1" : "0") + (effects ? "1" : "0"));
        };
        hooks.setSoundVolume = [this](float volume) {
            events.push_back("volume " + std::to_string(static_cast<int>(volume)));
        };
        hooks.resumeSound = [this] { events.push_back("resumeSound"); };
        hooks.pauseSound = [this] { events.push_back("pauseSound"); };
    }

    void TearDown() override
    {
        JniService::resetForTest();
        engine::EngineThreadQueue::getInstance()->resetForTest();
        engine::Director::getInstance()->resetForTest();
        // The bridge was given the address of a member, which must not stay installed once the
        // fixture is destroyed.
        platform::HostBridge::setCurrent(nullptr);
    }

    // One frame of 1/60 s: natives queued from other threads are handed over first, then the
    // scheduler runs.
    void runFrame() { engine::Director::getInstance()->mainLoop(1.0f / 60); }

    bool isScheduled(const std::string& key)
    {
        return engine::Director::getInstance()->getScheduler()->isScheduled(key, JniService::getInstance());
    }

    JniService* service() { return JniService::getInstance(); }

    platform::InProcessHost host;
    std::vector<std::string> events;
    bool musicSwitch = true;
};
