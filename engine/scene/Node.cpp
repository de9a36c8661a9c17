/*
 * Implements the scene tree: ownership and order of children, transforms, inherited colour and
 * opacity, and the enter and exit life cycle. A parent holds one reference to each child, while a
 * child's parent pointer is plain and is cleared on removal. Schedules and actions live in shared
 * services keyed by the node, and _running decides whether they start paused; onEnter resumes them
 * and onExit pauses them. Life-cycle callbacks may change the tree, so the code that calls them
 * works on retained copies or looks things up again.
 */
#include "engine/scene/Node.h"

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"
#include "engine/scheduler/ActionManager.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;
}

Node* Node::create()
{
    auto* node = new Node();
    node->autorelease();
    return node;
}

Node::Node()
    : _scheduler(Director::getInstance()->getScheduler()), _actionManager(Director::getInstance()->getActionManager()),
      _eventDispatcher(Director::getInstance()->getEventDispatcher())
{
}

Node::~Node()
{
    // The services know this node by its address, so every registration must go before the memory
    // does, or they could call into a dead node.
    _scheduler->unscheduleAllForTarget(this);
    _actionManager->removeAllActionsFromTarget(this);
    _eventDispatcher->removeEventListenersForTarget(this);
    NotificationCenter::getInstance()->removeAllObservers(this);
    std::vector<Node*> children;
    children.swap(_children);
    // A child can outlive its parent when someone else holds a reference, so its parent pointer is
    // cleared before the release.
    for (Node* child : children)
        child->_parent = nullptr;
    releaseAll(children);
    safeRelease(_userObject);
    if (_physicsBody) {
        // The body may also have other owners, so it has to forget this node before the reference
        // is dropped.
        _physicsBody->detachFromNode();
        safeRelease(_physicsBody);
    }
}

// ---------------------------------------------------------------- tree

void Node::addChild(Node* child)
{
    addChild(child, child ? child->_localZOrder : 0);
}

void Node::addChild(Node* child, int localZOrder)
{
    addChild(child, localZOrder, child ? child->_tag : INVALID_TAG);
}

void Node::addChild(Node* child, int localZOrder, int tag)
{
    // A child must be removed from its old parent before it is added to a new one; a refused call
    // leaves both nodes unchanged.
    if (!child || child == this || child->_parent) {
        ENGINE_TRACE("addChild refused: %s", !child          ? "no child"
                                             : child == this ? "node added to itself"
                                                             : "child already has a parent");
        return;
    }
    insertChild(child, localZOrder);
    // The tag is set before the enter callbacks run, so they already see it.
    child->_tag = tag;
    // Under a running parent the child enters at once, with both callbacks in a row. Under a
    // parent that is not running it waits for the parent's onEnter.
    if (_running && !child->_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child, int localZOrder, const std::string& name)
{
    // The name is changed only when the add will be accepted, so a refused child keeps its old
    // one.
    if (child && child != this && !child->_parent) child->_name = name;
    addChild(child, localZOrder, child ? child->_tag : INVALID_TAG);
}

void Node::insertChild(Node* child, int localZOrder)
{
    child->retain();
    _children.push_back(child);
    child->_parent = this;
    child->_localZOrder = localZOrder;
    // Later arrivals get higher numbers, which orders children of equal z order. The sort itself
    // is put off until the order is needed.
    child->_orderOfArrival = ++_arrivalCounter;
    _reorderDirty = true;
}

void Node::removeChild(Node* child, bool cleanup)
{
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) return;
    detachChild(child, static_cast<std::size_t>(it - _children.begin()), cleanup);
}

void Node::detachChild(Node* child, std::size_t index, bool cleanup)
{
    // This extra reference keeps the child alive through its callbacks and the parent's release,
    // until the last line of the method.
    child->retain();
    if (child->_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // The callbacks above may have changed the children: look the child up again.
    if (index >= _children.size() || _children[index] != child) {
        auto it = std::find(_children.begin(), _children.end(), child);
        // If a callback has already removed the child, find returns the end and the index equals
        // the size. The block below is then skipped, so the parent's reference is not released
        // twice.
        index = static_cast<std::size_t>(it - _children.begin());
    }
    if (index < _children.size()) {
        _children.erase(_children.begin() + static_cast<std::ptrdiff_t>(index));
        child->_parent = nullptr;
        child->release();
    }
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    } else {
        ENGINE_TRACE("removeChildByTag: no child with tag %d", tag);
    }
}

