#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBDialog.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"

#include "engine/scene/Label.h"
#include "engine/widgets/Scale9Sprite.h"

#include <array>

// The table of the seven honor score bands of one game mode, opened from the honor ranks as
// "Level_ExplainDialog". Its layout "Level_ExplainDialog.ccbi" declares the class name
// "ExplainDialog".
//
// Made by createInstance() (autoreleased).
class Level_ExplainDialog : public CCBDialog, public CCBBindings<Level_ExplainDialog> {
public:
    static constexpr int kBands = 7;

    ENGINE_CREATE_FUNC(Level_ExplainDialog)
    // Autoreleased; null when the layout cannot be read.
    static Level_ExplainDialog* createInstance();
    static const CCBMemberTable<Level_ExplainDialog>& ccbMembers();

    // Label i shows "lower~upper" of band i, the last "lower~". Modes 2 and 3 share their bands; any
    // other mode leaves the labels (one log line).
    void initData(int mode);

    void onClose(engine::Ref* sender, engine::Control::EventType event);

    engine::Label* getScoreLabel(int band) const;

private:
    Level_ExplainDialog() = default;

    using LabelField = CCBMember<engine::Label> Level_ExplainDialog::*;
    static const std::array<LabelField, kBands>& scoreFields();

    CCBMember<engine::Scale9Sprite> frameS9Sprite;
    CCBMember<engine::Label> score_1Label;
    CCBMember<engine::Label> score_2Label;
    CCBMember<engine::Label> score_3Label;
    CCBMember<engine::Label> score_4Label;
    CCBMember<engine::Label> score_5Label;
    CCBMember<engine::Label> score_6Label;
    CCBMember<engine::Label> score_7Label;
};
