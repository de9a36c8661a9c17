#pragma once

#include "engine/events/InputInjector.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "support/engine/EngineFrames.h"

#include <gtest/gtest.h>

// A fresh engine with a 720 x 1280 view and a running scene that has had its first frame.
class RunningSceneTest : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        testsupport::EngineTest::SetUp();
        engine::Director* director = engine::Director::getInstance();
        director->setOpenGLView(engine::GLView::createWithFrameSize("widgets", engine::Size(720, 1280)));
        scene = engine::Scene::create();
        director->runWithScene(scene);
        director->mainLoop(0.0f);
    }

    engine::InputInjector* input() const { return engine::Director::getInstance()->getInputInjector(); }

    engine::Scene* scene = nullptr;
};
