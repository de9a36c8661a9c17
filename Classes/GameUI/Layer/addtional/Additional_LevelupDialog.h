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
#include "engine/widgets/Scale9Sprite.h"

class ClubLevelInfo;

// The club level-up: the bonuses of the current and the next level, and a level for gold (the
// price checked is the price paid) or for a count of rewarded videos. Each watched video is stored
// in "clubLevelVideo" at once and any level gained sets it back to 0. Level 20, or a level without
// a next ClubLevelInfo row, is the top: it shows "MAX" and both buttons refuse. Shown as
// "Additional_LevelupDialog"; it stays open across level-ups. Made by createInstance()
// (autoreleased, "Additional_LevelupDialog.ccbi").
class Additional_LevelupDialog : public CCBDialog,
                                 public CCBBindings<Additional_LevelupDialog>,
                                 public engine::NodeLoaderListener {
public:
    static constexpr int kMaxLevel = 20;

    ENGINE_CREATE_FUNC(Additional_LevelupDialog)
    static Additional_LevelupDialog* createInstance();
    static const CCBMemberTable<Additional_LevelupDialog>& ccbMembers();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

    // Fills the dialog for `level` as the current level.
    void initData(int level);

    void onClose(engine::Ref* sender, engine::Control::EventType event);
    void onLevelup(engine::Ref* sender, engine::Control::EventType event);
    void onVideo(engine::Ref* sender, engine::Control::EventType event);

    int getLevel() const { return _level; }
    int getGoldCost() const { return _goldCost; }
    int getVideoCost() const { return _videoCost; }
    int getVideosWatched() const { return _videosWatched; }
    bool atTop() const;

private:
    Additional_LevelupDialog() = default;

    void showBonuses(const ClubLevelInfo* row, engine::Label* product, engine::Label* limit, engine::Label* world);
    void showVideosLeft();
    // After a watched video: the count shown, the effect, and the level when the count is reached.
    void videoWatched(int watched, bool levelled);
    void addVideoEffect();

    CCBMember<engine::Scale9Sprite> frame_1S9Sprite;
    CCBMember<engine::Scale9Sprite> frame_2S9Sprite;
    CCBMember<engine::Label> level_1Label;
    CCBMember<engine::Label> promote_1Label;
    CCBMember<engine::Label> promote_2Label;
    CCBMember<engine::Label> promote_3Label;
    CCBMember<engine::Sprite> promote_1Sprite;
    CCBMember<engine::Sprite> promote_2Sprite;
    CCBMember<engine::Sprite> promote_3Sprite;
    CCBMember<engine::Label> level_2Label;
    CCBMember<engine::Label> promote_4Label;
    CCBMember<engine::Label> promote_5Label;
    CCBMember<engine::Label> promote_6Label;
    CCBMember<engine::ControlButton> levelupControl;
    CCBMember<engine::Label> goldLabel;
    CCBMember<engine::ControlButton> videoControl;
    CCBMember<engine::Label> videoLabel;

    int _level = 0;
    int _goldCost = 0;
    int _videoCost = 0;
    int _videosWatched = 0;
    ScreenLife _life;
};