void Node::removeChildByName(const std::string& name, bool cleanup)
{
    if (Node* child = getChildByName(name)) {
        removeChild(child, cleanup);
    } else {
        ENGINE_TRACE("removeChildByName: no child named \"%s\"", name.c_str());
    }
}

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    std::vector<Node*> children;
    // The list is emptied first, so a callback that adds or removes children cannot disturb this
    // loop. A child that tries to remove itself from its exit callback is no longer found, and
    // that call does nothing.
    children.swap(_children);
    for (Node* child : children) {
        if (child->_running) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        child->_parent = nullptr;
    }
    releaseAll(children);
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    // When the parent held the last reference, this node is destroyed before the call returns, so
    // callers must not use it afterwards without a reference of their own.
    if (_parent) _parent->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int localZOrder)
{
    if (!child || child->_parent != this) return;
    child->_localZOrder = localZOrder;
    // A new arrival number puts the child after its siblings of equal z order, even when its z
    // order is unchanged. setLocalZOrder, by contrast, returns early on an equal value and keeps
    // the place.
    child->_orderOfArrival = ++_arrivalCounter;
    _reorderDirty = true;
}

void Node::setLocalZOrder(int localZOrder)
{
    if (_localZOrder == localZOrder) return;
    if (_parent) {
        _parent->reorderChild(this, localZOrder);
    } else {
        _localZOrder = localZOrder;
    }
}

void Node::sortAllChildren()
{
    if (!_reorderDirty) return;
    // std::sort does not keep equal elements in order, so the arrival number settles ties.
    // Children with (z, arrival) of (0, 1), (-1, 2) and (0, 3) end up as (-1, 2), (0, 1), (0, 3).
    std::sort(_children.begin(), _children.end(), [](const Node* a, const Node* b) {
        if (a->_localZOrder != b->_localZOrder) return a->_localZOrder < b->_localZOrder;
        return a->_orderOfArrival < b->_orderOfArrival;
    });
    _reorderDirty = false;
}

Node* Node::getChildByTag(int tag) const
{
    // Only direct children are searched, and the first match wins. With duplicate tags the result
    // can change after a sort.
    for (Node* child : _children) {
        if (child->_tag == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const
{
    for (Node* child : _children) {
        if (child->_name == name) return child;
    }
    return nullptr;
}

void Node::collectDrawOrder(std::vector<Node*>& out)
{
    const std::size_t first = out.size();
    collectVisible(out);
    // Only the part appended by this call is sorted. The stable sort keeps tree order among nodes
    // with the same global z order.
    std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                     [](const Node* a, const Node* b) { return a->_globalZOrder < b->_globalZOrder; });
}

void Node::collectVisible(std::vector<Node*>& out)
{
    if (!_visible) return;
    sortAllChildren();
    std::size_t i = 0;
    // Children with a negative z order come before the node and the rest after it: children at -1,
    // 0 and 2 give child -1, the node, child 0, child 2. An invisible node leaves out its whole
    // subtree.
    for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i)
        _children[i]->collectVisible(out);
    out.push_back(this);
    for (; i < _children.size(); ++i)
        _children[i]->collectVisible(out);
}

void Node::visit(Renderer* renderer)
{
    if (!_visible) return;
    // Walks in the same order as collectVisible, but hands nodes to the renderer as it goes,
    // without sorting them by global z order.
    sortAllChildren();
    std::size_t i = 0;
    for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i)
        _children[i]->visit(renderer);
    draw(renderer);
    for (; i < _children.size(); ++i)
        _children[i]->visit(renderer);
}

void Node::draw(Renderer* renderer) { renderer->addDraw(this); }

