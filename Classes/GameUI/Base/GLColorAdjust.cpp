/*
 * Makes one shader program on first use, shares it through the cache and switches sprites to it by
 * name. The three shifts are passed through the sprite as uniforms.
 */
#include "GameUI/Base/GLColorAdjust.h"

#include "engine/scene/GLProgram.h"
#include "engine/scene/ShaderCache.h"
#include "engine/scene/Sprite.h"

namespace {
constexpr unsigned int kSrcAlpha = 770;
constexpr unsigned int kOneMinusSrcAlpha = 771;
} // namespace

bool GLColorAdjust::addGLColorAdjust(engine::Sprite* sprite)
{
    if (!sprite) return false;
    engine::ShaderCache* cache = engine::ShaderCache::getInstance();
    if (!cache->getGLProgram(kProgramName)) {
        engine::GLProgram* program =
            engine::GLProgram::createWithFragmentFile(engine::GLProgram::POSITION_TEXTURE_COLOR_NO_MVP_VERT, kFragmentFile);
        // Leaving here, before the blend function and program name are set, keeps the sprite as it
        // was when the program can't be made.
        if (!program) return false;
        cache->addGLProgram(program, kProgramName);
    }
    sprite->setBlendFunc(engine::BlendFunc{kSrcAlpha, kOneMinusSrcAlpha});
    sprite->setGLProgramName(kProgramName);
    return true;
}

void GLColorAdjust::setDSL(engine::Sprite* sprite, float dH, float dS, float dL)
{
    if (!sprite) return;
    sprite->setUniformFloat("u_dH", dH);
    sprite->setUniformFloat("u_dS", dS);
    sprite->setUniformFloat("u_dL", dL);
}
