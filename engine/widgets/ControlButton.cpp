/*
 * Turns stored per-state looks and incoming touches into a push button. The look setters write to
 * a map or a size field and call needsLayout, which copies the current state's entries onto the
 * label and sprites and works out the content size. A press opens in onTouchBegan, and the other
 * touch handlers act only while _isPushed is set, closing it through endPress. Buttons also share
 * one process-wide switch, which a press takes and gives back. Handlers are called after the
 * button's own state is updated, so they see the result of the change.
 */
#include "engine/widgets/ControlButton.h"

#include "engine/base/Log.h"
#include "engine/events/Touch.h"
#include "engine/scene/Label.h"
#include "engine/widgets/Scale9Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The process-wide parts of the button: the click-sound hook and the push-down switch with the
// button that holds it (never dereferenced).
struct ButtonGlobals {
    ControlButton::ClickSoundCallback clickSound;
    bool pushDownEnabled = true;
    const ControlButton* holder = nullptr;
};

// Built on first use, so static initialisers in other source files can call the process-wide
// setters in any order.
ButtonGlobals& globals()
{
    static ButtonGlobals instance;
    return instance;
}

// Settles the one reference that new gave: a failed init drops it and the caller gets null, a good
// one hands it to the autorelease pool, so the caller must retain the button or add it to a parent
// to keep it.
ControlButton* finish(ControlButton* button, bool ok)
{
    if (!ok) {
        button->release();
        return nullptr;
    }
    button->autorelease();
    return button;
}
} // namespace

ControlButton* ControlButton::create()
{
    auto* button = new ControlButton();
    return finish(button, button->initWithLabelAndBackgroundSprite(Label::create(), nullptr));
}

ControlButton* ControlButton::create(Scale9Sprite* background)
{
    auto* button = new ControlButton();
    // Must come before init, whose closing layout would otherwise size the button from the empty
    // title plus margins instead of from the background.
    button->_adjustBackgroundImage = false;
    return finish(button, button->initWithLabelAndBackgroundSprite(Label::create(), background));
}

ControlButton* ControlButton::create(Label* title, Scale9Sprite* background)
{
    auto* button = new ControlButton();
    return finish(button, button->initWithLabelAndBackgroundSprite(title, background));
}

ControlButton* ControlButton::create(const std::string& title, const std::string& fontName, float fontSize)
{
    auto* button = new ControlButton();
    return finish(button,
                  button->initWithLabelAndBackgroundSprite(Label::createWithSystemFont(title, fontName, fontSize), nullptr));
}

ControlButton::~ControlButton()
{
    // Without this the switch would stay off after a held button died, and no button could be
    // pressed. The holder test leaves the switch alone when another button has taken it since.
    if (_isPushed && globals().holder == this) setPushDownEnabled(true);
    for (auto& [state, sprite] : _backgrounds) sprite->release();
}

bool ControlButton::initWithLabelAndBackgroundSprite(Label* title, Scale9Sprite* background)
{
    if (!title) {
        ENGINE_TRACE("button without a title label");
        return false;
    }
    Control::init();
    _titleLabel = title;
    _titleLabel->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    addChild(_titleLabel, 1);
    _titles[State::NORMAL] = title->getString();
    _titleColors[State::NORMAL] = title->getColor();
    if (background) {
        // setBackgroundSpriteForState ends in needsLayout, which returns at once while this flag
        // is set.
        _inLayout = true; // sized once below
        setBackgroundSpriteForState(background, State::NORMAL);
        _inLayout = false;
    }
    needsLayout();
    return true;
}

// ---------------------------------------------------------------- look

void ControlButton::setTitleForState(const std::string& title, State state)
{
    _titles[state] = title;
    needsLayout();
}

// A state without a title uses NORMAL's, which init fills from the label. The result is a
// reference, so the last resort has to be a static string rather than a temporary.
const std::string& ControlButton::getTitleForState(State state) const
{
    auto found = _titles.find(state);
    if (found == _titles.end()) found = _titles.find(State::NORMAL);
    static const std::string none;
    return found == _titles.end() ? none : found->second;
}

void ControlButton::setTitleColorForState(const Color3B& color, State state)
{
    _titleColors[state] = color;
    needsLayout();
}

Color3B ControlButton::getTitleColorForState(State state) const
{
    auto found = _titleColors.find(state);
    if (found == _titleColors.end()) found = _titleColors.find(State::NORMAL);
    return found == _titleColors.end() ? Color3B::WHITE : found->second;
}