std::vector<Node*> Node::retainedChildren() const
{
    // Callers loop over this copy while callbacks edit the real list. The references keep each
    // node alive, and callers must give them back through releaseAll.
    std::vector<Node*> copy = _children;
    for (Node* child : copy)
        child->retain();
    return copy;
}

void Node::releaseAll(std::vector<Node*>& nodes)
{
    std::vector<Node*> taken;
    // The caller's vector is emptied before the first release, so it is never left holding
    // pointers to nodes that may be gone.
    taken.swap(nodes);
    for (Node* node : taken)
        node->release();
}

// ---------------------------------------------------------------- geometry

void Node::setPosition(const Vec2& position)
{
    _position = position;
}

Vec2 Node::getAnchorPointInPoints() const
{
    return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
}

void Node::setScale(float scale)
{
    setScaleX(scale);
    setScaleY(scale);
}

void Node::setScale(float scaleX, float scaleY)
{
    setScaleX(scaleX);
    setScaleY(scaleY);
}

AffineTransform Node::getNodeToParentTransform() const
{
    const float radians = _rotation * kDegreesToRadians;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    // Clockwise rotation, then scale; the anchor is the pivot.
    const float a = cosine * _scaleX;
    const float b = -sine * _scaleX;
    const float c = sine * _scaleY;
    const float d = cosine * _scaleY;
    const Vec2 anchor = getAnchorPointInPoints();
    Vec2 origin = _position;
    // Shifting the origin by the unscaled anchor makes the position stand for the lower-left
    // corner when there is no scale or rotation.
    if (_ignoreAnchorPointForPosition) origin += anchor;
    // The offset is chosen so that the anchor lands on the origin. For a 100 x 50 node with a
    // middle anchor, scale 2 and position (200, 100), it is (200 - 100, 100 - 50) = (100, 50), and
    // the anchor (50, 25) maps back to (200, 100).
    return {a, b, c, d, origin.x - (a * anchor.x + c * anchor.y), origin.y - (b * anchor.x + d * anchor.y)};
}

AffineTransform Node::getNodeToWorldTransform() const
{
    AffineTransform transform = getNodeToParentTransform();
    // Goes from the node towards the root, adding one ancestor at a time. Nothing is cached here,
    // so each call costs one matrix per level and sees the current positions.
    for (const Node* p = _parent; p; p = p->_parent)
        transform = transform.concat(p->getNodeToParentTransform());
    return transform;
}

