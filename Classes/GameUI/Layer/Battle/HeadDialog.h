#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBDialog.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/layout/TimelineDelegate.h"
#include "engine/scene/Label.h"

// The head-shot combo banner ("HeadDialog.ccbi"): "HEADSHOT", or "HEADSHOT x%d" from a combo of
// two on, shown while its timeline "tlHead" plays, then hidden (it stays in the scene for the next
// combo). It never swallows a touch: taps go through to the battle.
class HeadDialog : public CCBDialog,
                   public CCBBindings<HeadDialog>,
                   public engine::NodeLoaderListener,
                   public engine::TimelineDelegate {
public:
    ENGINE_CREATE_FUNC(HeadDialog)
    static HeadDialog* createInstance();
    static const CCBMemberTable<HeadDialog>& ccbMembers();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onEnter() override;
    void onExit() override;
    void completedAnimationSequenceNamed(const std::string& name) override;

    void initData(int combo);

    engine::Label* getHeadLabel() const { return headLabel; }

private:
    HeadDialog() = default;

    CCBMember<engine::Label> headLabel;
};
