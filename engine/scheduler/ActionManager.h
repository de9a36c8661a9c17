#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs the actions of every node, one step per frame (the scheduler steps it before its own
// entries). Targets are stepped in the order they first got an action, actions in the order they were
// added. The manager retains each action and each target while the target has actions; an action
// that finishes or is removed gets stop() before it is released. A step keeps
// its target and action alive; actions added during a step start in the next step, removed ones are
// skipped, and an action may remove its own node.
class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts `action` on `target` (both retained). `paused` applies when the target has no actions yet.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    // The first running action with the tag; not retained for the caller.
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Element {
        Node* target = nullptr;
        std::vector<Action*> actions; // null where an action was removed during a step
        bool paused = false;
        bool removed = false;
    };

    Element* find(const Node* target) const;
    void removeActionAt(Element* element, std::size_t index);
    void removeElementIfEmpty(Element* element);
    void stepElement(Element* element, float dt);
    void compact();

    std::vector<Element*> _elements;
    std::unordered_map<const Node*, Element*> _byTarget;
    bool _inStep = false;
    bool _dirty = false;
};

} // namespace engine
