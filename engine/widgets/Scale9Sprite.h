#pragma once

#include "engine/base/Rect.h"
#include "engine/scene/Node.h"
#include "engine/widgets/BlendFunc.h"

#include <string>
#include <vector>

namespace engine {

class SpriteFrame;

// A nine-slice sprite, headless: it records the picture (file or sprite frame), the cap insets and
// the preferred size (its content size), and computes where the nine pieces go.
//
// Cap insets are a rectangle in the picture's original size, measured from its top-left corner (as
// the layout tools write them): x is the left inset, y the top inset, and the size is the part
// that stretches; the right and bottom insets are what is left. An empty rectangle means the middle
// third on each axis. The corners keep their size; the edges and the centre stretch. When the
// preferred size is smaller than two opposite insets, both shrink in proportion.
//
// The state GRAY greys the picture (the greyscale program is recorded); NORMAL restores it.
// The anchor defaults to the middle.
class Scale9Sprite : public Node {
public:
    enum class State { NORMAL, GRAY };

    // Autoreleased; null (one log line) for an empty name or a frame the cache does not hold.
    static Scale9Sprite* create();
    static Scale9Sprite* create(const std::string& file);
    static Scale9Sprite* create(const std::string& file, const Rect& rect, const Rect& capInsets);
    static Scale9Sprite* create(const Rect& capInsets, const std::string& file);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);
    ~Scale9Sprite() override;

    bool initWithFile(const std::string& file, const Rect& rect, const Rect& capInsets);
    bool initWithSpriteFrameName(const std::string& frameName, const Rect& capInsets);
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

    // Shows a file (the picture's size from its PNG header when found, else the rectangle's).
    void setTexture(const std::string& file, const Rect& rect = Rect::ZERO);
    // Shows a frame of the cache; false (one log line, the old picture kept) when it is missing.
    // The preferred size is kept when one is set, else it becomes the frame's original size.
    bool setSpriteFrame(const std::string& frameName, const Rect& capInsets = Rect::ZERO);
    // The same with a frame (retained); null is refused with a log line.
    void setSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);
    // The file drawn from: the texture file, or the sheet of the frame shown.
    const std::string& getTextureName() const { return _textureName; }
    // The name the frame shown was asked by ("" for a file or a frame given directly).
    const std::string& getSpriteFrameName() const { return _spriteFrameName; }
    // Not retained for the caller; null when a file is shown.
    SpriteFrame* getSpriteFrame() const { return _spriteFrame; }
    // The picture's own size.
    const Size& getOriginalSize() const { return _originalSize; }

    void setCapInsets(const Rect& capInsets) { _capInsets = capInsets; }
    const Rect& getCapInsets() const { return _capInsets; }
    float getInsetLeft() const;
    float getInsetTop() const;
    float getInsetRight() const;
    float getInsetBottom() const;

    // The preferred size is the content size.
    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }

    void setState(State state);
    State getState() const { return _state; }
    const std::string& getGLProgramName() const { return _glProgramName; }
    void setBlendFunc(const BlendFunc& blendFunc) { _blendFunc = blendFunc; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

    // The nine pieces in content space, row by row from the bottom: bottom-left, bottom, bottom-right,
    // left, centre, right, top-left, top, top-right.
    std::vector<Rect> getSliceRects() const;

protected:
    Scale9Sprite();

    std::string _textureName;
    std::string _spriteFrameName;
    SpriteFrame* _spriteFrame = nullptr; // retained
    Size _originalSize;
    Rect _capInsets;
    State _state = State::NORMAL;
    std::string _glProgramName;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
};

} // namespace engine
