#pragma once

#include "engine/scene/Layer.h"

#include <functional>
#include <string>
#include <unordered_map>

namespace engine {
class EventListenerTouchOneByOne;
class TimelineManager;
} // namespace engine

// The base of every screen: an engine layer with a named-node map, a close callback, the timeline
// manager of its layout, a tap lock and a prompt flag. Screens are made by VeltoBuilderfactory and
// shown through SceneManager or as a child of another screen; the host's event stream hears
// "screen_added" when a factory-made screen enters and "screen_removed" when it leaves.
class CCBBase : public engine::Layer {
public:
    ~CCBBase() override;

    // Called by the factory after the timeline manager is attached; empty by default.
    virtual void onNodeLoadFinished() {}
    virtual bool getIsPrompt() { return _isPrompt; }
    virtual void setIsPrompt(bool prompt) { _isPrompt = prompt; }

    // Claims every touch; moved and ended do nothing.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onEnter() override;
    void onExit() override;

    // Runs when the screen is destroyed (the screen is going: it must not be used from there).
    void setCloseCallback(std::function<void()> callback) { _closeCallback = std::move(callback); }
    // A swallowing one-by-one listener over onTouchBegan/Moved/Ended replaces every listener of
    // this screen (its keyboard listeners too) at the screen's scene-graph priority.
    void addTouchEventListener();
    // The listener addTouchEventListener made (not retained for the caller), or null.
    engine::EventListenerTouchOneByOne* getTouchListener() const { return _touchListener; }

    // The map retains what it holds (a replaced node is released) until releaseCCBNode or the
    // screen's end.
    void pushNodeToMap(const std::string& name, engine::Node* node);
    // Not retained for the caller; null and a log line for a name not stored.
    engine::Node* getNodeFromMap(const std::string& name) const;
    void releaseCCBNode();

    // Retained; replaces (and releases) the one stored before.
    void setCCBAnimationManager(engine::TimelineManager* manager);
    // The stored manager, else the one hung on this node as its user object; not retained.
    engine::TimelineManager* getCCBAnimationManager() const;

    // The tap lock: guarded handlers return at once while it is set.
    bool isClick() const { return _isClick; }
    void setIsClick(bool click) { _isClick = click; }
    // Clears the tap lock once, `seconds` from now (while the screen is in a running scene).
    void setClickEnableDelay(float seconds);

    // The factory marks the screens it makes; only those report to the event stream.
    void setFactoryMade(bool made) { _factoryMade = made; }
    bool isFactoryMade() const { return _factoryMade; }
    // The name the screen was shown under (SceneManager); empty when it was added as a child.
    void setShownName(const std::string& name) { _shownName = name; }
    const std::string& getShownName() const { return _shownName; }
    // The shown name, else the class name: how the event stream names the screen.
    std::string getScreenEventName() const;

protected:
    CCBBase();

private:
    std::function<void()> _closeCallback;
    engine::EventListenerTouchOneByOne* _touchListener = nullptr; // retained
    std::unordered_map<std::string, engine::Node*> _nodeMap;      // retained
    engine::TimelineManager* _animationManager = nullptr;         // retained
    bool _isClick = false;
    bool _isPrompt = false;
    bool _factoryMade = false;
    std::string _shownName;
};