Rect Node::getBoundingBox() const
{
    // The box is in the parent's coordinates, not the world's.
    return getNodeToParentTransform().apply(Rect(0.0f, 0.0f, _contentSize.width, _contentSize.height));
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const
{
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const
{
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const
{
    // The AR variants measure node points from the anchor instead of the lower-left corner, so the
    // anchor is added here and subtracted on the way back.
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const
{
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

// ---------------------------------------------------------------- drawable state

uint8_t Node::getDisplayedOpacity() const
{
    if (!_parent || !_parent->_cascadeOpacity) return _opacity;
    // Recursion climbs until a parent does not cascade. An opacity of 128 under a parent displayed
    // at 128 gives 128 * 128 / 255 = 64, rounded down.
    return static_cast<uint8_t>(_opacity * _parent->getDisplayedOpacity() / 255);
}

Color3B Node::getDisplayedColor() const
{
    if (!_parent || !_parent->_cascadeColor) return _color;
    const Color3B p = _parent->getDisplayedColor();
    return {static_cast<uint8_t>(_color.r * p.r / 255), static_cast<uint8_t>(_color.g * p.g / 255),
            static_cast<uint8_t>(_color.b * p.b / 255)};
}

// ---------------------------------------------------------------- life cycle

void Node::onEnter()
{
    // Set before the children enter, so a child added from one of their callbacks enters
    // immediately through addChild.
    _running = true;
    if (_physicsBody) _physicsBody->onNodeEnter();
    std::vector<Node*> children = retainedChildren();
    for (Node* child : children) {
        // An earlier sibling's callback may have removed this child or already made it enter, so
        // both conditions are checked again just before the call.
        if (child->_parent == this && !child->_running) child->onEnter();
    }
    releaseAll(children);
    // Comes last, so this node's schedules and actions stay paused until its children have
    // entered.
    resume();
}

void Node::onEnterTransitionDidFinish()
{
    std::vector<Node*> children = retainedChildren();
    for (Node* child : children) {
        if (child->_parent == this) child->onEnterTransitionDidFinish();
    }
    releaseAll(children);
}

void Node::onExitTransitionDidStart()
{
    std::vector<Node*> children = retainedChildren();
    for (Node* child : children) {
        if (child->_parent == this) child->onExitTransitionDidStart();
    }
    releaseAll(children);
}

void Node::onExit()
{
    // Pausing keeps schedules and actions for a later onEnter; cleanup is what discards them. A
    // child removed without cleanup can therefore carry on when it is added again.
    pause();
    _running = false;
    if (_physicsBody) _physicsBody->onNodeExit();
    std::vector<Node*> children = retainedChildren();
    for (Node* child : children) {
        if (child->_parent == this && child->_running) child->onExit();
    }
    releaseAll(children);
}

void Node::setPhysicsBody(PhysicsBody* body)
{
    if (body == _physicsBody) return;
    if (body) {
        // The reference is taken first because the previous node releases its own in the next
        // step, which could otherwise destroy the body.
        body->retain();
        if (Node* other = body->getNode()) other->setPhysicsBody(nullptr);
    }
    PhysicsBody* old = _physicsBody;
    // The new pointer is stored before the old body is detached, and the new body is attached only
    // once the old one has gone.
    _physicsBody = body;
    if (old) {
        old->detachFromNode();
        old->release();
    }
    if (body) body->attachToNode(this);
}

void Node::cleanup()
{
    stopAllActions();
    unscheduleAllCallbacks();
    std::vector<Node*> children = retainedChildren();
    // Cleanup covers the whole subtree, whether or not the nodes are running.
    for (Node* child : children) {
        if (child->_parent == this) child->cleanup();
    }
    releaseAll(children);
}

void Node::pause()
{
    _scheduler->pauseTarget(this);
    _actionManager->pauseTarget(this);
}

void Node::resume()
{
    _scheduler->resumeTarget(this);
    _actionManager->resumeTarget(this);
}

// ---------------------------------------------------------------- schedules

void Node::scheduleUpdate()
{
    // A node that is not running registers its update as paused, and resume in onEnter starts it.
    // The other schedule methods and runAction pass the same flag.
    _scheduler->scheduleUpdate(this, !_running);
}

void Node::unscheduleUpdate()
{
    _scheduler->unscheduleUpdate(this);
}

void Node::schedule(SchedulerCallback callback, float interval, const std::string& key)
{
    _scheduler->schedule(std::move(callback), this, interval, !_running, key);
}

void Node::schedule(SchedulerCallback callback, const std::string& key)
{
    schedule(std::move(callback), 0.0f, key);
}

void Node::schedule(SchedulerCallback callback, float interval, unsigned int repeat, float delay,
                    const std::string& key)
{
    _scheduler->schedule(std::move(callback), this, interval, repeat, delay, !_running, key);
}

void Node::scheduleOnce(SchedulerCallback callback, float delay, const std::string& key)
{
    _scheduler->scheduleOnce(std::move(callback), this, delay, key, !_running);
}

void Node::unschedule(const std::string& key)
{
    // The key is looked up together with this node, so different nodes can use the same key.
    _scheduler->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const
{
    return _scheduler->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks()
{
    _scheduler->unscheduleAllForTarget(this);
}

// ---------------------------------------------------------------- actions

Action* Node::runAction(Action* action)
{
    _actionManager->addAction(action, this, !_running);
    // Returns the same pointer that was passed in, so a caller can create, start and store an
    // action in one expression.
    return action;
}

void Node::stopAllActions()
{
    _actionManager->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action)
{
    // The action itself says what to remove, whereas the tag versions also pass this node to limit
    // the search to its own actions.
    _actionManager->removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    _actionManager->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag)
{
    _actionManager->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const
{
    return _actionManager->getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const
{
    return _actionManager->getNumberOfRunningActionsInTarget(this);
}

} // namespace engine
