#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBDialog.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"

#include "engine/scene/Label.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/Scale9Sprite.h"

// An experience claim pop-up with a claim and a video button. No screen opens it and both buttons
// do nothing. Made by createInstance() (autoreleased, "Exp_RewardDialog.ccbi").
class Exp_RewardDialog : public CCBDialog, public CCBBindings<Exp_RewardDialog> {
public:
    ENGINE_CREATE_FUNC(Exp_RewardDialog)
    static Exp_RewardDialog* createInstance();
    static const CCBMemberTable<Exp_RewardDialog>& ccbMembers();

    void onVideo(engine::Ref*, engine::Control::EventType) {}
    void onClaim(engine::Ref*, engine::Control::EventType) {}

private:
    Exp_RewardDialog() = default;

    CCBMember<engine::Scale9Sprite> frameS9Sprite;
    CCBMember<engine::Label> expLabel;
    CCBMember<engine::Scale9Sprite> flashS9Sprite;
};
