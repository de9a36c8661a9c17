#pragma once

#include "engine/base/Color.h"
#include "engine/base/Size.h"
#include "engine/widgets/ScrollView.h"

#include "GameUI/Base/TextSegment.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Label;
class LayerColor;
} // namespace engine

// A scrolling, word-wrapping label whose segments have their own colour, font, size and tap action,
// plus the text helpers other code uses on their own.
//
// Line labels are system-font labels with anchor (0, 1) inside the text layer, placed from the top
// left of the main layer; a character that would take a line to the main layer's width - 5 starts a
// new line, "\n" ends one. A segment with a tap tag highlights every label of its tag while a touch
// is on one of them and calls back (tag, joined texts) when the touch ends on it.
class MultiColorLabel : public engine::ScrollView {
public:
    using TapCallback = std::function<void(int tag, const std::string& text)>;

    static constexpr float kRightMargin = 5.0f;
    static constexpr float kMeasureFontSize = 20.0f;

    // Autoreleased; the view is width x height.
    static MultiColorLabel* create(const std::string& text, float width, float height,
                                   const engine::Color3B& defaultColour, const std::string& defaultFont,
                                   float defaultSize, TapCallback tapCallback);

    virtual const std::string& getText() const { return _text; }
    virtual void setText(const std::string& text) { _text = text; }
    virtual const engine::Vec2& getCurPoint() const { return _cursor; }
    virtual void setCurPoint(const engine::Vec2& point) { _cursor = point; }

    // Stores the text and lays it out again from scratch.
    void setString(const std::string& text);
    // Makes the main layer as tall as the laid-out text and lays it out again in it; the view and
    // the label take the main layer's size.
    void autoSetHeight();

    // Not retained for the caller.
    engine::LayerColor* getMianLayer() const { return _mainLayer; }
    engine::Node* getTextLayer() const { return _textLayer; }
    // The labels of a tap tag, in layout order (none for an unknown tag); not retained.
    std::vector<engine::Label*> getLabelsOfTag(int tag) const;
    const std::string& getLaidOutText() const { return _laidOutText; }
    float getCurrentLineHeight() const { return _lineHeight; }

    // The size of one character of a font at a font size ("\n" has none), from the process-wide
    // cache of sizes measured at size 20.
    static engine::Size measureCharacter(const std::string& character, const std::string& font, float size);
    static std::size_t measureCacheSize();
    static void resetForTest();

    // Appends to `out` (not cleared) every non-empty piece of `text` between occurrences of
    // `separator`, left to right; an empty separator appends nothing.
    static void splitString(const std::string& text, const std::string& separator, std::vector<std::string>& out);

    // Appends one string per UTF-8 character of `text` to `out` (not cleared) and returns the
    // number of strings in `out`. A character's length comes from its first byte; a truncated
    // last character is appended as the bytes that remain.
    static int utf8StringToChar(const std::string& text, std::vector<std::string>& out);

    // The colour of a segment's colour field: "r,g,b" in decimal, each component taken modulo
    // 256; fewer than three components give white.
    static engine::Color3B stringColorToColor3B(const std::string& text);

protected:
    MultiColorLabel() = default;

private:
    struct SegmentStyle {
        engine::Color3B colour;
        std::string font;
        float size = 0.0f;
        int tapTag = 0;
    };

    bool initLabel(float width, float height);
    void installTouchListener();
    void layOutCentred(const TextSegment& segment, const SegmentStyle& style);
    void layOutFlowing(const TextSegment& segment, const SegmentStyle& style);
    void newLine(float height);
    void putLine(const std::string& line, const SegmentStyle& style);
    SegmentStyle styleOf(const TextSegment& segment) const;
    void addTapListener(engine::Label* label, int tag);
    void highlightTag(int tag);
    void restoreTag(int tag);

    std::string _text;
    std::string _defaultFont;
    float _defaultSize = 0.0f;
    engine::Color3B _defaultColour;
    TapCallback _tapCallback;
    engine::LayerColor* _mainLayer = nullptr; // the container
    engine::Node* _textLayer = nullptr;       // a child of the main layer
    engine::Vec2 _cursor;
    float _lineHeight = 0.0f;
    float _touchY = 0.0f;
    std::map<int, std::vector<engine::Label*>> _tagLabels; // children of the text layer
    std::map<int, std::vector<engine::Color3B>> _savedColours;
    std::string _laidOutText;
};
