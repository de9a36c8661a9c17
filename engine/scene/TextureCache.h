#pragma once

#include "engine/base/Size.h"

#include <map>
#include <string>

namespace engine {

enum class PixelFormat { AUTO, RGBA8888, RGB888, RGB565, RGBA4444, RGB5A1, A8 };

// Texture settings and the pictures read so far. Headless: no texture is decoded; a picture is
// known by its pixel size, read once from its PNG header and kept under its full path until the
// entry is removed, so a file rewritten in place shows its old picture until then.
class TextureCache {
public:
    static TextureCache* getInstance();

    // Whether compressed (PVR) images carry premultiplied alpha (default false).
    void setPVRImagesHavePremultipliedAlpha(bool premultiplied) { _pvrPremultiplied = premultiplied; }
    bool getPVRImagesHavePremultipliedAlpha() const { return _pvrPremultiplied; }
    // The pixel format of new textures (default AUTO: chosen per image).
    void setDefaultPixelFormat(PixelFormat format) { _defaultPixelFormat = format; }
    PixelFormat getDefaultPixelFormat() const { return _defaultPixelFormat; }

    // The picture of a file found through the search paths: true and its size, from the entry kept
    // for it or read now and kept; false (nothing kept, no log line) for a missing file or one that
    // is not a PNG.
    bool pictureSize(const std::string& file, Size& out);
    // Forgets the picture of that file (looked up as pictureSize does); the next use reads it again.
    void removeTextureForKey(const std::string& file);
    bool hasPicture(const std::string& file) const;

    void resetForTest();

private:
    TextureCache() = default;
    static std::string keyOf(const std::string& file);

    bool _pvrPremultiplied = false;
    PixelFormat _defaultPixelFormat = PixelFormat::AUTO;
    std::map<std::string, Size> _pictures; // by full path
};

} // namespace engine
