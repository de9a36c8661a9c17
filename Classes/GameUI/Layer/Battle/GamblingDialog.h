#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBDialog.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"
#include "GameUI/Layer/Battle/GamblingLayer.h"
#include "GameUI/Layer/Battle/RunEndVideo.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/Scale9Sprite.h"

#include <memory>

namespace engine {
class Sprite;
}

// The one-armed bandit on the level's gold ("GamblingDialog.ccbi" with the lever sub-layout
// "GamblingLayer"): for a rewarded video the lever is pulled, and when the pull's timeline ends
// ("start_gambling") a reel of number pictures runs for 150 frames and stops on the multiplier
// drawn (2 to 10); the gold times the multiplier is paid at frame 170 and at frame 230 the run
// goes on (the run-end screen in modes 2 and 3, else the next level). Declining goes to the
// run-end screen after a death, to the next level after a win.
//
// Without a lever able to pull, the reel starts at once (with an error line), so a watched video
// is always paid. What the spin pays does not depend on the reel's window being there.
class GamblingDialog : public CCBDialog, public CCBBindings<GamblingDialog>, public engine::NodeLoaderListener {
public:
    static constexpr int kReelTag = 100;
    static constexpr int kStopFrame = 150;
    static constexpr int kPayFrame = 170;
    static constexpr int kCloseFrame = 230;
    static constexpr float kReelStep = 20.0f;
    static constexpr int kFaces = 9;

    ENGINE_CREATE_FUNC(GamblingDialog)
    // Autoreleased; null when the layout cannot be read.
    static GamblingDialog* createInstance();
    static const CCBMemberTable<GamblingDialog>& ccbMembers();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onEnter() override;
    void onExit() override;
    // Counts frames (dt is not used) while spinning.
    void update(float dt) override;

    void onVideo(engine::Ref* sender, engine::Control::EventType event);
    void onNothanks(engine::Ref* sender, engine::Control::EventType event);
    // The draw of a watched video.
    void playVideoSuc();
    // "start_gambling": the reel starts.
    void startGambling();

    bool isSpinning() const { return _spinning; }
    bool isVideoDone() const { return _videoDone; }
    int getMultiplier() const { return _multiplier; }
    int getFace() const { return _face; }
    int getFrameCount() const { return _frameCount; }
    engine::Sprite* getReel() const;

private:
    GamblingDialog() = default;

    void spinStep();
    void showFace(int face);
    void finish();

    CCBMember<engine::Label> goldLabel;
    CCBMember<engine::Layer> multipleLayer;
    CCBMember<GamblingLayer> JoystickCCB;
    CCBMember<engine::Scale9Sprite> videoS9Sprite;
    CCBMember<engine::Scale9Sprite> flashS9Sprite;
    bool _spinning = false;
    bool _videoDone = false;
    int _multiplier = 0;
    int _face = kFaces;
    int _frameCount = 0;
    RunEndVideo _video;
    std::shared_ptr<bool> _open = std::make_shared<bool>(true);
};
