#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// The base of every action run by the ActionManager on a node. The manager calls startWithTarget
// once, then step(dt) every frame until isDone(), then stop(). Subclasses override step/update.
// The target is not retained by the action (the action manager retains it while it has actions).
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual void startWithTarget(Node* target);
    // Detaches from the target; called when the action finishes or is removed.
    virtual void stop();
    // The base action is instantaneous: done once it has been stepped.
    virtual bool isDone() const { return _done; }
    // Advances by dt seconds.
    virtual void step(float dt);
    // Applies progress t in [0, 1].
    virtual void update(float t) {}

    Node* getTarget() const { return _target; }
    void setTarget(Node* target) { _target = target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Action() = default;

    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = INVALID_TAG;
    bool _done = false;
};

} // namespace engine
