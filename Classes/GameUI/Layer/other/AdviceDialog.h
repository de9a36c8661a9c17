#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBDialog.h"
#include "GameUI/Base/CCBMemberTable.h"

#include "engine/layout/TimelineDelegate.h"

// A notice shown before the loading screen: when its timeline "tlAdvice" has played, the loading
// screen becomes the running scene. No members, no buttons. Nothing opens it yet.
//
// Made by createInstance() (autoreleased) from "AdviceDialog".
class AdviceDialog : public CCBDialog, public CCBBindings<AdviceDialog>, public engine::TimelineDelegate {
public:
    ENGINE_CREATE_FUNC(AdviceDialog)
    // Autoreleased; null when the layout cannot be read.
    static AdviceDialog* createInstance();
    static const CCBMemberTable<AdviceDialog>& ccbMembers();

    // The dialog listens to its timelines while it is in a scene.
    void onEnter() override;
    void onExit() override;
    // The end of "tlAdvice" hands over to LoadingLayer; any other timeline's end does nothing.
    void completedAnimationSequenceNamed(const std::string& name) override;

private:
    AdviceDialog() = default;
};
