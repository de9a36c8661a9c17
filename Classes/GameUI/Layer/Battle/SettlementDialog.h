#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBDialog.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"
#include "GameUI/Layer/Battle/RunEndVideo.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/layout/TimelineDelegate.h"
#include "engine/scene/Label.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/Scale9Sprite.h"

#include <memory>

// The score card of a finished run ("SettlementDialog.ccbi"), kept beside the run-end screen (no
// screen of the game opens it): level, gold, best score, 100 gold for a video, the leaderboards,
// sharing, restart and home. Outside stage mode it shows the run's score ("tlPattern") and clears
// it when it closes. Its own timeline delegate, reacting to no timeline end.
class SettlementDialog : public CCBDialog,
                         public CCBBindings<SettlementDialog>,
                         public engine::NodeLoaderListener,
                         public engine::TimelineDelegate {
public:
    static constexpr int kVideoGold = 100;
    static constexpr float kButtonDelay = 0.1f;

    ENGINE_CREATE_FUNC(SettlementDialog)
    static SettlementDialog* createInstance();
    static const CCBMemberTable<SettlementDialog>& ccbMembers();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onEnter() override;
    void onExit() override;
    void completedAnimationSequenceNamed(const std::string&) override {}

    // "onShare", "onRankings", "onRestart" and "onVideo" act on touch-up-inside only.
    void onShare(engine::Ref* sender, engine::Control::EventType event);
    void onRankings(engine::Ref* sender, engine::Control::EventType event);
    void onRestart(engine::Ref* sender, engine::Control::EventType event);
    void onHome(engine::Ref* sender, engine::Control::EventType event);
    void onVideo(engine::Ref* sender, engine::Control::EventType event);

private:
    SettlementDialog() = default;

    CCBMember<engine::Label> goldLabel;
    CCBMember<engine::Label> levelLabel;
    CCBMember<engine::Label> scoreLabel;
    CCBMember<engine::Label> videoLabel;
    CCBMember<engine::Label> getLabel;
    CCBMember<engine::Scale9Sprite> videoS9Sprite;
    CCBMember<engine::Scale9Sprite> flashS9Sprite;
    int _videoGold = kVideoGold;
    RunEndVideo _video;
    // False once the card has left the scene: a video that comes back later pays nothing.
    std::shared_ptr<bool> _open = std::make_shared<bool>(true);
};
