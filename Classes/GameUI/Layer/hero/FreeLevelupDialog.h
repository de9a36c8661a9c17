#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBDialog.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"
#include "GameUI/Base/ScreenLife.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/scene/Label.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/Scale9Sprite.h"

// The free level-up offer the hero level-up panel opens when gold or world experience is short:
// it names what is short and offers the level for one rewarded video; a watched video posts
// "heroup_dialog_levelup" (the panel grants the level) and closes the offer, a failed one leaves
// it open. Shown as "FreeLevelupDialog".
//
// createInstance() reads "FreeLevelupDialog.ccbi", whose root declares the layout class
// "FreeDialog" (autoreleased; null when it cannot be read).
class FreeLevelupDialog : public CCBDialog,
                          public CCBBindings<FreeLevelupDialog>,
                          public engine::NodeLoaderListener {
public:
    static constexpr int kGoldShort = 1;
    static constexpr int kExpShort = 2;

    ENGINE_CREATE_FUNC(FreeLevelupDialog)
    static FreeLevelupDialog* createInstance();
    static const CCBMemberTable<FreeLevelupDialog>& ccbMembers();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

    // The title: the info text "needMoney" for kGoldShort, else "needExp".
    void initData(int kind, int userRoleId);

    void onLevelup(engine::Ref* sender, engine::Control::EventType event);
    void onClose(engine::Ref* sender, engine::Control::EventType event);

    int getUserRoleId() const { return _userRoleId; }

private:
    FreeLevelupDialog() = default;

    CCBMember<engine::Scale9Sprite> frameS9Sprite;
    CCBMember<engine::Scale9Sprite> okS9Sprite;
    CCBMember<engine::Scale9Sprite> flashS9Sprite;
    CCBMember<engine::Node> roleNode;
    CCBMember<engine::Label> titleLabel;
    int _userRoleId = 0;
    ScreenLife _life;
};
