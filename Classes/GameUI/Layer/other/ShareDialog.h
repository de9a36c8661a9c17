#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBDialog.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/scene/Label.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/Scale9Sprite.h"

#include <memory>
#include <string>

namespace skeleton {
class Armature;
}

// The share card: the hero in use with the stage and the best score. "onShare" captures the card
// to "MyCurScene.png" in the writable folder and, 0.3 s later, asks the host to share; the day's
// first success pays the reward gold, later ones show "shareLimit". The day's successes count
// under the network date "%d/%d/%d" (no leading zeros). A result that arrives after the dialog
// closed still pays and counts, with the values kept, and touches nothing of the dialog.
//
// Made by createInstance() (autoreleased) from "ShareDialog"; shown as "ShareDialog".
class ShareDialog : public CCBDialog, public CCBBindings<ShareDialog>, public engine::NodeLoaderListener {
public:
    static constexpr int kRewardGold = 100;
    static constexpr float kShareDelay = 0.3f;
    static constexpr float kHeroScale = 2.0f;
    static constexpr const char* kCaptureFile = "MyCurScene.png";
    static constexpr const char* kShareKey = "ShareDialog::timeCallback";

    ENGINE_CREATE_FUNC(ShareDialog)
    ShareDialog();
    ~ShareDialog() override;
    // Autoreleased; null when the layout cannot be read.
    static ShareDialog* createInstance();
    static const CCBMemberTable<ShareDialog>& ccbMembers();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    // Poses the hero in use.
    void onEnter() override;
    void onExit() override;

    // Guarded by the tap lock, which stays set until the share's result.
    void onShare(engine::Ref* sender, engine::Control::EventType event);
    void onClose(engine::Ref* sender, engine::Control::EventType event);

    // Hides "closeControl" and saves `node` alone as the capture file.
    void addScreenshot(engine::Node* node);
    // The share request: "closeControl" shown again, then the host asked.
    void timeCallback(float dt);
    // A successful share's reward and count (nothing without a network date).
    static void shareCallback(int rewardGold);
    // Today's count key, "" while the network date is not known.
    static std::string todayKey();

    int getRewardGold() const { return _rewardGold; }
    skeleton::Armature* getHero() const { return _hero; }

private:
    CCBMember<engine::Node> shareNode;
    CCBMember<engine::Node> roleNode;
    CCBMember<engine::Label> levelLabel;
    CCBMember<engine::Label> scoreLabel;
    CCBMember<engine::Scale9Sprite> videoS9Sprite;
    CCBMember<engine::Label> videoLabel;
    CCBMember<engine::ControlButton> closeControl;
    int _rewardGold = 0;
    skeleton::Armature* _hero = nullptr; // owned by its display, a child of roleNode
    // True while the dialog stands in a scene: the host's late answers look here first.
    std::shared_ptr<bool> _open;
};
