/*
 * Keeps one element per node with actions, reachable through an ordered list for stepping and a
 * map for lookup. Removal has two phases: the slot is nulled and an element without live actions
 * is marked and unmapped, then compact() drops both kinds of remains outside a step. Indices and
 * element pointers held by a running step therefore survive callbacks that add or remove actions.
 * A node that loses its last action and gets a new one receives a fresh element at the end of the
 * list.
 */
#include "engine/scheduler/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::~ActionManager()
{
    // The director lives for the whole process; this only runs for managers made in tests.
    removeAllActions();
    for (Element* element : _elements)
        delete element;
}

ActionManager::Element* ActionManager::find(const Node* target) const
{
    auto it = _byTarget.find(target);
    return it == _byTarget.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) {
        ENGINE_TRACE("addAction needs an action and a target");
        return;
    }
    if (action->getTarget()) {
        ENGINE_TRACE("action is already running; refused");
        return;
    }
    Element* element = find(target);
    if (!element) {
        element = new Element();
        element->target = target;
        element->paused = paused;
        target->retain();
        _elements.push_back(element);
        _byTarget[target] = element;
    }
    action->retain();
    // An action added during update 7 is stamped 8 and passed over until update 8; one added
    // between updates 7 and 8 is stamped 8 too.
    element->entries.push_back({action, _stepSerial + 1});
    ++element->live;
    // Runs last, so that code called from here already finds the action stored and counted.
    action->startWithTarget(target);
}

void ActionManager::removeEntryAt(Element* element, std::size_t index)
{
    Action* action = element->entries[index].action;
    // The slot is nulled, not erased, because a stepElement loop further up the stack may hold a
    // position in this vector.
    element->entries[index].action = nullptr;
    _dirty = true;
    Node* releasedTarget = nullptr;
    if (--element->live == 0) {
        element->removed = true;
        _byTarget.erase(element->target);
        // Takes over the reference addAction retained. It is held in a local because stop() may
        // lead to removeAllActions(), whose compact() can delete the element.
        releasedTarget = element->target;
    }
    // The bookkeeping is complete before anything runs that may call back into the manager.
    action->stop();
    action->release();
    if (releasedTarget) releasedTarget->release();
}

void ActionManager::removeAction(Action* action)
{
    if (!action) return;
    Element* element = find(action->getOriginalTarget());
    if (!element) return;
    for (std::size_t i = 0; i < element->entries.size(); ++i) {
        if (element->entries[i].action == action) {
            removeEntryAt(element, i);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    Element* element = find(target);
    if (!element) return;
    for (std::size_t i = 0; i < element->entries.size(); ++i) {
        Action* action = element->entries[i].action;
        if (action && action->getTag() == tag) {
            removeEntryAt(element, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target)
{
    std::vector<Action*> matching;
    if (Element* element = find(target)) {
        for (const Entry& entry : element->entries) {
            if (entry.action && entry.action->getTag() == tag) matching.push_back(entry.action);
        }
    }
    // One by one through the public path: a stop() may already have removed a later one.
    for (Action* action : matching)
        action->retain();
    // The extra reference keeps each pointer valid until its turn; for an action already removed,
    // removeAction finds no entry and does nothing.
    for (Action* action : matching) {
        removeAction(action);
        action->release();
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    Element* element = find(target);
    if (!element) return;
    // The actions are moved out and the element unmapped before the first stop(). If a stop() adds
    // an action to the same target, it goes into a new element that this call does not touch.
    std::vector<Action*> taken;
    for (Entry& entry : element->entries) {
        if (entry.action) taken.push_back(entry.action);
        entry.action = nullptr;
    }
    element->live = 0;
    element->removed = true;
    _byTarget.erase(target);
    _dirty = true;
    for (Action* action : taken) {
        action->stop();
        action->release();
    }
    target->release();
}

void ActionManager::removeAllActions()
{
    // Works on a retained copy of the targets, since stop() may append elements or empty the ones
    // still to come. A target already emptied is passed over by the lookup.
    std::vector<Node*> targets;
    for (Element* element : _elements) {
        if (element->removed) continue;
        element->target->retain();
        targets.push_back(element->target);
    }
    for (Node* target : targets) {
        removeAllActionsFromTarget(target);
        target->release();
    }
    // Inside a step this returns at once, and the end of update() does the sweep.
    compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    Element* element = find(target);
    if (!element) return nullptr;
    for (const Entry& entry : element->entries) {
        if (entry.action && entry.action->getTag() == tag) return entry.action;
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    Element* element = find(target);
    return element ? element->live : 0;
}

std::size_t ActionManager::getNumberOfRunningActions() const
{
    std::size_t count = 0;
    for (const Element* element : _elements)
        count += element->removed ? 0 : element->live;
    return count;
}

void ActionManager::pauseTarget(Node* target)
{
    // The flag lives in the element, so it is gone with the target's last action, and the next
    // addAction sets it anew from its argument.
    if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target)
{
    if (Element* element = find(target)) element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const
{
    Element* element = find(target);
    return element && element->paused;
}

void ActionManager::update(float dt)
{
    if (_inStep) {
        ENGINE_TRACE("action step requested from inside a step; ignored");
        return;
    }
    compact();
    // Raised before the loop, so that actions stamped since the previous update began become due
    // now.
    ++_stepSerial;
    _inStep = true;
    // Elements appended meanwhile are visited too, but their actions wait for the next update.
    for (std::size_t i = 0; i < _elements.size(); ++i) {
        Element* element = _elements[i];
        if (!element->removed && !element->paused) stepElement(element, dt);
    }
    _inStep = false;
    compact();
}

void ActionManager::stepElement(Element* element, float dt)
{
    Node* target = element->target;
    target->retain();
    for (std::size_t i = 0; i < element->entries.size(); ++i) {
        // Tested before each action, because the previous step may have removed or paused this
        // target; its remaining actions then stay unstepped.
        if (element->removed || element->paused) break;
        Action* action = element->entries[i].action;
        // The slot is read by index on each pass, as a callback may append entries and reallocate
        // the vector.
        if (!action || element->entries[i].firstStep > _stepSerial) continue;
        action->retain();
        action->step(dt);
        // A step that removed its own action has nulled the slot. Without the comparison,
        // removeEntryAt would call stop() on null and count `live` down twice.
        if (element->entries[i].action == action && action->isDone()) removeEntryAt(element, i);
        action->release();
    }
    target->release();
}

void ActionManager::compact()
{
    if (_inStep || !_dirty) return;
    _dirty = false;
    // Both levels slide survivors forward in order, with the counter as write position: entries A,
    // null, C become A, C with a count of 2.
    std::size_t kept = 0;
    for (Element* element : _elements) {
        if (element->removed) {
            delete element;
            continue;
        }
        std::size_t live = 0;
        for (const Entry& entry : element->entries) {
            if (entry.action) element->entries[live++] = entry;
        }
        element->entries.resize(live);
        _elements[kept++] = element;
    }
    _elements.resize(kept);
}

} // namespace engine
