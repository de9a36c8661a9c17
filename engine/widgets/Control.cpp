/*
 * Keeps the state flags of a control and sends its events to bound handlers. A binding holds its
 * event mask behind a shared pointer, so that a removal made inside a handler also reaches the
 * copy being dispatched. State setters store the flag and then call needsLayout, where subclasses
 * update their look.
 */
#include "engine/widgets/Control.h"

#include "engine/events/Touch.h"

namespace engine {

Control::Control() = default;

Control::~Control() = default;

bool Control::init()
{
    Layer::init();
    setContentSize(Size::ZERO);
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setTouchEnabled(true);
    return true;
}

void Control::addTargetWithActionForControlEvents(Ref* target, Handler handler, int events)
{
    if (!handler || events == 0) return;
    _bindings.push_back(Binding{target, std::move(handler), std::make_shared<int>(events)});
}

void Control::removeTargetWithActionForControlEvents(Ref* target, int events)
{
    for (auto it = _bindings.begin(); it != _bindings.end();) {
        if (target && it->target != target) {
            ++it;
            continue;
        }
        *it->events &= ~events;
        // A binding for 1 | 16 = 17 keeps 16 after 1 is removed, and is erased once its mask is 0.
        if (*it->events == 0) {
            it = _bindings.erase(it);
        } else {
            ++it;
        }
    }
}

void Control::sendActionsForControlEvents(int events)
{
    // A handler may release the last outside reference, and the loop still reads members
    // afterwards.
    retain();
    // Nine bits match the nine event types; a new type needs a higher bound.
    for (int bit = 0; bit < 9; ++bit) {
        const int event = 1 << bit;
        if ((events & event) == 0) continue;
        // A copy: handlers may add or remove bindings while the event is sent.
        const std::vector<Binding> bindings = _bindings;
        for (const Binding& binding : bindings) {
            // Read again before each call, as an earlier handler may have cleared the bit.
            if ((*binding.events & event) == 0) continue;
            if (binding.target) binding.target->retain();
            binding.handler(this, static_cast<EventType>(event));
            if (binding.target) binding.target->release();
        }
    }
    release();
}

void Control::setEnabled(bool enabled)
{
    _enabled = enabled;
    needsLayout();
}

void Control::setSelected(bool selected)
{
    _selected = selected;
    needsLayout();
}

void Control::setHighlighted(bool highlighted)
{
    _highlighted = highlighted;
    needsLayout();
}

Control::State Control::getState() const
{
    if (!_enabled) return State::DISABLED;
    if (_highlighted) return State::HIGH_LIGHTED;
    if (_selected) return State::SELECTED;
    return State::NORMAL;
}

bool Control::isTouchInside(Touch* touch) const
{
    if (!touch) return false;
    // The bounding box is in the parent's space, so the touch is converted to that space and not
    // to the control's own.
    const Vec2 point = _parent ? _parent->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
    return getBoundingBox().containsPoint(point);
}

bool Control::hasVisibleParents() const
{
    // Starts at the parent, so the control's own visibility is not considered.
    for (const Node* parent = _parent; parent; parent = parent->getParent()) {
        if (!parent->isVisible()) return false;
    }
    return true;
}

} // namespace engine
