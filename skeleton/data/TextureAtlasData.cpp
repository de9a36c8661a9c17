/*
 * Files an atlas's regions under their names for lookup.
 */
#include "skeleton/data/TextureAtlasData.h"

namespace skeleton {

TextureAtlasData* TextureAtlasData::create() { return new TextureAtlasData(); }

void TextureAtlasData::addTexture(TextureData texture)
{
    std::string key = texture.name;
    // A repeated name overwrites the region in place, so pointers from `getTexture` then see the
    // new values.
    _textures[key] = std::move(texture);
}

const TextureData* TextureAtlasData::getTexture(const std::string& name) const
{
    const auto found = _textures.find(name);
    return found == _textures.end() ? nullptr : &found->second;
}

} // namespace skeleton
