#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBDialog.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"
#include "GameUI/Layer/hero/HeroStageArmature.h"
#include "GameUI/Layer/other/ChallengeDialog.h"
#include "GameUI/Layer/other/FlashLayer.h"
#include "GameUI/Layer/other/PromptLayer.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/layout/TimelineDelegate.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ProgressTimer.h"
#include "engine/widgets/Scale9Sprite.h"

#include <array>
#include <string>

class RoleInfo;
class UserRole;

namespace skeleton {
class Armature;
class ArmatureDisplay;
class EventObject;
} // namespace skeleton

// The home screen between runs, over the paused battle: the wallet, the stage and best score, the
// hero in use on a small stage with its damage and bullet bars, the three mode buttons and the
// start button, and the buttons that open the other screens. The end of its entry timeline runs
// the day's chain of pop-ups. The battle layer adds it as its child at z-order 9999; it removes
// itself when a run starts or on "close_home".
//
// Made by createInstance() (autoreleased) from "HomeDialog_A" or "HomeDialog_X"; its parent holds it.
class HomeDialog : public CCBDialog,
                   public CCBBindings<HomeDialog>,
                   public engine::NodeLoaderListener,
                   public engine::TimelineDelegate {
public:
    static constexpr int kQualities = 8;
    static constexpr int kGuideZOrder = 7000;
    static constexpr int kHeroGuideTag = 700;
    static constexpr int kProduceGuideTag = 90;
    static constexpr int kVideoGold = 100;
    // guideState
    static constexpr int kGuideNone = 0;
    static constexpr int kGuideProduce = 1;
    static constexpr int kGuideHero = 2;

    ENGINE_CREATE_FUNC(HomeDialog)
    ~HomeDialog() override;
    // Autoreleased; null when the layout cannot be read.
    static HomeDialog* createInstance();
    // The layout file of the host's edition: "HomeDialog_A.ccbi" or "HomeDialog_X.ccbi".
    static const char* layoutFile();
    static const CCBMemberTable<HomeDialog>& ccbMembers();
    // The daily calendar's gate, shared by the hub and the offline reward's close: from stage
    // level 2 on, on a new network day (whose stamp it stores), DailyDialog while days are left.
    static void signInCheck();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void completedAnimationSequenceNamed(const std::string& name) override;

    // The wallet and label refresh (on "update_ui"); the argument is ignored.
    void updateUI(engine::Ref* ignored = nullptr);
    // The achievement badge.
    void checkAcheve(float dt);
    // The shop tiers' flags.
    void checkUnLockRole();

    // Buttons.
    void onStart(engine::Ref* sender, engine::Control::EventType event);
    void onCheckpoint(engine::Ref* sender, engine::Control::EventType event);
    void onEscape(engine::Ref* sender, engine::Control::EventType event);
    void onHeadshot(engine::Ref* sender, engine::Control::EventType event);
    void onHero(engine::Ref* sender, engine::Control::EventType event);
    void onSuperhero(engine::Ref* sender, engine::Control::EventType event);
    void onProduce(engine::Ref* sender, engine::Control::EventType event);
    void onSet(engine::Ref* sender, engine::Control::EventType event);
    void onShare(engine::Ref* sender, engine::Control::EventType event);
    void onReward(engine::Ref* sender, engine::Control::EventType event);
    void onLevel(engine::Ref* sender, engine::Control::EventType event);
    void onRankings(engine::Ref* sender, engine::Control::EventType event);
    void onVideo(engine::Ref* sender, engine::Control::EventType event);
    void onMarvel(engine::Ref* sender, engine::Control::EventType event);
    void onChristmas(engine::Ref* sender, engine::Control::EventType event);
    void onChallenge(engine::Ref* sender, engine::Control::EventType event);
    void onGoogle(engine::Ref* sender, engine::Control::EventType event);
    // The timeline callback that builds the first hero armature.
    void roleCB(engine::Node* sender);

    // Mode choice and run start.
    void changeChallenge(int mode);
    void changeModeButton(int mode);
    void changeS9BG(int kind);
    void gotoSpecialMode(int mode);

    // The hero stage.
    void changeRoleAnimation(int rowId);
    void clickLockRole(int rowId);
    void changeChooseRole(int line);
    void changeDamageLabel(UserRole* row);
    void changeBG(int channel);
    void armatureComplete(const skeleton::EventObject& event);

    // State read by tests and the other screens.
    int getGuideState() const { return _guideState; }
    int getRoleId() const { return _roleId; }
    int getEffectId() const { return _stage.voiceId(); }
    int getTierPrice() const { return _tierPrice; }
    bool isTierUnlocked(int quality) const;
    static int tierPriceOf(int quality);
    bool getTeaModeTest() const { return _teaModeTest; }
    bool isLockRoleShown() const { return _lockRoleShown; }
    bool isRoleClosing() const { return _roleClosing; }
    skeleton::Armature* getRoleArmature() const { return _stage.armature(); }
    skeleton::Armature* getPortalArmature() const { return _portalArmature; }
    engine::ProgressTimer* getDamageBar() const { return _damageBar; }
    engine::ProgressTimer* getShotsBar() const { return _shotsBar; }
    float getTipX() const { return _tipX; }

private:
    HomeDialog() = default;
    // The stage's frame events beyond the common ones.
    static HeroStageArmature::EventTable stageEvents();

    // Loading, entering and leaving.
    void loadHero();
    void loadLabels();
    void lockForModeNotices();
    void showProduceGuide();
    void showHeroGuide();
    void makeBars();
    void addPortal();
    void addObservers();
    // The quality loop of the refresh: "flashCCB" and "heroCCB" shown for a tier one can buy.
    void showBuyableTier(int gold, bool keepTierPrice);
    // The "yindao" hand beside `button` in its parent (tag, hero clock); null when not built.
    skeleton::Armature* addGuideHand(engine::Node* button, int tag);
    // Tap lock clear and the guide state one of the allowed ones.
    bool isFree() const;
    void removeGuideHand(engine::Node* button, int tag);

    // Entry flow.
    void runEntryFlow();
    void offlineOrSignIn();
    void modeUnlocks();
    void marvelDay();
    void festivalScreens();

    // Mode choice.
    void modeButton(int mode);
    void runStart();
    void setRowPictures(engine::Sprite* a, engine::Sprite* b, engine::Sprite* c, const char* format, int value);
    void setModeRow(bool upper, int mode);
    void closeForRun();

    // The hero stage.
    void buildArmature(RoleInfo* hero, UserRole* row);
    void showNumbers(RoleInfo* hero, UserRole* row);
    void setHeroRows(bool lower, bool upper, int channel);
    void onNotice(const std::string& name, engine::Ref* payload);

    CCBMember<engine::Label> goldLabel;
    CCBMember<engine::Label> zongziLabel;
    CCBMember<engine::Node> zongziNode;
    CCBMember<engine::Label> levelLabel;
    CCBMember<engine::Label> bestLabel;
    CCBMember<engine::Label> startLabel;
    CCBMember<engine::Label> damageLabel;
    CCBMember<engine::Label> bulletsLabel;
    CCBMember<engine::Sprite> damageSprite;
    CCBMember<engine::Sprite> shotsSprite;
    CCBMember<engine::Node> roleNode;
    CCBMember<engine::Node> lockNode;
    CCBMember<engine::Label> explainLabel;
    CCBMember<engine::Sprite> bg_1Sprite;
    CCBMember<engine::Sprite> bg_2Sprite;
    CCBMember<engine::Sprite> bg_3Sprite;
    CCBMember<engine::Sprite> bg_4Sprite;
    CCBMember<engine::Sprite> bg_5Sprite;
    CCBMember<engine::Sprite> bg_6Sprite;
    CCBMember<engine::Sprite> bg_11Sprite;
    CCBMember<engine::Sprite> bg_12Sprite;
    CCBMember<engine::Sprite> bg_13Sprite;
    CCBMember<engine::Sprite> bg_14Sprite;
    CCBMember<engine::Sprite> bg_15Sprite;
    CCBMember<engine::Sprite> bg_16Sprite;
    CCBMember<engine::Scale9Sprite> bgS9Sprite;
    CCBMember<FlashLayer> flashCCB;
    CCBMember<PromptLayer> heroCCB;
    CCBMember<PromptLayer> rewardCCB;
    CCBMember<PromptLayer> produceCCB;
    CCBMember<ChallengeDialog> challengeCCB;
    CCBMember<engine::Label> challengeLabel;
    CCBMember<engine::ControlButton> challengeControl;
    CCBMember<engine::Node> challengeNode;
    CCBMember<engine::Node> heroNode;
    CCBMember<engine::Sprite> level_1Sprite;
    CCBMember<engine::Node> flashNode;
    CCBMember<engine::ControlButton> checkpointControl;
    CCBMember<engine::ControlButton> escapeControl;
    CCBMember<engine::ControlButton> headshotControl;
    CCBMember<engine::ControlButton> heroControl;
    CCBMember<engine::ControlButton> produceControl;
    CCBMember<engine::ControlButton> videoControl;
    CCBMember<engine::ControlButton> christmasControl;
    CCBMember<engine::ControlButton> levelControl;

    CCBMember<engine::ProgressTimer> _damageBar;
    CCBMember<engine::ProgressTimer> _shotsBar;
    int _bgChannel = 0;
    int _roleId = 0;
    HeroStageArmature _stage{this, stageEvents(), -1};
    bool _roleClosing = false;
    bool _firstBgChange = true;
    bool _lockRoleShown = false;
    int _tierPrice = 0;
    int _guideState = kGuideNone;
    int _videoGold = 0;
    std::array<bool, kQualities + 1> _tierUnlocked{}; // by quality, 1 to 8
    skeleton::Armature* _portalArmature = nullptr; // retained
    float _tipX = 0.0f;
    bool _teaModeTest = false;
};
