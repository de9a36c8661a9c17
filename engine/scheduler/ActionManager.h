#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs the actions of every node, one step per frame; the scheduler steps it before its own entries.
//
// Targets are stepped in the order they first got an action, each target's actions in the order they
// were added. The manager retains each action, and each target while it has actions; an action that
// finishes or is removed gets stop() before it is released.
//
// Timing: an action added at any moment is first stepped by the next update() that begins after the
// addition, with that update's full dt (see Action). Re-entrancy: a step keeps its target and action
// alive; a callback may add or remove actions of any node or remove its own node; removed actions are
// skipped, added ones wait for the next update.
class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts `action` on `target` (both retained; startWithTarget runs now). `paused` applies when the
    // target has no actions yet. An action that is already running (here or on another node) is
    // refused with a log line.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    // The first action of the target with the tag.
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
    struct Entry {
        Action* action = nullptr; // null once removed
        uint64_t firstStep = 0;   // the first update that steps it
    };
    struct Element {
        Node* target = nullptr;
        std::vector<Entry> entries;
        std::size_t live = 0;
        bool paused = false;
        bool removed = false;
    };

    Element* find(const Node* target) const;
    void removeEntryAt(Element* element, std::size_t index);
    void stepElement(Element* element, float dt);
    void compact();

    std::vector<Element*> _elements;
    std::unordered_map<const Node*, Element*> _byTarget;
    uint64_t _stepSerial = 0; // number of the update running or last run
    bool _inStep = false;
    bool _dirty = false;
};

} // namespace engine
