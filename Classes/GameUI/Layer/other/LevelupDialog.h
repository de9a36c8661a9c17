#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBDialog.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"
#include "GameUI/Base/HostRequest.h"
#include "GameUI/Layer/other/HonorRanks.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Scale9Sprite.h"

// The honor rank-up reward: the new rank and the gold of the ranks left behind, claimed as it is
// or doubled by a rewarded video. UiService::checkHonorScore shows it as "LevelupDialog" after a run.
// While the video is asked for, neither button acts; a video result after the pop-up closed pays
// nothing.
//
// Made by createInstance() (autoreleased).
class LevelupDialog : public CCBDialog, public CCBBindings<LevelupDialog> {
public:
    // Gold source of the honor rank in the currency analytics.
    static constexpr int kGoldSource = 4;

    ENGINE_CREATE_FUNC(LevelupDialog)
    // Autoreleased; null when the layout cannot be read.
    static LevelupDialog* createInstance();
    static const CCBMemberTable<LevelupDialog>& ccbMembers();
    // Fills UiService's entries that make and fill this pop-up.
    static void installUiServiceLink();

    void onEnter() override;
    void onExit() override;

    // The gold to pay and the rank reached (read clamped to 1 to 19).
    void initData(int gold, int rank);

    void onClaim(engine::Ref* sender, engine::Control::EventType event);
    void onVideo(engine::Ref* sender, engine::Control::EventType event);

    int getGold() const { return _gold; }
    bool isVideoPending() const { return _video.isPending(); }

private:
    LevelupDialog() = default;

    // GetDialog with the gold, its currency analytics and "update_ui"; then the pop-up goes.
    void pay(int gold);
    void videoFailed();

    CCBMember<engine::Scale9Sprite> frameS9Sprite;
    CCBMember<engine::Label> name_1Label;
    CCBMember<engine::Label> level_1Label;
    CCBMember<engine::Label> goldLabel;
    CCBMember<engine::Sprite> levelSprite;
    int _gold = 0;
    HostRequest _video;
    HonorRanks _ranks;
};
