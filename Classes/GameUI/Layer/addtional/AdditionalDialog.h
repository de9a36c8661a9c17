#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBDialog.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ProgressTimer.h"

class ModelList;

// The production rooms (the club): the club level, the world-experience bar with its cap, a
// vertical table of room rows (AdditionalLayer) and the buttons to the bonds, the club level-up
// and the hero-assignment mode, in which the rows' slots open the hero picker. The home hub opens
// it as "AdditionalDialog" and hides itself; the return shows the hub again. Leaving takes every
// room armature off clock kind 4.
//
// createInstance() reads "AdditionalDialog_X.ccbi" or "AdditionalDialog.ccbi" by the host's
// edition (autoreleased; null when it cannot be read).
class AdditionalDialog : public CCBDialog, public CCBBindings<AdditionalDialog>, public engine::NodeLoaderListener {
public:
    static constexpr int kTableTag = 90;
    static constexpr int kRowTag = 100;

    ENGINE_CREATE_FUNC(AdditionalDialog)
    ~AdditionalDialog() override;
    static AdditionalDialog* createInstance();
    static const char* layoutFile();
    static const CCBMemberTable<AdditionalDialog>& ccbMembers();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onEnter() override;
    void onExit() override;

    // The level label, the experience label and the bar ("update_ui").
    void updateUI(engine::Ref* ignored = nullptr);
    // The experience label and the bar ("additional_dialog_update_exp").
    void updateExp(engine::Ref* ignored = nullptr);

    void onReturn(engine::Ref* sender, engine::Control::EventType event);
    void onHero(engine::Ref* sender, engine::Control::EventType event);
    void onConfirm(engine::Ref* sender, engine::Control::EventType event);
    void onPartner(engine::Ref* sender, engine::Control::EventType event);
    void onLevelup(engine::Ref* sender, engine::Control::EventType event);

    int getClubLevel() const { return _clubLevel; }
    int getRoomCount() const { return _roomCount; }
    engine::ProgressTimer* getExpTimer() const { return _expTimer; }
    engine::Label* getExpLabel() const { return expLabel; }
    engine::Label* getLevelLabel() const { return levelLabel; }

private:
    AdditionalDialog() = default;

    // The club level and world-experience cap read again; the bar made on the first call.
    int refreshExp();
    void setAssigning(bool assigning);

    CCBMember<engine::Node> roomLayer;
    CCBMember<engine::Label> levelLabel;
    CCBMember<engine::Sprite> expSprite;
    CCBMember<engine::Label> expLabel;
    CCBMember<engine::Node> functionNode;
    CCBMember<engine::ControlButton> confirmControl;

    int _clubLevel = 0;
    CCBMember<engine::ProgressTimer> _expTimer;
    int _roomCount = 0;
    ModelList* _rooms = nullptr; // retained
};
