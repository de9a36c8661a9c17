#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// The base of every action run by the ActionManager on a node.
//
// Life of one run: startWithTarget(node) once (the manager calls it inside runAction), then step(dt)
// once per frame until isDone(), then stop(); stop() also comes when the action is removed early. The
// target is not retained by the action (the manager retains it while it has actions).
//
// Timing: an action's time starts with the first action-manager step after runAction, and that step
// advances it by its frame's full dt. runAction between frames or from inside any callback of frame N
// (a CallFunc of another action included) is therefore first advanced in frame N + 1.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // A copy that has not started; autoreleased. Every action of the engine's catalogue has one; the
    // base gives null with a log line (a plain Action subclass need not support it).
    virtual Action* clone() const;
    // An action that undoes this one; autoreleased. Null, with a log line, for actions that have none
    // (the To actions, whose reverse depends on where the node happens to be).
    virtual Action* reverse() const;

    virtual void startWithTarget(Node* target);
    // Detaches from the target; called when the action finishes or is removed.
    virtual void stop();
    virtual bool isDone() const = 0;
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    // Applies progress t: 0 at the start, 1 at the end (easing may go briefly beyond either).
    virtual void update(float t);

    // Not retained for the caller; null when the action is not running.
    Node* getTarget() const { return _target; }
    void setTarget(Node* target) { _target = target; }
    // The node the action was last started on, even after it stopped.
    Node* getOriginalTarget() const { return _originalTarget; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

    // Changes on every start and stop: a container that calls into a child (and so, possibly, into a
    // callback that stops or restarts everything) compares it before and after to know it must bail out.
    unsigned int getRunSerial() const { return _runSerial; }

protected:
    Action() = default;

    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = INVALID_TAG;
    unsigned int _runSerial = 0;
};

} // namespace engine
