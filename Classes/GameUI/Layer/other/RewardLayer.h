#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBLayer.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"

#include "engine/layout/TimelineDelegate.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

class RewardDialog;
class UserAchievement;

namespace engine {
class ScrollView;
}

// One cell of the achievement list: a chain's current tier with its progress and gold, claimed
// with "onReceive". When the claim's timeline "tlReceive" ends, a finished chain moves to the
// bottom of the list (the cells below it move up by one cell on "move_reward_cell") and a chain
// with a further tier is replaced in place by a new cell of that tier.
//
// Made by createInstance() (autoreleased); the list's scroll view holds it.
class RewardLayer : public CCBLayer, public CCBBindings<RewardLayer>, public engine::TimelineDelegate {
public:
    static constexpr float kMoveSeconds = 0.5f;

    ENGINE_CREATE_FUNC(RewardLayer)
    ~RewardLayer() override;
    // Autoreleased; null when the layout cannot be read.
    static RewardLayer* createInstance();
    static const CCBMemberTable<RewardLayer>& ccbMembers();

    void onEnter() override;
    void onExit() override;
    void completedAnimationSequenceNamed(const std::string& name) override;

    // Fills the cell from the record's tier (the record is retained; the view and the dialog, which
    // hold the cell, are borrowed). False, and the cell left empty, for a record without a tier.
    bool initData(engine::ScrollView* view, UserAchievement* record, RewardDialog* dialog);

    // Claims the record's tier when it is complete and not claimed.
    void onReceive(engine::Ref* sender, engine::Control::EventType event);
    // On "move_reward_cell": moves up by its own height when the finished cell was above it.
    void moveCell(engine::Ref* payload);

    int getIndexNum() const { return _indexNum; }
    void setIndexNum(int index) { _indexNum = index; }
    UserAchievement* getRecord() const { return _record; }
    engine::ControlButton* getReceiveControl() const { return receiveControl; }
    engine::Label* getNumberLabel() const { return numberLabel; }
    bool isClaiming() const { return _claiming; }

private:
    RewardLayer() = default;

    void runTimeline(const char* name);
    // The end of the claim: to the bottom when the chain is finished, else the next tier's cell.
    void afterClaim();
    void moveToBottom();
    void replaceWithNextTier();

    CCBMember<engine::Sprite> targetSprite;
    CCBMember<engine::Label> targetLabel;
    CCBMember<engine::Label> patternLabel;
    CCBMember<engine::Label> numberLabel;
    CCBMember<engine::Label> goldLabel;
    CCBMember<engine::ControlButton> receiveControl;
    int _indexNum = 0;
    UserAchievement* _record = nullptr; // retained
    engine::ScrollView* _scrollView = nullptr;
    RewardDialog* _dialog = nullptr;
    bool _claiming = false;
};
