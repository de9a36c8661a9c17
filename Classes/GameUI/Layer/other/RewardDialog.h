#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBDialog.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"
#include "GameUI/Base/HostRequest.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/scene/Layer.h"
#include "engine/widgets/Scale9Sprite.h"
#include "engine/widgets/ScrollView.h"

// The achievement list: one cell (RewardLayer) per achievement chain in a vertical scroll view,
// claimable tiers first. A rewarded video claims every claimable tier at once and pays double; the
// video button is grey (and does nothing) while nothing can be claimed. The home hub opens it as
// "RewardDialog".
//
// Made by createInstance() (autoreleased).
class RewardDialog : public CCBDialog, public CCBBindings<RewardDialog>, public engine::NodeLoaderListener {
public:
    // Gold source of the achievements in the currency analytics.
    static constexpr int kGoldSource = 2;

    ENGINE_CREATE_FUNC(RewardDialog)
    // Autoreleased; null when the layout cannot be read.
    static RewardDialog* createInstance();
    static const CCBMemberTable<RewardDialog>& ccbMembers();
    // Fills the home hub's opener entry of this screen.
    static void installScreenLink();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onEnter() override;
    void onExit() override;

    // Builds the list afresh from AchievementDao::getShowAchievement (the old cells go).
    void initData();
    // On "get_ach_reward": greys the video button once nothing can be claimed.
    void flushRewardTip(engine::Ref* ignored = nullptr);

    void onClose(engine::Ref* sender, engine::Control::EventType event);
    void onVideo(engine::Ref* sender, engine::Control::EventType event);

    // The highest cell index handed out.
    int getTotalIndex() const { return _totalIndex; }
    void setTotalIndex(int index) { _totalIndex = index; }
    bool isGrey() const { return _grey; }
    bool isVideoPending() const { return _video.isPending(); }
    engine::ScrollView* getScrollView() const { return _scrollView; }

private:
    RewardDialog() = default;

    void greyOut(const char* timeline);
    void receiveAll();
    void videoFailed();

    CCBMember<engine::Scale9Sprite> frameS9Sprite;
    CCBMember<engine::Scale9Sprite> flashS9Sprite;
    CCBMember<engine::Scale9Sprite> videoS9Sprite;
    CCBMember<engine::Layer> contentLayer;

    CCBMember<engine::ScrollView> _scrollView;
    int _totalIndex = 0;
    bool _grey = false;
    HostRequest _video;
};
