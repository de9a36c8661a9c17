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

class CCPageControl;
class UserRole;

// One hero cell of a hero page: picture, name, owned / locked / try-out / "coming soon" state,
// unlock progress and the selection frame of one UserRole row. A tap on an owned cell makes its
// hero the hero in use. The hero screens speak to cells only by notification (payload the row
// id); a cell answers only to its own row, and a cell without a row (never filled, or a
// placeholder slot) answers to no notification that carries a row.
//
// The touch listener does not swallow, so the page control behind still gets the swipe; it sits
// at the scene-graph priority of "frameS9Sprite". The observers live from construction to
// destruction (cells of hidden tabs hear every post too; a tap acts only on the shown channel).
//
// The drawn hero is granted by the screen that ran the draw: the winning cell only shows it won.
class Role_1Layer : public CCBLayer, public CCBBindings<Role_1Layer>, public engine::NodeLoaderListener {
public:
    static constexpr int kGuideTag = 66;
    static constexpr float kCellWidth = 218.0f;
    static constexpr float kCellHeight = 268.0f;
    static constexpr float kTapSlop = 5.0f;

    ENGINE_CREATE_FUNC(Role_1Layer)
    ~Role_1Layer() override;
    static Role_1Layer* createInstance();
    static const CCBMemberTable<Role_1Layer>& ccbMembers();

    bool init() override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onEnter() override;

    // Fills the cell with `row` (borrowed; null leaves it empty). The control is not used.
    void initData(UserRole* row, CCPageControl* control);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    void onVideo(engine::Ref* sender, engine::Control::EventType event);
    void onLevelup(engine::Ref* sender, engine::Control::EventType event);

    int getRowId() const { return _rowId; }
    int getChannel() const { return _channel; }
    bool isOwned() const { return _owned; }
    bool isSelected() const { return _selected; }
    bool isPlaceholder() const { return _placeholder; }

private:
    Role_1Layer() = default;

    void observe();
    void addRowObserver(const char* name, void (Role_1Layer::*handler)(int row));
    // Handlers of the row notifications (the row already checked against this cell's).
    void updateUI(int row);
    void buySelectRole(int row);
    void buySelectRoleEnd(int row);
    void buySucEnd(int row);
    void unLockVideoHero(int row);
    void selectRole(int row);
    void levelupEnd(int row);
    void guildPlayAnimation(int row);
    void closeRole1Layer(int value);

    void fillLocked(UserRole* row);
    // The owned / not-owned branch of a tap or a selection by the screen; true for an owned hero.
    bool choose();
    void reportSelection();
    void playVideoSuc();
    void showAsOwned();
    void setFrame(engine::Scale9Sprite* frame, const std::string& picture, float width, float height);
    void showCondition(bool shown);
    UserRole* row() const;

    CCBMember<engine::Scale9Sprite> frameS9Sprite;
    CCBMember<engine::Scale9Sprite> selectS9Sprite;
    CCBMember<engine::Node> selectNode;
    CCBMember<engine::Sprite> roleSprite;
    CCBMember<engine::Sprite> lockSprite;
    CCBMember<engine::Label> nameLabel;
    CCBMember<engine::Sprite> newSprite;
    CCBMember<engine::Sprite> flashSprite;
    CCBMember<engine::Node> conditionNode;
    CCBMember<engine::Sprite> tryoutSprite;
    CCBMember<engine::Node> videoNode;
    CCBMember<engine::Label> videoLabel;
    CCBMember<engine::ControlButton> videoControl;
    CCBMember<engine::Node> fragmentNode;
    CCBMember<engine::Label> fragmentLabel;
    CCBMember<engine::Sprite> fragmentSprite;
    CCBMember<engine::Node> festival_1Node;
    CCBMember<engine::Label> festival_1Label;
    CCBMember<engine::Node> levelNode;
    CCBMember<engine::Label> levelLabel;
    CCBMember<engine::ControlButton> levelupControl;
    CCBMember<engine::Sprite> levelupSprite;
    CCBMember<engine::Scale9Sprite> flash_1S9Sprite;
    CCBMember<engine::Scale9Sprite> flash_2S9Sprite;
    CCBMember<engine::Node> roleNode;
    CCBMember<engine::Node> promptNode;
    CCBMember<engine::ControlButton> roleControl;

    int _rowId = 0;
    int _heroId = 0;
    int _quality = 0;
    int _channel = 0;
    bool _owned = false;
    bool _selected = false;
    bool _placeholder = false;
    bool _levelable = false;
    bool _tryout = false;
    bool _tapValid = false;
    engine::Vec2 _touchStart;
};
