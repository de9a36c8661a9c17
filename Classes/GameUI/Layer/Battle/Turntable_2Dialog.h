#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBDialog.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"
#include "GameUI/Layer/Battle/RunEndVideo.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/Scale9Sprite.h"

#include <memory>

// The lucky wheel's follow-up ("Turntable_2Dialog.ccbi", shown by the wheel as "Turntable_2Dialog"
// once its only spin is used): a rewarded video buys one more spin ("play_video_suc" to the wheel,
// the pop-up goes); declining goes on 0.1 s later: the next level in the stage mode, else the
// run-end screen with the run's score reset, then "turntable_close" and the wheel (tag 1002) taken
// off the running scene. It talks to the wheel only through those two notifications and the tag.
//
// While the video is asked for, neither button acts; a decline acts once. A failed video leaves
// the pop-up and the wheel as they were. createInstance() reads the layout (autoreleased; null
// when it cannot be read).
class Turntable_2Dialog : public CCBDialog, public CCBBindings<Turntable_2Dialog>, public engine::NodeLoaderListener {
public:
    static constexpr const char* kPlace = "Turntable_2Dialog";
    static constexpr float kDeclineDelay = 0.1f;

    ENGINE_CREATE_FUNC(Turntable_2Dialog)
    static Turntable_2Dialog* createInstance();
    static const CCBMemberTable<Turntable_2Dialog>& ccbMembers();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onExit() override;

    void onVideo(engine::Ref* sender, engine::Control::EventType event);
    void onNothanks(engine::Ref* sender, engine::Control::EventType event);

    bool isVideoDone() const { return _videoDone; }
    bool isVideoPending() const { return _video.pending(); }
    bool isDeclining() const { return _declining; }

private:
    Turntable_2Dialog() = default;

    void onVideoSuc();
    void delayNothanks();

    CCBMember<engine::Scale9Sprite> videoS9Sprite;
    CCBMember<engine::Scale9Sprite> flashS9Sprite;
    bool _videoDone = false;
    bool _declining = false;
    RunEndVideo _video;
    std::shared_ptr<bool> _open = std::make_shared<bool>(true);
};