// Null leaves the state's present background in place, and passing the sprite it already has
// changes nothing.
void ControlButton::setBackgroundSpriteForState(Scale9Sprite* sprite, State state)
{
    if (!sprite) {
        ENGINE_TRACE("button given no background");
        return;
    }
    Scale9Sprite*& slot = _backgrounds[state];
    if (slot == sprite) return;
    if (slot) {
        if (slot->getParent() == this) removeChild(slot, true);
        slot->release();
    }
    slot = sprite;
    // Retained before it is detached below, since its old parent may hold the last reference.
    sprite->retain();
    if (sprite->getParent() != this) {
        if (sprite->getParent()) sprite->removeFromParentAndCleanup(false);
        addChild(sprite, 0);
    }
    if (_preferredSize.width > 0.0f && _preferredSize.height > 0.0f) sprite->setPreferredSize(_preferredSize);
    needsLayout();
}

bool ControlButton::setBackgroundSpriteFrameForState(const std::string& frameName, State state)
{
    Scale9Sprite* sprite = Scale9Sprite::createWithSpriteFrameName(frameName);
    if (!sprite) return false; // the sprite logged the missing frame
    setBackgroundSpriteForState(sprite, state);
    return true;
}

void ControlButton::setBackgroundSpriteFrameForState(SpriteFrame* frame, State state)
{
    Scale9Sprite* sprite = Scale9Sprite::createWithSpriteFrame(frame);
    if (sprite) setBackgroundSpriteForState(sprite, state);
}

Scale9Sprite* ControlButton::getBackgroundSpriteForState(State state) const
{
    auto found = _backgrounds.find(state);
    if (found == _backgrounds.end()) found = _backgrounds.find(State::NORMAL);
    return found == _backgrounds.end() ? nullptr : found->second;
}

const std::string& ControlButton::getCurrentTitle() const { return getTitleForState(getState()); }

void ControlButton::setPreferredSize(const Size& size)
{
    _preferredSize = size;
    // The title-based size is tried first in needsLayout, so the preferred size takes effect only
    // with this off. Turning it on again later overrides the preferred size without erasing it.
    _adjustBackgroundImage = false;
    needsLayout();
}

void ControlButton::setAdjustBackgroundImage(bool adjust)
{
    _adjustBackgroundImage = adjust;
    needsLayout();
}

void ControlButton::needsLayout()
{
    // The flag stops a nested call from starting a second layout, and the label test covers calls
    // that arrive before init has set one.
    if (_inLayout || !_titleLabel) return;
    _inLayout = true;
    const State state = getState();
    // The maps are the source and the label a copy: text or colour set directly on the label is
    // overwritten here at the next layout.
    _titleLabel->setString(getTitleForState(state));
    _titleLabel->setColor(getTitleColorForState(state));
    Scale9Sprite* shown = getBackgroundSpriteForState(state);
    for (auto& [key, sprite] : _backgrounds) sprite->setVisible(sprite == shown);

    const Size title = _titleLabel->getContentSize();
    Size size;
    // A title of 100 x 20 gives 100 + 2 * 24 by 20 + 2 * 12, so 148 x 44.
    if (_adjustBackgroundImage) {
        size = Size(title.width + 2.0f * kTitleMarginH, title.height + 2.0f * kTitleMarginV);
    } else if (_preferredSize.width > 0.0f && _preferredSize.height > 0.0f) {
        size = _preferredSize;
    } else {
        size = shown ? shown->getPreferredSize() : title;
    }
    for (auto& [key, sprite] : _backgrounds) {
        sprite->setPreferredSize(size);
        sprite->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        sprite->setPosition(size.width * 0.5f, size.height * 0.5f);
    }
    _titleLabel->setPosition(size.width * 0.5f, size.height * 0.5f);
    setContentSize(size);
    _inLayout = false;
}

// Repeated calls with the same value do nothing, so the ratio is never applied twice. The old
// scale is saved and put back rather than divided out: 2.0 becomes 2.2 at ratio 1.1, then exactly
// 2.0 again.
void ControlButton::applyZoom(bool zoomed)
{
    if (zoomed == _zoomed) return;
    if (zoomed) {
        _unzoomedScaleX = _scaleX;
        _unzoomedScaleY = _scaleY;
        setScale(_scaleX * _scaleRatio, _scaleY * _scaleRatio);
    } else {
        setScale(_unzoomedScaleX, _unzoomedScaleY);
    }
    _zoomed = zoomed;
}

void ControlButton::setHighlighted(bool highlighted)
{
    Control::setHighlighted(highlighted);
    // Highlighting from code, with no press under way, does not zoom. This is why onTouchBegan
    // sets _isPushed before it highlights.
    applyZoom(highlighted && _zoomOnTouchDown && _isPushed);
}

