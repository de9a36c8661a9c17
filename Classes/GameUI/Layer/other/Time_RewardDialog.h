#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBDialog.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"
#include "GameUI/Base/HostRequest.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/scene/Label.h"
#include "engine/widgets/Scale9Sprite.h"

// The offline reward: gold for the time the game was away (at most three hours count), 0.01 gold
// a second plus 0.001 for each hero owned, at most 1000; a rewarded video doubles it. The offer is
// computed once at load from the network clock and the offline count (UiService::offlineSeconds):
// 0 while either is unknown. Whichever button pays, the screen pays once. When it closes itself
// it hands over to the daily calendar's gate (HomeDialog::signInCheck); going with its scene it
// opens nothing.
//
// Made by createInstance() (autoreleased); shown as "Time_RewardDialog".
class Time_RewardDialog : public CCBDialog, public CCBBindings<Time_RewardDialog>, public engine::NodeLoaderListener {
public:
    // Gold source of the offline reward in the currency analytics.
    static constexpr int kGoldSource = 10;
    static constexpr long long kCountedSeconds = 10800;
    static constexpr int kMostGold = 1000;

    ENGINE_CREATE_FUNC(Time_RewardDialog)
    // Autoreleased; null when the layout cannot be read.
    static Time_RewardDialog* createInstance();
    static const CCBMemberTable<Time_RewardDialog>& ccbMembers();
    // The offer for `heroes` owned after `seconds` away (negative counts as 0).
    static int offerFor(int heroes, long long seconds);
    // The away time the offer counts: the offline seconds at most three hours, -1 while the
    // network date is unknown.
    static long long countedSeconds();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onEnter() override;
    void onExit() override;

    void onClaim(engine::Ref* sender, engine::Control::EventType event);
    void onVideo(engine::Ref* sender, engine::Control::EventType event);

    int getRewardGold() const { return _rewardGold; }
    bool isVideoPending() const { return _video.isPending(); }

private:
    Time_RewardDialog() = default;

    // Pays `gold` and closes, once.
    void pay(int gold, bool watched);

    CCBMember<engine::Label> goldLabel;
    CCBMember<engine::Scale9Sprite> frameS9Sprite;
    CCBMember<engine::Scale9Sprite> flashS9Sprite;
    int _rewardGold = 0;
    bool _paid = false;
    HostRequest _video;
};
