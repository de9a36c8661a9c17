/*
 * Lays out marked-up text as many small labels of one style each. setString parses the text into
 * segments, fills in their styles from the defaults and places each one centred on its own lines
 * or flowing from the cursor. The cursor and line height carry over from segment to segment, so
 * the order of layout matters. Labels with a tap tag are also listed by tag, and their touch
 * listeners use that list to highlight, join and restore them together.
 */
#include "GameUI/Base/MultiColorLabel.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/widgets/FontMetrics.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

uint8_t colourComponent(const std::string& text)
{
    // strtoll saturates instead of overflowing; the double modulo keeps negative values in range.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    // "300" gives 44 and "-1" gives 255; text that doesn't start with a number gives 0.
    return static_cast<uint8_t>(((value % 256) + 256) % 256);
}

// Length in bytes of the UTF-8 character that starts with `leadByte` (1 to 6).
size_t utf8CharLength(unsigned char leadByte)
{
    // Stray continuation bytes (0x80 to 0xBF) also count as one character, so malformed text still
    // moves forward.
    if (leadByte < 0xC0) return 1;
    if (leadByte < 0xE0) return 2;
    if (leadByte < 0xF0) return 3;
    if (leadByte < 0xF8) return 4;
    if (leadByte < 0xFC) return 5;
    return 6;
}

// Sizes of characters measured at font size 20, keyed by font name + "_" + character.
std::map<std::string, engine::Size>& measureCache()
{
    static std::map<std::string, engine::Size> cache;
    return cache;
}

const engine::Color3B kHighlightOnDark(255, 255, 0);
const engine::Color3B kHighlightOnLight(0, 255, 0);

bool touchInside(const engine::Node* node, const engine::Touch* touch)
{
    const engine::Node* parent = node->getParent();
    // The bounding box is in the parent's coordinates, so the touch has to be converted to the
    // parent's space, not the node's own.
    const engine::Vec2 point = parent ? parent->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
    return node->getBoundingBox().containsPoint(point);
}

} // namespace

// ---------------------------------------------------------------- the widget

MultiColorLabel* MultiColorLabel::create(const std::string& text, float width, float height,
                                         const engine::Color3B& defaultColour, const std::string& defaultFont,
                                         float defaultSize, TapCallback tapCallback)
{
    auto* label = new MultiColorLabel();
    label->_defaultColour = defaultColour;
    label->_defaultFont = defaultFont;
    label->_defaultSize = defaultSize;
    label->_tapCallback = std::move(tapCallback);
    // Has to come before setString, which clears and fills the layers made here.
    label->initLabel(width, height);
    label->autorelease();
    if (!text.empty()) label->setString(text);
    label->installTouchListener();
    return label;
}

bool MultiColorLabel::initLabel(float width, float height)
{
    _mainLayer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), width, height);
    initWithViewSize(engine::Size(width, height), _mainLayer);
    _textLayer = engine::Node::create();
    _mainLayer->addChild(_textLayer);
    // The cursor is the top left corner of the next label; y grows upwards, so text starts at the
    // full height and moves down.
    _cursor = engine::Vec2(0.0f, height);
    return true;
}

