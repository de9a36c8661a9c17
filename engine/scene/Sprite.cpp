#include "engine/scene/Sprite.h"

#include "engine/base/Log.h"

namespace engine {

namespace {
Sprite* finish(Sprite* sprite, bool ok)
{
    if (!ok) {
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

Sprite::Sprite() { _anchorPoint = Vec2::ANCHOR_MIDDLE; }

bool Sprite::init() { return true; }

bool Sprite::initWithFile(const std::string& filename)
{
    if (filename.empty()) {
        ENGINE_TRACE("sprite without a file name");
        return false;
    }
    setTexture(filename);
    return true;
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect)
{
    if (!initWithFile(filename)) return false;
    setTextureRect(rect);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName)
{
    if (frameName.empty()) {
        ENGINE_TRACE("sprite without a frame name");
        return false;
    }
    setSpriteFrame(frameName);
    return true;
}

void Sprite::setTexture(const std::string& filename)
{
    _textureName = filename;
    _spriteFrameName.clear();
}

void Sprite::setSpriteFrame(const std::string& frameName)
{
    _spriteFrameName = frameName;
    _textureName.clear();
}

void Sprite::setTextureRect(const Rect& rect)
{
    _textureRect = rect;
    setContentSize(rect.size);
}

} // namespace engine
