#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBLayer.h"
#include "GameUI/Base/CCBMemberTable.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/layout/TimelineDelegate.h"

// The slot machine's lever ("GamblingLayer.ccbi", embedded in "GamblingDialog.ccbi" as
// "JoystickCCB"): its timeline "tlGambling_Joystick" is the pull, and its end posts
// "start_gambling" (no payload), which starts the reel. Binds no members and no buttons.
class GamblingLayer : public CCBLayer,
                      public CCBBindings<GamblingLayer>,
                      public engine::NodeLoaderListener,
                      public engine::TimelineDelegate {
public:
    static constexpr const char* kPullTimeline = "tlGambling_Joystick";

    ENGINE_CREATE_FUNC(GamblingLayer)
    static const CCBMemberTable<GamblingLayer>& ccbMembers();

    void onNodeLoaded(engine::Node*, engine::NodeLoader*) override {}
    void onEnter() override;
    void onExit() override;
    void completedAnimationSequenceNamed(const std::string& name) override;

    // Starts the pull; false when the lever has no such timeline.
    bool pull();

private:
    GamblingLayer() = default;
};
