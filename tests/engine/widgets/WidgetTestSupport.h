#pragma once

#include "engine/base/AutoreleasePool.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/SpriteFrameCache.h"
#include "support/engine/EngineFrames.h"
#include "support/engine/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace widgettest {

// A fresh engine for each widget test (testsupport::resetEngine) with files reset, a window of the given
// design size, a running scene, and a fresh folder as asset root and writable folder.
class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetAll();
        engine::FileUtils::getInstance()->setAssetRoot(dir.path());
        engine::FileUtils::getInstance()->setWritablePath(dir.path());
    }
    void TearDown() override { resetAll(); }

    // Makes a view of that design size and runs a new scene; returns the scene.
    engine::Scene* runScene(float width = 720.0f, float height = 1280.0f)
    {
        engine::Director* director = engine::Director::getInstance();
        director->setOpenGLView(engine::GLView::createWithFrameSize("test", engine::Size(width, height)));
        engine::Scene* scene = engine::Scene::create();
        director->runWithScene(scene);
        return scene;
    }

    void runFrames(int count, float dt = 1.0f / 60.0f)
    {
        for (int i = 0; i < count; ++i) engine::Director::getInstance()->mainLoop(dt);
    }

    // Writes a text file under the folder, making its sub-folders.
    void writeFile(const std::string& name, const std::string& text)
    {
        const size_t slash = name.rfind('/');
        if (slash != std::string::npos) {
            ASSERT_TRUE(engine::FileUtils::getInstance()->createDirectory(dir.path() + name.substr(0, slash)));
        }
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(text, dir.path() + name));
    }

    testsupport::TempDir dir;

private:
    static void resetAll()
    {
        testsupport::resetEngine();
        engine::FileUtils::getInstance()->resetForTest();
    }
};

} // namespace widgettest
