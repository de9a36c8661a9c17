/*
 * Sets up sprites from a picture file or a sprite frame, recording the texture name, texture
 * rectangle and content size. The factories pass each init result to finish(), which returns an
 * autoreleased sprite or null. File names go through setTexture() and frames through
 * setSpriteFrame(), and either path replaces the source that the other one recorded.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Log.h"
#include "engine/widgets/GLProgramName.h"
#include "engine/scene/TextureCache.h"
#include "engine/widgets/SpriteFrame.h"
#include "engine/widgets/SpriteFrameCache.h"

namespace engine {

namespace {
Sprite* finish(Sprite* sprite, bool ok)
{
    if (!ok) {
        // Gives up the reference that new created, which destroys the failed sprite unless
        // something else retained it.
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}
} // namespace

Sprite* Sprite::create()
{
    auto* sprite = new Sprite();
    return finish(sprite, sprite->init());
}

Sprite* Sprite::create(const std::string& filename)
{
    auto* sprite = new Sprite();
    return finish(sprite, sprite->initWithFile(filename));
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect)
{
    auto* sprite = new Sprite();
    return finish(sprite, sprite->initWithFile(filename, rect));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName)
{
    auto* sprite = new Sprite();
    return finish(sprite, sprite->initWithSpriteFrameName(frameName));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    auto* sprite = new Sprite();
    return finish(sprite, sprite->initWithSpriteFrame(frame));
}

Sprite::Sprite() : _glProgramName(GLProgramName::POSITION_TEXTURE_COLOR_NO_MVP) { _anchorPoint = Vec2::ANCHOR_MIDDLE; }

Sprite::~Sprite() { safeRelease(_spriteFrame); }

bool Sprite::init() { return true; }

float Sprite::getUniformFloat(const std::string& name, float fallback) const
{
    auto found = _uniforms.find(name);
    return found == _uniforms.end() ? fallback : found->second;
}

bool Sprite::initWithFile(const std::string& filename)
{
    if (filename.empty()) {
        ENGINE_TRACE("sprite without a file name");
        return false;
    }
    // Only an empty name fails: when the picture's size cannot be found, the sprite is still
    // created, but its rectangle and content size are not set here.
    setTexture(filename);
    return true;
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect)
{
    if (filename.empty()) {
        ENGINE_TRACE("sprite without a file name");
        return false;
    }
    setTexture(filename);
    // Has to follow setTexture(), which selects the whole picture when its size is known. For a
    // 64x64 picture and a 16x16 rect, the content size goes to 64x64 and ends at 16x16.
    setTextureRect(rect);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName)
{
    if (frameName.empty()) {
        ENGINE_TRACE("sprite without a frame name");
        return false;
    }
    return setSpriteFrame(frameName);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    if (!frame) {
        ENGINE_TRACE("sprite without a frame");
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

void Sprite::setTexture(const std::string& filename)
{
    _textureName = filename;
    _spriteFrameName.clear();
    safeRelease(_spriteFrame);
    _rectRotated = false;
    Size pictureSize;
    // If the size is unknown, the rectangle and content size of the previous texture stay in
    // place.
    if (TextureCache::getInstance()->pictureSize(filename, pictureSize)) setTextureRect(Rect(Vec2::ZERO, pictureSize));
}

bool Sprite::setSpriteFrame(const std::string& frameName)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) {
        ENGINE_TRACE("sprite frame not found: %s", frameName.c_str());
        return false;
    }
    setSpriteFrame(frame);
    // Stored after the call above because that overload clears the name; the other order would
    // leave it empty.
    _spriteFrameName = frameName;
    return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    if (!frame) {
        ENGINE_TRACE("sprite given no frame");
        // A null frame leaves the current frame, texture and size untouched.
        return;
    }
    assignRetained(_spriteFrame, frame);
    _spriteFrameName.clear();
    _textureName = frame->getTextureFileName();
    _textureRect = frame->getRect();
    _rectRotated = frame->isRotated();
    // Takes the frame's original size, not the size of its rectangle as setTextureRect() does, so
    // the two may differ.
    setContentSize(frame->getOriginalSize());
}

void Sprite::setTextureRect(const Rect& rect)
{
    _textureRect = rect;
    setContentSize(rect.size);
}

bool Sprite::isGrayscale() const { return _glProgramName == GLProgramName::GRAYSCALE; }

} // namespace engine
