#pragma once

#include "GameUI/Base/CCBDialog.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"
#include "GameUI/Base/CCPageControlCallback.h"
#include "GameUI/Base/ScreenLife.h"

#include "GameUI/Layer/hero/HeroUpDialog.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ProgressTimer.h"
#include "engine/widgets/Scale9Sprite.h"

#include <array>
#include <functional>

class CCPageControl;
class UserRole;

// What the home and the in-run hero screens share: six tabs (one page control per obtain
// channel, built when first shown, one "Role_2Layer" page per hero quality), the page dots, the
// gold draw with its roulette on the per-frame update, the festival buy and the gold videos. The
// screens speak to the cells only by notification.
//
// The drawn hero is granted here when the roulette ends, before "buy_select_role_end" goes out,
// so that a hero without a cell (pages hold six) or a screen closed right after still gets it.
// The screens differ through the hooks below.
class RoleScreen : public CCBDialog, public CCPageControlCallback {
public:
    static constexpr int kChannelCount = 6;
    static constexpr int kQualityCount = 7;
    static constexpr int kDotCount = 15;
    static constexpr int kDrawStep = 8;
    static constexpr int kDrawEndFrame = 152;
    static constexpr int kFestivalPrice = 3000;
    static constexpr int kFirstFestivalRow = 80;
    static constexpr int kVideoGold = 100;
    static constexpr int kGuideTag = 700;
    static constexpr float kPageWidth = 720.0f;

    static int drawPrice(int quality);
    // The dot of page `page` (from 0) of tab `channel`: its tag in "pageNode".
    static int dotTag(int channel, int page);
    static int pageCount(int channel);

    // The members and handlers every hero screen binds, added to the screen's own table.
    template <typename Screen> static CCBMemberTable<Screen> sharedMembers(CCBMemberTable<Screen>&& table);

    void update(float dt) override;

    void changeRolePage(int channel);
    void gotoPage(int page);
    CCPageControl* getPageControlByChannel(int channel) const;
    void initPageControlByChannel(int channel);
    void buyPriceChange(int quality);
    void checkUnLockRole();

    void onPageClicked(CCPageControl*, int, void*) override {}
    void onPageChanged(CCPageControl*, int, void*) override {}
    void onPagePositionChanged(CCPageControl* control, engine::Node* page, float position, void* userData) override;

    void onBuy(engine::Ref* sender, engine::Control::EventType event);
    void onZongzi(engine::Ref* sender, engine::Control::EventType event);
    void onNavigation_1(engine::Ref*, engine::Control::EventType) { changeRolePage(1); }
    void onNavigation_2(engine::Ref*, engine::Control::EventType) { changeRolePage(2); }
    void onNavigation_3(engine::Ref*, engine::Control::EventType) { changeRolePage(3); }
    void onNavigation_4(engine::Ref*, engine::Control::EventType) { changeRolePage(4); }
    void onNavigation_5(engine::Ref*, engine::Control::EventType) { changeRolePage(5); }
    void onNavigation_6(engine::Ref*, engine::Control::EventType) { changeRolePage(6); }

    int getCurrentChannel() const { return _currentChannel; }
    int getCurrentPage() const { return _currentPage; }
    int getDrawPrice() const { return _drawPrice; }
    bool isDrawRequested() const { return _drawRequested; }
    bool isDrawRunning() const { return _drawRunning; }
    bool isSoldOut() const { return _soldOut; }
    bool isQualityUnlocked(int quality) const;
    int getVideoCandidateRowId() const { return _videoCandidateRowId; }

protected:
    RoleScreen() = default;

    // Hooks.
    // The draw's gold is short (nothing is spent).
    virtual void onGoldShort() = 0;
    // The row the festival rules test (the last touched or shown row).
    virtual int festivalRowId() const = 0;
    // The draw may start: the in-run screen also tests the tap lock.
    virtual bool drawAllowed() const { return !_drawRequested; }
    // The page control that stops taking swipes while a draw runs.
    virtual CCPageControl* drawPageControl() const { return getPageControlByChannel(1); }
    // A festival hero was bought: the gold videos come back in place of the festival buy.
    virtual void afterFestivalBuy();

