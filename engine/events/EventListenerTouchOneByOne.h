#pragma once

#include "engine/events/EventListener.h"

#include <functional>
#include <vector>

namespace engine {

class Event;
class Touch;

// Gets each touch on its own. Only a listener whose onTouchBegan returns true (claims the touch) gets
// that touch's moved, ended and cancelled phases. A swallowing listener that claims a touch keeps it
// from every listener after it.
class EventListenerTouchOneByOne : public EventListener {
public:
    using BeganCallback = std::function<bool(Touch*, Event*)>;
    using TouchCallback = std::function<void(Touch*, Event*)>;

    // Autoreleased.
    static EventListenerTouchOneByOne* create();
    ~EventListenerTouchOneByOne() override;

    void setSwallowTouches(bool swallow) { _swallowTouches = swallow; }
    bool isSwallowTouches() const { return _swallowTouches; }

    BeganCallback onTouchBegan;
    TouchCallback onTouchMoved;
    TouchCallback onTouchEnded;
    TouchCallback onTouchCancelled;

    // The touches this listener claimed and that have not ended; not retained for the caller.
    const std::vector<Touch*>& getClaimedTouches() const { return _claimedTouches; }

private:
    friend class EventDispatcher;

    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}
    // Claimed touches are retained until their phase ends.
    void claim(Touch* touch);
    bool hasClaimed(const Touch* touch) const;
    void unclaim(Touch* touch);
    void unclaimAll();

    bool _swallowTouches = false;
    std::vector<Touch*> _claimedTouches;
};

} // namespace engine
