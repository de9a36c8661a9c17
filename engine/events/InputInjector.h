#pragma once

#include "engine/base/Vec2.h"
#include "engine/events/EventKeyboard.h"

#include <cstddef>
#include <map>
#include <vector>

namespace engine {

class EventDispatcher;
class Touch;

// Feeds input into an event dispatcher as a device would: hosts (the desktop host's scenario of
// taps and keys) and tests use it. Points are world coordinates (design units, y up). Each finger is
// known by its id from its began to its ended or cancelled phase; a phase for an id that is not down,
// or a began for an id that is, is refused with a log line and returns false.
class InputInjector {
public:
    struct TouchPoint {
        int id = 0;
        Vec2 location;
    };

    // The dispatcher is not owned and must outlive the injector.
    explicit InputInjector(EventDispatcher* dispatcher);
    // Fingers still down are dropped without a cancel.
    ~InputInjector();
    InputInjector(const InputInjector&) = delete;
    InputInjector& operator=(const InputInjector&) = delete;

    bool touchBegan(int id, const Vec2& location);
    bool touchMoved(int id, const Vec2& location);
    bool touchEnded(int id, const Vec2& location);
    bool touchCancelled(int id);
    // Several fingers in one event of each phase (all-at-once listeners see them together).
    bool touchesBegan(const std::vector<TouchPoint>& points);
    bool touchesMoved(const std::vector<TouchPoint>& points);
    bool touchesEnded(const std::vector<TouchPoint>& points);
    // Began and ended at one point.
    bool tap(const Vec2& location, int id = 0);
    // Cancels every finger that is down, in one event.
    void cancelAllTouches();
    std::size_t getActiveTouchCount() const { return _active.size(); }
    // Test hook: forgets every finger that is down, without dispatching anything.
    void resetForTest();

    void keyPressed(EventKeyboard::KeyCode key);
    void keyReleased(EventKeyboard::KeyCode key);
    // Pressed, then released.
    void keyClick(EventKeyboard::KeyCode key);
    // The mouse wheel turned by (scrollX, scrollY) notches with the pointer at `location`.
    void mouseScroll(float scrollX, float scrollY, const Vec2& location = Vec2::ZERO);

private:
    enum class Phase { MOVED, ENDED, CANCELLED };

    bool update(const std::vector<TouchPoint>& points, Phase phase);
    bool allDown(const std::vector<TouchPoint>& points) const;

    EventDispatcher* _dispatcher;
    std::map<int, Touch*> _active; // retained while down
};

} // namespace engine
