#pragma once

#include "engine/base/Rect.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

// A textured quad, headless: it records the texture file or sprite-frame name, the texture rectangle
// and the flips; no image is opened. The content size is the texture rectangle's size (zero when
// none was given). The anchor defaults to the middle.
class Sprite : public Node {
public:
    // Autoreleased; null (and a log line) for an empty name.
    static Sprite* create();
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    bool init() override;
    bool initWithFile(const std::string& filename);
    bool initWithFile(const std::string& filename, const Rect& rect);
    bool initWithSpriteFrameName(const std::string& frameName);

    // Shows a texture file; clears the frame name.
    virtual void setTexture(const std::string& filename);
    const std::string& getTextureName() const { return _textureName; }
    // Shows a named sprite frame; clears the texture name.
    virtual void setSpriteFrame(const std::string& frameName);
    const std::string& getSpriteFrameName() const { return _spriteFrameName; }
    // Also sets the content size to the rectangle's size.
    virtual void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return _textureRect; }

    void setFlippedX(bool flipped) { _flippedX = flipped; }
    bool isFlippedX() const { return _flippedX; }
    void setFlippedY(bool flipped) { _flippedY = flipped; }
    bool isFlippedY() const { return _flippedY; }

protected:
    Sprite();

    std::string _textureName;
    std::string _spriteFrameName;
    Rect _textureRect;
    bool _flippedX = false;
    bool _flippedY = false;
};

} // namespace engine
