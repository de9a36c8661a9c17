#include "engine/scheduler/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::~ActionManager()
{
    for (Element* element : _elements) delete element;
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
    Element* element = find(target);
    if (!element) {
        element = new Element();
        element->target = target;
        element->paused = paused;
        target->retain();
        _elements.push_back(element);
        _byTarget[target] = element;
    }
    for (Action* running : element->actions) {
        if (running == action) {
            ENGINE_TRACE("action already running on its target");
            return;
        }
    }
    action->retain();
    element->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeActionAt(Element* element, std::size_t index)
{
    Action* action = element->actions[index];
    element->actions[index] = nullptr;
    _dirty = true;
    Node* releasedTarget = nullptr;
    bool anyLeft = false;
    for (Action* other : element->actions) anyLeft = anyLeft || other != nullptr;
    if (!anyLeft) {
        element->removed = true;
        _byTarget.erase(element->target);
        releasedTarget = element->target;
    }
    // Bookkeeping is complete before anything runs that may call back into the manager.
    action->stop();
    action->release();
    if (releasedTarget) releasedTarget->release();
}

void ActionManager::removeAction(Action* action)
{
    if (!action) return;
    Element* element = find(action->getOriginalTarget());
    if (!element) return;
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i] == action) {
            removeActionAt(element, i);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    Element* element = find(target);
    if (!element) return;
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        Action* action = element->actions[i];
        if (action && action->getTag() == tag) {
            removeActionAt(element, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target)
{
    std::vector<Action*> matching;
    if (Element* element = find(target)) {
        for (Action* action : element->actions) {
            if (action && action->getTag() == tag) matching.push_back(action);
        }
    }
    // One by one through the public path: a stop() may already have removed a later one.
    for (Action* action : matching) {
        action->retain();
        removeAction(action);
        action->release();
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    Element* element = find(target);
    if (!element) return;
    std::vector<Action*> taken;
    for (Action*& action : element->actions) {
        if (action) taken.push_back(action);
        action = nullptr;
    }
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
    std::vector<Node*> targets;
    for (Element* element : _elements) {
        if (!element->removed) {
            element->target->retain();
            targets.push_back(element->target);
        }
    }
    for (Node* target : targets) {
        removeAllActionsFromTarget(target);
        target->release();
    }
    compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    Element* element = find(target);
    if (!element) return nullptr;
    for (Action* action : element->actions) {
        if (action && action->getTag() == tag) return action;
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    Element* element = find(target);
    if (!element) return 0;
    std::size_t count = 0;
    for (Action* action : element->actions) count += action ? 1 : 0;
    return count;
}

std::size_t ActionManager::getNumberOfRunningActions() const
{
    std::size_t count = 0;
    for (Element* element : _elements) {
        if (!element->removed) count += getNumberOfRunningActionsInTarget(element->target);
    }
    return count;
}

void ActionManager::pauseTarget(Node* target)
{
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
    _inStep = true;
    // Elements appended meanwhile wait for the next step.
    const std::size_t count = _elements.size();
    for (std::size_t i = 0; i < count; ++i) {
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
    const std::size_t count = element->actions.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (element->removed || element->paused) break;
        Action* action = element->actions[i];
        if (!action) continue;
        action->retain();
        action->step(dt);
        if (element->actions[i] == action && action->isDone()) removeActionAt(element, i);
        action->release();
    }
    target->release();
}

void ActionManager::compact()
{
    if (_inStep || !_dirty) return;
    _dirty = false;
    std::size_t kept = 0;
    for (Element* element : _elements) {
        if (element->removed) {
            delete element;
            continue;
        }
        std::size_t live = 0;
        for (Action* action : element->actions) {
            if (action) element->actions[live++] = action;
        }
        element->actions.resize(live);
        _elements[kept++] = element;
    }
    _elements.resize(kept);
}

} // namespace engine