    // Shared opening steps: tab 1 lit, flags cleared, the owned bar, the hero in use's tab and
    // page (posting "update_role_layer" with its row), dots and draw button, hints, tabs, labels.
    // False (one log line) when there is no hero in use.
    bool openTabs();
    void finishOpening();
    void showDots();
    void recolourTabs();
    void refreshOwnedBar();
    void hideHints();
    // "coinsCCB" shown when some quality can be drawn with the gold in hand.
    bool showCoinsHint();
    bool canDraw(int quality, int gold) const;
    void showDrawOrShare();
    void showFestivalButtons(bool festival);
    // Tab 6 and a festival row not owned while the festival runs: the festival buttons in place
    // of the gold videos.
    void applyFestivalRule(int rowId);
    void setShown(engine::Node* node, bool shown);
    // The rewarded video at `place`: `onWatched` runs only while the screen is alive.
    void playVideo(const char* place, std::function<void()> onWatched);
    // The gold video: `videoGold` through a GetDialog, then `notice` posted.
    void grantVideoGold(const char* place, const char* notice);
    // The unlock video of the video hero looked at last: its cell counts it ("unlock_video_hero").
    // Nothing without such a hero.
    void playUnlockVideo(const char* place);
    // The festival-currency video: 100 through a GetDialog, reported as got from `source`.
    void grantFestivalVideo(const char* place, const char* source);
    // A keyboard listener that ignores every key.
    void ignoreKeys();
    // The "yindao" hand (hero clock, "wait_2_1" without end) in `parent` at `at`, z-order 7000.
    static void addGuideHand(engine::Node* parent, const engine::Vec2& at, int tag);
    // "roleGuide" 1: the hand (tag 700) beside the draw button; "roleGuide" becomes 2.
    void showDrawGuide();

    CCBMember<engine::Label> videoLabel;
    CCBMember<engine::Label> buyLabel;
    CCBMember<engine::Node> pageNode;
    CCBMember<engine::Node> roleLayer;
    CCBMember<engine::Sprite> bgSprite;
    CCBMember<engine::Label> goldLabel;
    CCBMember<engine::Node> roleNode;
    CCBMember<engine::ControlButton> buyControl;
    CCBMember<engine::ControlButton> shareControl;
    CCBMember<engine::Node> prompt_2CCB;
    CCBMember<engine::Node> prompt_1CCB;
    CCBMember<engine::Scale9Sprite> flashS9Sprite;
    CCBMember<engine::ControlButton> playControl;
    CCBMember<engine::ControlButton> navigation_1Control;
    CCBMember<engine::Label> navigation_1Label;
    CCBMember<engine::Sprite> navigation_1Sprite;
    CCBMember<engine::ControlButton> navigation_2Control;
    CCBMember<engine::Label> navigation_2Label;
    CCBMember<engine::Sprite> navigation_2Sprite;
    CCBMember<engine::ControlButton> navigation_3Control;
    CCBMember<engine::Label> navigation_3Label;
    CCBMember<engine::Sprite> navigation_3Sprite;
    CCBMember<engine::ControlButton> navigation_4Control;
    CCBMember<engine::Label> navigation_4Label;
    CCBMember<engine::Sprite> navigation_4Sprite;
    CCBMember<engine::ControlButton> navigation_5Control;
    CCBMember<engine::Label> navigation_5Label;
    CCBMember<engine::Sprite> navigation_5Sprite;
    CCBMember<engine::ControlButton> navigation_6Control;
    CCBMember<engine::Label> navigation_6Label;
    CCBMember<engine::Sprite> navigation_6Sprite;
    CCBMember<engine::Label> shareLabel;
    CCBMember<engine::Node> coinsCCB;
    CCBMember<HeroUpDialog> heroupCCB;
    CCBMember<engine::Sprite> heroSprite;
    CCBMember<engine::Label> heroLabel;
    CCBMember<engine::ControlButton> zongziControl;
    CCBMember<engine::ControlButton> zongzi_videoControl;
    CCBMember<engine::ControlButton> videoControl;
    CCBMember<engine::Label> zongziLabel;

    int _currentChannel = 1;
    int _currentPage = 0;
    int _drawPrice = 0;
    bool _drawRequested = false;
    bool _drawRunning = false;
    int _drawFrame = 0;
    int _highlightedRowId = 0; // the candidate highlighted last (0: none)
    bool _soldOut = false;
    int _videoCandidateRowId = 0;
    int _videoGold = kVideoGold;
    std::array<bool, kQualityCount + 1> _qualityUnlocked{};
    CCBMember<engine::ProgressTimer> _ownedBar;
    ScreenLife _life;

private:
    void startDraw();
    void drawStep();
    void endDraw(UserRole* result, bool lastOne);
    void grantDrawnHero(UserRole* row);
    void setPageControlActive(CCPageControl* control, bool active);
    engine::ControlButton* tabButton(int channel) const;
    engine::Label* tabLabel(int channel) const;
    engine::Sprite* tabSprite(int channel) const;
};

