#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBDialog.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/layout/TimelineDelegate.h"
#include "engine/scene/Label.h"

// The banner of a new club level: "Lv.%d", the sound "levelupClub" on entry, and it removes itself
// when its timeline "tlLevelup" ends. Shown as "Additional_Levelup_2Dialog". Made by
// createInstance() (autoreleased, "Additional_Levelup_2Dialog.ccbi").
class Additional_Levelup_2Dialog : public CCBDialog,
                                   public CCBBindings<Additional_Levelup_2Dialog>,
                                   public engine::NodeLoaderListener,
                                   public engine::TimelineDelegate {
public:
    ENGINE_CREATE_FUNC(Additional_Levelup_2Dialog)
    static Additional_Levelup_2Dialog* createInstance();
    static const CCBMemberTable<Additional_Levelup_2Dialog>& ccbMembers();

    void onNodeLoaded(engine::Node*, engine::NodeLoader*) override {}
    void onEnter() override;
    void onExit() override;
    void completedAnimationSequenceNamed(const std::string& name) override;

    void initData(int level);

private:
    Additional_Levelup_2Dialog() = default;

    CCBMember<engine::Label> levelLabel;
};
