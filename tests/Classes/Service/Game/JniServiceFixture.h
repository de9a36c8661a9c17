#pragma once

#include "Service/Game/JniService.h"

#include "engine/base/EngineThreadQueue.h"
#include "platform/InProcessHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A clean bridge over a recording in-process host, with the natives' hooks writing what they were
// asked into `events`, and a frame step that hands over queued natives and then runs the one-shots
// registered before it.
class JniServiceFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        JniService::resetForTest();
        engine::EngineThreadQueue::getInstance()->resetForTest();
        platform::HostBridge::setCurrent(&host);
        JniService::setNextFrameScheduler([this](std::function<void(float)> callback, engine::Ref*, const std::string& key) {
            scheduled.push_back({key, std::move(callback)});
        });
        JniServiceHooks& hooks = JniService::getInstance()->hooks();
        hooks.addexecuteCommand = [this](const std::string& message) { events.push_back("command " + message); };
        hooks.setLanguage = [this](int language) { events.push_back("language " + std::to_string(language)); };
        hooks.fixKestro = [this] { events.push_back("fixKestro"); };
        hooks.pauseUI = [this](int kind) { events.push_back("pauseUI " + std::to_string(kind)); };
        hooks.resumeUI = [this](int kind) { events.push_back("resumeUI " + std::to_string(kind)); };
        hooks.setTimeCount = [this](float seconds) { events.push_back("timeCount " + std::to_string(static_cast<int>(seconds))); };
        hooks.isMusicSwitchOn = [this] { return musicSwitch; };
        hooks.setSoundSwitches = [this](bool music, bool effects) {
            events.push_back(std::string("switches ") + (music ? "1" : "0") + (effects ? "1" : "0"));
        };
        hooks.setSoundVolume = [this](float volume) { events.push_back("volume " + std::to_string(static_cast<int>(volume))); };
        hooks.resumeSound = [this] { events.push_back("resumeSound"); };
        hooks.pauseSound = [this] { events.push_back("pauseSound"); };
    }

    void TearDown() override
    {
        JniService::resetForTest();
        engine::EngineThreadQueue::getInstance()->resetForTest();
        platform::HostBridge::setCurrent(nullptr);
    }

    // One frame: natives queued from other threads first, then the one-shots registered before.
    void runFrame()
    {
        engine::EngineThreadQueue::getInstance()->drain();
        std::vector<Scheduled> due;
        due.swap(scheduled);
        for (Scheduled& entry : due) entry.callback(1.0f / 60);
    }

    JniService* service() { return JniService::getInstance(); }

    struct Scheduled {
        std::string key;
        std::function<void(float)> callback;
    };

    platform::InProcessHost host;
    std::vector<Scheduled> scheduled;
    std::vector<std::string> events;
    bool musicSwitch = true;
};
