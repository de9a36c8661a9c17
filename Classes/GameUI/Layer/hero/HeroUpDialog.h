#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBDialog.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"
#include "GameUI/Base/ScreenLife.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ProgressTimer.h"
#include "engine/widgets/Scale9Sprite.h"

class UserRole;

namespace skeleton {
class Armature;
class ArmatureDisplay;
} // namespace skeleton

// The hero level-up panel, a sub-layout of the hero-selection screens (member "heroupCCB"): the
// hero's level with its gold and world-experience price (the HeroLevelupInfo row of the level
// times the hero's levelUpRatio), a video instead of the price for every tenth level, the free
// level-up offer when gold or experience is short, and at level 50 the choice between the hero's
// two skin lines. It waits hidden at local z-order -100 (below its owner, whose modal handler then
// takes every touch) until showDialog; shown at 100 it takes every touch and a tap outside
// "bg_1S9Sprite" hides it. Level 50 is the top: there both level-up buttons do nothing.
//
// Loaded by its owner's layout with CCBBaseLoader<HeroUpDialog>; createInstance() reads
// "HeroUpDialog.ccbi" on its own (autoreleased, null when it cannot be read).
class HeroUpDialog : public CCBDialog, public CCBBindings<HeroUpDialog>, public engine::NodeLoaderListener {
public:
    static constexpr int kMaxLevel = 50;
    static constexpr int kShownZOrder = 100;
    static constexpr int kHiddenZOrder = -100;
    static constexpr int kDisplayTag = 130;

    ENGINE_CREATE_FUNC(HeroUpDialog)
    ~HeroUpDialog() override;
    static HeroUpDialog* createInstance();
    static const CCBMemberTable<HeroUpDialog>& ccbMembers();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    // Shows the panel for the UserRole row `userRoleId` (a hero shown before is let go first).
    void showDialog(int userRoleId);
    // Hides it and posts "role_cell_levelup_end" with the row id; the armatures go.
    void hideDialog();
    // Texts, bars and buttons of the held hero (taken from `userRoleId` when none is held).
    void updateData(int userRoleId, bool animate);
    // One level for the held hero (nothing without one or at the top), then the effects.
    void heroLevelUp();

    void onLevelup(engine::Ref* sender, engine::Control::EventType event);
    void onLevelup_2(engine::Ref* sender, engine::Control::EventType event);
    void onSelection_1(engine::Ref* sender, engine::Control::EventType event);
    void onSelection_2(engine::Ref* sender, engine::Control::EventType event);

    UserRole* getUserRole() const { return _userRole; }
    int getGoldCost() const { return _goldCost; }
    int getExpCost() const { return _expCost; }
    bool hasPrice() const { return _hasPrice; }
    engine::ProgressTimer* getExpTimer() const { return _expTimer; }
    engine::ProgressTimer* getPowerTimer() const { return _powerTimer; }
    skeleton::Armature* getArmature1() const { return _armature1; }
    skeleton::Armature* getArmature2() const { return _armature2; }

private:
    HeroUpDialog() = default;

    void makeBars();
    void fillLabels(int worldExp);
    void showButtons();
    void buildLines();
    skeleton::ArmatureDisplay* buildLine(engine::Node* parent, skeleton::Armature*& armature);
    void releaseLines();
    // Skin line `line` (1 or 2) stands lit on the UI clock, the other greyed and still.
    void lightLine(int line);
    void addLevelEffect(engine::Node* parent);
    // The skin-line choice at level 50: stored at once, posted, shown, applied to the battle hero.
    void chooseLine(int line);
    bool atTop() const;
    int rowId() const;

    CCBMember<engine::Sprite> experienceSprite;
    CCBMember<engine::Label> levelLabel;
    CCBMember<engine::Label> experienceLabel;
    CCBMember<engine::Label> powerLabel;
    CCBMember<engine::Sprite> power_1Sprite;
    CCBMember<engine::Sprite> power_2Sprite;
    CCBMember<engine::Label> lineLabel;
    CCBMember<engine::Sprite> line_1Sprite;
    CCBMember<engine::Sprite> line_2Sprite;
    CCBMember<engine::Label> demandLabel;
    CCBMember<engine::Node> role_1Node;
    CCBMember<engine::Node> role_2Node;
    CCBMember<engine::ControlButton> levelupControl;
    CCBMember<engine::ControlButton> levelup_2Control;
    CCBMember<engine::Label> goldLabel;
    CCBMember<engine::ControlButton> selection_1Control;
    CCBMember<engine::ControlButton> selection_2Control;
    CCBMember<engine::Scale9Sprite> bg_1S9Sprite;
    CCBMember<engine::Scale9Sprite> bg_2S9Sprite;

    CCBMember<engine::ProgressTimer> _expTimer;
    CCBMember<engine::ProgressTimer> _powerTimer;
    CCBMember<engine::ProgressTimer> _lineTimer;
    bool _barsMade = false;
    UserRole* _userRole = nullptr; // retained while shown
    int _goldCost = 0;
    int _expCost = 0;
    bool _hasPrice = false; // the level's HeroLevelupInfo row was found
    skeleton::Armature* _armature1 = nullptr; // owned by its display
    skeleton::Armature* _armature2 = nullptr;
    skeleton::ArmatureDisplay* _display1 = nullptr; // retained while shown
    skeleton::ArmatureDisplay* _display2 = nullptr;
    ScreenLife _life;
};
