/*
 * Ties an armature to a scene node and passes its events on to listeners. Creation makes the
 * display both the armature's display and its event sink; the armature then calls `isListening`
 * and `onArmatureEvent`, and the latter dispatches on the display's own dispatcher. The destructor
 * undoes these links before it disposes the armature. The box queries read the slots' boxes, with
 * or without the node's scale.
 */
#include "skeleton/display/ArmatureDisplay.h"

#include "skeleton/armature/Slot.h"

#include "engine/events/EventCustom.h"
#include "engine/events/EventListenerCustom.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/armature/Slot.h"
#include "skeleton/event/EventObject.h"

#include <cmath>

namespace skeleton {

ArmatureDisplay* ArmatureDisplay::create(Armature* armature)
{
    if (!armature || armature->isDisposed()) return nullptr;
    auto* display = new ArmatureDisplay();
    display->init();
    // This reference is the one the destructor releases.
    armature->retain();
    display->_armature = armature;
    armature->setDisplay(display);
    armature->setEventSink(display);
    // An armature skipping events nobody heard advances in full again once someone listens.
    display->_armatureEvents.setListenersGrowObserver([display]() {
        if (display->_armature) display->_armature->wake();
    });
    // The creation reference goes to the autorelease pool, so a caller that keeps the display must
    // retain it or add it to a parent.
    display->autorelease();
    return display;
}

ArmatureDisplay::~ArmatureDisplay()
{
    if (!_armature) return;
    // The links are cleared only if they still point here, as another sink or display may have
    // been set since. This comes before `dispose`, so that nothing raised there reaches a display
    // being destroyed.
    if (_armature->getEventSink() == this) _armature->setEventSink(nullptr);
    if (_armature->getDisplay() == this) _armature->setDisplay(nullptr);
    _armature->dispose();
    _armature->release();
}

Animation* ArmatureDisplay::getAnimation() const { return _armature->getAnimation(); }

engine::EventListenerCustom* ArmatureDisplay::addEventListener(const std::string& type,
                                                               std::function<void(const EventObject&)> callback)
{
    return _armatureEvents.addCustomEventListener(type, [callback](engine::EventCustom* event) {
        if (const auto* object = static_cast<const EventObject*>(event->getUserData())) callback(*object);
    });
}

void ArmatureDisplay::removeEventListener(engine::EventListenerCustom* listener) { _armatureEvents.removeEventListener(listener); }

void ArmatureDisplay::removeEventListeners(const std::string& type) { _armatureEvents.removeCustomEventListeners(type); }

bool ArmatureDisplay::hasEventListener(const std::string& type) const
{
    // Looks only at the registered listeners, so unlike `isListening` it can be true while the
    // dispatcher is disabled.
    for (engine::EventListener* listener : _armatureEvents.getDispatchOrder(engine::EventListener::Type::CUSTOM)) {
        auto* custom = static_cast<engine::EventListenerCustom*>(listener);
        if (custom->getEventName() == type) return true;
    }
    return false;
}

engine::Rect ArmatureDisplay::getSlotBoundingBox(const std::string& slotName) const
{
    return getSlotBoundingBox(_armature->getSlot(slotName));
}

engine::Rect ArmatureDisplay::getSlotBoundingBox(const Slot* slot) const
{
    if (!slot) return engine::Rect();
    const engine::Rect box = slot->getBoundingBox();
    if (box.size.width <= 0.0f && box.size.height <= 0.0f) return box;
    const float width = box.size.width * std::fabs(_scaleX);
    const float height = box.size.height * std::fabs(_scaleY);
    // Centre and size are scaled apart so that a mirrored display still gets a positive size. A
    // box from x 10 to 30 with scale -2 has width 40 and centre -40, so it starts at -60.
    const float centreX = box.getMidX() * _scaleX;
    const float centreY = box.getMidY() * _scaleY;
    return {centreX - width * 0.5f, centreY - height * 0.5f, width, height};
}

std::vector<engine::Rect> ArmatureDisplay::getDrawnBoxes() const
{
    std::vector<engine::Rect> boxes;
    if (!_armature || _armature->isDisposed()) return boxes;
    for (const auto& slot : _armature->getSlots()) {
        // The shown test comes first because the display is dereferenced right after it.
        if (!slot->isShown() || !slot->getDisplay()->hasTexture()) continue;
        boxes.push_back(slot->getBoundingBox());
    }
    return boxes;
}

bool ArmatureDisplay::isListening(const char* type) const
{
    return _armatureEvents.isEnabled() && _armatureEvents.hasCustomListener(type);
}

void ArmatureDisplay::onArmatureEvent(const EventObject& event)
{
    // A listener may remove this display from the scene; it lives until the dispatch is over.
    retain();
    // The cast only fits the engine's non-const user data; the wrapper made in `addEventListener`
    // reads it back as const.
    _armatureEvents.dispatchCustomEvent(event.getType(), const_cast<EventObject*>(&event));
    release();
}

} // namespace skeleton
