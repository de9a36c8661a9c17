/*
 * Keeps one process-wide map of named programs, each entry holding a reference that is given up on
 * replacement or reset.
 */
#include "engine/scene/ShaderCache.h"

#include "engine/scene/GLProgram.h"

namespace engine {

ShaderCache* ShaderCache::getInstance()
{
    static ShaderCache* cache = new ShaderCache();
    return cache;
}

void ShaderCache::addGLProgram(GLProgram* program, const std::string& name)
{
    if (!program) return;
    // Retaining before the old entry is released keeps a program alive when it is added again
    // under the same name.
    program->retain();
    auto found = _programs.find(name);
    if (found != _programs.end()) {
        found->second->release();
        found->second = program;
        return;
    }
    _programs.emplace(name, program);
}

GLProgram* ShaderCache::getGLProgram(const std::string& name) const
{
    auto found = _programs.find(name);
    return found == _programs.end() ? nullptr : found->second;
}

void ShaderCache::resetForTest()
{
    _reloadCount = 0;
    std::map<std::string, GLProgram*> programs;
    // The map is emptied first, so releases act on entries the cache no longer holds.
    programs.swap(_programs);
    for (auto& entry : programs) entry.second->release();
}

} // namespace engine
