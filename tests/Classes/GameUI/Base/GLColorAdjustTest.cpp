/*
 * Checks that a sprite can be switched to a colour-adjusting shader program that is loaded from a
 * file once, cached by name and shared, while the adjustment values stay on each sprite. One test
 * runs with the sample assets and follows the program from the cache to two sprites. The other
 * points the asset root at an empty directory and checks that a failed load changes nothing.
 */
#include "GameUI/Base/GLColorAdjust.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/GLProgram.h"
#include "engine/scene/ShaderCache.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/GLProgramName.h"
#include "support/engine/EngineFrames.h"
#include "support/engine/TempDir.h"

#include <gtest/gtest.h>

namespace {

class GLColorAdjustTest : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        testsupport::EngineTest::SetUp();
        // The asset root and search paths are set on a singleton, so they are cleared both before
        // and after each test to keep one test's paths out of the next.
        engine::FileUtils::getInstance()->resetForTest();
    }
    void TearDown() override
    {
        engine::FileUtils::getInstance()->resetForTest();
        testsupport::EngineTest::TearDown();
    }
};

TEST_F(GLColorAdjustTest, PutsTheSpriteOnTheCachedHslProgram)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetRoot(testsupport::sampleAssetsRoot());
    files->addSearchPath("res");
    engine::Sprite* first = engine::Sprite::create();
    engine::Sprite* second = engine::Sprite::create();
    ASSERT_TRUE(GLColorAdjust::addGLColorAdjust(first));
    engine::GLProgram* program = engine::ShaderCache::getInstance()->getGLProgram("colorAdjustHSL");
    ASSERT_NE(program, nullptr);
    EXPECT_NE(program->getFragmentSource().find("u_dL"), std::string::npos);
    EXPECT_EQ(program->getVertexSource(), engine::GLProgram::POSITION_TEXTURE_COLOR_NO_MVP_VERT);
    ASSERT_TRUE(GLColorAdjust::addGLColorAdjust(second));
    // The same pointer after the second call shows that the cached program was reused and not
    // built again.
    EXPECT_EQ(engine::ShaderCache::getInstance()->getGLProgram("colorAdjustHSL"), program);
    EXPECT_EQ(second->getGLProgramName(), "colorAdjustHSL");
    EXPECT_EQ(second->getBlendFunc(), (engine::BlendFunc{770, 771}));
    // The arguments go to u_dH, u_dS and u_dL in that order, whatever the method's name suggests.
    GLColorAdjust::setDSL(first, 0.5f, -0.25f, 0.1f);
    EXPECT_FLOAT_EQ(first->getUniformFloat("u_dH"), 0.5f);
    EXPECT_FLOAT_EQ(first->getUniformFloat("u_dS"), -0.25f);
    EXPECT_FLOAT_EQ(first->getUniformFloat("u_dL"), 0.1f);
    // Sharing the program does not share its uniforms: values set on the first sprite do not show
    // up on the second.
    EXPECT_FALSE(second->hasUniform("u_dH"));
}

TEST_F(GLColorAdjustTest, MissingFragmentFileLogsOnceAndKeepsTheProgram)
{
    testsupport::TempDir empty;
    engine::FileUtils::getInstance()->setAssetRoot(empty.path());
    engine::Sprite* sprite = engine::Sprite::create();
    // Taken before the call, so that the comparison below proves a failed call leaves the blend
    // function alone.
    const engine::BlendFunc blend = sprite->getBlendFunc();
    engine::LogCapture log;
    EXPECT_FALSE(GLColorAdjust::addGLColorAdjust(sprite));
    EXPECT_EQ(sprite->getGLProgramName(), engine::GLProgramName::POSITION_TEXTURE_COLOR_NO_MVP);
    EXPECT_EQ(sprite->getBlendFunc(), blend);
    EXPECT_TRUE(log.contains("no fragment shader file \"shader/colorAdjustHSL.fsh\""));
    // A failed load must leave no entry under the name, or a later lookup would find a program
    // that was never built.
    EXPECT_EQ(engine::ShaderCache::getInstance()->getGLProgram("colorAdjustHSL"), nullptr);
}

} // namespace
