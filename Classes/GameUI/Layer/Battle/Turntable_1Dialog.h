#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBDialog.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"
#include "GameUI/Layer/other/ScreenHeroPreview.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/Scale9Sprite.h"

#include <vector>

class ModelList;
class UserRole;

// The lucky wheel that closes a level or a run ("Turntable_1Dialog.ccbi", the wheel's artwork the
// sub-layout "TurntableLayer"): one spin per tap of "onReward" turns "turntableNode" and stops on
// one of four prizes: 50, 100, 150 gold, or the hero prize (stage mode: a not-owned gold hero;
// other modes: pieces of a not-owned piece hero), which is 200 gold when no hero can be offered.
// The only spin used without a video opens the follow-up "Turntable_2Dialog"; its video adds one
// spin ("play_video_suc"), after which the wheel waits 0.75 s and goes on: the next level and the
// rate prompt (stage mode) or the run-end screen. Declining is the follow-up's ("turntable_close",
// then the wheel is removed by its tag 1002).
//
// The spin: the tap rolls the outcome; on the spin's first frame t (1 to 89) is drawn and the
// wheel is set back by the whole travel from the target (t - 45 + (outcome - 1) x 90), then it
// turns by a single-precision speed from 35 falling by 0.3 a frame up to frame 59, 0.25 up to 119
// and 0.05 after, and stops when the speed falls below 0 (spin frame 172).
//
// Every draw is reported to the host's event stream as a "draw" of "Turntable_1Dialog".
// createInstance() reads the layout (autoreleased; null when it cannot be read).
class Turntable_1Dialog : public CCBDialog, public CCBBindings<Turntable_1Dialog>, public engine::NodeLoaderListener {
public:
    static constexpr const char* kScreen = "Turntable_1Dialog";
    static constexpr float kStartSpeed = 35.0f;
    static constexpr float kContinueDelay = 0.75f;
    static constexpr int kGoldSource = 5;
    static constexpr int kMaxQuality = 7;
    static constexpr int kRateTimes = 5;
    static constexpr int kRateLevelStep = 10;

    ENGINE_CREATE_FUNC(Turntable_1Dialog)
    static Turntable_1Dialog* createInstance();
    static const CCBMemberTable<Turntable_1Dialog>& ccbMembers();

    // The outcome (1 to 4) of the plain roll r: stage mode 28/28/28/16 in a hundred, other modes 25
    // each; of the gold-biased roll r2 (1 to 75): 14, 35, 25 and 1 in 75.
    static int outcomeOfRoll(int roll, bool stageMode);
    static int outcomeOfGoldRoll(int roll);
    // The spin's outcome drawn as the tap does: r from 1 to 100 (1 to 84 after a hero win), then,
    // with `giveGold`, r2 from 1 to 75 (1 to 74 after a hero win in stage mode, so that the hero
    // just given cannot come again). Each roll is reported.
    static int drawOutcome(bool stageMode, bool heroWon, bool giveGold);
    // Pieces given in piece mode for that many bosses killed: (b - 4) / 2 + 1, held to 1..5.
    static int pieceCountOf(int bossKill);
    // The wheel's whole travel from the start speed until the speed falls below 0, the last
    // (negative) step included: about 2181.46 degrees.
    static float spinTravel();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onEnter() override;
    void onExit() override;
    // The per-frame spin (dt is not used: the wheel turns by frames).
    void update(float dt) override;

    void onReward(engine::Ref* sender, engine::Control::EventType event);
    // "play_video_suc": one spin more.
    void playVideoSuc(engine::Ref* sender);
    // "turntable_close", and before going on: the preview's last sound stops and it leaves its clock.
    void turntableClose(engine::Ref* sender);

    bool getGiveGold() const { return _giveGold; }
    void setGiveGold(bool giveGold) { _giveGold = giveGold; }

    int getSpinsLeft() const { return _spinsLeft; }
    bool isSpinning() const { return _spinning; }
    int getSpinFrame() const { return _spinFrame; }
    float getSpeed() const { return _speed; }
    int getOutcome() const { return _outcome; }
    // The rotation the running spin stops at (valid from its first frame).
    float getTarget() const { return _target; }
    bool isVideoWatched() const { return _videoWatched; }
    bool isHeroWon() const { return _heroWon; }
    bool isHeroWonAfterVideo() const { return _heroWonAfterVideo; }
    int getPrizeHero() const { return _prizeHero; }
    int getCandidateCount() const { return _candidateCount; }
    int getPieceCount() const { return _pieceCount; }
    bool isPieceMode() const { return _pieceMode; }
    const ScreenHeroPreview& getPreview() const { return _preview; }

private:
    Turntable_1Dialog() = default;

    void resetState();
    void setUpStage();
    void setUpPieces();
    // The candidates with a hero row, one picked at random (reported); 0 without any.
    int pickPrizeHero(ModelList* candidates);
    void showPrizeOrGold(bool hasPrize);
    void showPreview();
    void reportSpin() const;
    void beginTravel(int stopOffset);
    void settle();
    // Steps 2 to 5 of settling the prize: the pop-up for it; the gold it paid.
    int grantPrize();
    void afterSettle();
    // The 0.75 s after the extra spin: the wheel goes and the run goes on.
    void continueAfterVideo();
    static void offerRating();
    void setCaption();

    CCBMember<engine::Node> turntableNode;
    CCBMember<engine::Label> gold_1Label;
    CCBMember<engine::Label> gold_2Label;
    CCBMember<engine::Label> gold_3Label;
    CCBMember<engine::Label> gold_4Label;
    CCBMember<engine::Node> goldNode;
    CCBMember<engine::Sprite> roleSprite;
    CCBMember<engine::Label> goldLabel;
    CCBMember<engine::ControlButton> rewardControl;
    CCBMember<engine::Scale9Sprite> rewardS9Sprite;
    CCBMember<engine::Label> rewardLabel;
    CCBMember<engine::Sprite> getSprite;
    CCBMember<engine::Node> roleNode;
    CCBMember<engine::Sprite> fragment_1Sprite;
    CCBMember<engine::Label> fragment_1Label;

    int _spinsLeft = 1;
    bool _spinning = false;
    int _spinFrame = 0;
    float _speed = kStartSpeed;
    float _target = 0.0f;
    int _outcome = 0;
    bool _videoWatched = false;
    bool _heroWon = false;
    bool _heroWonAfterVideo = false;
    int _prizeHero = 0;
    int _candidateCount = 0;
    int _pieceCount = 0;
    bool _pieceMode = false;
    int _goldPrizes[4] = {50, 100, 150, 200};
    bool _giveGold = false;
    bool _previewShown = false;
    bool _continuing = false;
    ScreenHeroPreview _preview;
};
