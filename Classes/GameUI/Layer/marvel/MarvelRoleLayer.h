#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBLayer.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/Scale9Sprite.h"

// One prize cell of the seven-day lucky draw, on the hero-cell layout: the hero of one UserRole
// row, locked until won. While the dialog is shown it follows the roulette ("buy_select_role":
// lit when the payload is its row) and its result ("buy_select_role_end": the drawn cell lights
// up, blinks and pays the prize through Marvel_RewardDialog::payPendingPrize). A cell won before
// shows its won state when filled. The layout's buttons do nothing here.
//
// Built by the draw dialog's layout (class name "Role_1Layer"); createInstance() loads the
// layout alone (autoreleased).
class MarvelRoleLayer : public CCBLayer, public CCBBindings<MarvelRoleLayer>, public engine::NodeLoaderListener {
public:
    static constexpr float kCellWidth = 218.0f;
    static constexpr float kCellHeight = 268.0f;

    ENGINE_CREATE_FUNC(MarvelRoleLayer)
    ~MarvelRoleLayer() override;
    // Autoreleased; null when the layout cannot be read.
    static MarvelRoleLayer* createInstance();
    static const CCBMemberTable<MarvelRoleLayer>& ccbMembers();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onEnter() override;
    void onExit() override;

    // Shows the UserRole row `rowId`; a missing row leaves the cell as laid out (one log line).
    void initData(int rowId);
    // The roulette's highlight and its result, `row` the payload's row id.
    void buySelectRole(int row);
    void buySelectRoleEnd(int row);

    void onVideo(engine::Ref*, engine::Control::EventType) {}
    void onLevelup(engine::Ref*, engine::Control::EventType) {}

    int getRowId() const { return _rowId; }
    engine::Scale9Sprite* getFrame() const { return frameS9Sprite; }

private:
    MarvelRoleLayer() = default;

    void observeRow(const char* name, void (MarvelRoleLayer::*handler)(int row));
    void setFrame(const std::string& picture);
    void showUnlocked();

    CCBMember<engine::Node> roleNode;
    CCBMember<engine::Scale9Sprite> frameS9Sprite;
    CCBMember<engine::Node> selectNode;
    CCBMember<engine::Scale9Sprite> selectS9Sprite;
    CCBMember<engine::Sprite> flashSprite;
    CCBMember<engine::Sprite> roleSprite;
    CCBMember<engine::Sprite> lockSprite;
    CCBMember<engine::Label> nameLabel;
    CCBMember<engine::Node> conditionNode;
    CCBMember<engine::Sprite> newSprite;
    CCBMember<engine::Sprite> tryoutSprite;
    CCBMember<engine::Node> videoNode;
    CCBMember<engine::ControlButton> videoControl;
    CCBMember<engine::Label> videoLabel;
    CCBMember<engine::Node> fragmentNode;
    CCBMember<engine::Sprite> fragmentSprite;
    CCBMember<engine::Label> fragmentLabel;
    CCBMember<engine::Node> festival_1Node;
    CCBMember<engine::Label> festival_1Label;
    CCBMember<engine::Scale9Sprite> flash_1S9Sprite;
    CCBMember<engine::Scale9Sprite> flash_2S9Sprite;

    int _rowId = 0;
    int _channel = 0;
};
