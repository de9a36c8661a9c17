#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scheduler/Scheduler.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Action;
class ActionManager;
class EventDispatcher;
class PhysicsBody;
class Renderer;

// A node of the scene graph. Headless: nothing is drawn, but the drawable state (transform,
// visibility, opacity, colour) is kept for tests and the host.
//
// A parent retains its children. Children are ordered by local z-order, equal z-orders by arrival
// (the order in which they were added or last reordered); sortAllChildren() applies that order to
// getChildren(), collectDrawOrder() also applies the global z-order. Schedules and actions of a node
// stay paused until the node is entered (onEnter), are paused again by onExit and are removed by
// cleanup() and by the destructor.
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // Autoreleased; the caller retains to keep it.
    static Node* create();
    ~Node() override;

    virtual bool init() { return true; }

    // --- tree ---
    // The child is retained; a child that already has a parent is refused with a log line.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // Releases the child; with cleanup its schedules and actions are removed.
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int localZOrder);
    // Sorts the children by local z-order, then arrival.
    virtual void sortAllChildren();
    // Not retained for the caller; null when absent.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    const std::vector<Node*>& getChildren() const { return _children; }
    std::size_t getChildrenCount() const { return _children.size(); }
    // The parent (which retains this node); not retained for the caller.
    Node* getParent() const { return _parent; }
    // Visible nodes of this subtree in drawing order (children below 0 first, then the node, then
    // the others, each level sorted), then stably ordered by global z-order. Not retained.
    void collectDrawOrder(std::vector<Node*>& out);
    // Queues the drawing of this subtree on the renderer when visible: the children below z-order 0,
    // this node (draw), then the other children, each level sorted.
    virtual void visit(Renderer* renderer);
    // Queues this node's own drawing.
    virtual void draw(Renderer* renderer);

    void setLocalZOrder(int localZOrder);
    int getLocalZOrder() const { return _localZOrder; }
    void setGlobalZOrder(float globalZOrder) { _globalZOrder = globalZOrder; }
    float getGlobalZOrder() const { return _globalZOrder; }
    uint64_t getOrderOfArrival() const { return _orderOfArrival; }
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }
    // What a layout file called the node: its member name and, for a button, its handler's name
    // (empty for nodes made otherwise). The layout reader sets them.
    void setLayoutMember(const std::string& member) { _layoutMember = member; }
    const std::string& getLayoutMember() const { return _layoutMember; }
    void setLayoutSelector(const std::string& selector) { _layoutSelector = selector; }
    const std::string& getLayoutSelector() const { return _layoutSelector; }

    // --- geometry ---
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    // Normalised anchor: (0, 0) bottom-left, (1, 1) top-right of the content.
    virtual void setAnchorPoint(const Vec2& anchor) { _anchorPoint = anchor; }
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    // When set, the position places the content's bottom-left corner (the anchor still pivots).
    virtual void setIgnoreAnchorPointForPosition(bool ignore) { _ignoreAnchorPointForPosition = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }
    virtual void setContentSize(const Size& size) { _contentSize = size; }
    const Size& getContentSize() const { return _contentSize; }
    // Negative scales mirror.
    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX) { _scaleX = scaleX; }
    virtual void setScaleY(float scaleY) { _scaleY = scaleY; }
    // The x scale (equal to the y scale unless they were set apart).
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // Degrees, clockwise.
    virtual void setRotation(float degrees) { _rotation = degrees; }
    float getRotation() const { return _rotation; }

    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().invert(); }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().invert(); }
    // The content rectangle (0, 0, content size) in the parent's space; node kinds with a box of
    // their own override it.
    virtual Rect getBoundingBox() const;
    // The boxes a node kind that draws in its own way (a skeleton's display, say) would paint, in
    // its own space, for headless pictures (BoxRasterizer); none by default.
    virtual std::vector<Rect> getDrawnBoxes() const { return {}; }
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    // The same, with node points measured from the anchor point.
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;

    // --- drawable state ---
    virtual void setVisible(bool visible) { _visible = visible; }
    bool isVisible() const { return _visible; }
    virtual void setOpacity(uint8_t opacity) { _opacity = opacity; }
    uint8_t getOpacity() const { return _opacity; }
    // Own opacity times the parent's displayed opacity when cascading is on.
    uint8_t getDisplayedOpacity() const;
    virtual void setColor(const Color3B& color) { _color = color; }
    const Color3B& getColor() const { return _color; }
    // Own colour times the parent's displayed colour when cascading is on.
    Color3B getDisplayedColor() const;
    void setCascadeOpacityEnabled(bool enabled) { _cascadeOpacity = enabled; }
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
    void setCascadeColorEnabled(bool enabled) { _cascadeColor = enabled; }
    bool isCascadeColorEnabled() const { return _cascadeColor; }

    // --- user data ---
    // Retained until replaced or the node dies.
    void setUserObject(Ref* object) { assignRetained(_userObject, object); }
    Ref* getUserObject() const { return _userObject; }
    // Not owned.
    void setUserData(void* data) { _userData = data; }
    void* getUserData() const { return _userData; }

    // --- physics ---
    // The body is retained (the old one is released and leaves its world; a body attached to another
    // node is taken from it). While this node runs in a physics scene the body is in that scene's
    // world and this node follows it (see PhysicsBody). Null removes the body.
    void setPhysicsBody(PhysicsBody* body);
    // Not retained for the caller; null when none.
    PhysicsBody* getPhysicsBody() const { return _physicsBody; }

    // --- life cycle ---
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Removes the schedules and actions of this node and of its subtree.
    virtual void cleanup();
    bool isRunning() const { return _running; }
    // Pause / resume this node's schedules and actions (onExit / onEnter call them).
    virtual void pause();
    virtual void resume();

    // --- schedules (on the director's scheduler, target this node) ---
    // The per-frame update calls update(dt).
    virtual void update(float dt) {}
    void scheduleUpdate();
    void unscheduleUpdate();
    // Every `interval` seconds (0: every frame), forever.
    void schedule(SchedulerCallback callback, float interval, const std::string& key);
    // Every frame.
    void schedule(SchedulerCallback callback, const std::string& key);
    void schedule(SchedulerCallback callback, float interval, unsigned int repeat, float delay,
                  const std::string& key);
    void scheduleOnce(SchedulerCallback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Removes every timer and the update of this node (not its children's).
    void unscheduleAllCallbacks();
    // The director's scheduler; not owned by the node.
    Scheduler* getScheduler() const { return _scheduler; }

    // --- actions (on the director's action manager) ---
    // The action is retained by the action manager; returned for chaining, not retained for the caller.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;
    // The director's action manager; not owned by the node.
    ActionManager* getActionManager() const { return _actionManager; }

    // --- events ---
    // The director's event dispatcher. When the node dies, its scene-graph listeners and its observers
    // on the notification centre are removed.
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }

protected:
    Node();
    void setParent(Node* parent) { _parent = parent; }
    // Children retained for a walk in which callbacks may change the tree; release with releaseAll.
    std::vector<Node*> retainedChildren() const;
    static void releaseAll(std::vector<Node*>& nodes);
    void detachChild(Node* child, std::size_t index, bool cleanup);
    void insertChild(Node* child, int localZOrder);
    void collectVisible(std::vector<Node*>& out);

    Node* _parent = nullptr;
    std::vector<Node*> _children;
    bool _reorderDirty = false;
    uint64_t _arrivalCounter = 0; // arrival order of this node's children
    int _localZOrder = 0;
    float _globalZOrder = 0.0f;
    uint64_t _orderOfArrival = 0;
    int _tag = INVALID_TAG;
    std::string _name;
    std::string _layoutMember;
    std::string _layoutSelector;

    Vec2 _position;
    Vec2 _anchorPoint;
    bool _ignoreAnchorPointForPosition = false;
    Size _contentSize;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    float _rotation = 0.0f;

    bool _visible = true;
    uint8_t _opacity = 255;
    Color3B _color = Color3B::WHITE;
    bool _cascadeOpacity = false;
    bool _cascadeColor = false;

    Ref* _userObject = nullptr;
    void* _userData = nullptr;
    PhysicsBody* _physicsBody = nullptr;

    bool _running = false;
    Scheduler* _scheduler = nullptr;
    ActionManager* _actionManager = nullptr;
    EventDispatcher* _eventDispatcher = nullptr;
};

} // namespace engine

// Defines `static T* create()`: a new T that passed init(), autoreleased (null when init fails).
#define ENGINE_CREATE_FUNC(T)                                                                                      \
    static T* create()                                                                                             \
    {                                                                                                              \
        T* object = new T();                                                                                       \
        if (object->init()) {                                                                                      \
            object->autorelease();                                                                                 \
            return object;                                                                                         \
        }                                                                                                          \
        object->release();                                                                                         \
        return nullptr;                                                                                            \
    }
