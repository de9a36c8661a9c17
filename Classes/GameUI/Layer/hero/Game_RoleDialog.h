#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Layer/hero/HeroStageArmature.h"
#include "GameUI/Layer/hero/RoleScreen.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/layout/TimelineDelegate.h"

class RoleInfo;

// The hero screen inside a run, opened by the battle layer's hero button over the waiting battle:
// the shared tabs, pages, draw and videos of RoleScreen, with a large preview of the hero looked at
// (particles, shells, voice), its damage and shots, gold and festival currency, the lock
// explanation of a hero not owned, backgrounds that follow the tab, and the in-run steps of the
// hero-choice tutorial (3 → 4 on opening, 5 on the owned hero's tap, 0 on return).
// "onStart" continues the run with the hero shown (swapping the battle hero when it differs);
// "onReturn" leaves after "tlRole_out". Shown as "Game_RoleDialog". Keys are ignored.
//
// createInstance() reads "Game_RoleDialog.ccbi" with the loaders of Game_RoleDialog,
// Prompt_2Layer, PromptLayer and HeroUpDialog ("heroupCCB"); autoreleased, null when unreadable.
class Game_RoleDialog : public RoleScreen,
                        public CCBBindings<Game_RoleDialog>,
                        public engine::NodeLoaderListener,
                        public engine::TimelineDelegate {
public:
    static constexpr int kPreviewTag = 130;
    static constexpr int kTutorialHandTag = 91;
    static constexpr int kReturnHandTag = 92;
    static constexpr float kBalloonWait = 0.5f;
    static constexpr float kBalloonWalkSeconds = 0.5f;
    static constexpr float kBalloonWalk = 222.0f;

    ENGINE_CREATE_FUNC(Game_RoleDialog)
    ~Game_RoleDialog() override;
    static Game_RoleDialog* createInstance();
    static const CCBMemberTable<Game_RoleDialog>& ccbMembers();
    // The preview's frame events beyond the common ones.
    static HeroStageArmature::EventTable previewEvents();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void completedAnimationSequenceNamed(const std::string& name) override;

    void onStart(engine::Ref* sender, engine::Control::EventType event);
    void onReturn(engine::Ref* sender, engine::Control::EventType event);
    void onVideo(engine::Ref* sender, engine::Control::EventType event);
    void onShare(engine::Ref* sender, engine::Control::EventType event);
    void onPlay(engine::Ref* sender, engine::Control::EventType event);
    void onZongzi_video(engine::Ref* sender, engine::Control::EventType event);

    // Notification handlers.
    void changeRoleAnimation(int row);
    void clickLockRole(int row);
    void changeDamageLabel(int row);
    void changeBG(int channel);
    void roleGuideClick();
    void roleLevelup();
    void changeChooseRole(int line);
    void updateUI();

    int getShownRoleId() const { return _shownRoleId; }
    int getShownRowId() const { return _shownRowId; }
    bool isLockedPreview() const { return _lockedPreview; }
    int getBgChannel() const { return _bgChannel; }
    skeleton::Armature* getPreview() const { return _preview.armature(); }
    int getVoiceId() const { return _preview.voiceId(); }

protected:
    void onGoldShort() override;
    int festivalRowId() const override { return _shownRowId; }
    bool drawAllowed() const override { return !_drawRequested && !isClick(); }
    CCPageControl* drawPageControl() const override { return getPageControlByChannel(_currentChannel); }
    void afterFestivalBuy() override {}

private:
    Game_RoleDialog() = default;

    bool buttonsFree() const { return !_drawRequested && !isClick(); }
    void observe();
    void afterOpening();
    void pointAtNewHero();
    void endTutorial();
    // The battle hero becomes the hero shown (textures and swap) when it differs; the voice stops.
    void takeShownHero();
    void continueBalloonRun();

    // Preview and stage.
    void buildPreview(RoleInfo* hero, UserRole* row);
    void showHeroValues(UserRole* row);
    void showPreviewButtons(int row, int channel);
    std::string lockText(UserRole* row, RoleInfo* hero);
    void setBackgroundSet(bool shown, int channel);
    void changeS9BG(int kind);

    CCBMember<engine::Scale9Sprite> bgS9Sprite;
    CCBMember<engine::Sprite> bg_1Sprite;
    CCBMember<engine::Sprite> bg_2Sprite;
    CCBMember<engine::Sprite> bg_3Sprite;
    CCBMember<engine::Sprite> bg_4Sprite;
    CCBMember<engine::Sprite> bg_5Sprite;
    CCBMember<engine::Sprite> bg_6Sprite;
    CCBMember<engine::Label> damageLabel;
    CCBMember<engine::Sprite> damageSprite;
    CCBMember<engine::Label> bulletsLabel;
    CCBMember<engine::Sprite> shotsSprite;
    CCBMember<engine::Node> lockNode;
    CCBMember<engine::Label> explainLabel;
    CCBMember<engine::Node> guide_1Node;
    CCBMember<engine::Node> returnNode;
    CCBMember<engine::Label> zongzi_1Label;

    int _shownRoleId = 0;
    int _shownRowId = 0;
    bool _lockedPreview = false;
    int _bgChannel = 0;
    float _tipX = 0.0f;
    CCBMember<engine::ProgressTimer> _damageBar;
    CCBMember<engine::ProgressTimer> _shotsBar;
    HeroStageArmature _preview{this, previewEvents(), 0, kPreviewTag};
};
