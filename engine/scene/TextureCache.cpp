/*
 * Remembers the pixel size of PNG files in a map, so that a header is read once per resolved path.
 * Reading, forgetting and testing for an entry derive their key through keyOf, so names that
 * resolve to the same full path share one entry.
 */
#include "engine/scene/TextureCache.h"

#include "engine/files/FileUtils.h"
#include "engine/widgets/PngHeader.h"

namespace engine {

TextureCache* TextureCache::getInstance()
{
    static TextureCache* cache = new TextureCache();
    return cache;
}

std::string TextureCache::keyOf(const std::string& file)
{
    if (file.empty()) return "";
    return FileUtils::getInstance()->fullPathForFilename(file);
}

bool TextureCache::pictureSize(const std::string& file, Size& out)
{
    const std::string key = keyOf(file);
    if (key.empty()) return false;
    auto found = _pictures.find(key);
    if (found != _pictures.end()) {
        out = found->second;
        return true;
    }
    Size size;
    // A failed read stores nothing and leaves `out` untouched, so a later call tries the file
    // again.
    if (!PngHeader::readFileSize(key, size)) return false;
    _pictures[key] = size;
    out = size;
    return true;
}

void TextureCache::removeTextureForKey(const std::string& file)
{
    const std::string key = keyOf(file);
    if (!key.empty()) _pictures.erase(key);
}

bool TextureCache::hasPicture(const std::string& file) const
{
    const std::string key = keyOf(file);
    return !key.empty() && _pictures.count(key) != 0;
}

void TextureCache::resetForTest()
{
    _pvrPremultiplied = false;
    _defaultPixelFormat = PixelFormat::AUTO;
    _pictures.clear();
}

} // namespace engine
