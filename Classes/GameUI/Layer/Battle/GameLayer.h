#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBLayer.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"

#include "engine/base/Vec2.h"
#include "engine/layout/NodeLoaderListener.h"
#include "engine/layout/TimelineDelegate.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ProgressTimer.h"
#include "engine/widgets/Scale9Sprite.h"

#include <array>
#include <string>

class PromptLayer;
class StartDialog;

namespace engine {
class Ref;
}

// The battle screen over "GameLayer.ccbi" ("GameLayer_X.ccbi" on the other devices): the map (put
// in by the map world), the head-up display (gold, festival currency, level, score, kill, boss and
// boss-progress bars, reward wheel, magazine, balloon timer, boss name), the hero, shield and rules
// buttons and the player's taps. It shows the score, head-shot and damage pop-ups and the screen
// flash, runs the continue timelines between levels and the two hero-button guide hands, and
// redraws when the battle posts "update_ui", "reload_bullet", "update_gamelayer_gold" and
// "update_gamelayer_attack_end" ("achieve_tips" while it is in a scene).
//
// One per process: made by createInstance() (autoreleased), held by the battle scene. Its node
// name is "GameLayer". The host's event stream hears each tap ("battle_tap"), each of its
// timelines starting and ending ("timeline") and each pop-up ("popup").
class GameLayer : public CCBLayer,
                  public CCBBindings<GameLayer>,
                  public engine::NodeLoaderListener,
                  public engine::TimelineDelegate {
public:
    static constexpr int kMapZOrder = -100;
    static constexpr int kHomeZOrder = 9999;
    static constexpr int kFlashZOrder = 99999;
    static constexpr int kGuideZOrder = 7000;
    // The guide hand over the hero button: the hero-button guide's and the hero-choice tutorial's.
    static constexpr int kHeroGuideTag = 700;
    static constexpr int kChooseGuideTag = 90;
    static constexpr int kShellTag = 0;
    static constexpr int kMagazineSize = 5;
    static constexpr int kQualities = 8;
    // The shot's turn resolves this long after the tap.
    static constexpr float kNextTurnDelay = 0.7f;
    static constexpr float kBalloonWalkSeconds = 0.5f;
    static constexpr float kBalloonWalk = 222.0f;
    static constexpr const char* kNextTurnKey = "GameLayer::nextTurn";

    ENGINE_CREATE_FUNC(GameLayer)
    // Autoreleased; null when the layout cannot be read.
    static GameLayer* createInstance();
    // The layout the device reads: "GameLayer_X" on a non-zero device type or SDK version 1 and up.
    static const char* layoutName();
    static const CCBMemberTable<GameLayer>& ccbMembers();
    ~GameLayer() override;

    bool init() override;
    // The table's binding; a member the layout binds a second time is also reported as a layout
    // error on the assertion log (the second node replaces the first).
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& name, engine::Node* node) override;
    // The load steps: bars, flags, z-orders, the flash layer and the head-shot banner.
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onEnter() override;
    void onExit() override;
    // The bars and the wheel, every frame.
    void update(float dt) override;
    void completedAnimationSequenceNamed(const std::string& name) override;
    // The tap gate; always claims the touch.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    // --- the battle's notifications (the payload is not retained) ---
    void updateUI(engine::Ref* payload);
    void reloadBullet(engine::Ref* payload);
    void reloadGold(engine::Ref* payload);
    // An event whose user data is set (a boss was hit) also moves the boss bars.
    void reloadAttackEnd(engine::Ref* payload);
    // Acts only on an achievement record.
    void achieveTips(engine::Ref* payload);

    // --- what the battle asks of the layer ---
    // Adds the home screen at z-order 9999 and returns it (a child of this layer), or null.
    engine::Node* addHomeLayer();
    // Adds `node` (retained as a child) at z-order -100; nothing for null.
    void addObjToMapNode(engine::Node* node);
    void bossName(const std::string& text);
    // "timeLabel" shows mm:ss of `seconds`.
    void loadBalloonTime(int seconds);
    // 1: the continue timeline (and the hero-choice hand at level 5); 2: its "_out" form.
    void runContinueAnimation(int type);
    void grayShieldButton();
    void resumeShieldButton();
    // Runs a timeline of the layout through the layer's timeline manager; false for an unknown name.
    bool runTimeline(const std::string& name);

    // --- pop-ups ---
    void scoreNum(int score);
    void showHeadAttack(int count);
    void driftingblood(int damage, const engine::Vec2& point, int kind);
    void flashScreen();

    // --- buttons ---
    void onHero(engine::Ref* sender, engine::Control::EventType event);
    void onExplain(engine::Ref* sender, engine::Control::EventType event);
    void onShield(engine::Ref* sender, engine::Control::EventType event);
    // A timeline callback of the layout; it does nothing.
    void cbContinue(engine::Node* sender);

    // --- accessors ---
    virtual int getScoreSpriteNum() const { return scoreSpriteNum; }
    virtual void setScoreSpriteNum(int count) { scoreSpriteNum = count; }
    virtual int getCurBulletNum() const { return curBulletNum; }
    virtual void setCurBulletNum(int count) { curBulletNum = count; }
    virtual bool getWaitStart() const { return waitStart; }
    virtual void setWaitStart(bool wait) { waitStart = wait; }
    virtual bool getCanTouch() const { return canTouch; }
    virtual void setCanTouch(bool touch) { canTouch = touch; }
    virtual int getGuild() const { return guild; }
    virtual void setGuild(int step) { guild = step; }

    // Not retained for the caller; null before the layout is loaded.
    engine::ProgressTimer* getKillProgressBar() const { return killProgressBar; }
    engine::ProgressTimer* getBossHpBar() const { return bossHpBar; }
    engine::ProgressTimer* getBossIndexBar() const { return bossIndexBar; }
    engine::LayerColor* getFlashLayer() const { return flashLayer; }
    engine::Label* getHeadShotLabel() const { return headShotLabel; }
    engine::Sprite* getHeadShotSprite() const { return headShotSprite; }
    engine::Label* getScoreLabel() const { return scoreLabel; }
    engine::Label* getTimeLabel() const { return timeLabel; }
    engine::Label* getNameLabel() const { return nameLabel; }
    engine::Label* getGoldLabel() const { return goldLabel; }
    engine::Label* getLevelLabel() const { return levelLabel; }
    engine::Label* getRewardLabel() const { return rewardLabel; }
    engine::Node* getHeadNode() const { return headNode; }
    engine::Node* getBulletNode() const { return bulletNode; }
    engine::Node* getStageNode() const { return stageNode; }
    engine::Node* getRewardNode() const { return rewardNode; }
    engine::Node* getZongziNode() const { return zongziNode; }
    engine::Sprite* getTurntableSprite() const { return turntableSprite; }
    PromptLayer* getHeroCCB() const { return heroCCB; }
    StartDialog* getStartCCB() const { return startCCB; }
    engine::ControlButton* getShieldControl() const { return shieldControl; }
    engine::ControlButton* getHeroControl() const { return heroControl; }
    int getBossBarState() const { return bossBarState; }
    float getKillPercentTarget() const { return killPercentTarget; }
    float getBossPercentTarget() const { return bossPercentTarget; }
    bool getBossIndexBarDraining() const { return bossIndexBarDraining; }
    int getDamageLabelCount() const { return damageLabelCount; }
    int getLastScore() const { return lastScore; }
    bool getShieldReady() const { return shieldReady; }
    bool getHeroGuideShown() const { return heroGuideShown; }

    // The bar states: idle, filling after the boss intro, following the boss's hit points.
    enum BossBarState { BOSS_BAR_IDLE = 1, BOSS_BAR_FILLING = 2, BOSS_BAR_FOLLOWING = 3 };

    // `part` / `whole` × 100, and 0 when `whole` is 0 or less (no division by it).
    static float percentOf(int part, int whole);

