/*
 * Keeps the list of touches a listener has claimed, holding one reference per entry from claim
 * until unclaim, unclaimAll or the destructor gives it back.
 */
#include "engine/events/EventListenerTouchOneByOne.h"

#include "engine/events/Touch.h"

#include <algorithm>

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create()
{
    auto* listener = new EventListenerTouchOneByOne();
    listener->autorelease();
    return listener;
}

EventListenerTouchOneByOne::~EventListenerTouchOneByOne()
{
    unclaimAll();
}

void EventListenerTouchOneByOne::claim(Touch* touch)
{
    // A repeated claim must not retain again, because unclaim releases only once.
    if (hasClaimed(touch)) return;
    touch->retain();
    _claimedTouches.push_back(touch);
}

bool EventListenerTouchOneByOne::hasClaimed(const Touch* touch) const
{
    return std::find(_claimedTouches.begin(), _claimedTouches.end(), touch) != _claimedTouches.end();
}

void EventListenerTouchOneByOne::unclaim(Touch* touch)
{
    auto it = std::find(_claimedTouches.begin(), _claimedTouches.end(), touch);
    if (it == _claimedTouches.end()) return;
    _claimedTouches.erase(it);
    touch->release();
}

void EventListenerTouchOneByOne::unclaimAll()
{
    // Swapped out first, so the member list is already empty while the releases run.
    std::vector<Touch*> claimed;
    claimed.swap(_claimedTouches);
    for (Touch* touch : claimed)
        touch->release();
}

} // namespace engine
