#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

#include <string>

namespace engine {

// One picture on a texture: the texture file, the rectangle it covers, whether the sheet stores
// it rotated, and the trimmed offset and original (untrimmed) size. Headless: the texture is a
// file name only. Immutable once made.
class SpriteFrame : public Ref {
public:
    // Autoreleased. With a zero original size the rectangle's size is used.
    static SpriteFrame* create(const std::string& textureFile, const Rect& rect, bool rotated = false,
                               const Vec2& offset = Vec2::ZERO, const Size& originalSize = Size::ZERO);

    const std::string& getTextureFileName() const { return _textureFile; }
    const Rect& getRect() const { return _rect; }
    bool isRotated() const { return _rotated; }
    const Vec2& getOffset() const { return _offset; }
    const Size& getOriginalSize() const { return _originalSize; }

private:
    SpriteFrame(const std::string& textureFile, const Rect& rect, bool rotated, const Vec2& offset,
                const Size& originalSize);

    std::string _textureFile;
    Rect _rect;
    bool _rotated;
    Vec2 _offset;
    Size _originalSize;
};

} // namespace engine