// A member of the shared part as a member of the screen class (the table deduces the node kind).
template <typename Screen, typename T> CCBMember<T> Screen::*shared(CCBMember<T> RoleScreen::*field)
{
    return field;
}

template <typename Screen> CCBMemberTable<Screen> RoleScreen::sharedMembers(CCBMemberTable<Screen>&& table)
{
    return std::move(table)
        .member("videoLabel", shared<Screen>(&RoleScreen::videoLabel))
        .member("buyLabel", shared<Screen>(&RoleScreen::buyLabel))
        .member("pageNode", shared<Screen>(&RoleScreen::pageNode))
        .member("roleLayer", shared<Screen>(&RoleScreen::roleLayer))
        .member("bgSprite", shared<Screen>(&RoleScreen::bgSprite))
        .member("goldLabel", shared<Screen>(&RoleScreen::goldLabel))
        .member("roleNode", shared<Screen>(&RoleScreen::roleNode))
        .member("buyControl", shared<Screen>(&RoleScreen::buyControl))
        .member("shareControl", shared<Screen>(&RoleScreen::shareControl))
        .member("prompt_2CCB", shared<Screen>(&RoleScreen::prompt_2CCB))
        .member("prompt_1CCB", shared<Screen>(&RoleScreen::prompt_1CCB))
        .member("flashS9Sprite", shared<Screen>(&RoleScreen::flashS9Sprite))
        .member("playControl", shared<Screen>(&RoleScreen::playControl))
        .member("navigation_1Control", shared<Screen>(&RoleScreen::navigation_1Control))
        .member("navigation_1Label", shared<Screen>(&RoleScreen::navigation_1Label))
        .member("navigation_1Sprite", shared<Screen>(&RoleScreen::navigation_1Sprite))
        .handler("onNavigation_1", &RoleScreen::onNavigation_1)
        .member("navigation_2Control", shared<Screen>(&RoleScreen::navigation_2Control))
        .member("navigation_2Label", shared<Screen>(&RoleScreen::navigation_2Label))
        .member("navigation_2Sprite", shared<Screen>(&RoleScreen::navigation_2Sprite))
        .handler("onNavigation_2", &RoleScreen::onNavigation_2)
        .member("navigation_3Control", shared<Screen>(&RoleScreen::navigation_3Control))
        .member("navigation_3Label", shared<Screen>(&RoleScreen::navigation_3Label))
        .member("navigation_3Sprite", shared<Screen>(&RoleScreen::navigation_3Sprite))
        .handler("onNavigation_3", &RoleScreen::onNavigation_3)
        .member("navigation_4Control", shared<Screen>(&RoleScreen::navigation_4Control))
        .member("navigation_4Label", shared<Screen>(&RoleScreen::navigation_4Label))
        .member("navigation_4Sprite", shared<Screen>(&RoleScreen::navigation_4Sprite))
        .handler("onNavigation_4", &RoleScreen::onNavigation_4)
        .member("navigation_5Control", shared<Screen>(&RoleScreen::navigation_5Control))
        .member("navigation_5Label", shared<Screen>(&RoleScreen::navigation_5Label))
        .member("navigation_5Sprite", shared<Screen>(&RoleScreen::navigation_5Sprite))
        .handler("onNavigation_5", &RoleScreen::onNavigation_5)
        .member("navigation_6Control", shared<Screen>(&RoleScreen::navigation_6Control))
        .member("navigation_6Label", shared<Screen>(&RoleScreen::navigation_6Label))
        .member("navigation_6Sprite", shared<Screen>(&RoleScreen::navigation_6Sprite))
        .handler("onNavigation_6", &RoleScreen::onNavigation_6)
        .member("shareLabel", shared<Screen>(&RoleScreen::shareLabel))
        .member("coinsCCB", shared<Screen>(&RoleScreen::coinsCCB))
        .member("heroupCCB", shared<Screen>(&RoleScreen::heroupCCB))
        .member("heroSprite", shared<Screen>(&RoleScreen::heroSprite))
        .member("heroLabel", shared<Screen>(&RoleScreen::heroLabel))
        .member("zongziControl", shared<Screen>(&RoleScreen::zongziControl))
        .member("zongzi_videoControl", shared<Screen>(&RoleScreen::zongzi_videoControl))
        .member("videoControl", shared<Screen>(&RoleScreen::videoControl))
        .member("zongziLabel", shared<Screen>(&RoleScreen::zongziLabel))
        .handler("onBuy", &RoleScreen::onBuy)
        .handler("onZongzi", &RoleScreen::onZongzi);
}
