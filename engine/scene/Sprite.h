#pragma once

#include "engine/base/Rect.h"
#include "engine/scene/Node.h"
#include "engine/widgets/BlendFunc.h"

#include <map>
#include <string>

namespace engine {

class SpriteFrame;

// A textured quad, headless: it records what it shows (the texture file, or the sprite frame and
// its sheet), the texture rectangle, the flips, the blending and the shader program; no image is
// decoded. The content size is the texture rectangle's size, or a frame's original size. A sprite of
// an existing PNG file takes the picture's size from its header (through the TextureCache, which
// keeps it until its entry is removed); of a file that is not there, zero.
// The anchor defaults to the middle.
//
// Frames come from the SpriteFrameCache. Showing a frame name the cache does not hold logs one
// line and keeps the frame shown before.
class Sprite : public Node {
public:
    // Autoreleased; null (and a log line) for an empty name or a frame the cache does not hold.
    static Sprite* create();
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    ~Sprite() override;

    bool init() override;
    bool initWithFile(const std::string& filename);
    bool initWithFile(const std::string& filename, const Rect& rect);
    bool initWithSpriteFrameName(const std::string& frameName);
    bool initWithSpriteFrame(SpriteFrame* frame);

    // Shows a texture file (its whole picture when the PNG is found); clears the frame.
    virtual void setTexture(const std::string& filename);
    // The file the quad is drawn from: the texture file, or the sheet of the frame shown.
    const std::string& getTextureName() const { return _textureName; }
    // Shows a frame of the cache by name; false (one log line, old frame kept) when it is missing.
    virtual bool setSpriteFrame(const std::string& frameName);
    // Shows the frame (retained); null is refused with a log line.
    virtual void setSpriteFrame(SpriteFrame* frame);
    // The name the frame shown was asked by ("" for a file or a frame given directly).
    const std::string& getSpriteFrameName() const { return _spriteFrameName; }
    // Not retained for the caller; null when a file is shown.
    SpriteFrame* getSpriteFrame() const { return _spriteFrame; }
    bool isFrameDisplayed(SpriteFrame* frame) const { return frame && frame == _spriteFrame; }
    // Also sets the content size to the rectangle's size.
    virtual void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return _textureRect; }
    bool isTextureRectRotated() const { return _rectRotated; }

    void setFlippedX(bool flipped) { _flippedX = flipped; }
    bool isFlippedX() const { return _flippedX; }
    void setFlippedY(bool flipped) { _flippedY = flipped; }
    bool isFlippedY() const { return _flippedY; }

    void setBlendFunc(const BlendFunc& blendFunc) { _blendFunc = blendFunc; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }
    // The shader program by name (GLProgramName); starts as the standard textured program.
    void setGLProgramName(const std::string& name) { _glProgramName = name; }
    const std::string& getGLProgramName() const { return _glProgramName; }
    // Uniform values of this sprite's program (headless: recorded, not uploaded).
    void setUniformFloat(const std::string& name, float value) { _uniforms[name] = value; }
    // The value set for the uniform, or `fallback` when none was.
    float getUniformFloat(const std::string& name, float fallback = 0.0f) const;
    bool hasUniform(const std::string& name) const { return _uniforms.count(name) != 0; }
    bool isGrayscale() const;

protected:
    Sprite();

    std::string _textureName;
    std::string _spriteFrameName;
    SpriteFrame* _spriteFrame = nullptr; // retained
    Rect _textureRect;
    bool _rectRotated = false;
    bool _flippedX = false;
    bool _flippedY = false;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    std::string _glProgramName;
    std::map<std::string, float> _uniforms;
};

} // namespace engine
