#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBDialog.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"
#include "GameUI/Base/HostRequest.h"
#include "GameUI/Layer/other/HonorRanks.h"

#include "engine/base/Vec2.h"
#include "engine/layout/NodeLoaderListener.h"
#include "engine/layout/TimelineDelegate.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ProgressTimer.h"
#include "engine/widgets/Scale9Sprite.h"

#include <string>

class HonorInfo;

// The honor ranks of the game modes 1 to 3, one page each: the best score, the rank it earned and
// the next one with the score still missing as a bar, and the gold the next rank pays. Arrows and
// swipes turn the pages (locked while a page turns), "onExplain" shows the mode's score bands, and
// the page turns into a share card that is captured to "MyCurScene.png" and shared through the host.
// The home hub opens it as "LevelDialog".
//
// Made by createInstance() (autoreleased).
class LevelDialog : public CCBDialog,
                    public CCBBindings<LevelDialog>,
                    public engine::NodeLoaderListener,
                    public engine::TimelineDelegate {
public:
    static constexpr int kFirstPage = 1;
    static constexpr int kLastPage = 3;
    // A touch that ends farther than this from where it began turns the page.
    static constexpr float kSwipeDistance = 5.0f;
    static constexpr int kFlashZOrder = 99999;
    static constexpr float kFlashHoldSeconds = 0.2f;
    static constexpr float kFlashFadeSeconds = 0.8f;
    static constexpr const char* kCaptureFile = "MyCurScene.png";

    ENGINE_CREATE_FUNC(LevelDialog)
    // Autoreleased; null when the layout cannot be read.
    static LevelDialog* createInstance();
    static const CCBMemberTable<LevelDialog>& ccbMembers();
    // Fills the home hub's opener entry of this screen.
    static void installScreenLink();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onEnter() override;
    void onExit() override;
    // The end of a page-turn timeline unlocks the taps and refreshes the page.
    void completedAnimationSequenceNamed(const std::string& name) override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // Buttons.
    void onReturn(engine::Ref* sender, engine::Control::EventType event);
    void onLeft(engine::Ref* sender, engine::Control::EventType event);
    void onRight(engine::Ref* sender, engine::Control::EventType event);
    void onExplain(engine::Ref* sender, engine::Control::EventType event);
    void onShare(engine::Ref* sender, engine::Control::EventType event);
    void onShare_2(engine::Ref* sender, engine::Control::EventType event);
    void onContinue(engine::Ref* sender, engine::Control::EventType event);

    // The page's labels, icons and bar from the settings and the rank table.
    void refreshPage();

    int getPage() const { return _page; }
    int getBestScore() const { return _best; }
    engine::ProgressTimer* getProgressBar() const { return _progressBar; }
    engine::LayerColor* getFlashLayer() const { return _flashLayer; }
    // The bar's fill for a best score between the base and the next threshold: 0 to 100, and 0
    // when the next threshold is not above the base.
    static float barPercent(int best, int base, int next);

private:
    LevelDialog() = default;

    void makeFlashLayer();
    // Turns to the page before (step −1) or after (+1) unless at the end or locked.
    void turnPage(int step);
    // Fills the current rank's panel; false when its row is missing.
    void showCurrentRank(int rank);
    // The next rank's panel and the bar: hidden and full at the top or without a next row.
    void showNextRank(int rank, int next);
    void captureCard();
    void flash();
    void runTimeline(const char* name);

    CCBMember<engine::Label> goldLabel;
    CCBMember<engine::Sprite> levelSprite;
    CCBMember<engine::Label> name_1Label;
    CCBMember<engine::Label> level_1Label;
    CCBMember<engine::Label> score_1Label;
    CCBMember<engine::Sprite> scoreSprite;
    CCBMember<engine::Label> name_2Label;
    CCBMember<engine::Label> level_2Label;
    CCBMember<engine::Label> score_2Label;
    CCBMember<engine::Sprite> score_2Sprite;
    CCBMember<engine::Label> patternLabel;
    CCBMember<engine::Label> rewardLabel;
    CCBMember<engine::Sprite> level_leftSprite;
    CCBMember<engine::Sprite> level_rightSprite;
    CCBMember<engine::Scale9Sprite> save_1S9Sprite;
    CCBMember<engine::Scale9Sprite> save_2S9Sprite;
    CCBMember<engine::Sprite> codeSprite;

    CCBMember<engine::ProgressTimer> _progressBar;
    CCBMember<engine::LayerColor> _flashLayer;
    int _page = kFirstPage;
    int _best = 0;
    engine::Vec2 _touchStart;
    HostRequest _share;
    HonorRanks _ranks;
};
