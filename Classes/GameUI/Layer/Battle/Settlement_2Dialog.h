#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBDialog.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"
#include "GameUI/Layer/Battle/RunEndVideo.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/scene/Label.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/ControlButton.h"

#include <memory>

class UserRole;

// The card of a cleared stage ("Settlement_2Dialog.ccbi"), kept beside the run-end screen (no
// screen of the game opens it). initData(type) sets it up: 1 the slot machine for a video
// ("tlTurn"), 2 the lucky wheel ("tlAgain"), 3 the trial hero to keep for a video ("tlTrial"), 4
// the trial hero handed over for this run at once ("tlTrial_thor").
class Settlement_2Dialog : public CCBDialog, public CCBBindings<Settlement_2Dialog>, public engine::NodeLoaderListener {
public:
    static constexpr float kHeroScale = 1.5f;
    static constexpr float kButtonDelay = 0.1f;

    ENGINE_CREATE_FUNC(Settlement_2Dialog)
    static Settlement_2Dialog* createInstance();
    static const CCBMemberTable<Settlement_2Dialog>& ccbMembers();

    void onNodeLoaded(engine::Node*, engine::NodeLoader*) override {}
    void onExit() override;

    void initData(int type);

    void onTrial(engine::Ref* sender, engine::Control::EventType event);
    void onTurn(engine::Ref* sender, engine::Control::EventType event);
    void onAgain(engine::Ref* sender, engine::Control::EventType event);
    void onNext(engine::Ref* sender, engine::Control::EventType event);

    int getSettleType() const { return _settleType; }
    const std::string& getLastTimeline() const { return _lastTimeline; }

private:
    Settlement_2Dialog() = default;

    void runTimeline(const char* name);
    void showTrialHero(UserRole* row);
    // The trial hero becomes the hero of this run.
    static void handOver(UserRole* row);
    void closeAndGoOn();

    CCBMember<engine::Label> currentLabel;
    CCBMember<engine::Label> levelLabel;
    CCBMember<engine::Label> goldLabel;
    CCBMember<engine::Label> pumpkinLabel;
    CCBMember<engine::Node> roleNode;
    CCBMember<engine::ControlButton> nextControl;
    int _settleType = 0;
    std::string _lastTimeline;
    RunEndVideo _video;
    std::shared_ptr<bool> _open = std::make_shared<bool>(true);
};
