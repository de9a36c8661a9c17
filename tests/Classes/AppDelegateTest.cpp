/*
 * Runs an AppDelegate against the real engine singletons and checks what it leaves in them through
 * launch, background, foreground and destruction. The delegate reaches sound, network time and
 * skeleton clocks through a set of callbacks, which the fixture replaces with ones that note their
 * name in a shared list. The engine state outlives a single test, so it is reset on both sides of
 * each one. Order matters in the tests: settings, paths and clock are in place before the delegate
 * runs, and foreground checks follow a background call.
 */
#include "AppDelegate.h"

#include "Service/DataBase/PropertiesService.h"
#include "engine/base/Clock.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ShaderCache.h"
#include "engine/scene/TextureCache.h"
#include "support/engine/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

class AppDelegateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Resetting here as well as in TearDown gives the test a clean start even if something
        // else in the process used the singletons before it.
        resetEngine();
        {
            // The inner block closes the stream, so the settings are on disk before the delegate
            // reads them during the launch. The two values differ, which lets the launch test tell
            // the image switch from the map switch.
            std::ofstream settings(assets.path() + "property_game.properties");
            settings << "useEncImage=1\nuseEncMap=0\n";
        }
        engine::FileUtils::getInstance()->setAssetRoot(assets.path());
        engine::FileUtils::getInstance()->setWritablePath(writable.path());
        // A fixed clock, midnight UTC of 1 January 2019 in milliseconds, lets the background time
        // be compared exactly.
        engine::Clock::getInstance()->setEpochMillis(1'546'300'800'000LL);
    }

    void TearDown() override { resetEngine(); }

    static void resetEngine()
    {
        engine::Director::getInstance()->resetForTest();
        engine::FileUtils::getInstance()->resetForTest();
        engine::ShaderCache::getInstance()->resetForTest();
        engine::TextureCache::getInstance()->resetForTest();
        engine::Clock::getInstance()->resetForTest();
        PropertiesService::resetForTest();
    }

    // Services that record what the delegate asked of them.
    AppLifecycleServices recordingServices()
    {
        // The callbacks capture the fixture. That holds because each delegate is a local of a test
        // body and is gone before the fixture's members are.
        AppLifecycleServices services;
        services.pauseSound = [this] { calls.push_back("pauseSound"); };
        services.resumeSound = [this] { calls.push_back("resumeSound"); };
        // Reads the member at the time of the call, so a test can change the network time after
        // the delegate is built.
        services.netMillis = [this] { return netMillis; };
        services.checkNetTime = [this] { calls.push_back("checkNetTime"); };
        services.clearSkeletonClocks = [this] { calls.push_back("clearSkeletonClocks"); };
        services.createFirstScreen = [] { return engine::Node::create(); };
        return services;
    }

    testsupport::TempDir assets;
    testsupport::TempDir writable;
    std::vector<std::string> calls;
    // Zero stands for a network time that is not known yet.
    int64_t netMillis = 0;
};

TEST_F(AppDelegateTest, LaunchConfiguresTheEngineAndRunsTheFirstScene)
{
    engine::Director::getInstance()->setOpenGLView(
        engine::GLView::createWithFrameSize("phone", engine::Size(1000.0f, 1777.0f)));
    AppDelegate delegate(recordingServices());
    ASSERT_TRUE(delegate.run());

    const engine::GLContextAttrs& attrs = delegate.getGLContextAttrs();
    EXPECT_EQ((std::vector<int>{attrs.redBits, attrs.greenBits, attrs.blueBits, attrs.alphaBits, attrs.depthBits,
                                attrs.stencilBits}),
              (std::vector<int>{8, 8, 8, 8, 24, 8}));

    const engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    EXPECT_EQ(view->getDesignResolutionSize().width, 720.0f);
    EXPECT_EQ(view->getDesignResolutionSize().height, 1280.0f);
    // The order is part of the check: the writable folder comes first, so a file there is found
    // before the packaged one.
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(),
              (std::vector<std::string>{writable.path() + "ResourcesAES", "ResourcesAES", "res"}));
    EXPECT_TRUE(engine::FileUtils::getInstance()->getUseEncryptedImages());
    EXPECT_FALSE(engine::FileUtils::getInstance()->getUseEncryptedMaps());
    EXPECT_TRUE(engine::TextureCache::getInstance()->getPVRImagesHavePremultipliedAlpha());
    EXPECT_EQ(engine::TextureCache::getInstance()->getDefaultPixelFormat(), engine::PixelFormat::AUTO);

    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(scene->getPhysicsWorld(), nullptr);
}

TEST_F(AppDelegateTest, LaunchWithoutAViewCreatesTheNamedOne)
{
    // No view is set beforehand here, unlike in the launch test, so the one found afterwards was
    // made by run().
    AppDelegate delegate(recordingServices());
    ASSERT_TRUE(delegate.run());
    ASSERT_NE(engine::Director::getInstance()->getOpenGLView(), nullptr);
    EXPECT_EQ(engine::Director::getInstance()->getOpenGLView()->getViewName(), "Cpp Empty Test");
}

TEST_F(AppDelegateTest, ForegroundAsksForTheNetworkTimeOnlyOnceItIsKnown)
{
    AppDelegate delegate(recordingServices());
    ASSERT_TRUE(delegate.run());

    delegate.applicationDidEnterBackground();
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
    EXPECT_EQ(delegate.getBackgroundTime(), 1'546'300'800'000LL);
    delegate.applicationWillEnterForeground();
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
    EXPECT_EQ(engine::ShaderCache::getInstance()->getReloadCount(), 1);
    // With the network time at 0 the return resumes the sound but asks for no time check, and the
    // background time stays for a later attempt.
    EXPECT_EQ(calls, (std::vector<std::string>{"pauseSound", "resumeSound"}));
    EXPECT_NE(delegate.getBackgroundTime(), 0) << "kept while the network time is unknown";

    netMillis = 1'546'300'800'000LL;
    // A second return with a known network time makes the check and clears the background time, so
    // the same absence is not checked twice.
    delegate.applicationWillEnterForeground();
    EXPECT_EQ(calls.back(), "checkNetTime");
    EXPECT_EQ(delegate.getBackgroundTime(), 0);

    calls.clear();
    delegate.resumeUI(0.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"resumeSound"})) << "no background time left to check";
}

TEST_F(AppDelegateTest, GoingAwayEmptiesTheSkeletonClocks)
{
    {
        // The block ends the delegate's life before the list is read. run() is not called, so the
        // clearing does not depend on a launch.
        AppDelegate delegate(recordingServices());
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"clearSkeletonClocks"}));
}

} // namespace
