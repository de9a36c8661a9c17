#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBDialog.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/widgets/Scale9Sprite.h"

// The holiday sign-in calendar: five days of rising gold ((day + 1) x 25, doubled by a rewarded
// video), and on day 5 the holiday hero 11303 once. Progress: "SignInChristmas" (the once-a-day
// stamp, taken on entry), "dailyCountChristmas" (the last day taken) and "getChristmasHero".
// The gold buttons act only when this opening made today's offer, and one of them pays once; the
// video closes the dialog at once and pays later with the day and gold of its request.
//
// Made by createInstance() (autoreleased); shown as "ChristmasDialog".
class ChristmasDialog : public CCBDialog, public CCBBindings<ChristmasDialog>, public engine::NodeLoaderListener {
public:
    static constexpr int kDays = 5;
    static constexpr int kHeroId = 11303;
    // Gold source of the holiday calendar in the currency analytics.
    static constexpr int kGoldSource = 6;

    ENGINE_CREATE_FUNC(ChristmasDialog)
    // Autoreleased; null when the layout cannot be read.
    static ChristmasDialog* createInstance();
    static const CCBMemberTable<ChristmasDialog>& ccbMembers();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onEnter() override;

    void onOk(engine::Ref* sender, engine::Control::EventType event);
    void onClaim(engine::Ref* sender, engine::Control::EventType event);
    void onVideo(engine::Ref* sender, engine::Control::EventType event);

    int getSignDay() const { return _signDay; }
    int getRewardGold() const { return _rewardGold; }
    bool hasOffer() const { return _offered; }

private:
    ChristmasDialog() = default;

    static void payGold(int day, int gold);

    CCBMember<engine::Node> roleNode;
    CCBMember<engine::Node> day_1Node, day_2Node, day_3Node, day_4Node, day_5Node;
    CCBMember<engine::Scale9Sprite> frameS9Sprite;
    CCBMember<engine::Scale9Sprite> continueS9Sprite;
    CCBMember<engine::Node> day_6Node;
    CCBMember<engine::Node> gold_1Label, gold_2Label, gold_3Label, gold_4Label, gold_5Label;
    CCBMember<engine::Node> flash_1Node, flash_2Node, flash_3Node, flash_4Node, flash_5Node;
    CCBMember<engine::Node> role_2Node;
    CCBMember<engine::Node> goldSprite;

    int _signDay = 0;
    int _rewardGold = 0;
    bool _offered = false;
    bool _paid = false;
};
