#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBDialog.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"
#include "GameUI/Base/HostRequest.h"
#include "GameUI/Layer/other/ScreenHeroPreview.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/Scale9Sprite.h"

#include <string>

class RoleInfo;
class UserRole;

// The trial-hero offer ("TrialDialog.ccbi"): the offered hero's skeleton beside a video button. A
// watched video counts towards owning the hero (owned once its videos reach the hero's
// "unLockPlayAdNum", else lent for a trial, the hero in battle kept under "lastUserRole" to come
// back to) and puts the hero into the battle at once: as the hero of the level, or, on the offer
// that follows the hero's death, in the dead hero's place, reviving the run. Declining closes it;
// declining the death offer of hero 10803 runs that death again with the dead count cleared, so
// the run ends instead of offering the hero anew.
//
// While its video is pending neither "onOk" nor "onClose" acts and the video button is not asked
// again; a video result that comes after the offer closed switches no hero. Shown as
// "TrialDialog".
//
// createInstance() reads the layout (autoreleased; null when it cannot be read).
class TrialDialog : public CCBDialog, public CCBBindings<TrialDialog>, public engine::NodeLoaderListener {
public:
    // The hero offered after a death whose refusal runs the death again.
    static constexpr int kDeathTryoutHero = 10803;
    // The tag of the "playParticle1020" particle of this screen's preview.
    static constexpr int kParticle1020Tag = 100;
    static constexpr const char* kVideoPlace = "Trial";

    ENGINE_CREATE_FUNC(TrialDialog)
    static TrialDialog* createInstance();
    static const CCBMemberTable<TrialDialog>& ccbMembers();
    // Makes the offer, shows it under "TrialDialog" and sets it up for hero `roleId` (borrowed;
    // null when it cannot be made). Without a video to offer it has already gone again.
    static TrialDialog* show(int roleId);

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onEnter() override;
    void onExit() override;

    // Sets the offer up for the hero `roleId` (a RoleInfo id); without a rewarded video ready the
    // dialog removes itself and does nothing else.
    void initData(int roleId);
    // The offer follows the hero's death: the video revives the run.
    void setDeadTryout(bool dead) { _deadTryout = dead; }
    bool getDeadTryout() const { return _deadTryout; }
    void runTimeline(const std::string& name);

    // Touch-up-inside only.
    void onVideo(engine::Ref* sender, engine::Control::EventType event);
    // Guarded by the tap lock, which it sets.
    void onOk(engine::Ref* sender, engine::Control::EventType event);
    void onClose(engine::Ref* sender, engine::Control::EventType event);

    int getRoleId() const { return _roleId; }
    bool isVideoPending() const { return _video.isPending(); }
    const ScreenHeroPreview& getPreview() const { return _preview; }

private:
    TrialDialog() = default;

    void buildPreview(RoleInfo* hero);
    void playVideoSuc();
    // One more video for the row: owned once the count reaches the hero's unlock count, else lent
    // for a trial; saved at once.
    static void countVideo(UserRole* row);
    // Puts the trial hero into the battle (in the dead hero's place for a death offer).
    void handOver();
    // Runs the declined death of hero 10803 again with the dead count cleared.
    static void runDeathAgain();
    // The preview's shells and its last sound end with the screen.
    void endPreview();

    CCBMember<engine::Node> roleNode;
    CCBMember<engine::Scale9Sprite> buyS9Sprite;
    CCBMember<engine::Scale9Sprite> videoS9Sprite;
    CCBMember<engine::Scale9Sprite> flashS9Sprite;
    int _roleId = 0;
    bool _deadTryout = false;
    ScreenHeroPreview _preview{kParticle1020Tag};
    HostRequest _video;
};
