/*
 * Turns the text of a texture file into a new TextureAtlasData, one TextureData per named entry of
 * its list. The size, the JSON and the list are checked in that order before the atlas is created,
 * so an early return has nothing to release.
 */
#include "skeleton/parser/TextureAtlasDataParser.h"

#include "skeleton/parser/JsonValues.h"

#include "engine/base/JsonText.h"

namespace skeleton {

TextureAtlasData* TextureAtlasDataParser::parse(const std::string& text, float scale, std::string& error)
{
    if (text.size() > kMaxTextBytes) {
        error = "larger than " + std::to_string(kMaxTextBytes) + " bytes";
        return nullptr;
    }
    rapidjson::Document document;
    if (!engine::JsonText::parse(document, text, "the texture file reader") || !document.IsObject()) {
        error = "not a JSON object";
        return nullptr;
    }
    const rapidjson::Value* textures = json::getArray(document, "SubTexture");
    if (!textures) {
        error = "no SubTexture list";
        return nullptr;
    }
    TextureAtlasData* atlas = TextureAtlasData::create();
    atlas->setName(json::getString(document, "name"));
    atlas->setImagePath(json::getString(document, "imagePath"));
    atlas->setScale(scale);
    for (const rapidjson::Value& value : textures->GetArray()) {
        TextureData texture;
        texture.name = json::getString(value, "name");
        // An entry without a name is skipped and the rest of the list is still read.
        if (texture.name.empty()) continue;
        texture.x = json::getFloat(value, "x", 0.0f);
        texture.y = json::getFloat(value, "y", 0.0f);
        texture.width = json::getFloat(value, "width", 0.0f);
        texture.height = json::getFloat(value, "height", 0.0f);
        // A missing frame size falls back to the unscaled region size, so scale applies once:
        // width 40 at scale 0.5 gives a content width of 20, while texture.width stays 40.
        texture.contentWidth = json::getFloat(value, "frameWidth", texture.width) * scale;
        texture.contentHeight = json::getFloat(value, "frameHeight", texture.height) * scale;
        atlas->addTexture(std::move(texture));
    }
    return atlas;
}

} // namespace skeleton
