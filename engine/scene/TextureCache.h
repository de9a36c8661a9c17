#pragma once

namespace engine {

enum class PixelFormat { AUTO, RGBA8888, RGB888, RGB565, RGBA4444, RGB5A1, A8 };

// Texture settings. Headless: no texture is decoded; the settings the game makes are recorded.
class TextureCache {
public:
    static TextureCache* getInstance();

    // Whether compressed (PVR) images carry premultiplied alpha (default false).
    void setPVRImagesHavePremultipliedAlpha(bool premultiplied) { _pvrPremultiplied = premultiplied; }
    bool getPVRImagesHavePremultipliedAlpha() const { return _pvrPremultiplied; }
    // The pixel format of new textures (default AUTO: chosen per image).
    void setDefaultPixelFormat(PixelFormat format) { _defaultPixelFormat = format; }
    PixelFormat getDefaultPixelFormat() const { return _defaultPixelFormat; }

    void resetForTest();

private:
    TextureCache() = default;
    bool _pvrPremultiplied = false;
    PixelFormat _defaultPixelFormat = PixelFormat::AUTO;
};

} // namespace engine
