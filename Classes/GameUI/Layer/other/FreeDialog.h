#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBDialog.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"
#include "GameUI/Base/HostRequest.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/scene/Label.h"
#include "engine/widgets/Scale9Sprite.h"

namespace skeleton {
class Armature;
}

// The free-gold offer the hero screen opens when gold is short: 100 gold for one rewarded video.
// A watched video pays through GetDialog and closes the offer; a failed one leaves it open. While
// the video is asked for neither button acts; a result after the offer closed pays nothing.
// Closing without a video posts "change_click" 0 so the screen below takes taps again. Shown as
// "FreeDialog".
//
// createInstance() reads "FreeDialog.ccbi" (autoreleased; null when it cannot be read).
class FreeDialog : public CCBDialog, public CCBBindings<FreeDialog>, public engine::NodeLoaderListener {
public:
    static constexpr int kGold = 100;
    // Gold source of the free-gold video in the currency analytics.
    static constexpr int kGoldSource = 6;

    ENGINE_CREATE_FUNC(FreeDialog)
    static FreeDialog* createInstance();
    static const CCBMemberTable<FreeDialog>& ccbMembers();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onEnter() override;
    void onExit() override;

    void onOk(engine::Ref* sender, engine::Control::EventType event);
    void onClose(engine::Ref* sender, engine::Control::EventType event);

    bool isVideoPending() const { return _video.isPending(); }
    // The video button's armature built on entry (null when it could not be built).
    skeleton::Armature* getVideoArmature() const { return _videoArmature; }

private:
    FreeDialog() = default;

    void addVideoArmature();
    void pay();

    CCBMember<engine::Scale9Sprite> frameS9Sprite;
    CCBMember<engine::Scale9Sprite> okS9Sprite;
    CCBMember<engine::Scale9Sprite> flashS9Sprite;
    CCBMember<engine::Label> goldLabel;
    CCBMember<engine::Node> videoNode;
    skeleton::Armature* _videoArmature = nullptr;
    bool _entered = false;
    HostRequest _video;
};
