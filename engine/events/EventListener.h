#pragma once

#include "engine/base/Ref.h"

#include <cstdint>

namespace engine {

class EventDispatcher;
class Node;

// The base of every listener. A listener is registered once, either with the scene-graph priority of
// a node (the node drawn on top is asked first; the listener is paused while its node is not running)
// or with a fixed priority (negative ones before every scene-graph listener, positive ones after).
class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, TOUCH_ALL_AT_ONCE, KEYBOARD, MOUSE, CUSTOM };

    Type getType() const { return _type; }
    // A disabled listener is skipped; it stays registered.
    void setEnabled(bool enabled) { _isEnabled = enabled; }
    bool isEnabled() const { return _isEnabled; }
    bool isRegistered() const { return _isRegistered; }
    // Paused explicitly through the dispatcher (a listener whose node is not running is skipped too).
    bool isPaused() const { return _isPaused; }
    // The node given at registration with scene-graph priority; null otherwise. Not retained.
    Node* getAssociatedNode() const { return _node; }
    int getFixedPriority() const { return _fixedPriority; }

protected:
    explicit EventListener(Type type) : _type(type) {}

private:
    friend class EventDispatcher;

    // Registered, enabled, not paused and, for a scene-graph listener, its node running.
    bool isActive() const;

    Type _type;
    bool _isEnabled = true;
    bool _isRegistered = false;
    bool _isPaused = false;
    Node* _node = nullptr;
    int _fixedPriority = 0;
    uint64_t _arrival = 0;
};

} // namespace engine
