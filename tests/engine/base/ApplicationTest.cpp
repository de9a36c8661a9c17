/*
 * Checks the start-up order of an Application subclass and the settings kept by the shader and
 * texture caches. The current application is reachable through a global pointer that is set while
 * the object lives and null otherwise. run() asks for the context attributes before it reports the
 * launch.
 */
#include "engine/base/Application.h"
#include "engine/scene/ShaderCache.h"
#include "engine/scene/TextureCache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Notes each delegate callback in the order it arrives, so a test can compare the whole sequence
// at once.
class RecordingApp : public engine::Application {
public:
    void initGLContextAttrs() override
    {
        calls.push_back("attrs");
        // The order is red, green, blue, alpha, depth, stencil; the test checks them as 32 colour
        // bits, 24 and 8.
        setGLContextAttrs({8, 8, 8, 8, 24, 8});
    }
    bool applicationDidFinishLaunching() override
    {
        calls.push_back("launch");
        return true;
    }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }
    std::vector<std::string> calls;
};

TEST(ApplicationTest, OneInstanceRunsAttributesThenLaunchAndRecordsTheAttributes)
{
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
    {
        // The inner scope destroys the application before the last check, which expects the global
        // pointer to be null again.
        RecordingApp app;
        EXPECT_EQ(engine::Application::getInstance(), &app);
        EXPECT_EQ(app.getGLContextAttrs().depthBits, 16); // engine default before the delegate asks
        EXPECT_TRUE(app.run());
        EXPECT_EQ(app.calls, (std::vector<std::string>{"attrs", "launch"}));
        const engine::GLContextAttrs& attrs = app.getGLContextAttrs();
        EXPECT_EQ(attrs.redBits + attrs.greenBits + attrs.blueBits + attrs.alphaBits, 32);
        EXPECT_EQ(attrs.depthBits, 24);
        EXPECT_EQ(attrs.stencilBits, 8);
    }
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
}

TEST(ApplicationTest, ShaderReloadsAndTextureDefaultsAreRecorded)
{
    auto* shaders = engine::ShaderCache::getInstance();
    auto* textures = engine::TextureCache::getInstance();
    // Both caches are shared by the whole process, so counts left by earlier code must be cleared
    // first.
    shaders->resetForTest();
    textures->resetForTest();
    shaders->reloadDefaultShaders();
    shaders->reloadDefaultShaders();
    EXPECT_EQ(shaders->getReloadCount(), 2);
    EXPECT_FALSE(textures->getPVRImagesHavePremultipliedAlpha());
    textures->setPVRImagesHavePremultipliedAlpha(true);
    textures->setDefaultPixelFormat(engine::PixelFormat::RGBA4444);
    EXPECT_TRUE(textures->getPVRImagesHavePremultipliedAlpha());
    EXPECT_EQ(textures->getDefaultPixelFormat(), engine::PixelFormat::RGBA4444);
    textures->resetForTest();
    shaders->resetForTest();
    EXPECT_EQ(textures->getDefaultPixelFormat(), engine::PixelFormat::AUTO);
    EXPECT_EQ(shaders->getReloadCount(), 0);
}

} // namespace
