#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBDialog.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/Scale9Sprite.h"

// The room hero picker: every owned hero as a cell, four to a row, the hero now in the slot
// highlighted first; a tapped hero becomes the choice and "determine" moves it into the slot
// (RoleDao::selectRoleToAdditional swaps it with the hero there), then the room's row rebuilds
// ("additional_layer_select_change_hero" with the room id). Shown as "Additional_HeroDialog".
// Made by createInstance() (autoreleased, "Additional_HeroDialog.ccbi").
class Additional_HeroDialog : public CCBDialog,
                              public CCBBindings<Additional_HeroDialog>,
                              public engine::NodeLoaderListener {
public:
    static constexpr int kPerRow = 4;
    static constexpr int kTableTag = 90;
    static constexpr int kCellTag = 100;

    ENGINE_CREATE_FUNC(Additional_HeroDialog)
    static Additional_HeroDialog* createInstance();
    static const CCBMemberTable<Additional_HeroDialog>& ccbMembers();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onEnter() override;
    void onExit() override;

    // The room, the hero now in the slot (RoleInfo id, 0 for none) and the slot (1 to 5).
    void initData(int roomId, int currentHeroId, int slot);
    // Observer of "additional_hero_dialog_choosehero": the choice is the payload.
    void chooseHero(engine::Ref* payload);

    void onDetermine(engine::Ref* sender, engine::Control::EventType event);
    void onClose(engine::Ref* sender, engine::Control::EventType event);

    int getChosenHeroId() const { return _chosenHeroId; }
    int getRowCount() const { return _rowCount; }
    int getOwnedCount() const { return _ownedCount; }

private:
    Additional_HeroDialog() = default;

    CCBMember<engine::Scale9Sprite> frameS9Sprite;
    CCBMember<engine::Node> heroLayer;
    CCBMember<engine::Scale9Sprite> determineS9Sprite;
    int _roomId = 0;
    int _slot = 0;
    int _currentHeroId = 0;
    int _chosenHeroId = 0;
    int _rowCount = 0;
    int _ownedCount = 0;
};
