#pragma once

#include "engine/base/Color.h"
#include "engine/widgets/Control.h"

#include <functional>
#include <map>
#include <string>

namespace engine {

class Label;
class Scale9Sprite;
class ScrollView;
class SpriteFrame;

// A push button, headless: per-state titles, title colours and nine-slice backgrounds; the one of
// the current state shows (a state without its own falls back to NORMAL's). Its content size is the
// preferred size when one is set, else the larger of the normal background's size and the title's
// size plus the margins; every background is sized to it and the title sits in the middle.
//
// A press: a touch that begins inside the button while it is enabled, visible, under no hidden
// ancestor, and while the process-wide push-down switch is on. The press highlights the button
// (zoomed by the zoom ratio when zoom-on-touch-down is on) and sends TOUCH_DOWN; moving sends
// DRAG_ENTER / DRAG_INSIDE / DRAG_EXIT / DRAG_OUTSIDE; the release sends TOUCH_UP_INSIDE (after the
// click-sound hook) or TOUCH_UP_OUTSIDE; a cancelled touch sends TOUCH_CANCEL.
//
// Inside a scroll view (setScrollView): a press whose touch moves more than 10 units in x or in y
// from where it began is a cancel (TOUCH_CANCEL, no release event), so dragging a list does not
// press its buttons. Such buttons are usually set not to swallow touches, so the view still drags.
//
// The push-down switch: one button may be held at a time. Taking a press turns the switch off and
// the end of that press (release, cancel, the button leaving the scene or dying) turns it back on;
// setPushDownEnabled(true) turns it on whatever is held.
class ControlButton : public Control {
public:
    // Called on every touch-up-inside before the handlers: (the button's click-sound name, false
    // for "not looped"). Process-wide.
    using ClickSoundCallback = std::function<void(const std::string& soundName, bool loop)>;

    static constexpr float kMoveCancelDistance = 10.0f;
    static constexpr float kDefaultZoomRatio = 1.1f;
    static constexpr float kTitleMarginH = 24.0f;
    static constexpr float kTitleMarginV = 12.0f;

    // Autoreleased. The title label and background become children (z 1 and 0).
    static ControlButton* create();
    static ControlButton* create(Scale9Sprite* background);
    static ControlButton* create(Label* title, Scale9Sprite* background);
    static ControlButton* create(const std::string& title, const std::string& fontName, float fontSize);
    ~ControlButton() override;

    bool initWithLabelAndBackgroundSprite(Label* title, Scale9Sprite* background);

    // --- per-state look ---
    void setTitleForState(const std::string& title, State state);
    const std::string& getTitleForState(State state) const;
    void setTitleColorForState(const Color3B& color, State state);
    Color3B getTitleColorForState(State state) const;
    // Retained and added as a child; replaces the state's old background.
    void setBackgroundSpriteForState(Scale9Sprite* sprite, State state);
    // A nine-slice of a cache frame; false (one log line) when the frame is missing.
    bool setBackgroundSpriteFrameForState(const std::string& frameName, State state);
    void setBackgroundSpriteFrameForState(SpriteFrame* frame, State state);
    // Not retained for the caller; the state's own, else NORMAL's, else null.
    Scale9Sprite* getBackgroundSpriteForState(State state) const;
    // The background shown now.
    Scale9Sprite* getBackgroundSprite() const { return getBackgroundSpriteForState(getState()); }
    // Not retained for the caller; never null after creation.
    Label* getTitleLabel() const { return _titleLabel; }
    const std::string& getCurrentTitle() const;

    void setPreferredSize(const Size& size);
    const Size& getPreferredSize() const { return _preferredSize; }
    void setAdjustBackgroundImage(bool adjust);
    bool doesAdjustBackgroundImage() const { return _adjustBackgroundImage; }
    void setZoomOnTouchDown(bool zoom) { _zoomOnTouchDown = zoom; }
    bool getZoomOnTouchDown() const { return _zoomOnTouchDown; }
    void setScaleRatio(float ratio) { _scaleRatio = ratio; }
    float getScaleRatio() const { return _scaleRatio; }

    void setHighlighted(bool highlighted) override;
    void setEnabled(bool enabled) override;

    // --- the scroll-view link ---
    // The view the button lies in; not owned and never dereferenced (only its presence counts).
    void setScrollView(ScrollView* view) { _scrollView = view; }
    ScrollView* getScrollView() const { return _scrollView; }

    // --- sound and the push-down switch (process-wide) ---
    void setClickSoundName(const std::string& name) { _clickSoundName = name; }
    const std::string& getClickSoundName() const { return _clickSoundName; }
    static void setClickSoundCallback(ClickSoundCallback callback);
    static void setPushDownEnabled(bool enabled);
    static bool isPushDownEnabled();
    // No click-sound hook, the switch on.
    static void resetForTest();

    bool isPushed() const { return _isPushed; }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void onExit() override;

protected:
    ControlButton() = default;
    void needsLayout() override;
    // Ends a press without an event; gives the push-down switch back.
    void endPress();
    bool movedTooFar(const Touch* touch) const;
    void applyZoom(bool zoomed);

    Label* _titleLabel = nullptr; // a child
    std::map<State, std::string> _titles;
    std::map<State, Color3B> _titleColors;
    std::map<State, Scale9Sprite*> _backgrounds; // retained, and children
    Size _preferredSize;
    bool _adjustBackgroundImage = true;
    bool _zoomOnTouchDown = true;
    float _scaleRatio = kDefaultZoomRatio;
    bool _zoomed = false;
    float _unzoomedScaleX = 1.0f;
    float _unzoomedScaleY = 1.0f;
    ScrollView* _scrollView = nullptr;
    std::string _clickSoundName;
    bool _isPushed = false;
    Vec2 _pressStart;
    bool _inLayout = false;
};

} // namespace engine
