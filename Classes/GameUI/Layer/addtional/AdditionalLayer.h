#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBLayer.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"
#include "GameUI/Base/ScreenLife.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/Scale9Sprite.h"

#include <array>

class ClubFloorInfo;
class UserClub;

namespace engine {
class ScrollView;
}

// One row of the production-rooms table, bound to one room (UserClub): locked, unlockable (a gold
// price and a count of videos) or unlocked, where up to five heroes walk about and produce world
// experience: every 6 s the yield is added to the amount waiting, up to the room's cap; the time
// away is credited from the stored start time when the row is built. Collecting sends the amount
// into "worldExp" with eight sprites flying to the screen's bar. While the screen assigns heroes
// the five slot buttons open the hero picker.
//
// Production counts in 64 bits and is clamped to the cap before it is shown; a refresh of the
// yield ("update_ui", a hero change) keeps the amount waiting. A room without its floor row shows
// locked; a club level without its row gives no bonus; a hero without its RoleInfo row is left
// out of the room (one log line each).
//
// Made by createInstance() (autoreleased, "AdditionalLayer.ccbi"); the table cell holds it and
// rebinds it through initData as rows are reused. The room record is retained while bound.
class AdditionalLayer : public CCBLayer, public CCBBindings<AdditionalLayer>, public engine::NodeLoaderListener {
public:
    static constexpr int kSlots = 5;
    static constexpr int kTickSeconds = 6;
    static constexpr int kArmatureTag = 100;
    static constexpr int kVideoEffectTag = 99;
    static constexpr float kWalkLeft = 60.0f;
    static constexpr float kWalkRight = 660.0f;
    // changeTimeLine codes
    static constexpr int kTimelineExp = 1;
    static constexpr int kTimelineOrdinary = 3;
    static constexpr int kTimelineLock = 4;
    static constexpr int kTimelineUnlock = 5;
    static constexpr int kTimelineRole = 6;
    static constexpr int kTimelineOpen = 7;

    ENGINE_CREATE_FUNC(AdditionalLayer)
    ~AdditionalLayer() override;
    static AdditionalLayer* createInstance();
    static const CCBMemberTable<AdditionalLayer>& ccbMembers();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onEnter() override;
    void onExit() override;
    // The idle walk of the room's heroes.
    void update(float dt) override;

    // Binds the row to `club` (retained) inside `table` (not retained; the buttons learn it).
    void initData(engine::ScrollView* table, UserClub* club, bool choosing);
    void initUI();
    // Yield per tick and cap from the room's floor, the club level and the heroes' bonds.
    void calculationYield();
    void changeTimeLine(int code);
    void addRoleToRoom(int heroId, int slot);
    void addAllRoleToRoom();
    void updateHeroIcon();
    void openHeroDialog();
    // The one-second production tick.
    void timeToUpdate(float dt);

    // Notification handlers (payload: an int, see NotificationPayload).
    void openRoom(engine::Ref* payload);
    void updateUI(engine::Ref* payload);
    void reawrdCurrentAdditional(engine::Ref* payload);
    void chooseHero(engine::Ref* payload);
    void resumeChooseHero(engine::Ref* payload);
    void selectChangeHero(engine::Ref* payload);

    void onGoldUnLock(engine::Ref* sender, engine::Control::EventType event);
    void onVideo(engine::Ref* sender, engine::Control::EventType event);
    void onExp(engine::Ref* sender, engine::Control::EventType event);
    void onRole_1(engine::Ref* sender, engine::Control::EventType event) { onRole(1); }
    void onRole_2(engine::Ref* sender, engine::Control::EventType event) { onRole(2); }
    void onRole_3(engine::Ref* sender, engine::Control::EventType event) { onRole(3); }
    void onRole_4(engine::Ref* sender, engine::Control::EventType event) { onRole(4); }
    void onRole_5(engine::Ref* sender, engine::Control::EventType event) { onRole(5); }

    int getIndexNum() const { return _indexNum; }
    void setIndexNum(int index) { _indexNum = index; }
    UserClub* getUserClub() const { return _userClub; }
    int getTickCount() const { return _tickCount; }
    int getShownExp() const { return _shownExp; }
    int getExpPerTick() const { return _expPerTick; }
    int getExpCap() const { return _expCap; }
    int getChosenSlot() const { return _chosenSlot; }
    bool isChoosing() const { return _choosing; }
    // The container of the hero in slot 1 to 5, or null.
    engine::Node* getHeroNode(int slot) const;
    // The last timeline the row ran.
    const std::string& getTimeline() const { return _timeline; }

private:
    AdditionalLayer() = default;

    // The room's floor row, or null (the room then shows locked).
    ClubFloorInfo* floor() const;
    int heroInSlot(int slot) const;
    engine::ControlButton* roleControl(int slot) const;
    bool isProducing() const;
    // The amount waiting, rebuilt from the room's stored state and start time.
    void creditFromStartTime();
    void showExp();
    void showUnlockPrice();
    void makeButtonsScrollAware(engine::ScrollView* table);
    void addRoomArmature();
    void removeHeroes();
    void addRoomEffect(engine::Node* display);
    void walk(int slot, float dt);
    void onRole(int slot);
    void flyExp(const engine::Vec2& start, const engine::Vec2& target);
    // The video-count effect on videoControl (child tag 99), replayed when it is there.
    void playVideoCount();
    void saveRoom();
    void addObservers();
    bool payloadIs(engine::Ref* payload, int id, bool bareMatches) const;

    CCBMember<engine::Node> animationNode;
    CCBMember<engine::Node> roleNode;
    CCBMember<engine::Label> expLabel;
    CCBMember<engine::Label> time_2Label;
    CCBMember<engine::Sprite> fragmentSprite;
    CCBMember<engine::Node> goldNode;
    CCBMember<engine::Label> gold_3Label;
    CCBMember<engine::ControlButton> goldControl;
    CCBMember<engine::ControlButton> gold_2Control;
    CCBMember<engine::ControlButton> fragmentControl;
    CCBMember<engine::ControlButton> gold_3Control;
    CCBMember<engine::Label> goldLabel;
    CCBMember<engine::ControlButton> videoControl;
    CCBMember<engine::Label> videoLabel;
    CCBMember<engine::Scale9Sprite> flashS9Sprite;
    CCBMember<engine::Node> flashNode;
    CCBMember<engine::ControlButton> role_1Control;
    CCBMember<engine::ControlButton> role_2Control;
    CCBMember<engine::ControlButton> role_3Control;
    CCBMember<engine::ControlButton> role_4Control;
    CCBMember<engine::ControlButton> role_5Control;

    int _indexNum = 0;
    UserClub* _userClub = nullptr; // retained while bound
    int _tickCount = -1;
    std::array<engine::Node*, kSlots> _heroNodes{}; // children of roleNode, not retained
    std::array<float, kSlots> _pauseTimes{};
    std::array<float, kSlots> _walkTimes{};
    float _walkSpeed = 0.0f; // the info value "idle_move_speed", read as the heroes are added
    int _shownExp = 0;
    int _expPerTick = 0;
    int _expCap = 0;
    int _chosenSlot = 0;
    int _roomId = 0;
    bool _choosing = false;
    std::string _timeline;
    ScreenLife _life;
};
