#pragma once

#include "engine/scene/Layer.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Touch;

// The base of interactive controls: enabled, selected and highlighted states, and handlers bound
// to control events. A control is a layer whose one-by-one touch listener is on from creation and
// swallows the touches it claims unless told otherwise (setSwallowTouches).
class Control : public Layer {
public:
    // Bit flags.
    enum class EventType : int {
        TOUCH_DOWN = 1 << 0,
        DRAG_INSIDE = 1 << 1,
        DRAG_OUTSIDE = 1 << 2,
        DRAG_ENTER = 1 << 3,
        DRAG_EXIT = 1 << 4,
        TOUCH_UP_INSIDE = 1 << 5,
        TOUCH_UP_OUTSIDE = 1 << 6,
        TOUCH_CANCEL = 1 << 7,
        VALUE_CHANGED = 1 << 8,
    };
    // Bit flags.
    enum class State : int { NORMAL = 1 << 0, HIGH_LIGHTED = 1 << 1, DISABLED = 1 << 2, SELECTED = 1 << 3 };

    // A handler gets the control that sent the event and the event.
    using Handler = std::function<void(Ref* sender, EventType event)>;

    ~Control() override;
    bool init() override;

    // Calls the handler for each event of the mask. The target is not retained (it usually owns
    // the control); it is kept alive while its handler runs and names the binding for removal.
    void addTargetWithActionForControlEvents(Ref* target, Handler handler, int events);
    void addTargetWithActionForControlEvents(Ref* target, Handler handler, EventType events)
    {
        addTargetWithActionForControlEvents(target, std::move(handler), static_cast<int>(events));
    }
    // Removes every binding of the target (every target when null) for the events of the mask.
    void removeTargetWithActionForControlEvents(Ref* target, int events);
    // Calls the handlers of each event of the mask, in the order they were added. A handler may
    // remove bindings, the control or its screen: the control and each target stay alive for the
    // call and bindings removed meanwhile are skipped.
    void sendActionsForControlEvents(int events);
    void sendActionsForControlEvents(EventType events) { sendActionsForControlEvents(static_cast<int>(events)); }

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    virtual void setSelected(bool selected);
    bool isSelected() const { return _selected; }
    virtual void setHighlighted(bool highlighted);
    bool isHighlighted() const { return _highlighted; }
    // DISABLED, HIGH_LIGHTED, SELECTED or NORMAL, in that precedence.
    State getState() const;

    void setSwallowTouches(bool swallow) { setSwallowsTouches(swallow); }
    bool isSwallowTouches() const { return isSwallowsTouches(); }

    // Whether the touch lies in the control's box (in its parent's space).
    virtual bool isTouchInside(Touch* touch) const;
    // False when any ancestor is hidden.
    bool hasVisibleParents() const;

protected:
    Control();
    // Brings the look in line with the state.
    virtual void needsLayout() {}

private:
    struct Binding {
        Ref* target;
        Handler handler;
        // Shared with the copies a dispatch works on, so removals reach them; 0 once removed.
        std::shared_ptr<int> events;
    };

    bool _enabled = true;
    bool _selected = false;
    bool _highlighted = false;
    std::vector<Binding> _bindings;
};

inline int operator|(Control::EventType a, Control::EventType b) { return static_cast<int>(a) | static_cast<int>(b); }
inline int operator|(int a, Control::EventType b) { return a | static_cast<int>(b); }

} // namespace engine