void ControlButton::setEnabled(bool enabled)
{
    // Disabling a held button ends the press silently: no cancel event is sent, and the rest of
    // that touch is ignored because _isPushed is already false.
    if (!enabled && _isPushed) endPress();
    Control::setEnabled(enabled);
}

// ---------------------------------------------------------------- process-wide switches

void ControlButton::setClickSoundCallback(ClickSoundCallback callback) { globals().clickSound = std::move(callback); }

// Clearing the holder cuts the tie to any press under way, so the value set here outlasts it. If
// the switch is turned off while a button is held, that button's release does not turn it back on.
void ControlButton::setPushDownEnabled(bool enabled)
{
    globals().pushDownEnabled = enabled;
    globals().holder = nullptr;
}

bool ControlButton::isPushDownEnabled() { return globals().pushDownEnabled; }

void ControlButton::resetForTest()
{
    globals().clickSound = nullptr;
    setPushDownEnabled(true);
}

// ---------------------------------------------------------------- touches

bool ControlButton::movedTooFar(const Touch* touch) const
{
    if (!_scrollView || !touch) return false;
    // Each axis is compared on its own and the limit itself is allowed: a move of (8, 8) or (10,
    // 0) keeps the press, (11, 0) cancels it.
    const Vec2 moved = touch->getLocation() - _pressStart;
    return std::fabs(moved.x) > kMoveCancelDistance || std::fabs(moved.y) > kMoveCancelDistance;
}

void ControlButton::endPress()
{
    if (!_isPushed) return;
    // Skipped when setPushDownEnabled was called during the press, as the switch then belongs to
    // that caller or to a newer press.
    if (globals().holder == this) setPushDownEnabled(true);
    _isPushed = false;
    setHighlighted(false);
}

bool ControlButton::onTouchBegan(Touch* touch, Event*)
{
    // Testing _isPushed first keeps a second finger from restarting a press, even when the switch
    // was turned on by hand in between.
    if (_isPushed || !isPushDownEnabled() || !isEnabled() || !isVisible() || !hasVisibleParents() ||
        !isTouchInside(touch)) {
        return false;
    }
    _isPushed = true;
    _pressStart = touch->getLocation();
    globals().pushDownEnabled = false;
    globals().holder = this;
    setHighlighted(true);
    sendActionsForControlEvents(EventType::TOUCH_DOWN);
    return true;
}

void ControlButton::onTouchMoved(Touch* touch, Event*)
{
    if (!_isPushed) return;
    // A selected button loses its highlight and sends no drag events, yet the press stays open, so
    // the release is still reported.
    if (!isEnabled() || isSelected()) {
        if (isHighlighted()) setHighlighted(false);
        return;
    }
    if (movedTooFar(touch)) {
        // With the press closed here, the later end of the same touch returns early and cannot add
        // a release event after the cancel.
        endPress();
        sendActionsForControlEvents(EventType::TOUCH_CANCEL);
        return;
    }
    const bool inside = isTouchInside(touch);
    // The highlight doubles as the memory of where the touch last was. Sliding out and back gives
    // DRAG_EXIT, DRAG_OUTSIDE for further moves, DRAG_ENTER, then DRAG_INSIDE.
    if (inside && !isHighlighted()) {
        setHighlighted(true);
        sendActionsForControlEvents(EventType::DRAG_ENTER);
    } else if (inside) {
        sendActionsForControlEvents(EventType::DRAG_INSIDE);
    } else if (isHighlighted()) {
        setHighlighted(false);
        sendActionsForControlEvents(EventType::DRAG_EXIT);
    } else {
        sendActionsForControlEvents(EventType::DRAG_OUTSIDE);
    }
}

void ControlButton::onTouchEnded(Touch* touch, Event*)
{
    if (!_isPushed) return;
    // Both tests are made before endPress, while the button still has its pressed scale. The press
    // is then closed before any handler runs, so a handler finds the switch already given back.
    const bool cancelled = movedTooFar(touch);
    const bool inside = isTouchInside(touch);
    endPress();
    if (cancelled) {
        sendActionsForControlEvents(EventType::TOUCH_CANCEL);
    } else if (inside) {
        if (globals().clickSound) globals().clickSound(_clickSoundName, false);
        sendActionsForControlEvents(EventType::TOUCH_UP_INSIDE);
    } else {
        sendActionsForControlEvents(EventType::TOUCH_UP_OUTSIDE);
    }
}

void ControlButton::onTouchCancelled(Touch*, Event*)
{
    if (!_isPushed) return;
    endPress();
    sendActionsForControlEvents(EventType::TOUCH_CANCEL);
}

// Leaving the scene ends a press without sending TOUCH_CANCEL.
void ControlButton::onExit()
{
    endPress();
    Control::onExit();
}

} // namespace engine
