/*
 * Creates autoreleased frame records, so a caller that keeps one past the current pool must retain
 * it.
 */
#include "engine/widgets/SpriteFrame.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& textureFile, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize)
{
    auto* frame = new SpriteFrame(textureFile, rect, rotated, offset, originalSize);
    frame->autorelease();
    return frame;
}

// Only a fully zero original size falls back to the rectangle's; 0 × 30 is kept as given.
SpriteFrame::SpriteFrame(const std::string& textureFile, const Rect& rect, bool rotated, const Vec2& offset,
                         const Size& originalSize)
    : _textureFile(textureFile), _rect(rect), _rotated(rotated), _offset(offset),
      _originalSize(originalSize == Size::ZERO ? rect.size : originalSize)
{
}

} // namespace engine
