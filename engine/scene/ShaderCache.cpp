#include "engine/scene/ShaderCache.h"

namespace engine {

ShaderCache* ShaderCache::getInstance()
{
    static ShaderCache* cache = new ShaderCache();
    return cache;
}

} // namespace engine
