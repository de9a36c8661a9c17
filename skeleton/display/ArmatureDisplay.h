#pragma once

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "skeleton/event/EventSink.h"

#include <functional>
#include <string>

namespace engine {
class EventListenerCustom;
}

namespace skeleton {

class Animation;
class Armature;
class EventObject;
class Slot;

// The scene node of an armature: position, scale, z-order, tag and visibility come from the
// node; the armature it owns draws (headless: would draw) in the node's space, so a bone's global
// position is where it sits in the display's own coordinates.
//
// Events: the armature's events are raised synchronously on the display's own event dispatcher
// (not the director's) as engine custom events named by the event type (EventObject::COMPLETE,
// ...), whose user data is the `const skeleton::EventObject*`. The dispatcher is enabled when
// the display is made; disabling it drops the events. The display stays alive during a dispatch.
//
// Lifetime: the display retains its armature. When the display goes for good (its last
// reference is dropped, as when it is removed from the scene and nothing else holds it) the
// armature is disposed, which also takes it off its clock.
class ArmatureDisplay : public engine::Node, public EventSink {
public:
    // A display for `armature` (retained), autoreleased; null for a null or disposed armature.
    static ArmatureDisplay* create(Armature* armature);
    ~ArmatureDisplay() override;

    // Owned by the display.
    Armature* getArmature() const { return _armature; }
    Animation* getAnimation() const;

    // The display's own dispatcher of armature events; owned by the display.
    engine::EventDispatcher* getArmatureEventDispatcher() { return &_armatureEvents; }
    // Adds a listener for one event type; the listener is held by the display's dispatcher.
    engine::EventListenerCustom* addEventListener(const std::string& type,
                                                  std::function<void(const EventObject&)> callback);
    void removeEventListener(engine::EventListenerCustom* listener);
    void removeEventListeners(const std::string& type);
    bool hasEventListener(const std::string& type) const;

    // The named slot's box in the display's coordinates, with the display's own scale applied
    // about its origin (so it measures what the display shows); empty without that slot or display.
    engine::Rect getSlotBoundingBox(const std::string& slotName) const;
    // The same for a slot of this display's armature (borrowed; null gives an empty box), for
    // callers that look the slot up once.
    engine::Rect getSlotBoundingBox(const Slot* slot) const;

    // The boxes of the shown slots whose display has a texture, in the display's own space.
    std::vector<engine::Rect> getDrawnBoxes() const override;

    void onArmatureEvent(const EventObject& event) override;
    // An event is heard while the dispatcher is enabled and holds a listener of its type.
    bool isListening(const char* type) const override;

private:
    ArmatureDisplay() = default;

    Armature* _armature = nullptr;
    engine::EventDispatcher _armatureEvents;
};

} // namespace skeleton
