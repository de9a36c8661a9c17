/*
 * Activation schedules the per-frame step and registers the touch listener, whose pointer also
 * serves as the active flag. All touch phases run through one method, which lets a single touch
 * take control and passes its points, in this node's space, to the subclass hooks. Deactivation
 * does not clear the controlling touch; cleanTouchs does that.
 */
#include "GameUI/Base/RockerControl.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchAllAtOnce.h"
#include "engine/events/Touch.h"

#include <cmath>

namespace {
enum Phase { BEGAN, MOVED, ENDED };
const char* const kUpdateKey = "updatePos";
constexpr double kPi = 3.14159265358979323846;
} // namespace

RockerControl::~RockerControl()
{
    // The listener's callbacks capture this object, so it must not stay registered once the object
    // is gone.
    if (_touchListener) {
        getEventDispatcher()->removeEventListener(_touchListener);
        engine::safeRelease(_touchListener);
    }
}

void RockerControl::Active()
{
    if (isActive()) return;
    schedule([this](float dt) { updatePos(dt); }, kUpdateKey);
    _touchListener = engine::EventListenerTouchAllAtOnce::create();
    _touchListener->retain();
    _touchListener->onTouchesBegan = [this](const std::vector<engine::Touch*>& touches, engine::Event*) {
        onTouches(touches, BEGAN);
    };
    _touchListener->onTouchesMoved = [this](const std::vector<engine::Touch*>& touches, engine::Event*) {
        onTouches(touches, MOVED);
    };
    _touchListener->onTouchesEnded = [this](const std::vector<engine::Touch*>& touches, engine::Event*) {
        onTouches(touches, ENDED);
    };
    // A cancelled touch gives up control like a lifted one. The copy has to follow the assignment
    // of the ended handler.
    _touchListener->onTouchesCancelled = _touchListener->onTouchesEnded;
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener, this);
}

void RockerControl::Inactive()
{
    if (!isActive()) return;
    unschedule(kUpdateKey);
    getEventDispatcher()->removeEventListener(_touchListener);
    engine::safeRelease(_touchListener);
}

void RockerControl::onTouches(const std::vector<engine::Touch*>& touches, int phase)
{
    for (engine::Touch* touch : touches) {
        const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
        if (phase == BEGAN) {
            // While one touch has control, the subclass is not asked about others, so a second
            // finger cannot take over, even within the same batch.
            if (_touchId != kNoTouch || !takeTouch(point)) continue;
            _touchId = touch->getID();
            if (_onTouchBegan) _onTouchBegan();
            continue;
        }
        if (touch->getID() != _touchId) continue;
        if (phase == MOVED) {
            moveTouch(point);
            continue;
        }
        // Control is given up before the hook and the callback run, so both already see kNoTouch.
        _touchId = kNoTouch;
        releaseTouch();
        if (_onTouchEnded) _onTouchEnded();
    }
}

float RockerControl::directionOf(const engine::Vec2& point, const engine::Vec2& centre)
{
    // n is the unit vector from the point back to the centre; atan2(-n.x, n.y) is a quarter turn
    // off, which the 270 puts right. The whole degrees wrap, the fraction is kept.
    const float dx = centre.x - point.x;
    const float dy = centre.y - point.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // A point on the centre has no direction; returning 0 avoids dividing by zero.
    if (length == 0.0f) return 0.0f;
    // A point to the right gives 90 here, and 90 + 270 wraps to 0; one to the left gives -90 and
    // ends as 180.
    const double angle = std::atan2(-dx / length, dy / length) * 180.0 / kPi;
    const double whole = std::trunc(angle);
    return static_cast<float>(std::fmod(whole + 270.0, 360.0) + (angle - whole));
}
