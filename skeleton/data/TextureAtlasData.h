#pragma once

#include "engine/base/Ref.h"
#include "skeleton/data/TextureData.h"

#include <string>
#include <unordered_map>

namespace skeleton {

// One loaded texture-atlas file: its image and named regions. Reference counted; the factory
// holds one reference per name it is loaded under.
class TextureAtlasData : public engine::Ref {
public:
    // A new object with one reference owned by the caller.
    static TextureAtlasData* create();

    const std::string& getName() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }
    const std::string& getImagePath() const { return _imagePath; }
    void setImagePath(std::string path) { _imagePath = std::move(path); }
    // The file it was read from; empty when it was parsed from text.
    const std::string& getSourcePath() const { return _sourcePath; }
    void setSourcePath(std::string path) { _sourcePath = std::move(path); }
    float getScale() const { return _scale; }
    void setScale(float scale) { _scale = scale; }
    // When set, the factory's name search looks for textures in this atlas whatever its name.
    bool getAutoSearch() const { return _autoSearch; }
    void setAutoSearch(bool autoSearch) { _autoSearch = autoSearch; }

    void addTexture(TextureData texture);
    // Owned by the atlas, or null.
    const TextureData* getTexture(const std::string& name) const;
    size_t getTextureCount() const { return _textures.size(); }

private:
    TextureAtlasData() = default;

    std::string _name;
    std::string _imagePath;
    std::string _sourcePath;
    float _scale = 1.0f;
    bool _autoSearch = false;
    std::unordered_map<std::string, TextureData> _textures;
};

} // namespace skeleton
