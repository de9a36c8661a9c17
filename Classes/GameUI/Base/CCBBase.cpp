/*
 * Implements the shared life of a screen: memory tracking from constructor to destructor, retained
 * nodes and managers, touch input, and reports to the event stream on entering and leaving a
 * scene. The node map, touch listener and timeline manager each hold a reference that the
 * destructor gives back. The close callback comes last in that teardown.
 */
#include "GameUI/Base/CCBBase.h"

#include "Util/CheckMemory.h"

#include "engine/base/EventTap.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/layout/TimelineManager.h"
#include "engine/scene/Scene.h"

namespace {

const char* const kClickEnableKey = "CCBBase::clickEnable";

// The order of the tests decides the name: a scene is just "scene", a screen gives its event name,
// and another node gives its own name or, when that is empty, its class name.
std::string describeParent(const engine::Node* parent)
{
    if (!parent) return "";
    if (dynamic_cast<const engine::Scene*>(parent)) return "scene";
    if (auto* screen = dynamic_cast<const CCBBase*>(parent)) return screen->getScreenEventName();
    return parent->getName().empty() ? CheckMemory::className(*parent) : parent->getName();
}

} // namespace

CCBBase::CCBBase() : _nodeMap(10)
{
    CheckMemory::getInstance()->addObj(this);
}

CCBBase::~CCBBase()
{
    CheckMemory::getInstance()->delObj(this);
    releaseCCBNode();
    engine::safeRelease(_animationManager);
    engine::safeRelease(_touchListener);
    if (_closeCallback) {
        // Moved to a local first, so the member no longer holds the callback while it runs.
        // Derived parts of the screen are already destroyed here and the retained objects
        // released.
        std::function<void()> callback = std::move(_closeCallback);
        callback();
    }
}

bool CCBBase::onTouchBegan(engine::Touch*, engine::Event*)
{
    return true;
}

void CCBBase::onTouchMoved(engine::Touch*, engine::Event*) {}

void CCBBase::onTouchEnded(engine::Touch*, engine::Event*) {}

void CCBBase::onEnter()
{
    engine::Layer::onEnter();
    engine::EventTap* tap = engine::EventTap::getInstance();
    // Checking for a sink first avoids building the event's values when nobody listens.
    if (!_factoryMade || !tap->hasSink()) return;
    tap->emit("screen_added", {{"name", engine::Value(getScreenEventName())},
                               {"z", engine::Value(getLocalZOrder())},
                               {"parent", engine::Value(describeParent(getParent()))}});
}

void CCBBase::onExit()
{
    engine::EventTap* tap = engine::EventTap::getInstance();
    // Reported before the base class handles the exit, the mirror image of onEnter.
    if (_factoryMade && tap->hasSink()) tap->emit("screen_removed", {{"name", engine::Value(getScreenEventName())}});
    engine::Layer::onExit();
}

std::string CCBBase::getScreenEventName() const
{
    return _shownName.empty() ? CheckMemory::className(*this) : _shownName;
}

void CCBBase::addTouchEventListener()
{
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    listener->setSwallowTouches(true);
    engine::assignRetained(_touchListener, listener);
    // Removal must come before the new listener is added, or it would be removed along with the
    // old ones.
    _eventDispatcher->removeEventListenersForTarget(this);
    _eventDispatcher->addEventListenerWithSceneGraphPriority(listener, this);
}

void CCBBase::pushNodeToMap(const std::string& name, engine::Node* node)
{
    // Null is refused here because releaseCCBNode calls release on each entry without a check.
    if (!node) return;
    engine::Node*& slot = _nodeMap[name];
    engine::assignRetained(slot, node);
}

engine::Node* CCBBase::getNodeFromMap(const std::string& name) const
{
    auto it = _nodeMap.find(name);
    if (it == _nodeMap.end()) {
        ENGINE_TRACE("CCBBase::getNodeFromMap not find key %s", name.c_str());
        return nullptr;
    }
    return it->second;
}

void CCBBase::releaseCCBNode()
{
    std::unordered_map<std::string, engine::Node*> nodes;
    // The map is emptied before any node is released, so code run by a node's destruction finds no
    // stale pointers in it.
    nodes.swap(_nodeMap);
    for (auto& entry : nodes)
        entry.second->release();
}

void CCBBase::setCCBAnimationManager(engine::TimelineManager* manager)
{
    engine::assignRetained(_animationManager, manager);
}

engine::TimelineManager* CCBBase::getCCBAnimationManager() const
{
    if (_animationManager) return _animationManager;
    // Gives null when the user object is absent or of another type.
    return dynamic_cast<engine::TimelineManager*>(getUserObject());
}

void CCBBase::setClickEnableDelay(float seconds)
{
    // False opens the lock; until the callback runs, isClick keeps its current value.
    scheduleOnce([this](float) { setIsClick(false); }, seconds, kClickEnableKey);
}
