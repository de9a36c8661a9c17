#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBDialog.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/layout/TimelineDelegate.h"
#include "engine/scene/Label.h"
#include "engine/widgets/Control.h"

// The banner of a won stage-mode level ("VictoryDialog.ccbi"): the level, the run's score, the
// level's gold and festival items; it stores the mode's best score and offers the daily share
// reward for the run's recording. It closes itself when its auto-play timeline "tlVictory" ends;
// the multiplier or the wheel follows from the hero's walk-off, not from here.
//
// The share reward is paid by a one-shot the banner does not own: a share that succeeds after the
// banner closed still counts and pays, touching none of its nodes.
class VictoryDialog : public CCBDialog,
                      public CCBBindings<VictoryDialog>,
                      public engine::NodeLoaderListener,
                      public engine::TimelineDelegate {
public:
    ENGINE_CREATE_FUNC(VictoryDialog)
    // Autoreleased; null when the layout cannot be read.
    static VictoryDialog* createInstance();
    static const CCBMemberTable<VictoryDialog>& ccbMembers();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onEnter() override;
    void onExit() override;
    void completedAnimationSequenceNamed(const std::string& name) override;

    // Shares the run's recording.
    void onVideo(engine::Ref* sender, engine::Control::EventType event);

    int getShareGold() const { return _shareGold; }

private:
    VictoryDialog() = default;

    CCBMember<engine::Label> currentLabel;
    CCBMember<engine::Label> levelLabel;
    CCBMember<engine::Label> goldLabel;
    CCBMember<engine::Label> pumpkinLabel;
    int _shareGold = 0;
};
