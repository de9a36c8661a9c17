#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBDialog.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"
#include "GameUI/Layer/Battle/RunEndVideo.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/scene/Label.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/Scale9Sprite.h"

#include <memory>

// The gold pop-up ("GoldDialog.ccbi") in three modes set up by its opener:
//   balloon-run end (as loaded): twice the level's gold for a video ("onVideo"), nothing for
//     "onNothanks"; either way back to stage mode and the next level;
//   first gift (initGiftBag): 100 gold on "onOk", once ("SignInFirst2" 1);
//   claim (initData): the plain gold ("onClaim") or the gold times a drawn multiplier for a
//     video ("onClaim2"); one second after it closed, the run goes on from a one-shot the dialog
//     does not own.
// Once it has paid or declined and closed, later taps and results leave it alone.
class GoldDialog : public CCBDialog, public CCBBindings<GoldDialog>, public engine::NodeLoaderListener {
public:
    static constexpr int kGiftGold = 100;
    static constexpr int kGiftZOrder = 100;
    static constexpr float kContinueDelay = 1.0f;

    ENGINE_CREATE_FUNC(GoldDialog)
    // Autoreleased; null when the layout cannot be read.
    static GoldDialog* createInstance();
    static const CCBMemberTable<GoldDialog>& ccbMembers();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onExit() override;

    void initGiftBag();
    void initData();

    void onVideo(engine::Ref* sender, engine::Control::EventType event);
    void onNothanks(engine::Ref* sender, engine::Control::EventType event);
    void onOk(engine::Ref* sender, engine::Control::EventType event);
    void onClaim(engine::Ref* sender, engine::Control::EventType event);
    void onClaim2(engine::Ref* sender, engine::Control::EventType event);

    // The continuations, one second after the claims: they read only the battle.
    static void delayNothanks(float);
    static void delayClaim(float);

    int getMultiplier() const { return _multiplier; }
    int getClaimGold() const { return _claimGold; }
    engine::Label* getGoldLabel() const { return goldLabel; }

private:
    GoldDialog() = default;

    // Pays `gold` through the reward pop-up.
    static void pay(int gold);
    // Leaves the scene for good; false when it had already.
    bool close();
    static void continueLater(void (*continuation)(float), const char* key);
    static void backToStageMode();

    CCBMember<engine::Label> goldLabel;
    CCBMember<engine::Label> claimLabel;
    CCBMember<engine::Node> roleNode;
    CCBMember<engine::Scale9Sprite> frameS9Sprite;
    CCBMember<engine::Scale9Sprite> flashS9Sprite;
    int _multiplier = 0;
    int _claimGold = 0;
    int _giftGold = kGiftGold;
    RunEndVideo _video;
    std::shared_ptr<bool> _open = std::make_shared<bool>(true);
};