void MultiColorLabel::installTouchListener()
{
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        if (!touchInside(_mainLayer, touch)) return false;
        _touchY = touch->getLocation().y;
        return true;
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void MultiColorLabel::setString(const std::string& text)
{
    _text = text;
    _textLayer->removeAllChildren();
    // These lists hold plain pointers to the labels just removed, so they are emptied before the
    // new layout fills them again.
    _tagLabels.clear();
    _savedColours.clear();
    _laidOutText.clear();
    _lineHeight = 0.0f;
    _cursor = engine::Vec2(0.0f, _mainLayer->getContentSize().height);
    _textLayer->setPosition(engine::Vec2::ZERO);
    for (const TextSegment& segment : TextSegment::parse(text)) {
        const SegmentStyle style = styleOf(segment);
        if (segment.centred) {
            layOutCentred(segment, style);
        } else {
            layOutFlowing(segment, style);
        }
    }
}

void MultiColorLabel::autoSetHeight()
{
    // The cursor stands at the top of the last open line, so that line's height is added. A layer
    // 100 high with the cursor at 60 and a line height of 20 becomes 100 - 60 + 20 = 60 high.
    const engine::Size size(_mainLayer->getContentSize().width,
                            _mainLayer->getContentSize().height - _cursor.y + _lineHeight);
    _mainLayer->setContentSize(size);
    _cursor = engine::Vec2(0.0f, size.height);
    setViewSize(size);
    setContentSize(size);
    // Label positions are counted from the layer's top, which has just moved, so the whole text is
    // placed again.
    setString(_text);
}

MultiColorLabel::SegmentStyle MultiColorLabel::styleOf(const TextSegment& segment) const
{
    SegmentStyle style;
    // The shortest full triple, "0,0,0", has five characters; a shorter field counts as no colour
    // and gives the default.
    style.colour = segment.colour.size() > 4 ? stringColorToColor3B(segment.colour) : _defaultColour;
    style.size = segment.size != 0 ? static_cast<float>(segment.size) : _defaultSize;
    style.font = segment.font.empty() ? _defaultFont : segment.font;
    style.tapTag = segment.tapTag;
    return style;
}

void MultiColorLabel::layOutCentred(const TextSegment& segment, const SegmentStyle& style)
{
    // Closes a line left open by a flowing segment, so the centred text starts on a line of its
    // own.
    if (_cursor.x != 0.0f) newLine(_lineHeight);
    engine::Label* label = engine::Label::createWithSystemFont(
        segment.text, style.font, style.size, engine::Size(_mainLayer->getContentSize().width, 0.0f),
        engine::TextHAlignment::CENTER);
    label->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    label->setPosition(_cursor);
    label->setColor(style.colour);
    _textLayer->addChild(label);
    if (style.tapTag != 0) addTapListener(label, style.tapTag);
    _laidOutText += segment.text;
    _cursor.y -= label->getContentSize().height;
    // The cursor is already below the label. With no open line left, autoSetHeight adds nothing
    // and the next segment starts afresh.
    _lineHeight = 0.0f;
}

void MultiColorLabel::layOutFlowing(const TextSegment& segment, const SegmentStyle& style)
{
    std::vector<std::string> characters;
    utf8StringToChar(segment.text, characters);
    const float limit = _mainLayer->getContentSize().width - kRightMargin;
    // Starts where the previous segment stopped, so segments of different styles can share a line.
    float x = _cursor.x;
    std::string line;
    for (const std::string& character : characters) {
        const engine::Size size = measureCharacter(character, style.font, style.size);
        const bool lineBreak = character == "\n";
        // The limit itself is already too far: in a layer 100 wide the limit is 95, and a
        // character 15 wide at x = 80 goes to the next line.
        if (!lineBreak && x + size.width < limit) {
            line += character;
            x += size.width;
            _lineHeight = std::max(_lineHeight, size.height);
            continue;
        }
        // The break stays in the label's text, so the laid-out text and the text joined for a tap
        // still contain it.
        if (lineBreak) line += character;
        putLine(line, style);
        // "\n" has no size of its own: the line it ends moves the cursor by the line's height (one
        // line of the segment's size at least), so the next line never lands on top of it.
        newLine(lineBreak ? std::max(_lineHeight, engine::FontMetrics::lineHeight(style.size)) : size.height);
        // A character that didn't fit opens the next line, with its own width and height as the
        // starting values; a line break opens an empty one.
        line = lineBreak ? std::string() : character;
        x = lineBreak ? 0.0f : size.width;
        _lineHeight = lineBreak ? 0.0f : size.height;
    }
    if (!line.empty()) {
        // Placed before the cursor moves, because putLine puts the label at the cursor. The new x
        // then lets the next segment continue this line.
        putLine(line, style);
        _cursor.x = x;
    }
}

void MultiColorLabel::newLine(float height)
{
    _cursor.x = 0.0f;
    _cursor.y -= height;
}

void MultiColorLabel::putLine(const std::string& line, const SegmentStyle& style)
{
    engine::Label* label = engine::Label::createWithSystemFont(line, style.font, style.size);
    label->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    label->setPosition(_cursor);
    label->setColor(style.colour);
    _textLayer->addChild(label);
    if (style.tapTag != 0) addTapListener(label, style.tapTag);
    _laidOutText += line;
}

std::vector<engine::Label*> MultiColorLabel::getLabelsOfTag(int tag) const
{
    auto found = _tagLabels.find(tag);
    return found == _tagLabels.end() ? std::vector<engine::Label*>() : found->second;
}

// ---------------------------------------------------------------- taps

void MultiColorLabel::addTapListener(engine::Label* label, int tag)
{
    // A wrapped segment makes several labels with the same tag. Each gets its own listener, but
    // all of them are highlighted and joined through this list.
    _tagLabels[tag].push_back(label);
    // Shared by the four handlers of this label: true from a touch that begins on it until that
    // touch leaves, ends or is cancelled.
    auto tapping = std::make_shared<bool>(false);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this, label, tag, tapping](engine::Touch* touch, engine::Event*) {
        if (!touchInside(label, touch)) return false;
        *tapping = true;
        highlightTag(tag);
        return true;
    };
    listener->onTouchMoved = [this, label, tag, tapping](engine::Touch* touch, engine::Event*) {
        // Leaving the label gives up the tap for good; sliding back on with the same touch doesn't
        // start it again.
        if (!*tapping || touchInside(label, touch)) return;
        *tapping = false;
        restoreTag(tag);
    };
    listener->onTouchEnded = [this, tag, tapping](engine::Touch*, engine::Event*) {
        if (!*tapping) return;
        *tapping = false;
        std::string joined;
        for (engine::Label* member : getLabelsOfTag(tag)) joined += member->getString();
        // The texts are joined and the colours restored before the callback, so nothing here uses
        // the labels afterwards if the callback sets a new text.
        restoreTag(tag);
        if (_tapCallback) _tapCallback(tag, joined);
    };
    listener->onTouchCancelled = [this, tag, tapping](engine::Touch*, engine::Event*) {
        *tapping = false;
        restoreTag(tag);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, label);
}

