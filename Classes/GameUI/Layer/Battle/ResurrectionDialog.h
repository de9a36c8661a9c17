#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBDialog.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"
#include "GameUI/Layer/Battle/RunEndScreens.h"
#include "GameUI/Layer/Battle/RunEndVideo.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/ProgressTimer.h"
#include "engine/widgets/Scale9Sprite.h"

#include <memory>

namespace skeleton {
class Armature;
}

// The second chance after a missed shot ("ResurrectionDialog.ccbi"): ten seconds to watch a
// rewarded video and go on, shown with the hero in its dead pose and a ring that empties from
// green through yellow to red. The video revives the battle (relive(1)); declining lets the
// target shoot; running out ends the run (the run-end screen, or the lucky wheel with spins
// earned), and the target does not shoot then.
//
// While the video is pending the count stands still and declining does nothing; a failure lets it
// count on. Once the offer has timed out or been declined, a late video success only logs: the
// run it would revive has been closed.
class ResurrectionDialog : public CCBDialog, public CCBBindings<ResurrectionDialog>, public engine::NodeLoaderListener {
public:
    static constexpr float kOfferSeconds = 10.0f;
    static constexpr int kRingZOrder = 9999;
    static constexpr float kTintSeconds = 4.0f;
    static constexpr float kHeroScale = 1.5f;

    ENGINE_CREATE_FUNC(ResurrectionDialog)
    // Autoreleased; null when the layout cannot be read.
    static ResurrectionDialog* createInstance();
    static const CCBMemberTable<ResurrectionDialog>& ccbMembers();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onExit() override;
    void update(float dt) override;

    // Acts on touch-up-inside only.
    void onContinue(engine::Ref* sender, engine::Control::EventType event);
    void onNothanks(engine::Ref* sender, engine::Control::EventType event);
    // What a watched video does; it does not rely on this dialog being alive.
    static void playVideoSuc();

    float getElapsed() const { return _elapsed; }
    engine::ProgressTimer* getCountdownTimer() const { return _countdownTimer; }
    skeleton::Armature* getHeroArmature() const { return _heroArmature; }
    bool isVideoPending() const { return _video.pending(); }

private:
    ResurrectionDialog() = default;

    void buildRing();
    void buildHero();
    void timeOut();
    // The offer is over (timed out or declined): later results leave the battle alone.
    void endOffer();

    CCBMember<engine::Sprite> timeSprite;
    CCBMember<engine::Node> roleNode;
    CCBMember<engine::Scale9Sprite> continueS9Sprite;
    CCBMember<engine::Scale9Sprite> flashS9Sprite;
    float _elapsed = 0.0f;
    engine::ProgressTimer* _countdownTimer = nullptr; // owned by the layer tree
    skeleton::Armature* _heroArmature = nullptr;      // owned by its display in roleNode
    RunEndVideo _video;
    std::shared_ptr<bool> _offerEnded = std::make_shared<bool>(false);
};
