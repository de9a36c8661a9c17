#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Layer/hero/RoleScreen.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/layout/TimelineDelegate.h"

// The home hub's hero screen, opened over the paused battle: the shared tabs, pages, draw and
// videos of RoleScreen, the choice of the hero in use by tapping an owned cell, and "onStart" (a
// stage-mode run with the chosen hero; the hub closes) or "onReturn" (back to the hub after
// "tlRoleDialog_out"). Shown as "RoleDialog". Keys are ignored while it is open.
//
// createInstance() reads "RoleDialog.ccbi" with the loaders of RoleDialog, Prompt_2Layer,
// PromptLayer and HeroUpDialog ("heroupCCB"); autoreleased, null when it cannot be read.
class RoleDialog : public RoleScreen,
                   public CCBBindings<RoleDialog>,
                   public engine::NodeLoaderListener,
                   public engine::TimelineDelegate {
public:
    ENGINE_CREATE_FUNC(RoleDialog)
    ~RoleDialog() override;
    static RoleDialog* createInstance();
    static const CCBMemberTable<RoleDialog>& ccbMembers();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onEnter() override;
    void onExit() override;
    void completedAnimationSequenceNamed(const std::string& name) override;

    void gotoSuperHeroPage() { changeRolePage(kChannelCount); }
    // The gold video's reward (also the success of "onVideo" and "onShare").
    void playVideoSuc();

    void onStart(engine::Ref* sender, engine::Control::EventType event);
    void onReturn(engine::Ref* sender, engine::Control::EventType event);
    void onVideo(engine::Ref* sender, engine::Control::EventType event);
    void onShare(engine::Ref* sender, engine::Control::EventType event);
    void onPlay(engine::Ref* sender, engine::Control::EventType event);
    void onZongzi_video(engine::Ref* sender, engine::Control::EventType event);

    int getSelectedRowId() const { return _selectedRowId; }
    int getTouchedRowId() const { return _touchedRowId; }
    bool isTouchedLocked() const { return _touchedLocked; }

protected:
    void onGoldShort() override;
    int festivalRowId() const override { return _touchedRowId; }

private:
    RoleDialog() = default;

    void observe();
    // A cell reported a touched row: "update_role_layer" (`refresh` true) or "update_role_layer_id".
    void cellReport(int row, bool refresh);
    void showLevelUpDialog(int row);
    void afterOpening();

    int _selectedRowId = 0;
    int _touchedRowId = 0;
    bool _touchedLocked = false;
};
