#include "engine/scene/TextureCache.h"

namespace engine {

TextureCache* TextureCache::getInstance()
{
    static TextureCache* cache = new TextureCache();
    return cache;
}

void TextureCache::resetForTest()
{
    _pvrPremultiplied = false;
    _defaultPixelFormat = PixelFormat::AUTO;
}

} // namespace engine