void MultiColorLabel::highlightTag(int tag)
{
    std::vector<engine::Color3B>& saved = _savedColours[tag];
    saved.clear();
    for (engine::Label* label : getLabelsOfTag(tag)) {
        saved.push_back(label->getColor());
        // Only the red component decides: white (255) turns green, while pure blue (red 0) turns
        // yellow.
        label->setColor(label->getColor().r <= 128 ? kHighlightOnDark : kHighlightOnLight);
    }
}

void MultiColorLabel::restoreTag(int tag)
{
    auto found = _savedColours.find(tag);
    // Nothing is saved unless the tag is highlighted, so restoring it a second time, or after
    // setString has cleared the colours, does nothing.
    if (found == _savedColours.end()) return;
    const std::vector<engine::Label*> labels = getLabelsOfTag(tag);
    for (std::size_t i = 0; i < labels.size() && i < found->second.size(); ++i) labels[i]->setColor(found->second[i]);
    _savedColours.erase(found);
}

// ---------------------------------------------------------------- measuring

engine::Size MultiColorLabel::measureCharacter(const std::string& character, const std::string& font, float size)
{
    if (character == "\n") return engine::Size::ZERO;
    const std::string key = font + "_" + character;
    auto& cache = measureCache();
    auto found = cache.find(key);
    if (found == cache.end()) {
        const engine::Size measured(engine::FontMetrics::characterWidth(engine::FontMetrics::decode(character), kMeasureFontSize),
                                    engine::FontMetrics::lineHeight(kMeasureFontSize));
        found = cache.emplace(key, measured).first;
    }
    // The key leaves out the font size, so one measurement serves every size: at size 30 the
    // stored width and height are multiplied by 1.5.
    const float scale = size / kMeasureFontSize;
    return engine::Size(found->second.width * scale, found->second.height * scale);
}

std::size_t MultiColorLabel::measureCacheSize() { return measureCache().size(); }

void MultiColorLabel::resetForTest() { measureCache().clear(); }

// ---------------------------------------------------------------- text helpers

void MultiColorLabel::splitString(const std::string& text, const std::string& separator, std::vector<std::string>& out)
{
    // An empty separator would be found at the start position each time, and the loop would never
    // move on.
    if (separator.empty()) return;
    size_t start = 0;
    while (start <= text.size()) {
        size_t found = text.find(separator, start);
        if (found == std::string::npos) found = text.size();
        // Skips empty pieces: "a,,b" gives "a" and "b".
        if (found > start) out.push_back(text.substr(start, found - start));
        start = found + separator.size();
    }
}

int MultiColorLabel::utf8StringToChar(const std::string& text, std::vector<std::string>& out)
{
    size_t position = 0;
    while (position < text.size()) {
        const size_t wanted = utf8CharLength(static_cast<unsigned char>(text[position]));
        // At least 1 inside the loop, so it always advances, and never past the end of the text.
        const size_t length = std::min(wanted, text.size() - position);
        out.push_back(text.substr(position, length));
        position += length;
    }
    return static_cast<int>(out.size());
}

engine::Color3B MultiColorLabel::stringColorToColor3B(const std::string& text)
{
    std::vector<std::string> components;
    splitString(text, ",", components);
    // Empty components were dropped by the split, so "255,,0" counts as two and gives white;
    // components after the third are ignored.
    if (components.size() < 3) return engine::Color3B::WHITE;
    return engine::Color3B(colourComponent(components[0]), colourComponent(components[1]),
                           colourComponent(components[2]));
}
