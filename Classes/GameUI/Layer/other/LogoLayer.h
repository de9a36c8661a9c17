#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBLayer.h"
#include "GameUI/Base/CCBMemberTable.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/layout/TimelineDelegate.h"

#include <string>

// The logo screen over "LogoLayer.ccbi": its timeline callback "cb1" runs the first screen's
// start-up steps (database upgrade, class names, the UI-side state service made without its
// network start, the music preload), and the end of any of its timelines opens the loading screen
// in a battle-style physics scene. Nothing in the game opens it.
//
// Made by createInstance() (autoreleased).
class LogoLayer : public CCBLayer,
                  public CCBBindings<LogoLayer>,
                  public engine::NodeLoaderListener,
                  public engine::TimelineDelegate {
public:
    ENGINE_CREATE_FUNC(LogoLayer)
    // Autoreleased; null when the layout cannot be read.
    static LogoLayer* createInstance();
    static const CCBMemberTable<LogoLayer>& ccbMembers();

    void onNodeLoaded(engine::Node*, engine::NodeLoader*) override {}
    void onEnter() override;
    void onExit() override;
    void cb1(engine::Node* sender);
    void completedAnimationSequenceNamed(const std::string& name) override;

    // Whether "cb1" ran and its start-up steps could open the databases.
    bool getStartedUp() const { return _startedUp; }

private:
    LogoLayer() = default;

    bool _startedUp = false;
    bool _opened = false;
};
