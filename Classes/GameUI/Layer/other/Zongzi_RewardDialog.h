#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBDialog.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"
#include "GameUI/Base/HostRequest.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/scene/Label.h"
#include "engine/widgets/Scale9Sprite.h"

// The festival reward: 50 festival currency (kind 1, the hub's daily gift) or 200 (kind 2, the
// hero screen's push reward), tripled by a rewarded video. Pays once; the claim waits while a
// video is asked for; a failed video leaves it open.
//
// Made by createInstance() (autoreleased), then initData(kind); shown as "Zongzi_RewardDialog".
class Zongzi_RewardDialog : public CCBDialog,
                            public CCBBindings<Zongzi_RewardDialog>,
                            public engine::NodeLoaderListener {
public:
    ENGINE_CREATE_FUNC(Zongzi_RewardDialog)
    // Autoreleased; null when the layout cannot be read.
    static Zongzi_RewardDialog* createInstance();
    static const CCBMemberTable<Zongzi_RewardDialog>& ccbMembers();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onEnter() override;
    void onExit() override;
    void initData(int kind);

    void onClaim(engine::Ref* sender, engine::Control::EventType event);
    void onVideo(engine::Ref* sender, engine::Control::EventType event);

    int getRewardAmount() const { return _rewardAmount; }
    bool isVideoPending() const { return _video.isPending(); }

private:
    Zongzi_RewardDialog() = default;

    // Credits `amount`, records it as `from`, and closes; once.
    void pay(int amount, const char* from, bool watched);

    CCBMember<engine::Label> zongziLabel;
    CCBMember<engine::Scale9Sprite> frameS9Sprite;
    CCBMember<engine::Scale9Sprite> flashS9Sprite;
    int _rewardKind = 1;
    int _rewardAmount = 50;
    bool _paid = false;
    HostRequest _video;
};
