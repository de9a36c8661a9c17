#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBDialog.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/layout/TimelineDelegate.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <string>

class RoleInfo;

// The shared reward pop-up over "GetDialog.ccbi": shows a reward and credits it in the same call
// (gold, festival currency, hero pieces or a hero), with a glow behind the icon, and closes itself
// when its timeline has played. The caller makes it with createInstance(), calls exactly one grant
// and adds it as "GetDialog" through SceneManager (z-order 31000). The credit does not wait for the
// pop-up: every setting is written at once, so a grant stands even if the pop-up is never shown.
class GetDialog : public CCBDialog,
                  public CCBBindings<GetDialog>,
                  public engine::NodeLoaderListener,
                  public engine::TimelineDelegate {
public:
    // The glow built on entry: "huode_1" (z 99) after loading and the other grants, "huode_2"
    // (z 100) after a hero grant.
    static constexpr int kGlowReward = 1;
    static constexpr int kGlowHero = 2;

    ENGINE_CREATE_FUNC(GetDialog)
    // Autoreleased; null when the layout cannot be read.
    static GetDialog* createInstance();
    static const CCBMemberTable<GetDialog>& ccbMembers();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onEnter() override;
    void onExit() override;
    // Any timeline ending removes the pop-up from its parent.
    void completedAnimationSequenceNamed(const std::string& name) override;

    // "+n", "tlGet_gold", the setting "moneyNum" raised by n, "update_ui", "ui_reward_1".
    void getGold(int n);
    // As getGold without "update_ui": the caller refreshes its own labels.
    void getGoldBling(int n);
    // "+n", the hero's piece picture, "tlGet_gold", "ui_reward_1", then n pieces of the hero one at
    // a time (none for n of 0 or less).
    void getRoleDebris(int heroId, int n);
    // "+n", "tlGet_zongzi", the setting "yuanbaoNum" raised by n, "update_ui", "ui_reward_1".
    void getZongzi(int n);
    // The hero owned at level 1, shown with its screen armature, reported to analytics.
    void getRole(int heroId);
    // As getRole, the hero added at level 0 and nothing reported.
    void getGuideRole(int heroId);

    int getGlowKind() const { return _glowKind; }
    engine::Label* getGoldLabel() const { return goldLabel; }
    engine::Sprite* getGoldSprite() const { return goldSprite; }
    engine::Node* getRoleNode() const { return roleNode; }
    engine::Node* getFlashNode() const { return flashNode; }

private:
    GetDialog() = default;

    void showAmount(int n);
    // "+n", "tlGet_gold", "moneyNum" raised by n, "update_ui" when `notify`, "ui_reward_1".
    void creditGold(int n, bool notify);
    void runTimeline(const char* name);
    // Adds n to the setting and stores it at once.
    static void creditSetting(const char* key, int n);
    // The steps both hero grants share: shown, "tlGet_role", owned at `level`, "update_ui", the
    // analytics report when `report`, "ui_reward_2", glow kind 2.
    void grantHero(RoleInfo* hero, int level, bool report);

    CCBMember<engine::Label> goldLabel;
    CCBMember<engine::Node> roleNode;
    CCBMember<engine::Node> flashNode;
    CCBMember<engine::Sprite> goldSprite;
    int _glowKind = kGlowReward;
};