private:
    GameLayer();

    // --- load steps and frame ---
    void makeBars();
    void makeFlashLayer();
    void makeHeadShotBanner();
    void stepBossBar();
    void stepBossIndexBar();
    // --- the redraws ---
    void showBossIndex();
    void updateHeroHint();
    void playShell(int bullet);
    // --- taps ---
    bool tapAllowed() const;
    void tapInBalloonMode();
    void tapInOtherModes();
    void fire();
    void emitTap(const char* kind, int state) const;
    // --- guides ---
    void addGuideHand(int tag);
    void removeGuideHand(int tag);
    void showHeroGuide();
    void showShieldVideo();
    void emitPopup(const char* kind, int value) const;

    // Layout members.
    CCBMember<engine::Scale9Sprite> shadowS9Sprite;
    CCBMember<engine::Label> goldLabel;
    CCBMember<engine::Sprite> scoreSprite;
    CCBMember<engine::Label> scoreLabel;
    CCBMember<engine::Sprite> progressSprite;
    CCBMember<engine::Label> levelLabel;
    CCBMember<engine::Node> headNode;
    CCBMember<engine::Sprite> bossSprite;
    CCBMember<engine::Node> stageNode;
    CCBMember<engine::Node> bulletNode;
    CCBMember<engine::Label> rewardLabel;
    CCBMember<engine::Sprite> rewardSprite;
    CCBMember<engine::Sprite> turntableSprite;
    CCBMember<engine::Node> rewardNode;
    CCBMember<StartDialog> startCCB;
    CCBMember<PromptLayer> heroCCB;
    CCBMember<engine::Label> nameLabel;
    CCBMember<engine::ControlButton> shieldControl;
    CCBMember<engine::ControlButton> heroControl;
    CCBMember<engine::Label> timeLabel;
    CCBMember<engine::Node> zongziNode;
    CCBMember<engine::Label> zongziLabel;

    // Made by the load steps (retained here as well as by their parents).
    CCBMember<engine::ProgressTimer> killProgressBar;
    CCBMember<engine::ProgressTimer> bossHpBar;
    CCBMember<engine::ProgressTimer> bossIndexBar;
    CCBMember<engine::LayerColor> flashLayer;
    CCBMember<engine::Sprite> headShotSprite;
    CCBMember<engine::Label> headShotLabel;

    int scoreSpriteNum = 0;
    int curBulletNum = 0;
    bool waitStart = false;
    bool canTouch = false;
    int guild = 0;
    float killPercentTarget = 0.0f;
    int bossBarState = BOSS_BAR_IDLE;
    float bossPercentTarget = 0.0f;
    bool bossIndexBarDraining = false;
    int lastScore = 0;
    int damageLabelCount = 0;
    bool shieldReady = true;
    std::array<int, kQualities> heroPriceThresholds{{400, 700, 1000, 1500, 2000, 3000, 4000, 9999}};
    std::array<bool, kQualities> qualityUnlocked{};
    bool heroGuideShown = false;
};
