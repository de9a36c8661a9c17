#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBDialog.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"
#include "GameUI/Layer/Battle/RunEndVideo.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/Scale9Sprite.h"

#include <array>
#include <memory>

namespace skeleton {
class Armature;
}
class RoleInfo;

// The card that closes a run ("Settlement_4Dialog.ccbi", layout class "Settlement_4Dialog"): the
// run's score, the mode's best, the gold and festival items gathered, and either the hero pieces
// picked up (doubled for a video) or one hero offer (a video-unlock hero one video from unlocking,
// or a hero for gold); also 100 gold for a video, the lucky wheel for a video, the daily share
// reward, a restart and the way home. initData stores the best score and resets the run's
// counters.
//
// An offer is taken once: a second purchase or a late video success gives nothing more. Results
// that come back after the card has closed leave it alone (a share still counts and pays).
class Settlement_3Dialog : public CCBDialog, public CCBBindings<Settlement_3Dialog>, public engine::NodeLoaderListener {
public:
    static constexpr int kCoinsReward = 100;
    static constexpr int kQualities = 8;
    static constexpr int kOfferedQualities = 6;
    static constexpr int kWheelGoldLevel = 8;
    static constexpr float kVideoHeroScale = 1.35f;
    static constexpr float kGoldHeroScale = 1.5f;
    static constexpr int kDoubleGlowZOrder = 999;
    static constexpr int kFirstRowTag = 1000;
    static constexpr int kSecondRowTag = 1001;
    static constexpr int kRowLength = 3;

    ENGINE_CREATE_FUNC(Settlement_3Dialog)
    ~Settlement_3Dialog() override;
    // Autoreleased; null when the layout cannot be read.
    static Settlement_3Dialog* createInstance();
    static const CCBMemberTable<Settlement_3Dialog>& ccbMembers();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onEnter() override;
    void onExit() override;

    // 1 (every opener) offers a hero when no piece was picked up; 2 and 3 show "tlReward" and
    // "tlAgain".
    void initData(int settleType);
    // The piece cells: up to three centred in one row, the others in a second row below the middle.
    void updateDebris();

    void onRestart(engine::Ref* sender, engine::Control::EventType event);
    void onAgain(engine::Ref* sender, engine::Control::EventType event);
    void onHome(engine::Ref* sender, engine::Control::EventType event);
    void onCoins(engine::Ref* sender, engine::Control::EventType event);
    void onVideo(engine::Ref* sender, engine::Control::EventType event);
    void onBuy(engine::Ref* sender, engine::Control::EventType event);
    void onDouble(engine::Ref* sender, engine::Control::EventType event);
    void onShareVideo(engine::Ref* sender, engine::Control::EventType event);
    void delayOnRestart(float) { onRestart(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE); }
    void delayOnHome(float) { onHome(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE); }

    int getSettleType() const { return _settleType; }
    int getOfferRoleId() const { return _offerRoleId; }
    int getOfferPrice() const { return _offerPrice; }
    bool isQualityAllowed(int quality) const { return quality >= 1 && quality <= kQualities && _qualityAllowed[quality - 1]; }
    skeleton::Armature* getOfferArmature() const { return _offerArmature; }
    engine::LayerColor* getFragmentLayer() const { return fragmentLayer; }
    engine::ControlButton* getDoubleControl() const { return doubleControl; }
    engine::Label* getBestLabel() const { return bestLabel; }
    engine::Label* getCoinsLabel() const { return coinsLabel; }
    // The last timeline this card ran ("" before any).
    const std::string& getLastTimeline() const { return _lastTimeline; }

private:
    Settlement_3Dialog() = default;

    void fillQualityAllowed();
    void showBest();
    void resetRunCounters();
    void offerHero();
    // The video-unlock offer; false when there is none.
    bool offerVideoHero();
    // The gold offer; false when no quality passes or its hero has no row.
    bool offerGoldHero();
    // The hero's screen armature in `holder` playing "wait_ui_2"; kept until the card goes.
    void showOfferHero(RoleInfo* hero, engine::Node* holder, float scale);
    void takeOffer();
    void runTimeline(const char* name);
    // Leaves the scene; the handler's remaining steps still run.
    void close();
    engine::Layer* makeRow(int tag);

    CCBMember<engine::Label> currentLabel;
    CCBMember<engine::Label> bestLabel;
    CCBMember<engine::Label> goldLabel;
    CCBMember<engine::Label> pumpkinLabel;
    CCBMember<engine::LayerColor> fragmentLayer;
    CCBMember<engine::Label> videoLabel;
    CCBMember<engine::Node> role_1Node;
    CCBMember<engine::Node> role_2Node;
    CCBMember<engine::Label> coinsLabel;
    CCBMember<engine::ControlButton> doubleControl;
    CCBMember<engine::ControlButton> nextControl;
    CCBMember<engine::ControlButton> sharevideoControl;
    CCBMember<engine::Scale9Sprite> flash_1S9Sprite;
    CCBMember<engine::Scale9Sprite> flash_2S9Sprite;

    int _settleType = 0;
    int _coinsReward = kCoinsReward;
    skeleton::Armature* _offerArmature = nullptr; // retained
    int _offerRoleId = 0;
    int _offerPrice = 0;
    bool _offerTaken = false;
    bool _debrisDoubled = false;
    std::array<bool, kQualities> _qualityAllowed{};
    std::array<int, kQualities> _qualityPrice{{400, 700, 1000, 1500, 2000, 3000, 4000, 9999}};
    std::string _lastTimeline;
    RunEndVideo _video;
    // False once the card has left the scene: results that come back later leave it alone.
    std::shared_ptr<bool> _open = std::make_shared<bool>(true);
};
