/*
 * Gives each test a freshly reset engine, services and file search setup, then starts a scene on a
 * 720 x 1280 design view and begins to collect events. The engine and the services are
 * process-wide, so TearDown resets them again to keep one test's state out of the next. Events and
 * journal lines are gathered from the end of SetUp on, so they describe the test body and not the
 * preparation.
 */
#pragma once

#include "SampleScreens.h"

#include "Service/Game/JniService.h"
#include "Service/Game/UiService.h"
#include "Util/CheckMemory.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/EventTap.h"
#include "engine/events/InputInjector.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/SpriteFrameCache.h"
#include "platform/InProcessHost.h"
#include "support/engine/EngineFrames.h"
#include "support/engine/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The sample assets, a 720 x 1280 window with a running scene, a recording host, the UI-state service
// reset and every structured event kept as "event name/z/parent".
class ScreenFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::resetEngine();
        JniService::resetForTest();
        // The bridge is given the address of a fixture member, so TearDown has to set it back to
        // null before the fixture is destroyed.
        platform::HostBridge::setCurrent(&host);
        JniService::bindEngineThread();
        UiService::resetForTest();
        engine::ControlButton::resetForTest();
        engine::SpriteFrameCache::getInstance()->resetForTest();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->resetForTest();
        files->setAssetRoot(testsupport::sampleAssetsRoot());
        files->setWritablePath(writable.path());
        files->addSearchPath("res");
        engine::GLView* view = engine::GLView::create("screens");
        // With this design size, the tap points and world positions in the tests are in 720 x 1280
        // units.
        view->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::SHOW_ALL);
        engine::Director::getInstance()->setOpenGLView(view);
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        // Each event becomes one line with its fields in the order given, such as "screen_added
        // name=SampleLayer z=0 parent=scene". The lambda captures this fixture, so the sink must
        // not outlive it.
        engine::EventTap::getInstance()->setSink([this](const std::string& name, const engine::EventFields& fields) {
            std::string line = name;
            for (const auto& field : fields)
                line += " " + field.first + "=" + field.second.asString();
            events.push_back(line);
        });
        samples::journal.clear();
    }

    void TearDown() override
    {
        // The sink goes first, so events raised while the engine is being reset no longer reach
        // this fixture.
        engine::EventTap::getInstance()->setSink(nullptr);
        testsupport::resetEngine();
        JniService::resetForTest();
        platform::HostBridge::setCurrent(nullptr);
        UiService::resetForTest();
        engine::ControlButton::resetForTest();
        engine::FileUtils::getInstance()->resetForTest();
        samples::journal.clear();
    }

    // Asked of the director on each call and not stored, so it follows a change of the running
    // scene.
    engine::Scene* scene() const { return engine::Director::getInstance()->getRunningScene(); }
    engine::InputInjector* input() const { return engine::Director::getInstance()->getInputInjector(); }
    void runFrames(int count) { testsupport::runFrames(count); }

    platform::InProcessHost host;
    testsupport::TempDir writable;
    std::vector<std::string> events;
};
