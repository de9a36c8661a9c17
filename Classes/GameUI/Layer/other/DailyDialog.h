#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBDialog.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"
#include "GameUI/Base/HostRequest.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/layout/TimelineDelegate.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Scale9Sprite.h"

#include <string>
#include <vector>

class DailyInfo;

// The daily sign-in calendar: the DailyInfo rows in pages of five days, the setting "dailyCount"
// the days taken. It offers the next day's reward: a hero ("onOk"), or gold ("onClaim", doubled
// by a rewarded video "onVideo"). Each button acts only on the kind of day it belongs to, the
// offer is paid once, and the claim waits while a video is asked for. The page's day timeline
// ("tlDay_%d", "tlDay_%d_role") shows the buttons and calls "cbFlash".
//
// Made by createInstance() (autoreleased); shown as "DailyDialog" behind the daily gate.
class DailyDialog : public CCBDialog,
                    public CCBBindings<DailyDialog>,
                    public engine::NodeLoaderListener,
                    public engine::TimelineDelegate {
public:
    static constexpr int kPageDays = 5;
    // Gold source of the calendar in the currency analytics.
    static constexpr int kGoldSource = 7;

    ENGINE_CREATE_FUNC(DailyDialog)
    // Autoreleased; null when the layout cannot be read.
    static DailyDialog* createInstance();
    static const CCBMemberTable<DailyDialog>& ccbMembers();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onEnter() override;
    void onExit() override;
    void completedAnimationSequenceNamed(const std::string& name) override;

    void onOk(engine::Ref* sender, engine::Control::EventType event);
    void onClaim(engine::Ref* sender, engine::Control::EventType event);
    // Acts on a touch that ends inside the button only.
    void onVideo(engine::Ref* sender, engine::Control::EventType event);
    void cbFlash(engine::Node* sender);

    int getDayOnPage() const { return _dayOnPage; }
    int getNewDailyCount() const { return _newDailyCount; }
    int getRewardGold() const { return _rewardGold; }
    bool isHeroDay() const { return _isHeroDay; }
    int getRewardRoleId() const { return _rewardRoleId; }

private:
    DailyDialog() = default;

    void showPage(const std::vector<DailyInfo*>& rows, int pageEnd);
    // The hero `heroId` in `holder` playing "wait_ui_3" then "wait_ui_2"; false (one log line)
    // when the hero has no UserRole or RoleInfo row.
    bool showHero(int heroId, engine::Node* holder, float scale);
    bool canPay() const { return _dayOnPage != 0 && !_paid; }
    // Stores the day taken, sends its record and closes.
    void takeDay();
    void payGold(int gold);

    // Day k of the page (1 to 5), null when the layout left it out.
    engine::Node* dayNode(int k) const;
    engine::Label* goldLabel(int k) const;
    engine::Node* flashNode(int k) const;

    CCBMember<engine::Node> day_1Node, day_2Node, day_3Node, day_4Node, day_5Node;
    CCBMember<engine::Label> gold_1Label, gold_2Label, gold_3Label, gold_4Label, gold_5Label;
    CCBMember<engine::Node> flash_1Node, flash_2Node, flash_3Node, flash_4Node, flash_5Node;
    CCBMember<engine::Node> day_6Node;
    CCBMember<engine::Node> roleNode;
    CCBMember<engine::Node> role_2Node;
    CCBMember<engine::Sprite> goldSprite;
    CCBMember<engine::Scale9Sprite> frameS9Sprite;
    CCBMember<engine::Scale9Sprite> continueS9Sprite;

    int _newDailyCount = 0;
    int _dayOnPage = 0;
    int _rewardGold = 0;
    bool _isHeroDay = false;
    int _rewardRoleId = 0;
    bool _paid = false;
    HostRequest _video;
};
