/*
 * Records which picture a nine-slice sprite shows and works out the nine rectangles it covers at
 * its current content size. The factories construct a sprite, run one of the init methods and pass
 * the result through finish, which decides between an autoreleased sprite and null. Showing a file
 * and showing a frame replace each other's state, and both adopt the picture's size only while the
 * content size is zero. The slices are computed from the content size and insets on each request,
 * so nothing has to be refreshed after a change.
 */
#include "engine/widgets/Scale9Sprite.h"

#include "engine/base/Log.h"
#include "engine/widgets/GLProgramName.h"
#include "engine/widgets/PngHeader.h"
#include "engine/widgets/SpriteFrame.h"
#include "engine/widgets/SpriteFrameCache.h"

namespace engine {

namespace {
// Ends each factory: a sprite whose init failed gives up its creating reference at once, and a
// good one is handed to the autorelease pool.
Scale9Sprite* finish(Scale9Sprite* sprite, bool ok)
{
    if (!ok) {
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

// Splits a length into the two fixed insets and the stretched middle; insets shrink in proportion
// when they do not fit.
void splitAxis(float length, float low, float high, float out[3])
{
    // For a length of 30 with insets 20 and 40 the scale is 0.5, giving 10, 0 and 20, so the
    // pieces still add up to the length. The second test keeps a zero sum out of the division.
    if (low + high > length && low + high > 0.0f) {
        const float scale = length / (low + high);
        low *= scale;
        high *= scale;
    }
    out[0] = low;
    out[1] = length - low - high;
    out[2] = high;
}
} // namespace

Scale9Sprite* Scale9Sprite::create()
{
    auto* sprite = new Scale9Sprite();
    return finish(sprite, sprite->init());
}

Scale9Sprite* Scale9Sprite::create(const std::string& file) { return create(file, Rect::ZERO, Rect::ZERO); }

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets)
{
    auto* sprite = new Scale9Sprite();
    return finish(sprite, sprite->initWithFile(file, rect, capInsets));
}

Scale9Sprite* Scale9Sprite::create(const Rect& capInsets, const std::string& file)
{
    return create(file, Rect::ZERO, capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName)
{
    return createWithSpriteFrameName(frameName, Rect::ZERO);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets)
{
    auto* sprite = new Scale9Sprite();
    return finish(sprite, sprite->initWithSpriteFrameName(frameName, capInsets));
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets)
{
    auto* sprite = new Scale9Sprite();
    return finish(sprite, sprite->initWithSpriteFrame(frame, capInsets));
}

Scale9Sprite::Scale9Sprite() : _glProgramName(GLProgramName::POSITION_TEXTURE_COLOR_NO_MVP)
{
    _anchorPoint = Vec2::ANCHOR_MIDDLE;
}

Scale9Sprite::~Scale9Sprite() { safeRelease(_spriteFrame); }

bool Scale9Sprite::initWithFile(const std::string& file, const Rect& rect, const Rect& capInsets)
{
    if (file.empty()) {
        ENGINE_TRACE("nine-slice sprite without a file name");
        return false;
    }
    setTexture(file, rect);
    // setTexture leaves the insets alone, so they are stored separately here, unlike the frame
    // path, where setSpriteFrame takes them along.
    _capInsets = capInsets;
    return true;
}

bool Scale9Sprite::initWithSpriteFrameName(const std::string& frameName, const Rect& capInsets)
{
    if (frameName.empty()) {
        ENGINE_TRACE("nine-slice sprite without a frame name");
        return false;
    }
    return setSpriteFrame(frameName, capInsets);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets)
{
    // Checked here because the frame overload of setSpriteFrame returns nothing and could not
    // report a null to the factory.
    if (!frame) {
        ENGINE_TRACE("nine-slice sprite without a frame");
        return false;
    }
    setSpriteFrame(frame, capInsets);
    return true;
}

void Scale9Sprite::setTexture(const std::string& file, const Rect& rect)
{
    _textureName = file;
    _spriteFrameName.clear();
    safeRelease(_spriteFrame);
    Size pictureSize = rect.size;
    // A rectangle with a size decides the picture's size; the PNG header is read only when that
    // size is zero.
    if (pictureSize == Size::ZERO) PngHeader::readFileSize(file, pictureSize);
    _originalSize = pictureSize;
    // The first picture gives an unsized sprite its size; later pictures are stretched to the size
    // already set.
    if (_contentSize == Size::ZERO) setContentSize(_originalSize);
}

bool Scale9Sprite::setSpriteFrame(const std::string& frameName, const Rect& capInsets)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) {
        ENGINE_TRACE("nine-slice sprite frame not found: %s", frameName.c_str());
        return false;
    }
    setSpriteFrame(frame, capInsets);
    // The name is stored after the call because the frame overload clears it, as a frame given
    // directly has none.
    _spriteFrameName = frameName;
    return true;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame, const Rect& capInsets)
{
    if (!frame) {
        ENGINE_TRACE("nine-slice sprite given no frame");
        return;
    }
    // The new frame is retained here, and the texture name and original size are copied from it,
    // so later changes to the frame's own values are not followed.
    assignRetained(_spriteFrame, frame);
    _spriteFrameName.clear();
    _textureName = frame->getTextureFileName();
    _originalSize = frame->getOriginalSize();
    _capInsets = capInsets;
    if (_contentSize == Size::ZERO) setContentSize(_originalSize);
}

float Scale9Sprite::getInsetLeft() const
{
    return _capInsets.size == Size::ZERO ? _originalSize.width / 3.0f : _capInsets.origin.x;
}

float Scale9Sprite::getInsetTop() const
{
    return _capInsets.size == Size::ZERO ? _originalSize.height / 3.0f : _capInsets.origin.y;
}

float Scale9Sprite::getInsetRight() const
{
    // In a picture 90 wide, insets with x 20 and width 50 leave 90 - 20 - 50 = 20 on the right;
    // without insets each side gets 30.
    if (_capInsets.size == Size::ZERO) return _originalSize.width / 3.0f;
    return _originalSize.width - _capInsets.origin.x - _capInsets.size.width;
}

float Scale9Sprite::getInsetBottom() const
{
    if (_capInsets.size == Size::ZERO) return _originalSize.height / 3.0f;
    return _originalSize.height - _capInsets.origin.y - _capInsets.size.height;
}

void Scale9Sprite::setState(State state)
{
    _state = state;
    _glProgramName = state == State::GRAY ? GLProgramName::GRAYSCALE : GLProgramName::POSITION_TEXTURE_COLOR_NO_MVP;
}

std::vector<Rect> Scale9Sprite::getSliceRects() const
{
    float columns[3];
    float rows[3];
    splitAxis(_contentSize.width, getInsetLeft(), getInsetRight(), columns);
    // Rows are built upwards from y 0, so the bottom inset comes first although the cap insets are
    // measured from the top. A height of 100 with bottom 10 and top 20 gives rows of 10, 70 and
    // 20.
    splitAxis(_contentSize.height, getInsetBottom(), getInsetTop(), rows);
    std::vector<Rect> slices;
    float y = 0.0f;
    for (float rowHeight : rows) {
        float x = 0.0f;
        for (float columnWidth : columns) {
            slices.emplace_back(x, y, columnWidth, rowHeight);
            x += columnWidth;
        }
        y += rowHeight;
    }
    return slices;
}

} // namespace engine
